# The hostile-game soak of tests/soak/ built for Windows: its host and driver linked with this
# tree's hearthwood_core, the library Hearthwood.asi is made of, compiled as it ships (no
# sanitizers: MinGW-w64 has none, so here the soak's own rules are the checks). The native
# tree runs it under Wine over the CI seeds and compares each seed's call digest with the
# native soak's (soak.windows_matches_native_* in tests/soak.cmake); here a short run of its own.
if(NOT HEARTHWOOD_WINDOWS_TEST_TOOLS)
  return()
endif()
add_executable(hearthwood_soak ${PROJECT_SOURCE_DIR}/tests/soak/soak_main.cpp
                               ${PROJECT_SOURCE_DIR}/tests/soak/soak_host.cpp)
target_include_directories(hearthwood_soak PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests/soak)
target_link_libraries(hearthwood_soak PRIVATE hearthwood_core)
# Beside Hearthwood.asi, where the native tree looks for it.
set_target_properties(hearthwood_soak PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HEARTHWOOD_OUTPUT_DIR})

add_test(NAME windows.soak.hostile_game
         COMMAND hearthwood_soak --first-seed 1 --seeds 4 --frames 5000 --require-all-ops)
set_tests_properties(windows.soak.hostile_game PROPERTIES TIMEOUT 300)
hearthwood_windows_test(windows.soak.hostile_game)
