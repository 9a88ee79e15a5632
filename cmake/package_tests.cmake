# The packages end to end. The Debian package of the Release build in TAVRUNE_PACKAGE_BUILD:
# checked, installed (or unpacked) and run as a normal user under Xvfb. The zip of the
# Windows build in TAVRUNE_WINDOWS_BUILD: listed, unpacked into a read-only folder and run
# under Wine. tools/test.sh makes both packages first.
set(TAVRUNE_PACKAGE_BUILD "" CACHE PATH "Folder of the Release build that made the Debian package")
if(TAVRUNE_PACKAGE_BUILD)
    add_test(NAME e2e.deb_package
        COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/deb_test.sh ${TAVRUNE_PACKAGE_BUILD}
            ${PROJECT_VERSION})
    set_tests_properties(e2e.deb_package PROPERTIES LABELS e2e TIMEOUT 300)
endif()
if(TAVRUNE_WINDOWS_BUILD)
    add_test(NAME wine.zip_package
        COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/zip_test.sh
            ${TAVRUNE_WINDOWS_BUILD}/tavrune-${PROJECT_VERSION}-windows-x64.zip)
    set_tests_properties(wine.zip_package PROPERTIES LABELS wine TIMEOUT 600 RUN_SERIAL TRUE)
endif()
