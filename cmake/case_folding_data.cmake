# The test data of the case folding: every simple folding (status C or S) of Unicode's
# CaseFolding.txt, from Debian's unicode-data package, as a C++ table the unit tests include
# (generated/case_folding_data.inc). The tests check the viewer's own folding against it.
set(TAVRUNE_CASE_FOLDING_FILE /usr/share/unicode/CaseFolding.txt
    CACHE FILEPATH "Unicode's CaseFolding.txt (Debian's unicode-data)")
if(NOT EXISTS ${TAVRUNE_CASE_FOLDING_FILE})
    message(FATAL_ERROR "${TAVRUNE_CASE_FOLDING_FILE} is missing: install unicode-data")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TAVRUNE_CASE_FOLDING_FILE})
file(STRINGS ${TAVRUNE_CASE_FOLDING_FILE} TAVRUNE_FOLDING_LINES
    REGEX "^[0-9A-F]+; [CS]; [0-9A-F]+;")
set(TAVRUNE_FOLDING_TABLE "")
foreach(line ${TAVRUNE_FOLDING_LINES})
    string(REGEX REPLACE "^([0-9A-F]+); [CS]; ([0-9A-F]+);.*$" "{0x\\1, 0x\\2},\n" pair "${line}")
    string(APPEND TAVRUNE_FOLDING_TABLE "${pair}")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/generated/case_folding_data.inc.new
    "// Generated from ${TAVRUNE_CASE_FOLDING_FILE}: character, simple case folding.\n"
    "${TAVRUNE_FOLDING_TABLE}")
file(COPY_FILE ${CMAKE_BINARY_DIR}/generated/case_folding_data.inc.new
    ${CMAKE_BINARY_DIR}/generated/case_folding_data.inc ONLY_IF_DIFFERENT)
target_include_directories(tavrune_unit_tests PRIVATE ${CMAKE_BINARY_DIR}/generated)
