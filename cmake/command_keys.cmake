# The key list that `tavrune --help` prints: the KEYS list of the help text, taken at configure
# time, so the option and the help text cannot disagree (a unit test holds that list to the
# key table).
file(READ ${CMAKE_SOURCE_DIR}/data/readme.txt tavrune_readme)
string(REPLACE "\r\n" "\n" tavrune_readme "${tavrune_readme}")
string(FIND "${tavrune_readme}" "\nKEYS\n----\n\n" tavrune_keys_start)
if(tavrune_keys_start EQUAL -1)
    message(FATAL_ERROR "data/readme.txt has no KEYS list")
endif()
math(EXPR tavrune_keys_start "${tavrune_keys_start} + 12")
string(SUBSTRING "${tavrune_readme}" ${tavrune_keys_start} -1 tavrune_keys)
string(FIND "${tavrune_keys}" "\n\n" tavrune_keys_end)
math(EXPR tavrune_keys_end "${tavrune_keys_end} + 1")
string(SUBSTRING "${tavrune_keys}" 0 ${tavrune_keys_end} TAVRUNE_COMMAND_KEYS)
configure_file(${CMAKE_SOURCE_DIR}/resources/command_keys.h.in
               ${CMAKE_BINARY_DIR}/generated/command_keys.h @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/readme.txt)
