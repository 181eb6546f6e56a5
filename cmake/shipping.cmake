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
  # A file of its own, rebuilt whenever it is missing or older than the
  # program; its name as the target's file name, which OUTPUT cannot ask for.
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  get_target_property(type ${target} TYPE)
  get_target_property(suffix ${target} SUFFIX)
  if(type STREQUAL "EXECUTABLE" AND suffix)
    set(name ${name}${suffix})
  elseif(type STREQUAL "EXECUTABLE")
    set(name ${name}${CMAKE_EXECUTABLE_SUFFIX})
  else()
    get_target_property(prefix ${target} PREFIX)
    if(prefix STREQUAL "prefix-NOTFOUND")
      set(prefix ${CMAKE_SHARED_LIBRARY_PREFIX})
    endif()
    set(name ${prefix}${name}${CMAKE_SHARED_LIBRARY_SUFFIX})
  endif()
  set(shipped ${PROJECT_DIST_DIR}/${name})
  add_custom_command(OUTPUT ${shipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_DIST_DIR}
    COMMAND ${CMAKE_STRIP} --strip-all -o ${shipped} $<TARGET_FILE:${target}>
    DEPENDS ${target}
    COMMENT "Stripped copy of ${target} for shipping"
    VERBATIM)
  add_custom_target(${target}_shipped ALL DEPENDS ${shipped})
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
