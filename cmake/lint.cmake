# Checks that keep the sources in shape: clang-format over every C++ file, clang-tidy over the
# core with this build's compile commands, shellcheck over every script, an opening comment in
# every file. Label: lint. A tool that is missing fails its check instead of skipping it
# (tools/packages.sh installs them).
find_program(TAVRUNE_CLANG_FORMAT NAMES clang-format clang-format-14)
find_program(TAVRUNE_CLANG_TIDY NAMES clang-tidy clang-tidy-14)
find_program(TAVRUNE_SHELLCHECK NAMES shellcheck)
set(TAVRUNE_LINT_DIR ${CMAKE_SOURCE_DIR}/tests/lint)

add_test(NAME lint.format COMMAND bash ${TAVRUNE_LINT_DIR}/format_check.sh ${CMAKE_SOURCE_DIR}
    ${TAVRUNE_CLANG_FORMAT})
add_test(NAME lint.tidy COMMAND bash ${TAVRUNE_LINT_DIR}/tidy_check.sh ${CMAKE_SOURCE_DIR}
    ${CMAKE_BINARY_DIR} ${TAVRUNE_CLANG_TIDY})
add_test(NAME lint.shell COMMAND bash ${TAVRUNE_LINT_DIR}/shell_check.sh ${CMAKE_SOURCE_DIR}
    ${TAVRUNE_SHELLCHECK})
add_test(NAME lint.opening_comments COMMAND bash ${TAVRUNE_LINT_DIR}/opening_comment_check.sh
    ${CMAKE_SOURCE_DIR})
set_tests_properties(lint.format lint.tidy lint.shell lint.opening_comments PROPERTIES LABELS lint TIMEOUT 600)
