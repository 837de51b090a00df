#!/usr/bin/env bash
# Checks a built Hearthwood.asi the way the game's script host will meet it: a 64-bit PE DLL
# that exports nothing, imports exactly the eight host functions from ScriptHookRDR2.dll under
# their decorated names, and needs no DLL but the system's. It must also stay small, with the
# C runtime alone inside: no C++ library, no winpthreads, no locale tables.
#
# usage: check_asi_imports.sh OBJDUMP ASI
# Prints the import table it read; exits 1 with one line per fault.
set -euo pipefail

objdump=${1:?usage: check_asi_imports.sh OBJDUMP ASI}
asi=${2:?usage: check_asi_imports.sh OBJDUMP ASI}

# The host's exports, as its MSVC build decorates them.
host_names=(
  '?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z'
  '?scriptUnregister@@YAXPEAUHINSTANCE__@@@Z'
  '?keyboardHandlerRegister@@YAXP6AXKGEHHHH@Z@Z'
  '?keyboardHandlerUnregister@@YAXP6AXKGEHHHH@Z@Z'
  '?scriptWait@@YAXK@Z'
  '?nativeInit@@YAX_K@Z'
  '?nativePush64@@YAX_K@Z'
  '?nativeCall@@YAPEA_KXZ'
)
# System DLLs the statically linked runtime may use, as lower-case shell patterns.
system_dlls=(kernel32.dll msvcrt.dll ucrtbase.dll 'api-ms-win-crt-*.dll')

if [[ ! -f $asi ]]; then
  echo "FAIL: $asi does not exist (build the Windows tree first)"
  exit 1
fi
if ! dump=$("$objdump" -p "$asi" 2>&1); then
  echo "FAIL: $objdump -p $asi failed:"
  echo "$dump"
  exit 1
fi

# Faults are gathered with hw_fail and reported by hw_finish (scripts/common.sh).
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

#-----------------------------------------------------------------------------
# Kind of file
#-----------------------------------------------------------------------------
grep -q 'file format pei-x86-64' <<<"$dump" || hw_fail "not a PE file for x86-64"
grep -qE '^Magic[[:space:]]+020b[[:space:]]+\(PE32\+\)' <<<"$dump" || hw_fail "not PE32+"
# The DLL flag is listed under the Characteristics header, one flag per indented line.
awk '/^Characteristics/ {in_flags = 1; next} in_flags && /^\t/ {if ($1 == "DLL") found = 1; next}
     {in_flags = 0} END {exit !found}' <<<"$dump" || hw_fail "not a DLL"

#-----------------------------------------------------------------------------
# Imports: "DLL name<TAB>member" per imported function
#-----------------------------------------------------------------------------
imports=$(awk '
  /^\tDLL Name: / {dll = $3; print dll "\t"; next}
  /^\tvma:/ {next}
  dll != "" && /^\t[0-9a-f]+\t/ {print dll "\t" $3; next}
  /^$/ {dll = ""}' <<<"$dump")

echo "Import table of $asi:"
awk -F'\t' '$2 == "" {print "  " $1; next} {print "    " $2}' <<<"$imports"

host_seen=()
while IFS=$'\t' read -r dll member; do
  [[ -z $dll ]] && continue
  lower=${dll,,}
  if [[ $lower == scripthookrdr2.dll ]]; then
    [[ -n $member ]] && host_seen+=("$member")
    continue
  fi
  [[ -n $member ]] && continue
  allowed=0
  for pattern in "${system_dlls[@]}"; do
    # shellcheck disable=SC2053  # the right side is a pattern on purpose
    [[ $lower == $pattern ]] && allowed=1
  done
  ((allowed)) || hw_fail "imports from $dll, which is neither the script host nor a system DLL"
done <<<"$imports"

if ! grep -q $'^ScriptHookRDR2.dll\t$' <<<"$imports"; then
  hw_fail "no imports from ScriptHookRDR2.dll"
fi
for name in "${host_names[@]}"; do
  count=0
  for seen in "${host_seen[@]+"${host_seen[@]}"}"; do
    [[ $seen == "$name" ]] && count=$((count + 1))
  done
  ((count == 1)) || hw_fail "host name $name imported $count times (want once)"
done
for seen in "${host_seen[@]+"${host_seen[@]}"}"; do
  known=0
  for name in "${host_names[@]}"; do
    [[ $seen == "$name" ]] && known=1
  done
  ((known)) || hw_fail "extra import from ScriptHookRDR2.dll: $seen"
done

#-----------------------------------------------------------------------------
# Exports: the linker leaves an empty export directory; it must stay empty
#-----------------------------------------------------------------------------
exports=$(awk '
  /^Export Address Table -- / || /^\[Ordinal\/Name Pointer\] Table/ {in_table = 1; next}
  in_table && /^\t\[/ {print; next}
  /^$/ {in_table = 0}' <<<"$dump")
counts=$(awk '/^Number in:/ {n = 2; next} n > 0 {print $NF; n--}' <<<"$dump")
if [[ -n $exports ]]; then
  hw_fail "exports symbols:"
  while IFS= read -r line; do hw_fail "  ${line#$'\t'}"; done <<<"$exports"
fi
for count in $counts; do
  [[ $count =~ ^0+$ ]] || hw_fail "export directory counts $count entries"
done

#-----------------------------------------------------------------------------
# Size and contents: the plugin links the C runtime only
#-----------------------------------------------------------------------------
max_bytes=102400
size=$(stat -c %s "$asi")
((size <= max_bytes)) || hw_fail "$size bytes, more than $max_bytes: has the C++ library come back in?"
# Strings each of these leaves even in a stripped file: winpthreads its source paths, the
# C++ library its type names and messages, its locales their facet names.
declare -A markers=(
  [winpthreads]='winpthreads|pthread_'
  ['the C++ library']='basic_string|St9exception|__gxx_personality|GLIBCXX'
  ['locale tables']='St6locale|locale::facet|ctype<char>'
)
contents=$(strings -n 5 "$asi")
for what in "${!markers[@]}"; do
  found=$(grep -m 1 -oE "${markers[$what]}" <<<"$contents" || true)
  [[ -z $found ]] || hw_fail "contains $what (\"$found\")"
done

hw_finish "OK: PE32+ x86-64 DLL, no exports, the eight host imports, system DLLs only, $size bytes of C runtime"
