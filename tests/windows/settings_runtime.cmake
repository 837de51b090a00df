# The settings reader as the Windows C runtime runs it: hearthwood-settings-dump, built here
# against this tree's hearthwood_settings. The native tree's test
# settings_runtime.windows_reads_like_native (tests/settings_runtime.cmake) runs it under Wine
# over its sample and holds its output to the native build's; it finds it at
# tests/windows/hearthwood-settings-dump.exe in this tree. A test tool: nothing ships it.
if(NOT HEARTHWOOD_WINDOWS_TEST_TOOLS)
  return()
endif()
add_executable(hearthwood-settings-dump ${PROJECT_SOURCE_DIR}/tests/settings_runtime/settings_dump.cpp)
target_link_libraries(hearthwood-settings-dump PRIVATE hearthwood_settings)
