# Unit tests (pure functions and operations), headless scenarios, end-to-end scripts.
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB TAVRUNE_POSIX_UNIT_TESTS CONFIGURE_DEPENDS tests/platform/posix/*_test.cpp)
add_executable(tavrune_unit_tests ${TAVRUNE_CORE_TEST_SOURCES} ${TAVRUNE_POSIX_UNIT_TESTS})
target_include_directories(tavrune_unit_tests PRIVATE tests)
include(cmake/case_folding_data.cmake)
target_compile_options(tavrune_unit_tests PRIVATE ${TAVRUNE_WARNINGS})
target_link_libraries(tavrune_unit_tests PRIVATE tavrune_core tavrune_headless GTest::gtest_main)
gtest_discover_tests(tavrune_unit_tests PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
if(TARGET tavrune_x11)
    file(GLOB TAVRUNE_X11_UNIT_TESTS CONFIGURE_DEPENDS tests/platform/x11/*_test.cpp)
    target_sources(tavrune_unit_tests PRIVATE ${TAVRUNE_X11_UNIT_TESTS})
    target_link_libraries(tavrune_unit_tests PRIVATE tavrune_x11)
endif()

file(GLOB TAVRUNE_SCENARIO_TESTS CONFIGURE_DEPENDS tests/support/*.cpp tests/scenario/*_test.cpp
    tests/scenario/*_support.cpp)
if(TAVRUNE_SCENARIO_TESTS)
    add_executable(tavrune_scenario_tests ${TAVRUNE_SCENARIO_TESTS})
    target_include_directories(tavrune_scenario_tests PRIVATE tests)
    target_compile_options(tavrune_scenario_tests PRIVATE ${TAVRUNE_WARNINGS})
    target_link_libraries(tavrune_scenario_tests PRIVATE tavrune_core tavrune_headless GTest::gtest_main)
    add_dependencies(tavrune_scenario_tests tavrune_data)
    gtest_discover_tests(tavrune_scenario_tests PROPERTIES LABELS scenario DISCOVERY_TIMEOUT 60)
endif()

# The core's layer order over src, and the same check shown each kind of offence it stops.
add_test(NAME layers.source COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check_layers.sh ${CMAKE_SOURCE_DIR}/src)
set_tests_properties(layers.source PROPERTIES LABELS unit)
set(TAVRUNE_LAYER_OFFENCES
    "upward|paging includes \"app/main_window.h\", which is not below it"
    "peers|search includes \"mouse/edge_zones.h\", which is not below it"
    "platform_header|platform header <unistd.h> outside src/platform"
    "unknown_folder|viewer: a folder outside the layer order")
foreach(offence ${TAVRUNE_LAYER_OFFENCES})
    string(REPLACE "|" ";" parts "${offence}")
    list(GET parts 0 tree)
    list(GET parts 1 message)
    add_test(NAME layers.refuses_${tree}
        COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check_layers.sh ${CMAKE_SOURCE_DIR}/tests/layers/${tree})
    set_tests_properties(layers.refuses_${tree} PROPERTIES LABELS unit
        PASS_REGULAR_EXPRESSION "${message}")
endforeach()

# The seam as wide as its users: every api name used outside the layer, and the check shown a
# name that no user takes.
add_test(NAME api_use.source COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check_api_use.sh ${CMAKE_SOURCE_DIR})
add_test(NAME api_use.refuses_unused
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check_api_use.sh ${CMAKE_SOURCE_DIR}/tests/api_use/unused)
set_tests_properties(api_use.source api_use.refuses_unused PROPERTIES LABELS unit)
set_tests_properties(api_use.refuses_unused PROPERTIES
    PASS_REGULAR_EXPRESSION "api_demo.h: UnusedLimit is used by no.*api_demo.h: unused is used by no.*api_demo.h: no row")

# A drag source that drops files on a window by the X drag-and-drop protocol, for the scripts.
find_package(X11)
set(TAVRUNE_E2E_ENVIRONMENT)
if(X11_FOUND)
    add_executable(tavrune_xdnd_drop tests/e2e/xdnd_drop.cpp)
    target_compile_options(tavrune_xdnd_drop PRIVATE ${TAVRUNE_WARNINGS})
    target_link_libraries(tavrune_xdnd_drop PRIVATE X11::X11)
    list(APPEND TAVRUNE_E2E_ENVIRONMENT "TAVRUNE_XDND_DROP=$<TARGET_FILE:tavrune_xdnd_drop>")
endif()

# End-to-end scripts: each tests/e2e/NAME.sh drives build/tavrune under Xvfb.
# The desktop libraries (Xlib, fontconfig) keep memory to the end; the viewer's own leaks are caught
# by the unit and scenario tests, which run with leak detection.
list(APPEND TAVRUNE_E2E_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
file(GLOB TAVRUNE_E2E_SCRIPTS CONFIGURE_DEPENDS tests/e2e/*_test.sh)
foreach(script ${TAVRUNE_E2E_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME e2e.${name} COMMAND bash ${script} $<TARGET_FILE:tavrune>)
    # Each holds an X server and a sanitized program: two cores each keeps a full parallel
    # run from starving the windows it waits for.
    set_tests_properties(e2e.${name} PROPERTIES LABELS e2e TIMEOUT 300 PROCESSORS 2
        ENVIRONMENT "${TAVRUNE_E2E_ENVIRONMENT}")
endforeach()

# Windows program under Wine: each tests/wine/NAME.sh, given the cross build's folder.
set(TAVRUNE_WINDOWS_BUILD "" CACHE PATH "Folder of the mingw-w64 build, for the wine tests")
if(TAVRUNE_WINDOWS_BUILD)
    add_test(NAME wine.unit_tests
        COMMAND bash ${CMAKE_SOURCE_DIR}/tests/wine/run_unit_tests.sh ${TAVRUNE_WINDOWS_BUILD})
    set_tests_properties(wine.unit_tests PROPERTIES LABELS wine TIMEOUT 900 RUN_SERIAL TRUE)
    file(GLOB TAVRUNE_WINE_SCRIPTS CONFIGURE_DEPENDS tests/wine/*_test.sh)
    foreach(script ${TAVRUNE_WINE_SCRIPTS})
        get_filename_component(name ${script} NAME_WE)
        add_test(NAME wine.${name} COMMAND bash ${script} ${TAVRUNE_WINDOWS_BUILD})
        set_tests_properties(wine.${name} PROPERTIES LABELS wine TIMEOUT 600 RUN_SERIAL TRUE
            ENVIRONMENT "${TAVRUNE_E2E_ENVIRONMENT}")
    endforeach()
endif()

# The regular-expression engine against PCRE2, the reference on Linux only (never linked into
# the program or the Windows build).
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
file(GLOB TAVRUNE_REFERENCE_TESTS CONFIGURE_DEPENDS tests/regex_reference/*_test.cpp)
add_executable(tavrune_regex_reference_tests ${TAVRUNE_REFERENCE_TESTS})
target_include_directories(tavrune_regex_reference_tests PRIVATE tests)
target_compile_options(tavrune_regex_reference_tests PRIVATE ${TAVRUNE_WARNINGS})
target_link_libraries(tavrune_regex_reference_tests PRIVATE tavrune_core PkgConfig::PCRE2
    GTest::gtest_main)
gtest_discover_tests(tavrune_regex_reference_tests PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
