# Compiler flags shared by every Horde target, through the interface target horde_flags.
add_library(horde_flags INTERFACE)
target_compile_options(horde_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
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
