# Runs the probe on one fault: the report must be there, the program must stop
# at it, and it must end with the sanitizers' exit code, which no program of
# the game uses, so a report never passes for an expected exit 1 or 2.
execute_process(COMMAND ${PROBE} ${FAULT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT err MATCHES "${REPORT}")
  message(FATAL_ERROR "no report of ${FAULT} (expected: ${REPORT})\n${out}${err}")
endif()
if(out MATCHES "survived")
  message(FATAL_ERROR "the program ran on after ${FAULT}\n${out}${err}")
endif()
if(NOT code EQUAL ${EXIT_CODE})
  message(FATAL_ERROR "${FAULT} ended with exit code ${code}, expected ${EXIT_CODE}")
endif()
