# The version and the packages. PROJECT_VERSION is the one version number: the help text and
# --version show it, the packages carry it. Linux: `cpack -G DEB` in a Release build gives
# tavrune_<version>_amd64.deb (the program in /usr/bin, the help text in /usr/share/tavrune,
# a desktop entry, the icons, the manual page). Windows: `cpack -G ZIP` in the mingw build
# gives tavrune-<version>-windows-x64.zip (tavrune.exe and data\readme.txt).

# The help text beside the program names the version.
configure_file(${CMAKE_SOURCE_DIR}/data/readme.txt ${CMAKE_BINARY_DIR}/generated/readme.txt
    @ONLY NEWLINE_STYLE CRLF)
add_custom_command(TARGET tavrune_data POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/generated/readme.txt
        ${CMAKE_BINARY_DIR}/data/readme.txt)

# The newest entry of the Debian changelog is this version's.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog TAVRUNE_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT TAVRUNE_CHANGELOG_TOP MATCHES "^tavrune \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog does not start with version ${PROJECT_VERSION}")
endif()

set(CPACK_PACKAGE_NAME tavrune)
set(CPACK_PACKAGE_VENDOR "Tavrune developers")
set(CPACK_PACKAGE_CONTACT "Tavrune developers <tavrune@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for plain-text logs of many gigabytes")
set(CPACK_STRIP_FILES ON)

if(WIN32)
    install(TARGETS tavrune RUNTIME DESTINATION .)
    install(FILES ${CMAKE_BINARY_DIR}/generated/readme.txt DESTINATION data)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME tavrune-${PROJECT_VERSION}-windows-x64)
    include(CPack)
    return()
endif()

target_compile_definitions(tavrune_posix PRIVATE TAVRUNE_VERSION="${PROJECT_VERSION}")
include(cmake/command_keys.cmake)
target_include_directories(tavrune_posix PRIVATE ${CMAKE_BINARY_DIR}/generated)
include(cmake/readme_screenshot.cmake)
if(NOT TARGET tavrune)
    return()
endif()
include(cmake/package_tests.cmake)

include(GNUInstallDirs)
install(TARGETS tavrune RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/generated/readme.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrune)
install(FILES packaging/tavrune.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES resources/icons/tavrune-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tavrune.png)
endforeach()

# The manual page and the changelog compressed as Debian wants them: gzip -9, no name or time.
configure_file(packaging/tavrune.1.in ${CMAKE_BINARY_DIR}/generated/tavrune.1 @ONLY)
find_program(TAVRUNE_GZIP gzip REQUIRED)
add_custom_command(OUTPUT generated/tavrune.1.gz generated/changelog.gz
    COMMAND sh -c "${TAVRUNE_GZIP} -9nc generated/tavrune.1 > generated/tavrune.1.gz"
    COMMAND sh -c
        "${TAVRUNE_GZIP} -9nc '${CMAKE_SOURCE_DIR}/packaging/changelog' > generated/changelog.gz"
    DEPENDS ${CMAKE_BINARY_DIR}/generated/tavrune.1 ${CMAKE_SOURCE_DIR}/packaging/changelog
    VERBATIM)
add_custom_target(tavrune_package_files ALL
    DEPENDS generated/tavrune.1.gz generated/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/generated/tavrune.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/generated/changelog.gz packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-core")
# A face with CJK glyphs, for UTF-8 logs that hold them.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS fonts-wqy-microhei)
# The extended description under the summary; CPack indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tavrune shows a plain-text log file one page at a time in a single window. It
reads only the lines of the page it shows, with 64-bit offsets and no line
index, so files of many gigabytes open at once and every move costs the same.

Typed text marks the rows that hold it, Enter appends rows to an export file
beside the log, and the place in the file is remembered for the next start.")
include(CPack)
