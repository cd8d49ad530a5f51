# The `drift scenario` command line over several files: the tally sums them,
# the exit code is the worst file's, every file starts from an empty store
# unless --keep-prefs names a database.
set(dir ${CMAKE_CURRENT_LIST_DIR}/cli)

# run(<exit code> <regex the output must match> <arguments...>)
function(run expected_exit expected_output)
  execute_process(COMMAND ${DRIFT} scenario ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected_exit)
    message(FATAL_ERROR "drift scenario ${ARGN}: exit ${code}, expected ${expected_exit}\n${out}${err}")
  endif()
  string(STRIP "${out}${err}" all)
  if(NOT all MATCHES "${expected_output}")
    message(FATAL_ERROR "drift scenario ${ARGN}: output does not match ${expected_output}\n${all}")
  endif()
endfunction()

set(usage "usage: drift scenario FILE-or-FOLDER\\.\\.\\. \\[--keep-prefs PATH\\] \\[--verbose\\]")
run(0 "1 passed, 0 failed$" ${dir}/passes.scenario)
run(1 "fresh_store.scenario:3: expected pref coins == 5, got nothing.*\n3 passed, 1 failed$"
    ${dir}/passes.scenario ${dir}/fresh_store.scenario)
run(2 "mistake.scenario:1: unknown component \"NoSuchComponent\".*\n3 passed, 1 failed$"
    ${dir}/passes.scenario ${dir}/mistake.scenario ${dir}/fresh_store.scenario)
run(2 "no_such_file.scenario: cannot read the file\n0 passed, 0 failed$"
    ${dir}/no_such_file.scenario)
run(2 "${usage}")
run(2 "unknown option --fast" --fast ${dir}/passes.scenario)
run(2 "--keep-prefs needs a database path" ${dir}/passes.scenario --keep-prefs)

# A folder runs its *.scenario files in name order; an empty one is a mistake.
run(2 "fresh_store.scenario:3: expected pref coins == 5.*mistake.scenario:1: unknown component.*\n3 passed, 1 failed$"
    ${dir})
set(empty ${CMAKE_CURRENT_BINARY_DIR}/scenario-cli-empty)
file(REMOVE_RECURSE ${empty})
file(MAKE_DIRECTORY ${empty})
run(2 "scenario-cli-empty: no \\*\\.scenario files in the folder\n0 passed, 0 failed$" ${empty})
file(REMOVE_RECURSE ${empty})

set(db ${CMAKE_CURRENT_BINARY_DIR}/scenario-cli-keep.db)
file(REMOVE ${db} ${db}-wal ${db}-shm)
run(1 "fresh_store.scenario:2: expected pref coins never written, got 5\n3 passed, 1 failed$"
    --keep-prefs ${db} ${dir}/passes.scenario ${dir}/fresh_store.scenario)
file(REMOVE ${db} ${db}-wal ${db}-shm)
