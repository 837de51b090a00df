# The guide's test reads dist/README.txt against the prompt table, the key table and the
# checker's copy of the default labels.
if(TARGET guide_test)
  target_link_libraries(guide_test PRIVATE hearthwood_ini_check)
  target_compile_definitions(guide_test PRIVATE HEARTHWOOD_DIST_DIR="${PROJECT_SOURCE_DIR}/dist")
endif()
