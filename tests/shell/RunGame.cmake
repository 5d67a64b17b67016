# Runs the game once and checks how it ended, for CTest checks of scripted play.
#   -DGAME=<program>          the game
#   -DARGS=a|b|c              its arguments, '|'-separated
#   -DEXPECT_EXIT=<code>      the exit code it must end with (default 0)
#   -DEXPECT_OUTPUT=r1|r2     regular expressions its output must match
#   -DTRACE=<file>            a trace file to check afterwards, with
#   -DTRACE_MATCH=r1|r2       regular expressions, each matching some line of it
#   -DTRACE_ORDER=r1|r2       regular expressions matching lines of it in this order
#   -DCOMPARE=a.png|b.png     two files that must be byte-identical afterwards
#   -DCLEAN_DIR=<folder>      a folder removed before the run (fresh app data)
include(${CMAKE_CURRENT_LIST_DIR}/LineChecks.cmake)

if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()
if(DEFINED CLEAN_DIR)
  file(REMOVE_RECURSE "${CLEAN_DIR}")
endif()
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${GAME} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT code STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "The game exited ${code}, expected ${EXPECT_EXIT}:\n${all}")
endif()
if(DEFINED EXPECT_OUTPUT)
  string(REPLACE "|" ";" patterns "${EXPECT_OUTPUT}")
  foreach(p IN LISTS patterns)
    if(NOT all MATCHES "${p}")
      message(FATAL_ERROR "The output does not match '${p}':\n${all}")
    endif()
  endforeach()
endif()
if(DEFINED TRACE)
  expect_lines_match("${TRACE}" "${TRACE_MATCH}")  # also when it names none: the trace must be there
endif()
if(DEFINED TRACE AND DEFINED TRACE_ORDER)
  expect_lines_in_order("${TRACE}" "${TRACE_ORDER}")
endif()
if(DEFINED COMPARE)
  string(REPLACE "|" ";" files "${COMPARE}")
  list(GET files 0 a)
  list(GET files 1 b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${a}" "${b}" RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${a} and ${b} differ")
  endif()
endif()
message(STATUS "${all}")
