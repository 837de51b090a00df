#!/usr/bin/env bash
# Checks that the release zip carries the notice of every third-party component its binaries
# contain. Which components a stripped binary contains is read from the binary itself: the
# code of each member of the toolchain's static libraries, found by contained-code, names the
# library it came from (nothing is assumed present or absent). The finding is first proved on
# small DLLs built here: one with no runtime at all, one in C, one in C with POSIX threads, one
# in C++. Then, for Hearthwood.asi and hearthwood-ini.exe as packed by hw_assemble_package,
# each component found must have a section in THIRD-PARTY-NOTICES.txt holding its licence.
#
# usage: check_notices.sh WIN_BUILD CONTAINED_CODE CC CXX
# CC, CXX: the MinGW-w64 compilers the Windows build uses. Exits 1 with one line per fault.
set -uo pipefail

usage="usage: check_notices.sh WIN_BUILD CONTAINED_CODE CC CXX"
win=${1:?$usage}
contained_code=${2:?$usage}
cc=${3:?$usage}
cxx=${4:?$usage}

# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

# Faults are gathered with fail and reported by finish (hw_fail, hw_finish: scripts/common.sh).
fail() { hw_fail "$@"; }
finish() {
  hw_have_faults && hw_finish
  echo "OK: every component the shipped binaries contain has its notice in THIRD-PARTY-NOTICES.txt"
  exit 0
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

#-----------------------------------------------------------------------------
# Components
#-----------------------------------------------------------------------------
# A component: its name (as the title of its notice section names it), the static libraries
# and objects it is linked from (as the compiler finds them), and lines its notice must hold.
components=(
  "MinGW-w64 runtime|crt2.o dllcrt2.o libmingw32.a libmingwex.a libmsvcrt.a|Zope Public License (ZPL) Version 2.1|Copyright (c) 1997-2001 Lucent Technologies|This file has no copyright assigned and is placed in the Public"
  "winpthreads|libwinpthread.a|Copyright (c) 2011-2016 mingw-w64 project|Permission is hereby granted, free of charge, to any person obtaining"
  "libgcc|libgcc.a libgcc_eh.a|GCC RUNTIME LIBRARY EXCEPTION|GNU GENERAL PUBLIC LICENSE|Version 3, 29 June 2007"
  "libstdc++|libstdc++.a|GCC RUNTIME LIBRARY EXCEPTION|GNU GENERAL PUBLIC LICENSE|Version 3, 29 June 2007"
)

for tool in "$contained_code" "$cc" "$cxx" zip unzip; do
  command -v "$tool" >/dev/null || fail "$tool not found"
done
for file in Hearthwood.asi hearthwood-ini.exe hearthwood-version.txt; do
  [[ -f $win/$file ]] || fail "$win/$file does not exist (build the Windows tree first)"
done
hw_have_faults && finish

# Every library, resolved once: "component|path" lines.
for entry in "${components[@]}"; do
  IFS='|' read -r component libraries _ <<<"$entry"
  for library in $libraries; do
    path=$("$cxx" -print-file-name="$library")
    if [[ -f $path ]]; then
      echo "$component|$path"
    else
      fail "$cxx does not find $library of $component"
    fi
  done
done >"$tmp/libraries"
hw_have_faults && finish

# The components a binary contains, one per line, in the order of the table.
contained() {
  local binary=$1 found entry component
  found=$("$contained_code" "$binary" $(cut -d'|' -f2 "$tmp/libraries")) || {
    fail "contained-code failed on $binary"
    return
  }
  for entry in "${components[@]}"; do
    component=${entry%%|*}
    while IFS='|' read -r owner path; do
      [[ $owner == "$component" ]] || continue
      if grep -qF "$path " <<<"$found"; then
        echo "$component"
        break
      fi
    done <"$tmp/libraries"
  done
}

#-----------------------------------------------------------------------------
# The finding, proved on known DLLs
#-----------------------------------------------------------------------------
# Linked as the shipped binaries are: the runtime static, no exports, stripped.
link_flags=(-O2 -shared -s -static -Wl,--exclude-all-symbols)
cat >"$tmp/none.c" <<'EOF'
#include <windows.h>
BOOL WINAPI entry(HINSTANCE module, DWORD reason, LPVOID reserved) { return module && reason != 9 && !reserved; }
EOF
cat >"$tmp/c.c" <<'EOF'
#include <stdio.h>
#include <windows.h>
static char text[32];
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  (void)module, (void)reserved;
  snprintf(text, sizeof text, "%lu", (unsigned long)reason);
  return TRUE;
}
EOF
cat >"$tmp/pthread.c" <<'EOF'
#include <pthread.h>
#include <windows.h>
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  (void)module, (void)reason, (void)reserved;
  pthread_mutex_lock(&lock);
  pthread_mutex_unlock(&lock);
  return TRUE;
}
EOF
cat >"$tmp/cxx.cpp" <<'EOF'
#include <windows.h>
#include <stdexcept>
#include <string>
static std::string text;
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  try {
    text = std::to_string(reason);
    if (text.empty()) throw std::runtime_error("empty");
  } catch (const std::exception&) {
  }
  return TRUE;
}
EOF
"$cc" -O2 -shared -s -nostdlib -Wl,--entry,entry -o "$tmp/none.dll" "$tmp/none.c" -lkernel32 &&
  "$cc" "${link_flags[@]}" -o "$tmp/c.dll" "$tmp/c.c" &&
  "$cc" "${link_flags[@]}" -o "$tmp/pthread.dll" "$tmp/pthread.c" &&
  "$cxx" "${link_flags[@]}" -static-libstdc++ -o "$tmp/cxx.dll" "$tmp/cxx.cpp" ||
  { fail "cannot build the DLLs the finding is proved on"; finish; }

# DLL and the components it must be found to contain: everything else it must not.
proofs=(
  "none.dll|"
  "c.dll|MinGW-w64 runtime,libgcc"
  "pthread.dll|MinGW-w64 runtime,winpthreads,libgcc"
  "cxx.dll|MinGW-w64 runtime,winpthreads,libgcc,libstdc++"
)
for proof in "${proofs[@]}"; do
  dll=${proof%%|*}
  want=${proof#*|}
  got=$(contained "$tmp/$dll" | paste -sd, -)
  [[ $got == "$want" ]] || fail "$dll is found to contain [$got], want [$want]"
done

#-----------------------------------------------------------------------------
# Notices
#-----------------------------------------------------------------------------
# notice_faults NOTICES COMPONENT...: a line for each component with no section, or one
# without its licence lines. A section is what follows a title line between two rules of "=".
notice_faults() {
  local notices=$1 component entry section line
  shift
  for component in "$@"; do
    section=$(tr -d '\r' <"$notices" | awk -v name="$component" -v rule="$(printf '=%.0s' {1..72})" '
      $0 == rule { rules++; if (rules % 2 == 1 && inside) exit; next }
      rules % 2 == 1 && index($0, name) { inside = 1 }
      inside')
    if [[ -z $section ]]; then
      echo "THIRD-PARTY-NOTICES.txt has no notice for $component"
      continue
    fi
    for entry in "${components[@]}"; do
      [[ ${entry%%|*} == "$component" ]] || continue
      IFS='|' read -ra fields <<<"$entry"
      for line in "${fields[@]:2}"; do
        grep -qF "$line" <<<"$section" || echo "the notice for $component lacks \"$line\""
      done
    done
  done
}

if ! hw_assemble_package "$win" "$tmp/dist" >"$tmp/assemble.log" 2>&1; then
  fail "hw_assemble_package failed: $(cat "$tmp/assemble.log")"
  finish
fi
unzip -q "$HW_PACKAGE" -d "$tmp/game" || fail "unzip $HW_PACKAGE failed"
notices=$tmp/game/THIRD-PARTY-NOTICES.txt
[[ -f $notices ]] || { fail "the zip holds no THIRD-PARTY-NOTICES.txt"; finish; }

for binary in Hearthwood.asi hearthwood-ini.exe; do
  mapfile -t found < <(contained "$tmp/game/$binary")
  echo "$binary contains: $(IFS=,; echo "${found[*]:-none of the toolchain libraries}")"
  ((${#found[@]})) || fail "$binary is found to contain no runtime at all, which a MinGW-w64 binary has"
  while read -r fault; do
    [[ -n $fault ]] && fail "$binary: $fault"
  done < <(notice_faults "$notices" "${found[@]}")
done

# The check itself catches a notice gone missing: the C++ DLL against the notices without the
# winpthreads file.
for file in "$HW_ROOT"/dist/notices/[0-9]*.txt; do
  grep -q '^winpthreads' "$file" || cat "$file"
done >"$tmp/partial.txt"
mapfile -t found < <(contained "$tmp/cxx.dll")
[[ $(notice_faults "$tmp/partial.txt" "${found[@]}") == *"no notice for winpthreads"* ]] ||
  fail "the check passes notices without winpthreads for a binary that contains it"

finish

