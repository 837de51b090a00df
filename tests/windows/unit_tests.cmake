# The unit tests built for Windows: the same programs as the native tree's (cmake/unit_tests.cmake),
# here with the Windows tree's compiler, C runtime and optimisation, the simulated world on
# Windows fibers, and GoogleTest built from its sources (Debian: googletest). One ctest test
# per program runs all its cases; a case that cannot run on Windows skips itself and says why.
#
# On by default where the GoogleTest sources are found, off with a message otherwise
# (HEARTHWOOD_WINDOWS_UNIT_TESTS); HEARTHWOOD_GOOGLETEST_SOURCE_DIR names another copy.
set(HEARTHWOOD_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources, built for the Windows unit tests")
set(hearthwood_gtest_missing "")
if(NOT EXISTS ${HEARTHWOOD_GOOGLETEST_SOURCE_DIR}/googletest/CMakeLists.txt)
  set(hearthwood_gtest_missing "no GoogleTest sources in ${HEARTHWOOD_GOOGLETEST_SOURCE_DIR} (Debian: googletest)")
endif()
hearthwood_optional_piece(HEARTHWOOD_WINDOWS_UNIT_TESTS "the unit tests built for Windows" "${hearthwood_gtest_missing}")
if(NOT HEARTHWOOD_WINDOWS_UNIT_TESTS_BUILD)
  return()
endif()

# GoogleTest alone, as static libraries with the tree's runtime; its own warnings are its own.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(${HEARTHWOOD_GOOGLETEST_SOURCE_DIR}/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(gtest_target gtest gtest_main)
  set_target_properties(${gtest_target} PROPERTIES COMPILE_OPTIONS "")
endforeach()

include(${PROJECT_SOURCE_DIR}/cmake/unit_tests.cmake)
hearthwood_unit_tests(hearthwood_sim_windows hearthwood_windows_unit_tests)
# The code under test is hearthwood_core, compiled as it ships. The harness around it (the
# test programs, GoogleTest, the world) is compiled without optimisation, which takes a third
# of the time, as in the native tree.
if(NOT MSVC)
  foreach(harness ${hearthwood_windows_unit_tests} gtest gtest_main hearthwood_sim_windows)
    target_compile_options(${harness} PRIVATE -O0)
  endforeach()
endif()
foreach(test_name ${hearthwood_windows_unit_tests})
  set_target_properties(${test_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HEARTHWOOD_OUTPUT_DIR}/tests)
  add_test(NAME windows.unit.${test_name} COMMAND ${test_name} --gtest_brief=1)
  set_tests_properties(windows.unit.${test_name} PROPERTIES TIMEOUT 300)
  hearthwood_windows_test(windows.unit.${test_name})
endforeach()
