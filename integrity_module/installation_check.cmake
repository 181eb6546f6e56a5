# vordhaven_check_installation(FOLDER OUT_VAR NAMES...): sets OUT_VAR to the
# path of each installation file in FOLDER, in the order of NAMES. A name
# matches without regard to case, as Windows and the game under Wine find
# it. Stops with a message naming the first installation file that is
# missing, is not a file, is matched by two files, or is too large for the
# module to verify.
function(vordhaven_check_installation folder out)
  # The folder's own name may hold characters that a pattern reads.
  string(REGEX REPLACE "([[*?])" "[\\1]" pattern "${folder}")
  file(GLOB entries RELATIVE "${folder}" "${pattern}/*")
  set(paths "")
  foreach(name IN LISTS ARGN)
    string(TOLOWER "${name}" wanted)
    set(matches "")
    foreach(entry IN LISTS entries)
      string(TOLOWER "${entry}" lower)
      if(lower STREQUAL wanted)
        list(APPEND matches "${entry}")
      endif()
    endforeach()
    list(LENGTH matches count)
    if(count GREATER 1)
      list(JOIN matches " and " both)
      message(FATAL_ERROR "VORDHAVEN_INSTALL_DIR: ${both} in ${folder} both match the installation file ${name}; "
        "Windows would see one file of that name, so keep only the right one")
    endif()
    set(path "${folder}/${matches}")
    if(count EQUAL 0 OR IS_DIRECTORY "${path}")
      message(FATAL_ERROR "VORDHAVEN_INSTALL_DIR: the installation file ${name} is missing from ${folder}")
    endif()
    file(SIZE "${path}" size)
    if(size GREATER_EQUAL 4294967296)
      message(FATAL_ERROR "VORDHAVEN_INSTALL_DIR: ${name} is 4 GiB or larger, which the module cannot verify")
    endif()
    list(APPEND paths "${path}")
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

# Run as a script (cmake -DFOLDER=... -DNAMES=a,b -P installation_check.cmake)
# it checks one folder; the tests use this.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  string(REPLACE "," ";" names "${NAMES}")
  vordhaven_check_installation("${FOLDER}" paths ${names})
  message(STATUS "installation complete")
endif()
