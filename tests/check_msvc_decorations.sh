#!/usr/bin/env bash
# Checks the Visual Studio route to the host's imports without Visual Studio: clang in MSVC
# mode decorates C++ names as cl does, and lld-link and llvm-dlltool stand in for link.exe and
# lib.exe (both make the same short import library from a .def).
#   1. tests/msvc/host_decorations.cpp, which calls the eight host functions as
#      src/host/host_api.h declares them, compiled with clang --target=x86_64-pc-windows-msvc
#      (tests/msvc/stub/windows.h stands in for the Windows SDK's types): its undefined
#      symbols must be exactly the host's eight decorated exports, as src/host/host.def lists
#      them.
#   2. The import library made from the MSVC build's .def (as src/host/windows.cmake makes it
#      with lib.exe), linked with that object into a DLL: the DLL must import exactly those
#      eight names from ScriptHookRDR2.dll.
#
# usage: check_msvc_decorations.sh REPO MSVC_DEF WORK
# MSVC_DEF is the .def the build wrote with hearthwood_msvc_host_def (cmake/host_def.cmake).
# Exits 1 with one line per fault; a missing tool is a fault.
set -uo pipefail

repo=${1:?usage: check_msvc_decorations.sh REPO MSVC_DEF WORK}
def=${2:?usage: check_msvc_decorations.sh REPO MSVC_DEF WORK}
work=${3:?usage: check_msvc_decorations.sh REPO MSVC_DEF WORK}

# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

# Faults are gathered with fail and reported by finish (hw_fail, hw_finish: scripts/common.sh).
fail() { hw_fail "$@"; }
finish() {
  hw_have_faults && hw_finish
  echo "OK: in MSVC mode host_api.h gives exactly the host's eight decorated names, and the"
  echo "    import library made from them binds all eight to ScriptHookRDR2.dll"
  exit 0
}

for tool in clang++ llvm-nm llvm-dlltool lld-link llvm-objdump; do
  command -v "$tool" >/dev/null || fail "$tool not found (Debian packages clang, llvm, lld)"
done
hw_have_faults && finish
rm -rf "$work"
mkdir -p "$work"

# The host's exports: the decorated side of each "plainName == decorated" line.
mapfile -t want < <(sed -n 's/^[^;]*== *//p' "$repo/src/host/host.def" | tr -d '\r' | sort)
((${#want[@]} == 8)) || fail "src/host/host.def lists ${#want[@]} host functions, not 8"

#-----------------------------------------------------------------------------
# 1. The decorations
#-----------------------------------------------------------------------------
obj=$work/host_decorations.obj
if ! clang++ --target=x86_64-pc-windows-msvc -std=c++17 -Wall -Wextra -Werror -c \
    -I"$repo/src" -I"$repo/tests/msvc/stub" "$repo/tests/msvc/host_decorations.cpp" -o "$obj" \
    >"$work/compile.log" 2>&1; then
  fail "clang in MSVC mode does not compile the host declarations: $(cat "$work/compile.log")"
  finish
fi
mapfile -t got < <(llvm-nm --undefined-only "$obj" | awk '{print $NF}' | sort)
echo "Undefined symbols of the MSVC-mode object:"
printf '  %s\n' "${got[@]}"
[[ "${got[*]}" == "${want[*]}" ]] ||
  fail "the undefined symbols are not the host's exports; want: ${want[*]}"

#-----------------------------------------------------------------------------
# 2. The import library, linked
#-----------------------------------------------------------------------------
lib=$work/ScriptHookRDR2.lib
dll=$work/imports_check.dll
if ! llvm-dlltool -m i386:x86-64 -d "$def" -l "$lib" >"$work/lib.log" 2>&1; then
  fail "llvm-dlltool cannot make the import library from $def: $(cat "$work/lib.log")"
  finish
fi
if ! lld-link /nologo /dll /noentry /nodefaultlib /machine:x64 "$obj" "$lib" /out:"$dll" \
    >"$work/link.log" 2>&1; then
  fail "lld-link cannot link the host calls against the import library: $(cat "$work/link.log")"
  finish
fi
# "DLL Name: X" starts a block of imported names, one per line after its column header.
mapfile -t imported < <(llvm-objdump -p "$dll" | awk '
  /DLL Name:/ {dll = $3; next}
  dll == "ScriptHookRDR2.dll" && NF >= 2 && $1 ~ /^[0-9]+$/ {print $NF}' | sort)
[[ "${imported[*]}" == "${want[*]}" ]] ||
  fail "the linked DLL imports from ScriptHookRDR2.dll: ${imported[*]:-nothing}; want: ${want[*]}"
finish
