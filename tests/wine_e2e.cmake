# End-to-end runs of the real Hearthwood.asi under Wine, through the Windows host double
# (tests/wine_e2e.sh). Like the binary checks they need the Windows build, given with
# -DHEARTHWOOD_WIN_BUILD_DIR (scripts/test.sh does); once it is set, a missing file fails the
# test instead of skipping it. Wine runs in $WINEPREFIX (default <repo>/build/wineprefix),
# which scripts/test.sh initialises before ctest.
if(HEARTHWOOD_WIN_BUILD_DIR)
  foreach(e2e_case load wash_and_sit horse_care sleep_and_harmonica evening_native_vs_wine scene_messages
                   side_by_side)
    add_test(NAME wine_e2e.${e2e_case}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wine_e2e.sh ${e2e_case} ${PROJECT_SOURCE_DIR}
                     ${HEARTHWOOD_WIN_BUILD_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/wine_e2e)
    set_tests_properties(wine_e2e.${e2e_case} PROPERTIES TIMEOUT 180 LABELS wine)
  endforeach()
  # scripts/play.sh building what it plays, in a copy of the sources with trees of its own:
  # their first build, two compile jobs at a time, is most of its time.
  add_test(NAME wine_e2e.build_first
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wine_e2e.sh build_first ${PROJECT_SOURCE_DIR}
                   ${HEARTHWOOD_WIN_BUILD_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/wine_e2e)
  set_tests_properties(wine_e2e.build_first PROPERTIES TIMEOUT 600 PROCESSORS 2 LABELS "wine;slow")
endif()
