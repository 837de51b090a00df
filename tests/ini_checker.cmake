# The settings checker's test calls the checker's functions (tools/) and runs the built tool
# for its exit status; the shipped Hearthwood.ini and translations are among its cases, and
# the README's settings table is held to the checker's words.
if(TARGET ini_checker_test)
  target_link_libraries(ini_checker_test PRIVATE hearthwood_ini_check)
  target_compile_definitions(ini_checker_test PRIVATE HEARTHWOOD_INI_BINARY="$<TARGET_FILE:hearthwood-ini>"
                             HEARTHWOOD_DIST_DIR="${PROJECT_SOURCE_DIR}/dist"
                             HEARTHWOOD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(ini_checker_test hearthwood-ini)
endif()
