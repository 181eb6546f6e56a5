# vordhaven_read_file_list(FILE NAMES_VAR ROLES_VAR): reads the list of the
# installation files, one line "<file name> <role>" per file in the order
# they are verified, and sets NAMES_VAR to the names and ROLES_VAR to their
# roles: mod for a file the MOD brings, game for one of the game and its
# patch. Blank lines are passed over. Stops with a message naming the line
# of the first fault.
function(vordhaven_read_file_list file names_out roles_out)
  file(STRINGS "${file}" lines)
  set(names "")
  set(roles "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*$")
      continue()
    endif()
    set(where "${file}, line ${number}")
    if(NOT line MATCHES "^([^ \t]+)[ \t]+([^ \t]+)[ \t]*$")
      message(FATAL_ERROR "${where}: expected a file name and its role, game or mod, not '${line}'")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(role "${CMAKE_MATCH_2}")
    if(NOT role MATCHES "^(game|mod)$")
      message(FATAL_ERROR "${where}: the role of ${name} is '${role}'; a role is game or mod")
    endif()
    list(APPEND names "${name}")
    list(APPEND roles "${role}")
  endforeach()
  set(${names_out} ${names} PARENT_SCOPE)
  set(${roles_out} ${roles} PARENT_SCOPE)
endfunction()

# Run as a script (cmake -DLIST=... -P file_list.cmake) it reads one list;
# the tests use this.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  vordhaven_read_file_list("${LIST}" names roles)
  message(STATUS "file list complete")
endif()
