# The files a player gets. Each shipped program is also written, stripped of
# its symbol table and debug sections, to build/<preset>/dist/; make dist
# copies that folder. The unstripped build stays in bin/ for the inspections
# that need symbols.
set(PROJECT_DIST_DIR ${CMAKE_BINARY_DIR}/dist)

# project_ship(TARGET): the stripped copy of a program that is shipped.
function(project_ship target)
  if(NOT CMAKE_STRIP)
    message(FATAL_ERROR "No strip tool found for the shipped copy of ${target}")
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_DIST_DIR}
    COMMAND ${CMAKE_STRIP} --strip-all -o ${PROJECT_DIST_DIR}/$<TARGET_FILE_NAME:${target}> $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()

# project_dist_inspection(NAME TARGET [ARGS ...]): checks the shipped copy of
# a program with scripts/inspect-pe: no symbols or debug sections, and what
# the loader needs to rebase it, besides the given checks.
function(project_dist_inspection name target)
  add_test(NAME ${name}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/inspect-pe ${PROJECT_DIST_DIR}/$<TARGET_FILE_NAME:${target}>
      --stripped --relocatable ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 60)
endfunction()
