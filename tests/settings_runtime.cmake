# The settings reader on the Windows C runtime against glibc (tests/settings_runtime/): a fixed
# sample of a few thousand settings files, read with the plugin's readFileBytes and
# splitSettings natively and, by the Windows tree's build of the same reader
# (tests/windows/settings_runtime.cmake), under Wine; the two must give the same values for
# every file. Like the other Windows checks it needs -DHEARTHWOOD_WIN_BUILD_DIR (scripts/test.sh
# sets it); once that is set, a missing Windows reader fails the test instead of skipping it.
#
# By hand, for one file: build/native/tests/hearthwood-settings-dump FOLDER - <<<NAME
add_executable(hearthwood-settings-dump ${CMAKE_CURRENT_LIST_DIR}/settings_runtime/settings_dump.cpp)
target_link_libraries(hearthwood-settings-dump PRIVATE hearthwood_settings)
add_executable(hearthwood-settings-sample ${CMAKE_CURRENT_LIST_DIR}/settings_runtime/settings_sample.cpp)
target_include_directories(hearthwood-settings-sample PRIVATE ${CMAKE_CURRENT_LIST_DIR})  # support/file_bytes.h

if(HEARTHWOOD_WIN_BUILD_DIR)
  add_test(NAME settings_runtime.windows_reads_like_native
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/settings_runtime/compare.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}
                   $<TARGET_FILE:hearthwood-settings-sample> $<TARGET_FILE:hearthwood-settings-dump>
                   ${HEARTHWOOD_WIN_BUILD_DIR}/tests/windows/hearthwood-settings-dump.exe
                   ${CMAKE_CURRENT_BINARY_DIR}/settings_runtime)
  set_tests_properties(settings_runtime.windows_reads_like_native PROPERTIES TIMEOUT 300 LABELS wine)
endif()
