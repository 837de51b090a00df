# Scenes' HTML timelines rendered in headless Chromium (tests/html_timeline.sh), from the
# native runner. On by default where chromium and python3 are installed, off with a message
# otherwise (HEARTHWOOD_HTML_TEST); scripts/test.sh requires it, so that there a missing
# chromium fails instead of leaving the test out.
find_program(HEARTHWOOD_CHROMIUM NAMES chromium chromium-browser)
find_program(HEARTHWOOD_PYTHON3 NAMES python3)
set(hearthwood_html_missing "")
if(NOT HEARTHWOOD_CHROMIUM)
  set(hearthwood_html_missing "chromium was not found (Debian: chromium)")
elseif(NOT HEARTHWOOD_PYTHON3)
  set(hearthwood_html_missing "python3 was not found (Debian: python3)")
endif()
hearthwood_optional_piece(HEARTHWOOD_HTML_TEST "the HTML timeline's render in headless Chromium"
                          "${hearthwood_html_missing}")
if(NOT HEARTHWOOD_HTML_TEST_BUILD)
  return()
endif()
# The evening against its text timeline; a crowded page of a short scene made by the test.
foreach(html_case evening crowded)
  add_test(NAME html_timeline.${html_case}_in_chromium
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/html_timeline.sh ${html_case} ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}
                   ${HEARTHWOOD_CHROMIUM} ${CMAKE_CURRENT_BINARY_DIR}/html_timeline)
  set_tests_properties(html_timeline.${html_case}_in_chromium PROPERTIES TIMEOUT 300 LABELS slow)
endforeach()
