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

# GoogleTest the usual way: an installed package (MSYS2's mingw-w64-*-gtest,
# Debian's libgtest-dev for the native builds), else the sources Debian's
# googletest package puts in /usr/src, built with this build's compiler (the
# cross builds find no package for Windows and take these). The i686 suite
# builds its GoogleTest programs to run them in the emulated PC.
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources, for a build that finds no installed GoogleTest")
if((PROJECT_CAN_RUN_TESTS OR PROJECT_GUEST) AND NOT TARGET gtest)
  find_package(GTest QUIET)
  if(GTest_FOUND)
    add_library(gtest ALIAS GTest::gtest)
    add_library(gtest_main ALIAS GTest::gtest_main)
  elseif(EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    message(FATAL_ERROR "The tests need GoogleTest, which this build finds neither installed (find_package(GTest)) "
      "nor as sources in GTEST_SOURCE_DIR=${GTEST_SOURCE_DIR}. Install it (Debian: apt-get install googletest; "
      "MSYS2: pacman -S mingw-w64-i686-gtest), or configure with -DBUILD_TESTING=OFF to build the programs alone.")
  endif()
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
