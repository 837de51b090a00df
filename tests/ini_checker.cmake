# The settings checker's test calls the checker's functions (tools/) and runs the built tool
# once for its exit status; the shipped Hearthwood.ini is one of its cases.
if(TARGET ini_checker_test)
  target_link_libraries(ini_checker_test PRIVATE hearthwood_ini_check)
  target_compile_definitions(ini_checker_test PRIVATE HEARTHWOOD_INI_BINARY="$<TARGET_FILE:hearthwood-ini>"
                             HEARTHWOOD_DIST_DIR="${PROJECT_SOURCE_DIR}/dist")
  add_dependencies(ini_checker_test hearthwood-ini)
endif()
