# Compiler flags shared by every Horde target, through the interface target horde_flags.
add_library(horde_flags INTERFACE)
target_compile_options(horde_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
# g++ 12 at -O2 and above reports -Wrestrict on plain std::string concatenation (a known false
# positive of that compiler), which would break every optimised build.
target_compile_options(horde_flags INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(HORDE_WERROR)
  target_compile_options(horde_flags INTERFACE -Werror)
endif()
if(HORDE_SANITIZE)
  target_compile_options(horde_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=all)
  target_link_options(horde_flags INTERFACE -fsanitize=address,undefined)
endif()
if(EMSCRIPTEN)
  include(cmake/HordeWeb.cmake)
endif()
