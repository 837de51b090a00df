# Writes the inputs a family of unit tests reads into SEEDS, for a fuzzer:
#   cmake -DSEEDS=folder -DVARIABLE=NAME "-DPROGRAMS=test;..." [-DMINIMUM=N] -P test_seeds.cmake
# Each program runs whole with the environment variable VARIABLE naming the folder (the tests
# write each input they check there: tests/support/ini_checker.h, tests/support/scene_seeds.h),
# in a temporary folder of its own, so that it never meets the same test run by ctest at the
# same time. A failing test fails this too, and so do fewer than MINIMUM seeds: inputs would be
# missing.
file(REMOVE_RECURSE ${SEEDS} ${SEEDS}.tmp)
file(MAKE_DIRECTORY ${SEEDS} ${SEEDS}.tmp)
foreach(program ${PROGRAMS})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${VARIABLE}=${SEEDS} TEST_TMPDIR=${SEEDS}.tmp/
                          ${program} --gtest_brief=1
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} failed while writing the seeds:\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE ${SEEDS}.tmp)
file(GLOB_RECURSE seeds ${SEEDS}/*)
list(LENGTH seeds count)
if(DEFINED MINIMUM AND count LESS MINIMUM)
  message(FATAL_ERROR "only ${count} seeds in ${SEEDS}, fewer than the ${MINIMUM} its tests write")
endif()
message(STATUS "${count} seeds in ${SEEDS}")
