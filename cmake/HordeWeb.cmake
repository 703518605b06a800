# Flags for the emscripten (web) build; see docs/building.md.

# Exceptions are off by default there: without them a thrown parse error aborts the program.
# wasm's own exception handling is faster and smaller than the JavaScript one, but every object
# must be built with it (GoogleTest included), so it goes into the global flags; the library
# variants it links against come with Debian's emscripten cache.
string(APPEND CMAKE_C_FLAGS " -fwasm-exceptions")
string(APPEND CMAKE_CXX_FLAGS " -fwasm-exceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fwasm-exceptions")
# libc++ 13 only has <experimental/coroutine>, which clang flags as deprecated.
target_compile_options(horde_flags INTERFACE -Wno-deprecated-experimental-coroutine)
target_link_options(horde_flags INTERFACE -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0)

# The optimising link step runs node scripts that need Debian's acorn package.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

# Test programs run under node (the crosscompiling emulator): synchronous start, a full exit
# so the exit code and all output reach ctest, and the host's files mounted where tests look.
set(HORDE_WEB_TEST_PRE_JS "${CMAKE_BINARY_DIR}/WebTestHostFiles.js")
configure_file("${CMAKE_CURRENT_LIST_DIR}/WebTestHostFiles.js.in" "${HORDE_WEB_TEST_PRE_JS}" @ONLY)
set(HORDE_WEB_TEST_LINK_OPTIONS -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -lnodefs.js
                                "SHELL:--pre-js ${HORDE_WEB_TEST_PRE_JS}")
