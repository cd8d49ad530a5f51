# TD_FUZZ=ON (the fuzz preset, clang) instruments every library for libFuzzer
# with AddressSanitizer and UndefinedBehaviorSanitizer, and builds the fuzz
# targets of tests/fuzz/. Any sanitizer report stops the run.

option(TD_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(TD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TD_FUZZ needs clang (the fuzz preset sets it)")
  endif()
  set(td_fuzz_sanitizers -fsanitize=address,undefined,float-cast-overflow)
  add_compile_options(-fsanitize=fuzzer-no-link ${td_fuzz_sanitizers} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(${td_fuzz_sanitizers})
endif()
