# Scene fuzzing: a libFuzzer target over the scene parser (tests/fuzz/scene_fuzz.cpp), built with
# AddressSanitizer and UndefinedBehaviorSanitizer by the clang++ that tests/fuzz.cmake finds, and
# on where that file turns the settings fuzzer on (HEARTHWOOD_FUZZ): tests/*.cmake are read in
# name order, so fuzz.cmake comes first. A block of its own: the compiler, flags and run below are
# the settings fuzzer's, so it folds into one function for adding a fuzzer with a source list,
# seed folders and a test name.
#
# The parser links the plugin's name tables, so the target is the scene sources, the world and
# the plugin core, each compiled on its own (in parallel, and again only when it changed). CI
# runs it for 30 s (tests/fuzz/scene_fuzz.sh), seeded with the scenes the scene tests parse and
# the shipped scenes. Long run:
#   bash tests/fuzz/scene_fuzz.sh build/native/tests/scene_fuzz/hearthwood_scene_fuzz \
#     build/native/tests/scene_fuzz 3600 play/scenes build/native/tests/playthrough_test \
#     build/native/tests/scene_test
if(NOT HEARTHWOOD_FUZZ_BUILD)
  return()
endif()

set(hearthwood_scene_fuzz_work ${CMAKE_CURRENT_BINARY_DIR}/scene_fuzz)
set(hearthwood_scene_fuzz_binary ${hearthwood_scene_fuzz_work}/hearthwood_scene_fuzz)
file(GLOB hearthwood_scene_fuzz_core CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/host/game_ops.cpp ${PROJECT_SOURCE_DIR}/src/host/speech.cpp
  ${PROJECT_SOURCE_DIR}/src/host/keyboard.cpp ${PROJECT_SOURCE_DIR}/src/prompts/*.cpp
  ${PROJECT_SOURCE_DIR}/src/loop/*.cpp ${PROJECT_SOURCE_DIR}/src/actions/*.cpp
  ${PROJECT_SOURCE_DIR}/src/script/*.cpp ${PROJECT_SOURCE_DIR}/src/settings/settings.cpp)
set(hearthwood_scene_fuzz_sources
  ${CMAKE_CURRENT_LIST_DIR}/fuzz/scene_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/play/scene_parse.cpp ${PROJECT_SOURCE_DIR}/play/scene_names.cpp
  ${PROJECT_SOURCE_DIR}/play/scene_files.cpp ${PROJECT_SOURCE_DIR}/play/timeline.cpp
  ${PROJECT_SOURCE_DIR}/sim/ops.cpp ${PROJECT_SOURCE_DIR}/sim/world.cpp ${PROJECT_SOURCE_DIR}/sim/host_binding.cpp
  ${PROJECT_SOURCE_DIR}/sim/commands.cpp ${PROJECT_SOURCE_DIR}/sim/message_words.cpp
  ${PROJECT_SOURCE_DIR}/sim/fiber_posix.cpp
  ${hearthwood_scene_fuzz_core})
set(hearthwood_scene_fuzz_flags -std=c++17 -g -O1 -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=all -Wall -Wextra -I${PROJECT_SOURCE_DIR} -I${PROJECT_SOURCE_DIR}/src
    "-DHEARTHWOOD_DIST_DIR=\"${PROJECT_SOURCE_DIR}/dist\"")
if(HEARTHWOOD_WERROR)
  list(APPEND hearthwood_scene_fuzz_flags -Werror)
endif()

set(hearthwood_scene_fuzz_objects "")
foreach(source ${hearthwood_scene_fuzz_sources})
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
  string(REPLACE "/" "_" object_name ${relative})
  set(object ${hearthwood_scene_fuzz_work}/objects/${object_name}.o)
  add_custom_command(OUTPUT ${object}
    COMMAND ${HEARTHWOOD_CLANGXX} ${hearthwood_scene_fuzz_flags} -MD -MF ${object}.d -c ${source} -o ${object}
    DEPENDS ${source}
    DEPFILE ${object}.d
    COMMENT "Scene fuzzer: ${relative}"
    VERBATIM)
  list(APPEND hearthwood_scene_fuzz_objects ${object})
endforeach()
add_custom_command(OUTPUT ${hearthwood_scene_fuzz_binary}
  COMMAND ${HEARTHWOOD_CLANGXX} -fsanitize=fuzzer,address,undefined ${hearthwood_scene_fuzz_objects}
          -o ${hearthwood_scene_fuzz_binary}
  DEPENDS ${hearthwood_scene_fuzz_objects}
  COMMENT "Linking the scene fuzzer with ${HEARTHWOOD_CLANGXX}"
  VERBATIM)
add_custom_target(hearthwood_scene_fuzz ALL DEPENDS ${hearthwood_scene_fuzz_binary})

# The inputs the fuzzer finds go to the build tree, never into the sources. The scene tests
# run first, for their scenes as seeds.
file(MAKE_DIRECTORY ${hearthwood_scene_fuzz_work}/objects)
add_test(NAME fuzz.scene_parser_30s
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fuzz/scene_fuzz.sh ${hearthwood_scene_fuzz_binary}
                 ${hearthwood_scene_fuzz_work} 30 ${PROJECT_SOURCE_DIR}/play/scenes
                 $<TARGET_FILE:playthrough_test> $<TARGET_FILE:scene_test>)
set_tests_properties(fuzz.scene_parser_30s PROPERTIES TIMEOUT 150 LABELS slow)
