# hearthwood_unit_tests(SIM_LIBRARY OUT [ONE_PROGRAM NAME]): the GoogleTest programs of
# tests/*_test.cpp, linked with the plugin core and the given build of the simulated host and
# world; OUT receives the program targets. By default each file is a program of its own (the
# native tree); with ONE_PROGRAM they are linked into the one program NAME (the Windows tree,
# where each statically linked program costs seconds to link and Wine seconds to start). Each
# file keeps all of its own in an anonymous namespace, so they can share a program.
function(hearthwood_unit_tests sim_library out)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "ONE_PROGRAM" "")
  set(tests_dir ${PROJECT_SOURCE_DIR}/tests)
  file(GLOB test_sources CONFIGURE_DEPENDS ${tests_dir}/*_test.cpp)
  set(targets "")
  if(arg_ONE_PROGRAM)
    add_executable(${arg_ONE_PROGRAM} ${test_sources})
    set(targets ${arg_ONE_PROGRAM})
    set(guide_test ${arg_ONE_PROGRAM})
    set(ini_checker_tests ${arg_ONE_PROGRAM})
  else()
    foreach(test_source ${test_sources})
      get_filename_component(test_name ${test_source} NAME_WE)
      add_executable(${test_name} ${test_source})
      list(APPEND targets ${test_name})
    endforeach()
    set(guide_test guide_test)
    set(ini_checker_tests ${targets})
    list(FILTER ini_checker_tests INCLUDE REGEX "^ini_checker_")
  endif()
  foreach(target ${targets})
    target_include_directories(${target} PRIVATE ${tests_dir})
    target_link_libraries(${target} PRIVATE hearthwood_core ${sim_library} GTest::gtest GTest::gtest_main)
  endforeach()

  # The guide's test reads dist/README.txt against the prompt table, the key table and the
  # checker's copy of the default labels.
  target_link_libraries(${guide_test} PRIVATE hearthwood_ini_check)
  target_compile_definitions(${guide_test} PRIVATE HEARTHWOOD_DIST_DIR="${PROJECT_SOURCE_DIR}/dist")
  # The settings checker's tests (ini_checker_*_test.cpp, one per file of tools/) call the
  # checker's functions and run the built tool for its exit status; the shipped Hearthwood.ini and
  # translations are among their cases, and the README's settings table is held to the checker's
  # words.
  foreach(target ${ini_checker_tests})
    target_link_libraries(${target} PRIVATE hearthwood_ini_check)
    target_compile_definitions(${target} PRIVATE HEARTHWOOD_INI_BINARY="$<TARGET_FILE:hearthwood-ini>"
                               HEARTHWOOD_DIST_DIR="${PROJECT_SOURCE_DIR}/dist"
                               HEARTHWOOD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_dependencies(${target} hearthwood-ini)
    # In the Windows tree the built plugin too, which the checker must name when it is dropped on it.
    if(TARGET hearthwood_asi)
      target_compile_definitions(${target} PRIVATE HEARTHWOOD_ASI_BINARY="$<TARGET_FILE:hearthwood_asi>")
      add_dependencies(${target} hearthwood_asi)
    endif()
  endforeach()

  set(${out} ${targets} PARENT_SCOPE)
endfunction()
