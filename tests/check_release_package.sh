#!/usr/bin/env bash
# Checks the release package the way a player meets it. Builds it from a Windows build with
# the packaging scripts' own function, into a temporary folder, unpacks it and checks: the
# exact file list, each file against the one built or shipped, the .sha256 beside the zip,
# that the same inputs give the same zip, the version resource of Hearthwood.asi, and the
# settings checker .exe: a console program on system DLLs only that, run under Wine in the
# unpacked folder, finds the shipped Hearthwood.ini clean.
#
# usage: check_release_package.sh WIN_BUILD VERSION OBJDUMP OBJCOPY
# VERSION is the CMake project version. Exits 1 with one line per fault; a missing build,
# file or tool is a fault, never a reason to skip.
set -uo pipefail

win=${1:?usage: check_release_package.sh WIN_BUILD VERSION OBJDUMP OBJCOPY}
version=${2:?usage: check_release_package.sh WIN_BUILD VERSION OBJDUMP OBJCOPY}
objdump=${3:?usage: check_release_package.sh WIN_BUILD VERSION OBJDUMP OBJCOPY}
objcopy=${4:?usage: check_release_package.sh WIN_BUILD VERSION OBJDUMP OBJCOPY}

# A Wine prefix given by the caller (scripts/test.sh sets one) wins over the scripts' default.
caller_prefix=${WINEPREFIX-}
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
[[ -n $caller_prefix ]] && export WINEPREFIX=$caller_prefix

faults=()
fail() { faults+=("$*"); }
finish() {
  if ((${#faults[@]})); then
    for fault in "${faults[@]}"; do echo "FAIL: $fault"; done
    exit 1
  fi
  echo "OK: $name holds the four files, its .sha256 matches, Hearthwood.asi carries version $version"
  exit 0
}

name=Hearthwood-$version-win64.zip
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

#-----------------------------------------------------------------------------
# Inputs
#-----------------------------------------------------------------------------
for tool in zip unzip sha256sum od "$objdump" "$objcopy" "$HW_WINE"; do
  command -v "$tool" >/dev/null || fail "$tool not found"
done
for file in Hearthwood.asi hearthwood-ini.exe hearthwood-version.txt; do
  [[ -f $win/$file ]] || fail "$win/$file does not exist (build the Windows tree first)"
done
((${#faults[@]})) && finish
built_version=$(hw_version "$win")
[[ $built_version == "$version" ]] || fail "the Windows build is of version $built_version, the project of $version"

#-----------------------------------------------------------------------------
# The package and its checksum
#-----------------------------------------------------------------------------
if ! hw_assemble_package "$win" "$tmp/dist" >"$tmp/assemble.log" 2>&1; then
  fail "hw_assemble_package failed: $(cat "$tmp/assemble.log")"
  finish
fi
zip=$tmp/dist/$name
[[ $HW_PACKAGE == "$zip" && -f $zip ]] || { fail "no $name (made: ${HW_PACKAGE:-nothing})"; finish; }

listing=$(unzip -Z1 "$zip" | LC_ALL=C sort)
expected=$(printf '%s\n' Hearthwood.asi Hearthwood.ini INSTALL.txt hearthwood-ini.exe | LC_ALL=C sort)
[[ $listing == "$expected" ]] || fail "the zip holds [${listing//$'\n'/ }], want [${expected//$'\n'/ }]"

unzip -q "$zip" -d "$tmp/game" || fail "unzip $name failed"
for pair in "Hearthwood.asi:$win/Hearthwood.asi" "hearthwood-ini.exe:$win/hearthwood-ini.exe" \
  "Hearthwood.ini:$HW_ROOT/dist/Hearthwood.ini" "INSTALL.txt:$HW_ROOT/dist/INSTALL.txt"; do
  cmp -s "$tmp/game/${pair%%:*}" "${pair#*:}" || fail "${pair%%:*} in the zip is not ${pair#*:}"
done

sums=$tmp/dist/$name.sha256
if [[ ! -f $sums ]]; then
  fail "no $name.sha256 beside the zip"
else
  [[ $(<"$sums") =~ ^[0-9a-f]{64}\ \ $name$ ]] || fail "$name.sha256 is not one line '<sha256>  $name': $(<"$sums")"
  (cd "$tmp/dist" && sha256sum -c --quiet "$name.sha256" >/dev/null 2>&1) || fail "$name.sha256 does not match the zip"
fi

if ! { hw_assemble_package "$win" "$tmp/again" >/dev/null 2>&1 && cmp -s "$zip" "$tmp/again/$name"; }; then
  fail "packing the same files twice gives different zips"
fi

#-----------------------------------------------------------------------------
# Version resource of Hearthwood.asi
#-----------------------------------------------------------------------------
# The bytes of .rsrc as one hex string, searched for the fixed version record and for
# StringFileInfo pairs: a UTF-16 key, its NUL, padding to 32 bits, the UTF-16 value, its NUL.
utf16() {
  local text=$1 hex='' i c
  for ((i = 0; i < ${#text}; i++)); do
    printf -v c '%02x00' "'${text:i:1}"
    hex+=$c
  done
  printf '%s' "$hex"
}
le32() { printf '%02x%02x%02x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }

"$objcopy" -O binary --only-section=.rsrc "$tmp/game/Hearthwood.asi" "$tmp/rsrc.bin" 2>/dev/null || true
if [[ ! -s $tmp/rsrc.bin ]]; then
  fail "Hearthwood.asi has no resource section"
else
  rsrc=$(od -An -v -tx1 "$tmp/rsrc.bin" | tr -d ' \n')
  IFS=. read -r major minor patch tweak <<<"$version"
  high=$(le32 $((major << 16 | minor)))
  low=$(le32 $((patch << 16 | ${tweak:-0})))
  # Signature 0xFEEF04BD, record version 1.0, file and product version, three fields, VFT_DLL.
  [[ $rsrc =~ bd04effe00000100${high}${low}${high}${low}[0-9a-f]{24}02000000 ]] ||
    fail "no fixed version record with file and product version $version for a DLL"
  for pair in "FileVersion=$version" "ProductVersion=$version" "ProductName=Hearthwood" \
    "OriginalFilename=Hearthwood.asi"; do
    [[ $rsrc =~ $(utf16 "${pair%%=*}")0000(0000)?$(utf16 "${pair#*=}")0000 ]] ||
      fail "the version resource has no ${pair%%=*} \"${pair#*=}\""
  done
  [[ $rsrc =~ $(utf16 FileDescription)0000(0000)?([2-7][0-9a-f]00)+0000 ]] ||
    fail "the version resource has no FileDescription"
fi

#-----------------------------------------------------------------------------
# The settings checker .exe
#-----------------------------------------------------------------------------
exe=$tmp/game/hearthwood-ini.exe
dump=$("$objdump" -p "$exe" 2>&1) || fail "$objdump -p hearthwood-ini.exe failed"
grep -q 'Subsystem.*(Windows CUI)' <<<"$dump" || fail "hearthwood-ini.exe is not a console program"
while read -r dll; do
  case ${dll,,} in
    kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll) ;;
    *) fail "hearthwood-ini.exe imports from $dll, which is not a system DLL" ;;
  esac
done < <(awk '/^\tDLL Name: / {print $3}' <<<"$dump")

# Run beside the unpacked settings file with no argument, as a player runs it. Wine makes a
# missing prefix on first use, once the folder that holds it exists.
mkdir -p "$(dirname "$WINEPREFIX")"
(cd "$tmp/game" && "$HW_WINE" ./hearthwood-ini.exe >"$tmp/clean.out" 2>"$tmp/clean.err")
status=$?
[[ $status == 0 ]] ||
  fail "hearthwood-ini.exe on the shipped Hearthwood.ini exits $status, want 0: $(cat "$tmp/clean.out" "$tmp/clean.err")"
grep -q '^Hearthwood.ini: 24 lines' "$tmp/clean.out" || fail "hearthwood-ini.exe did not list the 24 lines"
printf 'ActionKey=t\r\n' >"$tmp/game/short.ini"
(cd "$tmp/game" && "$HW_WINE" ./hearthwood-ini.exe short.ini >/dev/null 2>&1)
status=$?
[[ $status == 1 ]] || fail "hearthwood-ini.exe on a file with warnings exits $status, want 1"

finish
