# Plays one story level by script on the level_flow scene, then again on the
# same data folder, and checks what the first run left behind:
#   -DGAME=<program>  -DRUN_GAME=<tests/shell/RunGame.cmake>
#   -DSCRIPT=<level_X.jsonl>  (its "# trace-order:" line lists the trace lines
#                              the first run must show, in order; an optional
#                              "# trace-match:" line, lines it must show anywhere)
#   -DAGAIN=<level_X_again.jsonl>  -DOUT=<folder, emptied first>
#   -DANALYTICS=r1|r2          regular expressions, each matching a line of the
#                              first run's analytics.jsonl
#   -DFIRST_OUTPUT=r1|r2       optional: regular expressions the first run's output must match
include(${CMAKE_CURRENT_LIST_DIR}/../../shell/LineChecks.cmake)

file(REMOVE_RECURSE "${OUT}")
file(STRINGS "${SCRIPT}" order_line REGEX "^# trace-order: ")
if(NOT order_line)
  message(FATAL_ERROR "${SCRIPT} has no '# trace-order:' line")
endif()
string(REGEX REPLACE "^# trace-order: " "" order "${order_line}")
set(match "\"command\":{\"quit\":true}.*\"result\":\"ok\"")
file(STRINGS "${SCRIPT}" match_line REGEX "^# trace-match: ")
if(match_line)
  string(REGEX REPLACE "^# trace-match: " "" extra "${match_line}")
  set(match "${match}|${extra}")
endif()

set(output_check "")
if(DEFINED FIRST_OUTPUT)
  set(output_check "-DEXPECT_OUTPUT=${FIRST_OUTPUT}")
endif()
set(common "--headless|--size|540x960|--scene|level_flow|--data-dir|${OUT}/data|--output-dir|${OUT}/shots")
execute_process(COMMAND ${CMAKE_COMMAND} -DGAME=${GAME}
                  "-DARGS=${common}|--script|${SCRIPT}|--trace|${OUT}/trace.jsonl"
                  "-DTRACE=${OUT}/trace.jsonl" "-DTRACE_ORDER=${order}" "-DTRACE_MATCH=${match}" ${output_check}
                  -P ${RUN_GAME}
                RESULT_VARIABLE first OUTPUT_VARIABLE first_out ERROR_VARIABLE first_out)
if(NOT first EQUAL 0)
  message(FATAL_ERROR "First run failed:\n${first_out}")
endif()

expect_lines_match("${OUT}/data/analytics.jsonl" "${ANALYTICS}")

execute_process(COMMAND ${CMAKE_COMMAND} -DGAME=${GAME}
                  "-DARGS=${common}|--script|${AGAIN}|--trace|${OUT}/trace-again.jsonl"
                  "-DTRACE=${OUT}/trace-again.jsonl"
                  "-DTRACE_MATCH=\"command\":{\"quit\":true}.*\"result\":\"ok\""
                  -P ${RUN_GAME}
                RESULT_VARIABLE again OUTPUT_VARIABLE again_out ERROR_VARIABLE again_out)
if(NOT again EQUAL 0)
  message(FATAL_ERROR "Second run failed:\n${again_out}")
endif()
