# Settings fuzzing: a libFuzzer target over the settings reader and the action key table.
# libFuzzer comes with clang, so the target is built with clang++ (found here) whatever
# compiler the tree is configured with. On by default where clang links a libFuzzer target,
# off with a message otherwise (HEARTHWOOD_FUZZ).
#
# CI runs it for 30 s from the seed corpus in tests/fuzz/corpus. Long run: scripts/fuzz.sh,
# or build/native/tests/fuzz/hearthwood_settings_fuzz -max_total_time=3600 -rss_limit_mb=1024 \
#   -max_len=16384 build/native/tests/fuzz/corpus tests/fuzz/corpus
find_program(HEARTHWOOD_CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)

# A program with the fuzzing flags must link: clang alone may come without the runtime.
set(hearthwood_fuzz_missing "")
if(NOT HEARTHWOOD_CLANGXX)
  set(hearthwood_fuzz_missing "clang++ was not found (Debian: clang)")
elseif(NOT DEFINED HEARTHWOOD_LIBFUZZER_LINKS)
  set(probe_dir ${CMAKE_CURRENT_BINARY_DIR}/libfuzzer_probe)
  file(WRITE ${probe_dir}/probe.cpp
       "#include <stddef.h>\n#include <stdint.h>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${HEARTHWOOD_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe_dir}/probe.cpp
                          -o ${probe_dir}/probe
                  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(HEARTHWOOD_LIBFUZZER_LINKS TRUE CACHE INTERNAL "clang links -fsanitize=fuzzer")
  else()
    set(HEARTHWOOD_LIBFUZZER_LINKS FALSE CACHE INTERNAL "clang links -fsanitize=fuzzer")
  endif()
endif()
if(HEARTHWOOD_CLANGXX AND NOT HEARTHWOOD_LIBFUZZER_LINKS)
  set(hearthwood_fuzz_missing
      "${HEARTHWOOD_CLANGXX} cannot link a libFuzzer target (Debian: libclang-rt-14-dev)")
endif()
hearthwood_optional_piece(HEARTHWOOD_FUZZ "the settings fuzzer" "${hearthwood_fuzz_missing}")
if(NOT HEARTHWOOD_FUZZ_BUILD)
  return()
endif()

set(hearthwood_fuzz_sources
  ${CMAKE_CURRENT_LIST_DIR}/fuzz/settings_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/src/settings/settings.cpp)
# Output and work files in a folder of their own: the target has the binary's name.
set(hearthwood_fuzz_work ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
set(hearthwood_fuzz_binary ${hearthwood_fuzz_work}/hearthwood_settings_fuzz)
set(hearthwood_fuzz_flags -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
    -Wall -Wextra -I${PROJECT_SOURCE_DIR}/src)
if(HEARTHWOOD_WERROR)
  list(APPEND hearthwood_fuzz_flags -Werror)
endif()
add_custom_command(OUTPUT ${hearthwood_fuzz_binary}
  COMMAND ${HEARTHWOOD_CLANGXX} ${hearthwood_fuzz_flags} ${hearthwood_fuzz_sources} -o ${hearthwood_fuzz_binary}
  DEPENDS ${hearthwood_fuzz_sources} ${PROJECT_SOURCE_DIR}/src/settings/settings.h
  COMMENT "Building the settings fuzzer with ${HEARTHWOOD_CLANGXX}"
  VERBATIM)
add_custom_target(hearthwood_settings_fuzz ALL DEPENDS ${hearthwood_fuzz_binary})

# The inputs the fuzzer finds go to the build tree, never into the seed corpus.
file(MAKE_DIRECTORY ${hearthwood_fuzz_work}/corpus ${hearthwood_fuzz_work}/artifacts)
add_test(NAME fuzz.settings_reader_30s
         COMMAND ${hearthwood_fuzz_binary} -max_total_time=30 -rss_limit_mb=1024 -max_len=16384 -timeout=10
                 -print_final_stats=1 -artifact_prefix=${hearthwood_fuzz_work}/artifacts/
                 ${hearthwood_fuzz_work}/corpus ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus)
set_tests_properties(fuzz.settings_reader_30s PROPERTIES TIMEOUT 120 LABELS slow)
