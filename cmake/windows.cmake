# The Windows program (Win32 subsystem, icon and manifest resources) and the cross-built
# unit tests, which run under Wine through tests/wine/run_unit_tests.sh.
enable_language(RC)

# The Win32 platform layer: the few runtime calls the system DLLs lack.
file(GLOB TAVRUNE_WIN32_SOURCES CONFIGURE_DEPENDS src/platform/win32/*.cpp
    src/platform/shared/*.cpp)
list(FILTER TAVRUNE_WIN32_SOURCES EXCLUDE REGEX "/win_main\\.cpp$")
add_library(tavrune_win32 STATIC ${TAVRUNE_WIN32_SOURCES})
target_include_directories(tavrune_win32 PUBLIC src)
target_compile_options(tavrune_win32 PRIVATE ${TAVRUNE_WARNINGS})
target_link_libraries(tavrune_core PUBLIC tavrune_win32)
# A wide-text program: the SDK's resource names (IDC_ARROW and the like) are wide too.
target_compile_definitions(tavrune_win32 PUBLIC UNICODE _UNICODE)

add_executable(tavrune WIN32 src/platform/win32/win_main.cpp resources/tavrune.rc)
target_compile_options(tavrune PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${TAVRUNE_WARNINGS}>)
# The version resource takes the project's version from a generated header.
configure_file(${CMAKE_SOURCE_DIR}/resources/version.h.in ${CMAKE_BINARY_DIR}/generated/version.h
    @ONLY)
target_include_directories(tavrune PRIVATE resources ${CMAKE_BINARY_DIR}/generated)
target_link_options(tavrune PRIVATE -municode -mwindows -static)
target_link_libraries(tavrune PRIVATE tavrune_core gdi32 user32 shell32 kernel32)
set_source_files_properties(resources/tavrune.rc PROPERTIES
    OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/resources/tavrune.ico;${CMAKE_SOURCE_DIR}/resources/tavrune.manifest;${CMAKE_BINARY_DIR}/generated/version.h")
add_dependencies(tavrune tavrune_data)

# GoogleTest from the machine's sources, built with the cross compiler. Its headers are system
# headers, as on Linux, so warnings from its macros do not land on the tests.
set(TAVRUNE_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${TAVRUNE_GTEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)

# Only the platform-neutral tests: they check the core against the real Windows runtime.
add_executable(tavrune_unit_tests ${TAVRUNE_CORE_TEST_SOURCES})
target_include_directories(tavrune_unit_tests PRIVATE tests)
include(cmake/case_folding_data.cmake)
target_compile_options(tavrune_unit_tests PRIVATE ${TAVRUNE_WARNINGS})
target_link_options(tavrune_unit_tests PRIVATE -static)
target_link_libraries(tavrune_unit_tests PRIVATE tavrune_core gtest_main gdi32 user32 shell32)

add_test(NAME wine.unit_tests
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/wine/run_unit_tests.sh ${CMAKE_BINARY_DIR})
set_tests_properties(wine.unit_tests PROPERTIES LABELS wine TIMEOUT 600)

# Another Windows program that renames and deletes files, for the Wine scripts.
add_executable(tavrune_file_ops tests/wine/file_ops.cpp)
target_compile_options(tavrune_file_ops PRIVATE ${TAVRUNE_WARNINGS})
target_link_options(tavrune_file_ops PRIVATE -municode -static)
