# Shared build helpers: every library of the project is a static library built
# from the .cpp files of its folder, with the same warnings.

set(TD_WARNINGS -Wall -Wextra -Wpedantic)

# The .cpp files under dir, less those of sub-folders that are libraries (or
# test folders) of their own, with a CMakeLists.txt.
function(td_sources out dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(list IN LISTS lists)
    get_filename_component(sub ${list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# td_library(NAME DIR <dir> [DEPS <project libs...>] [SYSTEM_DEPS <targets...>])
function(td_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;SYSTEM_DEPS" ${ARGN})
  td_sources(sources ${ARG_DIR})
  add_library(${name} STATIC ${sources})
  # A library exports its own folder only, so it sees the headers of the
  # libraries it depends on and no others: each is linked into the build tree
  # under its path in src/ (build/include/td_ui/platform/ui -> src/platform/ui).
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${ARG_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(IS_SYMLINK ${root}/${rel})
    file(READ_SYMLINK ${root}/${rel} linked)
  endif()
  if(NOT "${linked}" STREQUAL "${ARG_DIR}")  # new, or left by a moved checkout
    file(REMOVE ${root}/${rel})
    file(CREATE_LINK ${ARG_DIR} ${root}/${rel} SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC ${root})
  target_compile_options(${name} PRIVATE ${TD_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  set_property(GLOBAL PROPERTY TD_DEPS_${name} ${ARG_DEPS})
endfunction()

# The project libraries reachable from the given ones, each once.
function(td_library_closure out)
  set(result "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue lib)
    if(NOT lib IN_LIST result)
      list(APPEND result ${lib})
      get_property(deps GLOBAL PROPERTY TD_DEPS_${lib})
      list(APPEND queue ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Components, systems and scenes register themselves from static
# initialisers, so executables link the project's libraries whole: nothing is
# dropped for being unreferenced. Each archive goes into the whole-archive
# group once; the plain links after it only carry the system libraries.
# td_link_whole(TARGET <libs...>)
function(td_link_whole target)
  td_library_closure(libs ${ARGN})
  # A second call for the same target adds only what the first did not.
  get_property(linked TARGET ${target} PROPERTY TD_WHOLE_LINKED)
  if(linked)
    list(REMOVE_ITEM libs ${linked})
  endif()
  if(NOT libs)
    return()
  endif()
  set_property(TARGET ${target} APPEND PROPERTY TD_WHOLE_LINKED ${libs})
  set(files "")
  foreach(lib IN LISTS libs)
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${files} -Wl,--no-whole-archive ${libs})
endfunction()

# td_test(NAME DIR <dir> LIBS <libs...> [DEPS <extra targets>])
# One GoogleTest executable per folder of tests/, mirroring the source tree.
# A subfolder with a CMakeLists.txt of its own builds its own executable.
function(td_test name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS;DEPS" ${ARGN})
  td_sources(sources ${ARG_DIR})
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${TD_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  td_link_whole(${name} ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Parameterised cases are named by index: their values are tables, not names.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "TD_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
