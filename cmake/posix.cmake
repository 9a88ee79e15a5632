# The POSIX platform layer, its two backends, the Linux program, tests and benchmarks.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)

file(GLOB TAVRUNE_POSIX_SOURCES CONFIGURE_DEPENDS src/platform/posix/*.cpp
    src/platform/shared/*.cpp)
add_library(tavrune_posix STATIC ${TAVRUNE_POSIX_SOURCES})
target_include_directories(tavrune_posix PUBLIC src)
target_compile_options(tavrune_posix PRIVATE ${TAVRUNE_WARNINGS})
target_link_libraries(tavrune_posix PUBLIC PkgConfig::FREETYPE PkgConfig::FONTCONFIG)
target_link_libraries(tavrune_core PUBLIC tavrune_posix)

file(GLOB TAVRUNE_HEADLESS_SOURCES CONFIGURE_DEPENDS src/platform/posix/headless/*.cpp)
add_library(tavrune_headless STATIC ${TAVRUNE_HEADLESS_SOURCES})
target_include_directories(tavrune_headless PUBLIC src)
target_compile_options(tavrune_headless PRIVATE ${TAVRUNE_WARNINGS})
target_link_libraries(tavrune_headless PUBLIC tavrune_posix)

if(SDL2_FOUND)
    file(GLOB TAVRUNE_SDL_SOURCES CONFIGURE_DEPENDS src/platform/posix/sdl/*.cpp)
    add_executable(tavrune ${TAVRUNE_SDL_SOURCES})
    target_compile_options(tavrune PRIVATE ${TAVRUNE_WARNINGS})
    target_link_libraries(tavrune PRIVATE tavrune_core tavrune_posix PkgConfig::SDL2)
    add_dependencies(tavrune tavrune_data)
else()
    message(WARNING "SDL2 not found: the Linux program is not built")
endif()

include(cmake/tests.cmake)
add_subdirectory(bench)
include(cmake/lint.cmake)
