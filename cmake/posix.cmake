# The POSIX platform layer, its two backends, the Linux program, tests and benchmarks.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(X11_WINDOW IMPORTED_TARGET x11 xext xrandr xkbcommon)

file(GLOB TAVRUNE_POSIX_SOURCES CONFIGURE_DEPENDS src/platform/posix/*.cpp
    src/platform/shared/*.cpp)
add_library(tavrune_posix STATIC ${TAVRUNE_POSIX_SOURCES})
target_include_directories(tavrune_posix PUBLIC src)
target_compile_options(tavrune_posix PRIVATE ${TAVRUNE_WARNINGS})
# The scan pool's worker threads.
find_package(Threads REQUIRED)
target_link_libraries(tavrune_posix PUBLIC PkgConfig::FREETYPE PkgConfig::FONTCONFIG
    Threads::Threads)
target_link_libraries(tavrune_core PUBLIC tavrune_posix)

file(GLOB TAVRUNE_HEADLESS_SOURCES CONFIGURE_DEPENDS src/platform/posix/headless/*.cpp)
add_library(tavrune_headless STATIC ${TAVRUNE_HEADLESS_SOURCES})
target_include_directories(tavrune_headless PUBLIC src)
target_compile_options(tavrune_headless PRIVATE ${TAVRUNE_WARNINGS})
target_link_libraries(tavrune_headless PUBLIC tavrune_posix)

if(X11_WINDOW_FOUND)
    # The X11 backend as a library, so the benchmark of the paint with its present links it too.
    file(GLOB TAVRUNE_X11_SOURCES CONFIGURE_DEPENDS src/platform/posix/x11/*.cpp)
    list(FILTER TAVRUNE_X11_SOURCES EXCLUDE REGEX "/x11_main\\.cpp$")
    add_library(tavrune_x11 STATIC ${TAVRUNE_X11_SOURCES})
    target_compile_options(tavrune_x11 PRIVATE ${TAVRUNE_WARNINGS})
    target_link_libraries(tavrune_x11 PUBLIC tavrune_posix PkgConfig::X11_WINDOW)
    add_executable(tavrune src/platform/posix/x11/x11_main.cpp)
    target_compile_options(tavrune PRIVATE ${TAVRUNE_WARNINGS})
    target_link_libraries(tavrune PRIVATE tavrune_core tavrune_x11)
    # The C++ runtime linked in: loading and relocating libstdc++ was a tenth of the start.
    # The sanitizers need the shared runtime to see every allocation.
    if(NOT TAVRUNE_SANITIZE)
        target_link_options(tavrune PRIVATE -static-libstdc++ -static-libgcc)
    endif()
    add_dependencies(tavrune tavrune_data)
else()
    message(WARNING "x11, xext, xrandr or xkbcommon not found: the Linux program is not built")
endif()

include(cmake/tests.cmake)
if(TAVRUNE_FUZZ)
    include(cmake/fuzz.cmake)
endif()
add_subdirectory(bench)
include(cmake/lint.cmake)
