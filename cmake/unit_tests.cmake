# hearthwood_unit_tests(SIM_LIBRARY OUT): one GoogleTest program per tests/*_test.cpp, linked
# with the plugin core and the given build of the simulated host and world; OUT receives the
# program targets. The native tree and the Windows tree build the same programs from the
# same sources, each with its own GoogleTest (GTest::gtest and GTest::gtest_main).
function(hearthwood_unit_tests sim_library out)
  set(tests_dir ${PROJECT_SOURCE_DIR}/tests)
  file(GLOB test_sources CONFIGURE_DEPENDS ${tests_dir}/*_test.cpp)
  set(targets "")
  foreach(test_source ${test_sources})
    get_filename_component(test_name ${test_source} NAME_WE)
    add_executable(${test_name} ${test_source})
    target_include_directories(${test_name} PRIVATE ${tests_dir})
    target_link_libraries(${test_name} PRIVATE hearthwood_core ${sim_library} GTest::gtest GTest::gtest_main)
    list(APPEND targets ${test_name})
  endforeach()

  # The guide's test reads dist/README.txt against the prompt table, the key table and the
  # checker's copy of the default labels.
  target_link_libraries(guide_test PRIVATE hearthwood_ini_check)
  target_compile_definitions(guide_test PRIVATE HEARTHWOOD_DIST_DIR="${PROJECT_SOURCE_DIR}/dist")
  # The settings checker's test calls the checker's functions (tools/) and runs the built tool
  # for its exit status; the shipped Hearthwood.ini and translations are among its cases, and
  # the README's settings table is held to the checker's words.
  target_link_libraries(ini_checker_test PRIVATE hearthwood_ini_check)
  target_compile_definitions(ini_checker_test PRIVATE HEARTHWOOD_INI_BINARY="$<TARGET_FILE:hearthwood-ini>"
                             HEARTHWOOD_DIST_DIR="${PROJECT_SOURCE_DIR}/dist"
                             HEARTHWOOD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(ini_checker_test hearthwood-ini)

  set(${out} ${targets} PARENT_SCOPE)
endfunction()
