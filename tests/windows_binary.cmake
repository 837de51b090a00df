# Checks of the shipped Windows binary, run from the native tree. They need the Windows build:
# configure with -DHEARTHWOOD_WIN_BUILD_DIR=<that build> (scripts/test.sh does). Once the
# variable is set, a missing Hearthwood.asi or objdump fails the test instead of skipping it.
set(HEARTHWOOD_WIN_BUILD_DIR "" CACHE PATH "Build tree of the Windows cross build, for the binary checks")

if(HEARTHWOOD_WIN_BUILD_DIR)
  find_program(HEARTHWOOD_WIN_OBJDUMP NAMES x86_64-w64-mingw32-objdump)
  if(NOT HEARTHWOOD_WIN_OBJDUMP)
    set(HEARTHWOOD_WIN_OBJDUMP x86_64-w64-mingw32-objdump)  # not found: the test reports it
  endif()
  add_test(NAME windows_binary.imports_and_exports
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_asi_imports.sh ${HEARTHWOOD_WIN_OBJDUMP}
                   ${HEARTHWOOD_WIN_BUILD_DIR}/Hearthwood.asi)
  set_tests_properties(windows_binary.imports_and_exports PROPERTIES LABELS wine)
endif()
