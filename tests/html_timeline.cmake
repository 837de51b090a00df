# The evening's HTML timeline rendered in headless Chromium (tests/html_timeline.sh). It
# belongs with the end-to-end tests: it is added when they are (HEARTHWOOD_WIN_BUILD_DIR is
# given, as scripts/test.sh does) or with -DHEARTHWOOD_HTML_TEST=ON, and once added a missing
# chromium fails it instead of skipping it.
option(HEARTHWOOD_HTML_TEST "Render the evening's HTML timeline in headless Chromium" OFF)

if(HEARTHWOOD_HTML_TEST OR HEARTHWOOD_WIN_BUILD_DIR)
  find_program(HEARTHWOOD_CHROMIUM NAMES chromium chromium-browser)
  if(NOT HEARTHWOOD_CHROMIUM)
    set(HEARTHWOOD_CHROMIUM chromium)  # not found: the test reports it
  endif()
  add_test(NAME html_timeline.evening_in_chromium
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/html_timeline.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}
                   ${HEARTHWOOD_CHROMIUM} ${CMAKE_CURRENT_BINARY_DIR}/html_timeline)
  set_tests_properties(html_timeline.evening_in_chromium PROPERTIES TIMEOUT 300)
endif()
