# The tool that renders the README's screenshot through the headless backend
# (tools/readme_screenshot.sh runs it).
add_executable(tavrune_readme_screenshot EXCLUDE_FROM_ALL tools/readme_screenshot.cpp)
target_compile_options(tavrune_readme_screenshot PRIVATE ${TAVRUNE_WARNINGS})
target_link_libraries(tavrune_readme_screenshot PRIVATE tavrune_core tavrune_headless)
