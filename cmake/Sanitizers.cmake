# TD_SANITIZE=ON (the asan preset) builds everything with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer. Any report fails the run:
# nothing recovers. GCC's `undefined` group leaves out float-cast-overflow,
# and an out-of-range float to int conversion is undefined too.

option(TD_SANITIZE "Build with ASan and UBSan; tests fail on any report" OFF)

if(TD_SANITIZE)
  set(td_sanitizers -fsanitize=address,undefined,float-cast-overflow)
  add_compile_options(${td_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # Bounds checks on the standard containers catch what stays inside an
  # allocation, where ASan cannot see it.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  # The instrumentation makes GCC see uninitialised reads in the standard
  # library that are not there; the release build keeps the warning.
  add_compile_options(-Wno-maybe-uninitialized)
  add_link_options(${td_sanitizers})

  # CTest includes this file before it runs any test, so a plain `ctest` in
  # the build folder runs every test, discovered or added, with the options.
  # A report ends the program with an exit code of its own: a test that
  # expects the game's exit 1 or 2 never takes a report for it.
  set(TD_SANITIZER_EXIT_CODE 86)
  set(td_sanitizer_env ${PROJECT_BINARY_DIR}/sanitizer_environment.cmake)
  file(WRITE ${td_sanitizer_env} "\
set(ENV{ASAN_OPTIONS} \"detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:abort_on_error=0:exitcode=${TD_SANITIZER_EXIT_CODE}\")
set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1:halt_on_error=1:exitcode=${TD_SANITIZER_EXIT_CODE}\")
set(ENV{LSAN_OPTIONS} \"suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0\")
")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${td_sanitizer_env})
endif()
