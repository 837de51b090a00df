# Each unit test file's suites start with a prefix of its own (tests/check_suite_prefixes.sh),
# read from the listing of each program of the native tree. The two tests after it hand the
# check a program under another file's name, and two files whose prefixes overlap: each must
# find its fault.
set(hearthwood_suite_prefix_args "")
foreach(test_name ${hearthwood_unit_test_targets})
  list(APPEND hearthwood_suite_prefix_args ${CMAKE_CURRENT_LIST_DIR}/${test_name}.cpp $<TARGET_FILE:${test_name}>)
endforeach()
set(hearthwood_suite_prefix_check bash ${CMAKE_CURRENT_LIST_DIR}/check_suite_prefixes.sh)
add_test(NAME unit_tests.suite_prefixes COMMAND ${hearthwood_suite_prefix_check} ${hearthwood_suite_prefix_args})
add_test(NAME unit_tests.suite_prefixes_find_a_stray_suite
         COMMAND ${hearthwood_suite_prefix_check} ground_test.cpp $<TARGET_FILE:water_test>)
add_test(NAME unit_tests.suite_prefixes_find_an_overlap
         COMMAND ${hearthwood_suite_prefix_check} prop_test.cpp $<TARGET_FILE:props_test> props_test.cpp
                 $<TARGET_FILE:props_test>)
set_tests_properties(unit_tests.suite_prefixes unit_tests.suite_prefixes_find_a_stray_suite
                     unit_tests.suite_prefixes_find_an_overlap PROPERTIES LABELS fast)
set_tests_properties(unit_tests.suite_prefixes_find_a_stray_suite PROPERTIES PASS_REGULAR_EXPRESSION
                     "FAIL: ground_test.cpp: Water/WaterChoice \\(Water\\) does not start with the file's prefix Ground")
set_tests_properties(unit_tests.suite_prefixes_find_an_overlap PROPERTIES PASS_REGULAR_EXPRESSION
                     "FAIL: the prefix Prop of prop_test.cpp is the start of Props, props_test.cpp's")
