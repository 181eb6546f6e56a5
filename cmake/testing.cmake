# Helpers shared by the test folders.
#
# Native builds run their tests directly (under the sanitizers of the native
# preset); the x86_64 Windows build runs them under Wine through the
# toolchain's emulator; the i686 build is never run, only inspected.

set(WINE_TEST_TIMEOUT 300 CACHE STRING "Seconds before a test under Wine counts as hung")
set(NATIVE_TEST_TIMEOUT 120 CACHE STRING "Seconds before a native test counts as hung")

set(PROJECT_CAN_RUN_TESTS OFF)
if(NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR)
  set(PROJECT_CAN_RUN_TESTS ON)
endif()

# The i686 suite builds its GoogleTest programs to run them in the emulated PC.
if((PROJECT_CAN_RUN_TESTS OR PROJECT_GUEST) AND NOT TARGET gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

include(GoogleTest)

# project_gtest(NAME SOURCES ... [LIBS ...] [TIMEOUT seconds] [PROPERTIES ...])
# One GoogleTest program; every test case becomes its own ctest test, listed
# when ctest runs (the Windows build cannot list them at build time).
function(project_gtest name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  if(NOT T_TIMEOUT)
    if(CMAKE_CROSSCOMPILING)
      set(T_TIMEOUT ${WINE_TEST_TIMEOUT})
    else()
      set(T_TIMEOUT ${NATIVE_TEST_TIMEOUT})
    endif()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    TEST_PREFIX "${name}."
    PROPERTIES TIMEOUT ${T_TIMEOUT} ${T_PROPERTIES})
endfunction()

# project_gtest_files(FILES file.cpp ... [SOURCES ...] [LIBS ...] [INCLUDES ...]
#                     [DEFINITIONS ...] [TIMEOUT seconds] [PROPERTIES ...])
# One GoogleTest program per test file, named after the file, with the shared
# sources, libraries, include folders and definitions: the cases of
# writer_test.cpp run with `scripts/test.sh SUITE -R writer_test`.
function(project_gtest_files)
  cmake_parse_arguments(F "" "TIMEOUT" "FILES;SOURCES;LIBS;INCLUDES;DEFINITIONS;PROPERTIES" ${ARGN})
  set(timeout)
  if(F_TIMEOUT)
    set(timeout TIMEOUT ${F_TIMEOUT})
  endif()
  foreach(file IN LISTS F_FILES)
    get_filename_component(name ${file} NAME_WE)
    project_gtest(${name} SOURCES ${file} ${F_SOURCES} LIBS ${F_LIBS} ${timeout} PROPERTIES ${F_PROPERTIES})
    if(F_INCLUDES)
      target_include_directories(${name} PRIVATE ${F_INCLUDES})
    endif()
    if(F_DEFINITIONS)
      target_compile_definitions(${name} PRIVATE ${F_DEFINITIONS})
    endif()
  endforeach()
endfunction()

# project_pe_inspection(NAME TARGET [ARGS ...]): checks a built Windows binary
# with scripts/inspect-pe (format, subsystem, imports, resources, symbols).
function(project_pe_inspection name target)
  add_test(NAME ${name}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/inspect-pe $<TARGET_FILE:${target}> ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 60)
endfunction()
