#!/usr/bin/env bash
# Checks that each unit test file's tests share one prefix of their own, so that
# --gtest_filter=Water* runs the tests of water_test.cpp and no others, in the native tree (one
# program per file) as in the Windows program (all files in one).
#
# The prefix of tests/NAME_test.cpp is NAME in CamelCase (water: Water, frame_loop: FrameLoop,
# ini_checker_keys: IniCheckerKeys), or the one the table below gives it. Every suite of the
# file, and the instantiation of every value-parameterised one (Instantiation/Suite.Name/Param),
# starts with it. No prefix is the start of another file's, except in a family of files named
# so: ini_checker_keys_test.cpp (IniCheckerKeys) belongs to ini_checker_test.cpp (IniChecker),
# and IniChecker* runs the family. A test goes by the longest prefix it starts with, so a test of
# the shorter file named with the longer file's prefix is a fault too.
#
# usage: check_suite_prefixes.sh SOURCE PROGRAM [SOURCE PROGRAM]...
# SOURCE: a tests/*_test.cpp (only its name is read); PROGRAM: the GoogleTest program built from
# it. Exits 1 with one line per fault.
set -uo pipefail

# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

# Files whose prefix is not their name in CamelCase: NAME=PREFIX.
declare -A named_prefix=(
  [sim_world]=World  # its fixture is sim::WorldTest, the simulated world's own
)

(($# >= 2 && $# % 2 == 0)) || { echo "usage: check_suite_prefixes.sh SOURCE PROGRAM [SOURCE PROGRAM]..." >&2; exit 2; }

camel_case() {
  local word out=""
  local -a words
  IFS=_ read -ra words <<<"$1"
  for word in "${words[@]}"; do out+=${word^}; done
  printf '%s' "$out"
}

names=() prefixes=() programs=()
while (($#)); do
  file=$(basename "$1")
  if [[ $file != *_test.cpp ]]; then
    hw_fail "$1: not a unit test file (NAME_test.cpp)"
  else
    name=${file%_test.cpp}
    names+=("$name")
    prefixes+=("${named_prefix[$name]-$(camel_case "$name")}")
    programs+=("$2")
  fi
  shift 2
done

# Prefixes: none the start of another file's, unless that file is of its family.
for ((a = 0; a < ${#names[@]}; ++a)); do
  for ((b = 0; b < ${#names[@]}; ++b)); do
    ((a == b)) && continue
    pa=${prefixes[a]} pb=${prefixes[b]}
    if [[ $pa == "$pb" ]]; then
      ((a < b)) && hw_fail "${names[a]}_test.cpp and ${names[b]}_test.cpp share the prefix $pa: give one of them another"
    elif [[ $pb == "$pa"* && ${names[b]} != "${names[a]}"_* ]]; then
      hw_fail "the prefix $pa of ${names[a]}_test.cpp is the start of $pb, ${names[b]}_test.cpp's: $pa* would run both"
    fi
  done
done

# The file whose prefix is the longest that text starts with; -1 for none.
owner() {
  local i best=-1
  for ((i = 0; i < ${#prefixes[@]}; ++i)); do
    if [[ $1 == "${prefixes[i]}"* ]] && ((best < 0 || ${#prefixes[i]} > ${#prefixes[best]})); then best=$i; fi
  done
  echo "$best"
}

# Each file's suites: the listing's unindented lines, "Suite." or "Instantiation/Suite.", with a
# comment for typed tests.
suite_count=0
for ((i = 0; i < ${#names[@]}; ++i)); do
  file=${names[i]}_test.cpp prefix=${prefixes[i]}
  if ! listing=$("${programs[i]}" --gtest_list_tests 2>&1); then
    hw_fail "$file: ${programs[i]} --gtest_list_tests failed: $listing"
    continue
  fi
  suites=0
  while IFS= read -r line; do
    [[ $line =~ ^([^[:space:]#]+)\.([[:space:]]+#.*)?$ ]] || continue
    full=${BASH_REMATCH[1]}
    ((++suites))
    # Instantiation/Suite, Suite, and for typed tests Suite/0: every part but a type's number.
    for part in ${full//\// }; do
      [[ $part =~ ^[0-9]+$ ]] && continue
      what=$full
      [[ $part == "$full" ]] || what+=" ($part)"
      if [[ $part != "$prefix"* ]]; then
        hw_fail "$file: $what does not start with the file's prefix $prefix"
      elif other=$(owner "$part") && ((other != i)); then
        hw_fail "$file: $what starts with ${prefixes[other]}, the prefix of ${names[other]}_test.cpp"
      fi
    done
  done <<<"$listing"
  ((suites)) || hw_fail "$file: ${programs[i]} lists no tests"
  ((suite_count += suites))
done

hw_finish "OK: the suites of ${#names[@]} unit test files ($suite_count suites) each start with their file's prefix, and no prefix starts another's"
