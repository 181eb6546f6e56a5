# vordhaven_check_installation(FOLDER NAMES...): stops with a message naming
# the first installation file that is missing, is not a file, or is too
# large for the module to verify.
function(vordhaven_check_installation folder)
  foreach(name IN LISTS ARGN)
    set(path "${folder}/${name}")
    if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
      message(FATAL_ERROR "VORDHAVEN_INSTALL_DIR: the installation file ${name} is missing from ${folder}")
    endif()
    file(SIZE "${path}" size)
    if(size GREATER_EQUAL 4294967296)
      message(FATAL_ERROR "VORDHAVEN_INSTALL_DIR: ${name} is 4 GiB or larger, which the module cannot verify")
    endif()
  endforeach()
endfunction()

# Run as a script (cmake -DFOLDER=... -DNAMES=a,b -P installation_check.cmake)
# it checks one folder; the tests use this.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  string(REPLACE "," ";" names "${NAMES}")
  vordhaven_check_installation("${FOLDER}" ${names})
  message(STATUS "installation complete")
endif()
