# The unit tests built for Windows: the same test files as the native tree's
# (cmake/unit_tests.cmake), here with the Windows tree's compiler and C runtime, against the
# hearthwood_core that goes into Hearthwood.asi, with the simulated world on Windows fibers
# and GoogleTest built from its sources (Debian: googletest). All the test
# files are one program here, build/win/tests/hearthwood_unit_tests.exe, which the ctest test
# windows.unit_tests runs whole; a case runs alone with --gtest_filter=Suite.Name.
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

# GoogleTest alone, as static libraries with the tree's runtime, without the project's
# warnings-as-errors, which are for the project's own code.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(${HEARTHWOOD_GOOGLETEST_SOURCE_DIR}/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(gtest_target gtest gtest_main)
  set_target_properties(${gtest_target} PROPERTIES COMPILE_OPTIONS "")
endforeach()

include(${PROJECT_SOURCE_DIR}/cmake/unit_tests.cmake)
hearthwood_unit_tests(hearthwood_sim_windows hearthwood_windows_unit_tests ONE_PROGRAM hearthwood_unit_tests)
# The code under test is hearthwood_core, compiled as it ships. The harness around it (the
# test program and GoogleTest) is compiled without optimisation, as in the native tree, which
# takes a third of the time; the world's objects are the host double's.
if(NOT MSVC)
  foreach(harness hearthwood_unit_tests gtest gtest_main)
    target_compile_options(${harness} PRIVATE -O0)
  endforeach()
endif()
set_target_properties(hearthwood_unit_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HEARTHWOOD_OUTPUT_DIR}/tests)
add_test(NAME windows.unit_tests COMMAND hearthwood_unit_tests --gtest_brief=1)
set_tests_properties(windows.unit_tests PROPERTIES TIMEOUT 300)
hearthwood_windows_test(windows.unit_tests)
if(CMAKE_CROSSCOMPILING)
  # Wine names files on the host in its locale's encoding: the checker's tests make folders named
  # in Cyrillic and Chinese.
  set_property(TEST windows.unit_tests APPEND PROPERTY ENVIRONMENT LC_ALL=C.UTF-8)
endif()
