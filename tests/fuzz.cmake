# Fuzzing: libFuzzer targets under AddressSanitizer and UndefinedBehaviorSanitizer, each run by a
# test of its own. libFuzzer comes with clang, so the targets are built with clang++ (found here)
# whatever compiler the tree is configured with. On by default where clang links a libFuzzer
# target, off with a message otherwise (HEARTHWOOD_FUZZ).
#
# CI runs each for 30 s from its seed corpora. Long runs: scripts/fuzz.sh, or for example
# build/native/tests/fuzz/hearthwood_settings_fuzz -max_total_time=3600 -rss_limit_mb=1024 \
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
hearthwood_optional_piece(HEARTHWOOD_FUZZ "the fuzzers" "${hearthwood_fuzz_missing}")
if(NOT HEARTHWOOD_FUZZ_BUILD)
  return()
endif()

# hearthwood_fuzzer(NAME SOURCES file... TEST test WORK folder [INCLUDE_DIRS dir...]
#                   [DEFINES NAME=value...] [SEED_DIRS dir...] [SECONDS 30] [MAX_LEN 16384]
#                   [RSS_LIMIT_MB 1024] [FIXTURES fixture...])
# Builds the libFuzzer program build/.../tests/fuzz/NAME from SOURCES (each compiled on its own,
# so the build runs them side by side, and rebuilt when a header it includes changes) and adds the
# test TEST (label slow), which fuzzes it for SECONDS from the inputs kept in fuzz/WORK/corpus and
# the seed folders SEED_DIRS (read whole, sub-folders too). Inputs found go to fuzz/WORK/corpus,
# never into a seed folder; a failing one to fuzz/WORK/artifacts. A crash, a leak, a report from a
# sanitizer or an abort of the target's own fails the test. FIXTURES are ctest fixtures the test
# needs first (seeds written by another test, say).
function(hearthwood_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEST;WORK;SECONDS;MAX_LEN;RSS_LIMIT_MB"
                        "SOURCES;INCLUDE_DIRS;DEFINES;SEED_DIRS;FIXTURES")
  if(NOT arg_SOURCES OR NOT arg_TEST OR NOT arg_WORK)
    message(FATAL_ERROR "hearthwood_fuzzer(${name}): SOURCES, TEST and WORK are needed")
  endif()
  if(NOT arg_SECONDS)
    set(arg_SECONDS 30)
  endif()
  if(NOT arg_MAX_LEN)
    set(arg_MAX_LEN 16384)
  endif()
  if(NOT arg_RSS_LIMIT_MB)
    set(arg_RSS_LIMIT_MB 1024)
  endif()
  set(fuzz_dir ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
  set(work ${fuzz_dir}/${arg_WORK})
  set(binary ${fuzz_dir}/${name})
  set(flags -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Wall -Wextra)
  if(HEARTHWOOD_WERROR)
    list(APPEND flags -Werror)
  endif()
  foreach(dir ${arg_INCLUDE_DIRS})
    list(APPEND flags -I${dir})
  endforeach()
  foreach(define ${arg_DEFINES})
    list(APPEND flags -D${define})
  endforeach()
  set(objects "")
  foreach(source ${arg_SOURCES})
    # Named by the source's place in the tree, so that two files of one name keep apart.
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    string(REGEX REPLACE "[/.]" "_" stem "${relative}")
    set(object ${fuzz_dir}/${name}.objects/${stem}.o)
    add_custom_command(OUTPUT ${object}
      COMMAND ${HEARTHWOOD_CLANGXX} ${flags} -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source}
      DEPFILE ${object}.d
      COMMENT "Compiling ${relative} for ${name} with ${HEARTHWOOD_CLANGXX}"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  add_custom_command(OUTPUT ${binary}
    COMMAND ${HEARTHWOOD_CLANGXX} -fsanitize=fuzzer,address,undefined ${objects} -o ${binary}
    DEPENDS ${objects}
    COMMENT "Linking ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${binary})

  file(MAKE_DIRECTORY ${work}/corpus ${work}/artifacts)
  add_test(NAME ${arg_TEST}
           COMMAND ${binary} -max_total_time=${arg_SECONDS} -rss_limit_mb=${arg_RSS_LIMIT_MB} -max_len=${arg_MAX_LEN}
                   -timeout=10
                   -print_final_stats=1 -artifact_prefix=${work}/artifacts/ ${work}/corpus ${arg_SEED_DIRS})
  math(EXPR timeout "${arg_SECONDS} * 4")
  set_tests_properties(${arg_TEST} PROPERTIES TIMEOUT ${timeout} LABELS slow)
  if(arg_FIXTURES)
    set_tests_properties(${arg_TEST} PROPERTIES FIXTURES_REQUIRED "${arg_FIXTURES}")
  endif()
endfunction()

#-----------------------------------------------------------------------------
# The settings reader and the action key table
#-----------------------------------------------------------------------------
hearthwood_fuzzer(hearthwood_settings_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/settings_fuzz.cpp ${PROJECT_SOURCE_DIR}/src/settings/settings.cpp
  INCLUDE_DIRS ${PROJECT_SOURCE_DIR}/src
  SEED_DIRS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus
  TEST fuzz.settings_reader_30s
  WORK .)

#-----------------------------------------------------------------------------
# The settings checker: the whole check of a file in a game folder laid out around it
#-----------------------------------------------------------------------------
# Seeded from the shipped files (dist/: the default file, the translations, the guide, the
# notices), the settings fuzzer's seeds, a few folder layouts of its own, and every file the
# checker's unit tests check: the test fuzz.ini_checker_seeds runs those tests with
# HEARTHWOOD_INI_FUZZ_SEEDS naming the folder they are written to (tests/support/ini_checker.h).
set(hearthwood_ini_seeds ${CMAKE_CURRENT_BINARY_DIR}/fuzz/ini_checker/cases)
set(hearthwood_ini_test_programs "")
foreach(target ${hearthwood_unit_test_targets})
  if(target MATCHES "^ini_checker_")
    list(APPEND hearthwood_ini_test_programs $<TARGET_FILE:${target}>)
  endif()
endforeach()
add_test(NAME fuzz.ini_checker_seeds
         COMMAND ${CMAKE_COMMAND} -DSEEDS=${hearthwood_ini_seeds} -DVARIABLE=HEARTHWOOD_INI_FUZZ_SEEDS
                 "-DPROGRAMS=${hearthwood_ini_test_programs}" -P ${CMAKE_CURRENT_LIST_DIR}/fuzz/test_seeds.cmake)
set_tests_properties(fuzz.ini_checker_seeds PROPERTIES LABELS slow TIMEOUT 120 FIXTURES_SETUP ini_checker_seeds)
hearthwood_fuzzer(hearthwood_ini_checker_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/ini_checker_fuzz.cpp ${HEARTHWOOD_INI_CHECK_SOURCES}
          ${PROJECT_SOURCE_DIR}/src/settings/settings.cpp ${PROJECT_SOURCE_DIR}/src/prompts/prompt_table.cpp
  INCLUDE_DIRS ${PROJECT_SOURCE_DIR}/tools ${PROJECT_SOURCE_DIR}/src
  SEED_DIRS ${CMAKE_CURRENT_LIST_DIR}/fuzz/ini_checker_corpus ${PROJECT_SOURCE_DIR}/dist
            ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus ${hearthwood_ini_seeds}
  TEST fuzz.ini_checker_30s
  WORK ini_checker
  FIXTURES ini_checker_seeds)

#-----------------------------------------------------------------------------
# The scene parser, with the world's commands and the names a scene may use
#-----------------------------------------------------------------------------
# The parser reads the plugin's names, so the plugin core is among the sources. Seeded from the
# shipped scenes and every scene the scene tests parse, mistaken ones among them: the test
# fuzz.scene_seeds runs those tests with HEARTHWOOD_SCENE_SEEDS naming the folder they are written
# to (tests/support/scene_seeds.h).
set(hearthwood_scene_seeds ${CMAKE_CURRENT_BINARY_DIR}/fuzz/scene/cases)
add_test(NAME fuzz.scene_seeds
         COMMAND ${CMAKE_COMMAND} -DSEEDS=${hearthwood_scene_seeds} -DVARIABLE=HEARTHWOOD_SCENE_SEEDS -DMINIMUM=100
                 "-DPROGRAMS=$<TARGET_FILE:playthrough_test>;$<TARGET_FILE:scene_test>"
                 -P ${CMAKE_CURRENT_LIST_DIR}/fuzz/test_seeds.cmake)
set_tests_properties(fuzz.scene_seeds PROPERTIES LABELS slow TIMEOUT 120 FIXTURES_SETUP scene_seeds)
file(GLOB hearthwood_scene_fuzz_core CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/host/game_ops.cpp ${PROJECT_SOURCE_DIR}/src/host/speech.cpp
  ${PROJECT_SOURCE_DIR}/src/host/keyboard.cpp ${PROJECT_SOURCE_DIR}/src/prompts/*.cpp
  ${PROJECT_SOURCE_DIR}/src/loop/*.cpp ${PROJECT_SOURCE_DIR}/src/actions/*.cpp
  ${PROJECT_SOURCE_DIR}/src/script/*.cpp ${PROJECT_SOURCE_DIR}/src/settings/settings.cpp)
hearthwood_fuzzer(hearthwood_scene_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/scene_fuzz.cpp
          ${PROJECT_SOURCE_DIR}/play/scene_parse.cpp ${PROJECT_SOURCE_DIR}/play/scene_names.cpp
          ${PROJECT_SOURCE_DIR}/play/scene_files.cpp ${PROJECT_SOURCE_DIR}/play/timeline.cpp
          ${PROJECT_SOURCE_DIR}/sim/ops.cpp ${PROJECT_SOURCE_DIR}/sim/world.cpp
          ${PROJECT_SOURCE_DIR}/sim/host_binding.cpp ${PROJECT_SOURCE_DIR}/sim/commands.cpp
          ${PROJECT_SOURCE_DIR}/sim/message_words.cpp ${PROJECT_SOURCE_DIR}/sim/fiber_posix.cpp
          ${hearthwood_scene_fuzz_core}
  INCLUDE_DIRS ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src
  DEFINES "HEARTHWOOD_DIST_DIR=\"${PROJECT_SOURCE_DIR}/dist\""
  SEED_DIRS ${PROJECT_SOURCE_DIR}/play/scenes ${hearthwood_scene_seeds}
  TEST fuzz.scene_parser_30s
  WORK scene
  RSS_LIMIT_MB 2048
  FIXTURES scene_seeds)
