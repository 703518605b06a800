# Flags for the emscripten (web) build; see docs/building.md.
target_compile_options(horde_flags INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine)
target_link_options(horde_flags INTERFACE -fexceptions -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1
                                          -sMINIFY_HTML=0 -sNODERAWFS=1)
