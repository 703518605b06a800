# horde_module(NAME <name> [DEPENDS <targets...>] [PUBLIC_LIBS <libs...>])
#   Builds engine/<name>/*.cpp into the static library engine_<name>. Headers are
#   included as "engine/<name>/Header.h" from the repository root.
# horde_module_tests(NAME <name> [DEPENDS <targets...>])
#   Builds tests/engine/<name>/*.cpp into the test program engine_<name>_tests.
set_property(GLOBAL PROPERTY HORDE_ENGINE_MODULES "")

function(horde_module)
  cmake_parse_arguments(M "" "NAME" "DEPENDS;PUBLIC_LIBS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(_target engine_${M_NAME})
  if(_sources)
    add_library(${_target} STATIC ${_sources})
    target_include_directories(${_target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${_target} PUBLIC horde_flags horde_third_party ${M_DEPENDS} ${M_PUBLIC_LIBS})
  else()
    add_library(${_target} INTERFACE)
    target_include_directories(${_target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${_target} INTERFACE horde_flags horde_third_party ${M_DEPENDS} ${M_PUBLIC_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY HORDE_ENGINE_MODULES ${_target})
  horde_module_tests(NAME ${M_NAME} DEPENDS ${_target})
endfunction()

function(horde_module_tests)
  cmake_parse_arguments(T "" "NAME" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/engine/${T_NAME}/*.cpp")
  if(NOT _tests)
    return()
  endif()
  horde_test_program(engine_${T_NAME}_tests SOURCES ${_tests} DEPENDS ${T_DEPENDS})
endfunction()

# horde_test_program(<target> SOURCES <files...> DEPENDS <targets...>)
function(horde_test_program target)
  cmake_parse_arguments(P "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${target} ${P_SOURCES})
  target_link_libraries(${target} PRIVATE ${P_DEPENDS} horde_gtest)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  if(EMSCRIPTEN)
    set_target_properties(${target} PROPERTIES SUFFIX ".js")
    target_link_options(${target} PRIVATE ${HORDE_WEB_TEST_LINK_OPTIONS})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${HORDE_WEB_TEST_PRE_JS}")
  endif()
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES TIMEOUT 600)
endfunction()

function(horde_engine_aggregate)
  get_property(_modules GLOBAL PROPERTY HORDE_ENGINE_MODULES)
  add_library(engine INTERFACE)
  target_link_libraries(engine INTERFACE ${_modules})
endfunction()

# Third-party header-only libraries from Debian packages and GoogleTest.
add_library(horde_third_party INTERFACE)
if(EMSCRIPTEN)
  # Never put /usr/include on the web include path: expose only the library folders.
  set(_web_inc "${CMAKE_BINARY_DIR}/web-include")
  file(MAKE_DIRECTORY "${_web_inc}")
  foreach(_lib nlohmann tweeny stb)
    if(EXISTS "/usr/include/${_lib}" AND NOT EXISTS "${_web_inc}/${_lib}")
      file(CREATE_LINK "/usr/include/${_lib}" "${_web_inc}/${_lib}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(horde_third_party SYSTEM INTERFACE "${_web_inc}")
endif()

add_library(horde_gtest INTERFACE)
if(EMSCRIPTEN)
  # GoogleTest is built from Debian's source package for the web.
  if(NOT TARGET gtest)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  endif()
  target_link_libraries(horde_gtest INTERFACE gtest gtest_main)
else()
  find_package(GTest REQUIRED)
  target_link_libraries(horde_gtest INTERFACE GTest::gtest GTest::gtest_main)
endif()

# horde_game_module(NAME <name> [DEPENDS <targets...>])
#   Builds game/<name>/*.cpp into the static library game_<name> (linked to the whole engine);
#   its tests are tests/game/<name>/*.cpp, built into game_<name>_tests.
set_property(GLOBAL PROPERTY HORDE_GAME_MODULES "")

function(horde_game_module)
  cmake_parse_arguments(M "" "NAME" "DEPENDS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(_target game_${M_NAME})
  if(_sources)
    add_library(${_target} STATIC ${_sources})
    target_include_directories(${_target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${_target} PUBLIC engine ${M_DEPENDS})
  else()
    add_library(${_target} INTERFACE)
    target_include_directories(${_target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${_target} INTERFACE engine ${M_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY HORDE_GAME_MODULES ${_target})
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/game/${M_NAME}/*.cpp")
  if(_tests)
    horde_test_program(game_${M_NAME}_tests SOURCES ${_tests} DEPENDS ${_target})
  endif()
endfunction()

function(horde_game_aggregate)
  get_property(_modules GLOBAL PROPERTY HORDE_GAME_MODULES)
  add_library(game INTERFACE)
  target_link_libraries(game INTERFACE ${_modules})
endfunction()

# horde_embed_text(TARGET <target> FILE <file> FUNCTION <name> HEADER <include path>)
#   Compiles the text of <file> (relative to the calling folder) into <target> as the function
#   `std::string_view <name>()` that <include path> declares, so programs carry their documents
#   instead of reading them from the source tree. Editing the file re-runs the configure step.
function(horde_embed_text)
  cmake_parse_arguments(E "" "TARGET;FILE;FUNCTION;HEADER" "" ${ARGN})
  set(_source "${CMAKE_CURRENT_SOURCE_DIR}/${E_FILE}")
  file(READ "${_source}" _text)
  if(_text MATCHES "\\)horde_embed\"")
    message(FATAL_ERROR "${_source} contains the embedding delimiter )horde_embed\"")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_source}")
  set(_generated "${CMAKE_CURRENT_BINARY_DIR}/embedded/${E_FUNCTION}.cpp")
  file(CONFIGURE OUTPUT "${_generated}" @ONLY CONTENT
"// Generated from ${E_FILE} by horde_embed_text; edit that file instead.
#include \"${E_HEADER}\"

std::string_view ${E_FUNCTION}() {
    static constexpr std::string_view text = R\"horde_embed(@_text@)horde_embed\";
    return text;
}
")
  target_sources(${E_TARGET} PRIVATE "${_generated}")
endfunction()
