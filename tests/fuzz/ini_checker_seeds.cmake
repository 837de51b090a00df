# Writes every file the settings checker's unit tests check into SEEDS, for its fuzzer:
#   cmake -DSEEDS=folder "-DPROGRAMS=test;..." -P ini_checker_seeds.cmake
# Each program (an ini_checker_*_test) runs whole with HEARTHWOOD_INI_FUZZ_SEEDS naming the
# folder, in a temporary folder of its own, so that it never meets the same test run by ctest at
# the same time. A failing test fails this too: its cases would be missing.
file(REMOVE_RECURSE ${SEEDS} ${SEEDS}.tmp)
file(MAKE_DIRECTORY ${SEEDS} ${SEEDS}.tmp)
foreach(program ${PROGRAMS})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HEARTHWOOD_INI_FUZZ_SEEDS=${SEEDS} TEST_TMPDIR=${SEEDS}.tmp
                          ${program} --gtest_brief=1
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} failed while writing the seeds:\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE ${SEEDS}.tmp)
file(GLOB seeds ${SEEDS}/*)
list(LENGTH seeds count)
message(STATUS "${count} seeds in ${SEEDS}")
