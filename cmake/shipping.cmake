# The files a player gets: every shipped program is installed, stripped of
# its symbol table and debug sections, by its own install rules (cmake
# --install BUILD --strip --prefix FOLDER). The build installs each one so
# into build/<preset>/dist/, for the inspections and the release archive; the
# unstripped build stays in bin/ for the inspections that need symbols.
set(PROJECT_DIST_DIR ${CMAKE_BINARY_DIR}/dist)

# strip rewrites the PE header and would put the time of stripping into it; a
# fixed SOURCE_DATE_EPOCH keeps the stamp 0, as the linker left it.
install(CODE "set(ENV{SOURCE_DATE_EPOCH} 0)" ALL_COMPONENTS)

# project_ship(TARGET): a program that is shipped, installed on its own as
# the install component TARGET.
function(project_ship target)
  if(NOT CMAKE_STRIP)
    message(FATAL_ERROR "No strip tool found for the shipped copy of ${target}")
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION . COMPONENT ${target})
  # cmake --install lists what it installed in install_manifest_<component>.txt
  # of the build folder, which stands for the shipped file: OUTPUT cannot name
  # a target's file.
  set(installed ${CMAKE_BINARY_DIR}/install_manifest_${target}.txt)
  # The old copy goes first: install keeps a file whose time is within a
  # second of the program's, and a program relinked that soon after its last
  # copy would keep the old one.
  add_custom_command(OUTPUT ${installed}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${PROJECT_DIST_DIR}/$<TARGET_FILE_NAME:${target}>
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --component ${target} --strip --prefix ${PROJECT_DIST_DIR}
    DEPENDS ${target}
    COMMENT "Stripped copy of ${target} for shipping"
    VERBATIM)
  add_custom_target(${target}_shipped ALL DEPENDS ${installed})
  set_property(GLOBAL APPEND PROPERTY PROJECT_SHIPPED_FILES ${PROJECT_DIST_DIR}/$<TARGET_FILE_NAME:${target}>)
  set_property(GLOBAL APPEND PROPERTY PROJECT_SHIPPED_INSTALLS ${installed})
endfunction()

# project_release_archive(): the release archive of every shipped program,
# build/<preset>/release/vordhaven-tools-<version>.zip, packed by
# scripts/make-release with the players' read-mes of docs/release, and beside
# it the manifest of the installation it accepts and SHA256SUMS. A build for
# the generated sample installation is no release: its archive is named
# vordhaven-tools-<version>-sample.zip, and make release refuses it.
function(project_release_archive)
  get_property(shipped GLOBAL PROPERTY PROJECT_SHIPPED_FILES)
  get_property(installs GLOBAL PROPERTY PROJECT_SHIPPED_INSTALLS)
  set(readmes ${CMAKE_SOURCE_DIR}/docs/release)
  set(name vordhaven-tools-${PROJECT_VERSION})
  set(comment "Packing the release archive")
  if(VORDHAVEN_SAMPLE_INSTALLATION)
    set(name ${name}-sample)
    set(comment "Packing the archive of the sample installation's build, which is no release")
  endif()
  set(archive ${CMAKE_BINARY_DIR}/release/${name}.zip)
  set(beside ${CMAKE_BINARY_DIR}/release/${name}-installation.md5 ${CMAKE_BINARY_DIR}/release/SHA256SUMS)
  add_custom_command(OUTPUT ${archive} ${beside}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/release
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/make-release
      --version ${PROJECT_VERSION} --installation ${VORDHAVEN_INSTALLATION_ID}
      --readmes ${readmes} --output ${archive} --manifest ${VORDHAVEN_BUILT_MANIFEST_FILE} ${shipped}
    DEPENDS ${installs} ${readmes}/README.txt ${readmes}/LIESMICH.txt ${CMAKE_SOURCE_DIR}/scripts/make-release
      ${VORDHAVEN_BUILT_MANIFEST_FILE}
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(release_archive ALL DEPENDS ${archive})
  set(PROJECT_RELEASE_ARCHIVE ${archive} PARENT_SCOPE)
endfunction()

# project_dist_inspection(NAME TARGET [ARGS ...]): checks the shipped copy of
# a program with scripts/inspect-pe: no symbols or debug sections, what the
# loader needs to rebase it, no time stamps, a version resource with the
# release version, and for a program the manifest every one embeds
# (project_manifest), besides the given checks.
function(project_dist_inspection name target)
  get_target_property(type ${target} TYPE)
  set(manifest "")
  if(type STREQUAL "EXECUTABLE")
    set(manifest --manifest ${PROJECT_VERSION})
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/inspect-pe ${PROJECT_DIST_DIR}/$<TARGET_FILE_NAME:${target}>
      --stripped --relocatable --no-timestamps --version-info --product-version ${PROJECT_VERSION} ${manifest} ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 60)
endfunction()

# The release version for the resource compiler, from VERSION: every shipped
# file carries it as its product version.
set(PROJECT_RELEASE_HEADER_DIR ${CMAKE_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${PROJECT_RELEASE_HEADER_DIR}/release_version.h CONTENT
"// Generated from VERSION; do not edit.
#define RELEASE_VERSION_TEXT \"@PROJECT_VERSION@\"
#define RELEASE_VERSION_NUMBERS @PROJECT_VERSION_MAJOR@,@PROJECT_VERSION_MINOR@,@PROJECT_VERSION_PATCH@,0
#define RELEASE_PRODUCT_NAME \"Vordhaven tools\"
" @ONLY)

# project_version_info(TARGET DESCRIPTION text [FILE_VERSION numbers text]
#                      [GERMAN] [PRERELEASE]): a version resource for a
# shipped program. Explorer shows DESCRIPTION as the file's description. The
# file version is the release version unless FILE_VERSION gives the
# program's own (numbers as "1,3,0,4", and its text); GERMAN marks the texts
# as German, PRERELEASE the file as a prerelease.
function(project_version_info target)
  cmake_parse_arguments(V "GERMAN;PRERELEASE" "DESCRIPTION" "FILE_VERSION" ${ARGN})
  set(file_numbers RELEASE_VERSION_NUMBERS)
  set(file_text RELEASE_VERSION_TEXT)
  if(V_FILE_VERSION)
    list(GET V_FILE_VERSION 0 file_numbers)
    list(GET V_FILE_VERSION 1 file_text)
    set(file_text "\"${file_text}\"")
  endif()
  set(block 040904E4)
  set(translation 0x0409)
  if(V_GERMAN)
    set(block 040704E4)
    set(translation 0x0407)
  endif()
  set(flags 0)
  if(V_PRERELEASE)
    set(flags VS_FF_PRERELEASE)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(file_type VFT_APP)
  else()
    set(file_type VFT_DLL)
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  file(GENERATE OUTPUT ${rc} CONTENT
"// Generated by the build; do not edit.
#include <winver.h>
#include \"release_version.h\"

VS_VERSION_INFO VERSIONINFO
FILEVERSION ${file_numbers}
PRODUCTVERSION RELEASE_VERSION_NUMBERS
FILEFLAGSMASK VS_FFI_FILEFLAGSMASK
FILEFLAGS ${flags}
FILEOS VOS_NT_WINDOWS32
FILETYPE ${file_type}
FILESUBTYPE VFT2_UNKNOWN
BEGIN
    BLOCK \"StringFileInfo\"
    BEGIN
        BLOCK \"${block}\"
        BEGIN
            VALUE \"FileDescription\", \"${V_DESCRIPTION}\"
            VALUE \"FileVersion\", ${file_text}
            VALUE \"InternalName\", \"$<TARGET_FILE_BASE_NAME:${target}>\"
            VALUE \"OriginalFilename\", \"$<TARGET_FILE_NAME:${target}>\"
            VALUE \"ProductName\", RELEASE_PRODUCT_NAME
            VALUE \"ProductVersion\", RELEASE_VERSION_TEXT
        END
    END
    BLOCK \"VarFileInfo\"
    BEGIN
        VALUE \"Translation\", ${translation}, 1252
    END
END
")
  # windres reports no dependencies to Ninja: without this a new VERSION
  # would leave the old version in the resource.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${PROJECT_RELEASE_HEADER_DIR}/release_version.h)
  target_sources(${target} PRIVATE ${rc})
  target_include_directories(${target} PRIVATE ${PROJECT_RELEASE_HEADER_DIR})
endfunction()

# project_manifest(TARGET NAME name [DPI_AWARE] [COMMON_CONTROLS]): embeds the
# application manifest of cmake/program.manifest.in. Every shipped program
# needs one: without requestedExecutionLevel Windows takes a 32-bit program
# whose version strings say "install" for an installer and asks for
# administrator rights, and virtualizes the writes of any other one under
# Program Files. DPI_AWARE: the program scales its own layout to the display;
# COMMON_CONTROLS: it is drawn with the version 6 common controls. Both files
# are written only when their text changes, so a configure relinks nothing.
function(project_manifest target)
  cmake_parse_arguments(M "DPI_AWARE;COMMON_CONTROLS" "NAME" "" ${ARGN})
  set(MANIFEST_NAME ${M_NAME})
  set(MANIFEST_VERSION ${PROJECT_VERSION}.0)
  set(MANIFEST_EXTRA "")
  if(M_COMMON_CONTROLS)
    string(APPEND MANIFEST_EXTRA
"  <dependency>
    <dependentAssembly>
      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"
        processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>
    </dependentAssembly>
  </dependency>
")
  endif()
  if(M_DPI_AWARE)
    string(APPEND MANIFEST_EXTRA
"  <application xmlns=\"urn:schemas-microsoft-com:asm.v3\">
    <windowsSettings>
      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>
      <dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">system</dpiAwareness>
    </windowsSettings>
  </application>
")
  endif()
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/program.manifest.in ${manifest} @ONLY)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
  # 1 is CREATEPROCESS_MANIFEST_RESOURCE_ID, 24 RT_MANIFEST.
  file(CONFIGURE OUTPUT ${rc} CONTENT
"// Generated by the build; do not edit.
1 24 \"${manifest}\"
")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${manifest})
  target_sources(${target} PRIVATE ${rc})
endfunction()
