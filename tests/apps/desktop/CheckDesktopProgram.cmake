# The window program's command line and its answer on a machine without a display.
# cmake -DHORDE=<program> -P CheckDesktopProgram.cmake
function(expect_run expected_code expected_text)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL expected_code)
    message(FATAL_ERROR "${ARGN}: exit ${code}, expected ${expected_code}\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${expected_text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${ARGN}: expected \"${expected_text}\" in\n${out}${err}")
  endif()
endfunction()

expect_run(0 "usage: horde" ${HORDE} --help)
expect_run(2 "unknown argument \"--fly\"" ${HORDE} --fly)
expect_run(2 "--size needs WIDTHxHEIGHT" ${HORDE} --size 720by1280)
expect_run(2 "--script needs a value" ${HORDE} --script)
expect_run(2 "is not a file" ${HORDE} --script ${CMAKE_CURRENT_LIST_DIR}/no-such-script.jsonl)
# No display: it says so and leaves the choice of a headless run to the caller.
expect_run(3 "no display" ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${HORDE})
