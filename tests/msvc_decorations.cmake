# The Visual Studio route to the host's imports, checked without Visual Studio: clang in MSVC
# mode compiles the host declarations, and the import library made from the MSVC build's .def
# binds them (tests/check_msvc_decorations.sh). Needs clang, llvm and lld, which
# scripts/test.sh installs; a missing tool fails the test.
include(${PROJECT_SOURCE_DIR}/cmake/host_def.cmake)
set(hearthwood_msvc_def ${CMAKE_CURRENT_BINARY_DIR}/msvc/ScriptHookRDR2.def)
hearthwood_msvc_host_def(${hearthwood_msvc_def})
add_test(NAME msvc.host_decorations_and_imports
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_msvc_decorations.sh ${PROJECT_SOURCE_DIR} ${hearthwood_msvc_def}
                 ${CMAKE_CURRENT_BINARY_DIR}/msvc/work)
set_tests_properties(msvc.host_decorations_and_imports PROPERTIES LABELS fast)
