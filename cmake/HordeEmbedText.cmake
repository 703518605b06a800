# horde_embed_text(TARGET <target> FILE <file> FUNCTION <name> HEADER <include path>)
#   Compiles the text of <file> (absolute, or relative to the calling folder) into <target> as the
#   function `std::string_view <name>()` that <include path> declares, so programs carry their
#   documents instead of reading them from the source tree. Editing the file re-runs the configure step.
function(horde_embed_text)
  cmake_parse_arguments(E "" "TARGET;FILE;FUNCTION;HEADER" "" ${ARGN})
  if(IS_ABSOLUTE "${E_FILE}")
    set(_source "${E_FILE}")
  else()
    set(_source "${CMAKE_CURRENT_SOURCE_DIR}/${E_FILE}")
  endif()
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
