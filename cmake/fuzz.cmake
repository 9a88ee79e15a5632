# Fuzz targets (-DTAVRUNE_FUZZ=ON, with clang): libFuzzer harnesses over the decoders, each
# with its seed corpus in the repository. Built only when asked and never run by the test
# command; tests/fuzz/README.md says how to run them. Each compiles the sources it reaches
# itself, with the fuzzer's coverage and the sanitizers.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TAVRUNE_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
endif()
set(TAVRUNE_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
add_executable(tavrune_uri_list_fuzz tests/fuzz/uri_list_fuzz.cpp
    src/platform/posix/uri_list.cpp src/platform/posix/utf8_paths.cpp)
target_include_directories(tavrune_uri_list_fuzz PRIVATE src)
target_compile_options(tavrune_uri_list_fuzz PRIVATE ${TAVRUNE_WARNINGS} ${TAVRUNE_FUZZ_FLAGS})
target_link_options(tavrune_uri_list_fuzz PRIVATE ${TAVRUNE_FUZZ_FLAGS})
