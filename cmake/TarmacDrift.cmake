# Shared build helpers: every library of the project is a static library built
# from the .cpp files of its folder, with the same warnings.

set(TD_WARNINGS -Wall -Wextra -Wpedantic)

# td_library(NAME DIR <dir> [DEPS <targets...>] [SYSTEM_DEPS <targets...>])
function(td_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;SYSTEM_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${TD_WARNINGS})
  # Project libraries are always linked whole (see td_link_whole), also when
  # they come in transitively, so every occurrence carries the same feature.
  foreach(dep IN LISTS ARG_DEPS)
    target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARG_SYSTEM_DEPS})
endfunction()

# Components and scenes register themselves from static initialisers, so the
# executables link the project's libraries whole: nothing is dropped for being
# unreferenced.
# td_link_whole(TARGET <libs...>)
function(td_link_whole target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# td_test(NAME DIR <dir> LIBS <libs...> [DEPS <extra targets>])
# One GoogleTest executable per folder of tests/, mirroring the source tree.
function(td_test name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${TD_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  td_link_whole(${name} ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TD_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
