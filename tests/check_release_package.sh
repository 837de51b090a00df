#!/usr/bin/env bash
# Checks the release package the way a player meets it. Builds it from a Windows build with
# the packaging scripts' own function, into a temporary folder, unpacks it and checks: the
# exact file list, each file against the one built or shipped (the player's texts and the
# settings files with Windows line ends, the guide readable in Notepad), the .sha256 beside the zip, that the same inputs
# give the same zip, the entries' time (the last commit's, SOURCE_DATE_EPOCH's, or without git
# history the newest source file's), the version resources of Hearthwood.asi and
# hearthwood-ini.exe, and the settings checker .exe: a console program on system DLLs only
# that, run under Wine in the unpacked folder, finds the shipped Hearthwood.ini and every
# translation clean, shows their labels on a console, gives the console its code page back,
# and waits for Enter only when it is alone on its console.
#
# It also sees the packaging refuse a tree whose changelog has no dated section for the
# version, or whose guide shows another version.
#
# usage: check_release_package.sh [--without-locale] WIN_BUILD VERSION OBJDUMP OBJCOPY CC COPYRIGHT COMPANY
# VERSION, COPYRIGHT and COMPANY are the CMake project's; CC is the MinGW-w64 C compiler, for a
# probe of the console's code page. --without-locale runs the whole check as on a bare machine
# (below). Exits 1 with one line per fault; a missing build, file or tool is a fault, never a
# reason to skip.
set -uo pipefail

# --without-locale: the check again in the environment of a minimal container, with no
# LANG, LC_ALL, LANGUAGE or other LC_ variable: only the path, the home and temporary folders
# and the Wine prefix are kept. The labels on the console then show right only because the
# scripts set a UTF-8 locale for Wine themselves.
if [[ ${1-} == --without-locale ]]; then
  shift
  kept=(HW_CHECK_WITHOUT_LOCALE=1)
  for variable in PATH HOME TMPDIR WINEPREFIX; do
    [[ -n ${!variable-} ]] && kept+=("$variable=${!variable}")
  done
  # Where a cleared environment still gives UTF-8, this run would show nothing.
  charset=$(env -i "${kept[@]}" locale charmap 2>/dev/null)
  [[ $charset == UTF-8 ]] && { echo "FAIL: with no locale set the character set is still UTF-8"; exit 1; }
  exec env -i "${kept[@]}" bash "${BASH_SOURCE[0]}" "$@"
fi

usage="usage: check_release_package.sh [--without-locale] WIN_BUILD VERSION OBJDUMP OBJCOPY CC COPYRIGHT COMPANY"
win=${1:?$usage}
version=${2:?$usage}
objdump=${3:?$usage}
objcopy=${4:?$usage}
cc=${5:?$usage}
copyright=${6:?$usage}
company=${7:?$usage}

# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
unset SOURCE_DATE_EPOCH  # the cases below set it themselves

# Faults are gathered with fail and reported by finish (hw_fail, hw_finish: scripts/common.sh).
fail() { hw_fail "$@"; }
finish() {
  hw_have_faults && hw_finish
  echo "OK${HW_CHECK_WITHOUT_LOCALE:+ with no locale set}: $name holds the ${#expected_files[@]} files," \
    "dated from the commit; its .sha256 matches; both binaries carry version $version and the copyright;" \
    "every translation's labels show on a console"
  exit 0
}

name=Hearthwood-$version-win64.zip
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The languages shipped, from dist/lang: the zip must hold each one.
mapfile -t languages < <(cd "$HW_ROOT/dist" && LC_ALL=C ls -d lang/Hearthwood.*.ini 2>/dev/null)
expected_files=(Hearthwood.asi Hearthwood.ini hearthwood-ini.exe README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt
  CHANGELOG.md "${languages[@]}")

#-----------------------------------------------------------------------------
# Inputs
#-----------------------------------------------------------------------------
for tool in zip unzip sha256sum od git script timeout "$objdump" "$objcopy" "$cc" "$HW_WINE"; do
  command -v "$tool" >/dev/null || fail "$tool not found"
done
for file in Hearthwood.asi hearthwood-ini.exe hearthwood-version.txt; do
  [[ -f $win/$file ]] || fail "$win/$file does not exist (build the Windows tree first)"
done
((${#languages[@]})) || fail "dist/lang holds no Hearthwood.*.ini"
hw_have_faults && finish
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
[[ -s $tmp/assemble.log ]] && fail "hw_assemble_package in a git checkout said: $(cat "$tmp/assemble.log")"

listing=$(unzip -Z1 "$zip" | LC_ALL=C sort)
expected=$(printf '%s\n' "${expected_files[@]}" | LC_ALL=C sort)
[[ $listing == "$expected" ]] || fail "the zip holds [${listing//$'\n'/ }], want [${expected//$'\n'/ }]"

unzip -q "$zip" -d "$tmp/game" || fail "unzip $name failed"
for pair in "Hearthwood.asi:$win/Hearthwood.asi" "hearthwood-ini.exe:$win/hearthwood-ini.exe"; do
  cmp -s "$tmp/game/${pair%%:*}" "${pair#*:}" || fail "${pair%%:*} in the zip is not ${pair#*:}"
done

# The settings files: the sources' bytes, each line ended with CRLF (Notepad before Windows 10
# 1809 shows bare line feeds as one line), and no other change.
for settings in Hearthwood.ini "${languages[@]}"; do
  awk '{ printf "%s\r\n", $0 }' "$HW_ROOT/dist/$settings" | cmp -s - "$tmp/game/$settings" ||
    fail "$settings in the zip is not dist/$settings with CRLF"
done

# The player's texts: the sources with CRLF line ends, the version filled in.
crlf() { awk -v version="$version" '{ gsub(/@VERSION@/, version); printf "%s\r\n", $0 }' "$@"; }
crlf "$HW_ROOT/dist/README.txt" | cmp -s - "$tmp/game/README.txt" || fail "README.txt is not dist/README.txt with CRLF"
crlf "$HW_ROOT/LICENSE" | cmp -s - "$tmp/game/LICENSE.txt" || fail "LICENSE.txt is not LICENSE with CRLF"
crlf "$HW_ROOT/CHANGELOG.md" | cmp -s - "$tmp/game/CHANGELOG.md" || fail "CHANGELOG.md is not the changelog with CRLF"
crlf "$HW_ROOT"/dist/notices/[0-9]*.txt | cmp -s - "$tmp/game/THIRD-PARTY-NOTICES.txt" ||
  fail "THIRD-PARTY-NOTICES.txt is not dist/notices/[0-9]*.txt joined, with CRLF"
for text in README.txt LICENSE.txt CHANGELOG.md THIRD-PARTY-NOTICES.txt Hearthwood.ini "${languages[@]}"; do
  [[ -s $tmp/game/$text ]] || fail "$text is empty"
  bare=$(LC_ALL=C grep -c $'[^\r]$' "$tmp/game/$text")
  ((bare == 0)) || fail "$text has $bare lines without CRLF"
  [[ $(tail -c 2 "$tmp/game/$text" | od -An -tx1 | tr -d ' ') == 0d0a ]] || fail "$text does not end in CRLF"
done
# The guide for Notepad: plain ASCII, lines that fit an 80-column window, the version named.
LC_ALL=C grep -qP '[^\x09\x0A\x0D\x20-\x7E]' "$tmp/game/README.txt" && fail "README.txt holds bytes that are not ASCII"
wide=$(tr -d '\r' <"$tmp/game/README.txt" | awk 'length > 78 { print NR }' | head -n 3)
[[ -z $wide ]] || fail "README.txt has lines longer than 78 characters: ${wide//$'\n'/ }"
grep -q "^Version $version"$'\r'"\$" "$tmp/game/README.txt" || fail "README.txt does not name version $version"
grep -q '@VERSION@' "$tmp/game/README.txt" && fail "README.txt still holds @VERSION@"
grep -q '^Copyright (c) 2026 The Hearthwood developers'$'\r''$' "$tmp/game/LICENSE.txt" ||
  fail "LICENSE.txt does not carry the copyright line"
grep -q "^## \[$version\] - " "$tmp/game/CHANGELOG.md" || fail "CHANGELOG.md has no entry for $version"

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
# The entries' time
#-----------------------------------------------------------------------------
# Every entry carries one time, as zip stores it (UTC, even seconds).
entry_times() { TZ=UTC unzip -Z -T "$1" | awk '/^-/ { print $7 }' | sort -u; }
zip_time() { TZ=UTC date -u -d "@$(($1 - $1 % 2))" +%Y%m%d.%H%M%S; }

commit=$(git -C "$HW_ROOT" log -1 --format=%ct)
[[ $(entry_times "$zip") == "$(zip_time "$commit")" ]] ||
  fail "the entries are dated [$(entry_times "$zip" | tr '\n' ' ')], want the last commit's $(zip_time "$commit")"

if SOURCE_DATE_EPOCH=1700000001 hw_assemble_package "$win" "$tmp/epoch" >/dev/null 2>&1; then
  [[ $(entry_times "$tmp/epoch/$name") == 20231114.221320 ]] ||
    fail "with SOURCE_DATE_EPOCH=1700000001 the entries are dated $(entry_times "$tmp/epoch/$name")"
else
  fail "hw_assemble_package with SOURCE_DATE_EPOCH set failed"
fi
SOURCE_DATE_EPOCH=yesterday hw_assemble_package "$win" "$tmp/bad" >/dev/null 2>&1 &&
  fail "hw_assemble_package took SOURCE_DATE_EPOCH=yesterday"

# A source tree without its git history (as an unpacked source archive) still packs, says how
# it dates the entries, and takes the newest packaged source file's time.
plain=$tmp/plain
mkdir -p "$plain"
cp -r "$HW_ROOT/scripts" "$HW_ROOT/dist" "$HW_ROOT/LICENSE" "$HW_ROOT/CHANGELOG.md" "$plain/"
touch -d '2025-03-04 05:06:08 UTC' "$plain/CHANGELOG.md"
touch -d '2024-01-01 00:00:00 UTC' "$plain/LICENSE" "$plain"/dist/*.* "$plain"/dist/*/*
if (source "$plain/scripts/common.sh" && hw_assemble_package "$win" "$tmp/plain-dist") >"$tmp/plain.log" 2>&1; then
  grep -q "No git history" "$tmp/plain.log" || fail "packing without git history does not say how it dates the zip"
  [[ $(entry_times "$tmp/plain-dist/$name") == 20250304.050608 ]] ||
    fail "without git history the entries are dated $(entry_times "$tmp/plain-dist/$name"), want the newest source's"
else
  fail "packing a tree without git history failed: $(cat "$tmp/plain.log")"
fi

#-----------------------------------------------------------------------------
# Texts not ready for the release
#-----------------------------------------------------------------------------
# A copy of the tree with one text spoiled: the packaging refuses it, makes no zip, and its
# message says what to change. Each case: what is spoiled, the sed edit of that file, and
# what the message must say.
unready=$tmp/unready
mkdir -p "$unready"
cp -r "$HW_ROOT/scripts" "$HW_ROOT/dist" "$HW_ROOT/LICENSE" "$unready/"
refusals=(
  "a changelog without the version's section|CHANGELOG.md|/^## \[$version\]/d|no section for $version: move the entries of '## [Unreleased]'"
  "the section undated|CHANGELOG.md|s/^## \[$version\].*/## [$version]/|'## [$version]', without a valid release date: write it as '## [$version] - YYYY-MM-DD'"
  "a date that is no day|CHANGELOG.md|s/^## \[$version\].*/## [$version] - 2026-02-30/|without a valid release date"
  "the section still marked unreleased|CHANGELOG.md|s/^## \[$version\].*/## [$version] - Unreleased/|without a valid release date"
  "the guide's version written out|dist/README.txt|s/^Version @VERSION@$/Version 1.0.0/|shows version 1.0.0 on line 4, but this is $version: write @VERSION@ there"
  "another version in the guide's text|dist/README.txt|\$a Fixed in 1.0.1.|shows version 1.0.1 on line $(($(wc -l <"$HW_ROOT/dist/README.txt") + 1))"
)
for refusal in "${refusals[@]}"; do
  IFS="|" read -r spoiled file edit says <<<"$refusal"
  cp "$HW_ROOT/CHANGELOG.md" "$unready/CHANGELOG.md"
  cp "$HW_ROOT/dist/README.txt" "$unready/dist/README.txt"
  sed -i -e "$edit" "$unready/$file"
  cmp -s "$unready/$file" "$HW_ROOT/$file" && { fail "refusals, $spoiled: the edit '$edit' changed nothing"; continue; }
  rm -rf "$tmp/unready-dist"
  if (source "$unready/scripts/common.sh" && hw_assemble_package "$win" "$tmp/unready-dist") >"$tmp/unready.log" 2>&1; then
    fail "packing with $spoiled was not refused"
  else
    grep -qF -- "$says" "$tmp/unready.log" || fail "packing with $spoiled did not say \"$says\": $(cat "$tmp/unready.log")"
  fi
  [[ -e $tmp/unready-dist/$name ]] && fail "packing with $spoiled made $name all the same"
done

#-----------------------------------------------------------------------------
# Version resources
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

# check_version_resource FILE FILE_TYPE: FILE_TYPE 01000000 for VFT_APP, 02000000 for VFT_DLL.
check_version_resource() {
  local file=$1 type=$2 base rsrc high low major minor patch tweak pair
  base=$(basename "$file")
  rm -f "$tmp/rsrc.bin"
  "$objcopy" -O binary --only-section=.rsrc "$file" "$tmp/rsrc.bin" 2>/dev/null || true
  if [[ ! -s $tmp/rsrc.bin ]]; then
    fail "$base has no resource section"
    return
  fi
  rsrc=$(od -An -v -tx1 "$tmp/rsrc.bin" | tr -d ' \n')
  IFS=. read -r major minor patch tweak <<<"$version"
  high=$(le32 $((major << 16 | minor)))
  low=$(le32 $((patch << 16 | ${tweak:-0})))
  # Signature 0xFEEF04BD, record version 1.0, file and product version, three fields, the type.
  [[ $rsrc =~ bd04effe00000100${high}${low}${high}${low}[0-9a-f]{24}$type ]] ||
    fail "$base has no fixed version record with file and product version $version and type $type"
  for pair in "FileVersion=$version" "ProductVersion=$version" "ProductName=Hearthwood" \
    "OriginalFilename=$base" "LegalCopyright=$copyright" "CompanyName=$company"; do
    [[ $rsrc =~ $(utf16 "${pair%%=*}")0000(0000)?$(utf16 "${pair#*=}")0000 ]] ||
      fail "the version resource of $base has no ${pair%%=*} \"${pair#*=}\""
  done
  [[ $rsrc =~ $(utf16 FileDescription)0000(0000)?([2-7][0-9a-f]00)+0000 ]] ||
    fail "the version resource of $base has no FileDescription"
}
check_version_resource "$tmp/game/Hearthwood.asi" 02000000
check_version_resource "$tmp/game/hearthwood-ini.exe" 01000000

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

# Run beside the unpacked settings file with no argument, as a player runs it, with its input
# not a console: it must not wait for Enter. Wine makes a missing prefix on first use, once the
# folder that holds it exists.
mkdir -p "$(dirname "$WINEPREFIX")"
wine_ini() { (cd "$tmp/game" && timeout 120 "$HW_WINE" ./hearthwood-ini.exe "$@" </dev/null); }
wine_ini >"$tmp/clean.out" 2>"$tmp/clean.err"
status=$?
[[ $status == 0 ]] ||
  fail "hearthwood-ini.exe on the shipped Hearthwood.ini exits $status, want 0: $(cat "$tmp/clean.out" "$tmp/clean.err")"
grep -q '^Hearthwood.ini: 24 lines' "$tmp/clean.out" || fail "hearthwood-ini.exe did not list the 24 lines"
grep -q 'Press Enter' "$tmp/clean.out" && fail "hearthwood-ini.exe with its input from a file waits for Enter"
printf 'ActionKey=t\r\n' >"$tmp/game/short.ini"
wine_ini short.ini >/dev/null 2>&1
status=$?
[[ $status == 1 ]] || fail "hearthwood-ini.exe on a file with warnings exits $status, want 1"
for language in "${languages[@]}"; do
  wine_ini "${language/\//\\}" >"$tmp/lang.out" 2>&1
  status=$?
  [[ $status == 0 ]] || fail "hearthwood-ini.exe on $language exits $status, want 0: $(cat "$tmp/lang.out")"
  label=$(sed -n 's/^WashFace=//p' "$HW_ROOT/dist/$language")
  grep -qF "\"$label\"" "$tmp/lang.out" || fail "hearthwood-ini.exe does not print $language's label \"$label\" as written"
done

# On a console (a pseudo-terminal, as Wine gives a program started from one). What the
# terminal got is read with escapes and blanks dropped: Wine draws with cursor moves.
drawn() { sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$1" | tr -d ' \r\n'; }
# on_console MARK COMMAND: runs COMMAND on a console of its own and types Enter once MARK has
# been drawn (or after 60 s), then again every fifth of a second until the console closes. So
# the console outlives everything the check reads: Wine draws from a process of its own, which
# a console closed at the command's end can cut off before its last lines, and an input that
# ends at once would hand the console an end of file instead of keys.
on_console() {
  local mark=$1 log=$tmp/console.log tick
  shift
  : >"$log"
  (
    for ((tick = 0; tick < 600; tick++)); do
      [[ $(drawn "$log") == *"$mark"* ]] && break
      sleep 0.1
    done
    while printf '\r' 2>/dev/null; do sleep 0.2; done
  ) | (cd "$tmp/game" && timeout 120 script -qefc "$*" /dev/null) >"$log" 2>&1
  drawn "$log"
}
showed() { [[ -n $1 ]] && echo "${1:0:400}" || echo "nothing"; }
# Alone on its console, as after a double-click: it asks for Enter and ends once it comes.
shown=$(on_console PressEntertoclosethiswindow. "$HW_WINE ./hearthwood-ini.exe")
[[ $shown == *PressEntertoclosethiswindow.* ]] ||
  fail "hearthwood-ini.exe alone on its console does not ask for Enter; the console showed: $(showed "$shown")"
[[ $shown == *Hearthwood.ini:24lines* ]] || fail "hearthwood-ini.exe alone on its console showed: $(showed "$shown")"
# Started from a command prompt: no wait, the labels shown in their own letters, and the
# console's output code page as it was before (a probe prints it before and after). The
# prompt then waits for a key, so that the console stays open until all of it is drawn.
printf '%s\n' '#include <windows.h>' '#include <stdio.h>' \
  'int main(void) { printf("outputcodepage%u\n", GetConsoleOutputCP()); return 0; }' >"$tmp/codepage.c"
"$cc" -o "$tmp/game/codepage.exe" "$tmp/codepage.c" || fail "$cc cannot build the code page probe"
# Every translation, each label of it: Cyrillic, the accents of the Latin ones, CJK and Hangul.
for language in "${languages[@]}"; do
  prompt="codepage.exe & hearthwood-ini.exe ${language/\//\\} & codepage.exe & echo all-drawn & pause"
  # A console that drew nothing, not even the probe that runs before the checker, tells
  # nothing of the checker (Wine's console did not come up): that run is made again, twice at
  # most. A console that drew the probe and not the checker's lines is a fault.
  for attempt in 1 2 3; do
    shown=$(on_console all-drawn "$HW_WINE cmd /c '$prompt'")
    [[ $shown == *outputcodepage* ]] && break
    echo "note: the console for $language did not draw even the probe that runs first (attempt $attempt of 3)"
  done
  while IFS= read -r label; do
    label=${label// /}
    [[ $shown == *"\"$label\""* ]] || {
      fail "on a console the label $label of $language does not show as written; the console showed: $(showed "$shown")"
      break
    }
  done < <(sed -n '5,24s/^[^=]*=//p' "$HW_ROOT/dist/$language")
  [[ $shown == *PressEnter* ]] && fail "hearthwood-ini.exe $language run from a command prompt waits for Enter"
  pages=$(grep -o 'outputcodepage[0-9]*' <<<"$shown" | tr '\n' ' ')
  [[ $pages =~ ^outputcodepage([0-9]+)\ outputcodepage([0-9]+)\ $ && ${BASH_REMATCH[1]} == "${BASH_REMATCH[2]}" ]] ||
    fail "the console's output code page before and after hearthwood-ini.exe $language: [$pages], want the same twice"
done

finish
