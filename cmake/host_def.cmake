# hearthwood_msvc_host_def(OUT): writes, at OUT, the .def from which lib.exe makes the import
# library of ScriptHookRDR2.dll for an MSVC build. src/host/host.def lists each host function
# as "plainName == decorated" for MinGW's dlltool; MSVC decorates the declarations of
# src/host/host_api.h itself, so its .def holds the decorated names alone.
function(hearthwood_msvc_host_def out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/src/host/host.def lines REGEX "==")
  set(text "LIBRARY ScriptHookRDR2.dll\nEXPORTS\n")
  foreach(line ${lines})
    string(REGEX REPLACE "^.*==[ ]*" "" decorated "${line}")
    string(APPEND text "  ${decorated}\n")
  endforeach()
  # Written as it stands (the decorated names hold @s that configuring would expand), and only
  # when it changed, so that a new configure does not remake the import library.
  file(WRITE ${out}.new "${text}")
  configure_file(${out}.new ${out} COPYONLY)
  file(REMOVE ${out}.new)
endfunction()
