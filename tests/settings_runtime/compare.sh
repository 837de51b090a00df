#!/usr/bin/env bash
# The settings reader on the Windows C runtime (msvcrt, under Wine) against glibc's: a fixed
# sample of settings files read by both builds of hearthwood-settings-dump, whose outputs must
# be the same line for line.
#
#   compare.sh REPO NATIVE_BUILD SAMPLE_TOOL NATIVE_DUMP WINDOWS_DUMP WORK
#
# The sample is made from the shipped Hearthwood.ini, the fuzzer's seed corpus and the
# translations (see settings_sample.cpp) into WORK/files, and stays there after a failure.
# Every missing program fails the test.
set -euo pipefail

repo=$1 build=$2 sample=$3 native=$4 windows=$5 work=$6
# shellcheck source=scripts/common.sh
source "$repo/scripts/common.sh"  # HW_WINE, and WINEPREFIX (default build/wineprefix), WINEDEBUG

for file in "$sample" "$native" "$windows" "$HW_WINE"; do
  [[ -f $file ]] || {
    echo "FAILED: missing $file (the Windows reader comes from the Windows tree: cmake --build ${windows%/tests/*})" >&2
    exit 1
  }
done

# The prefix is made by scripts/test.sh before the tests; made here only when the tests run
# on their own.
hw_init_wineprefix >&2

sources=("$repo/dist/Hearthwood.ini" "$repo"/tests/fuzz/corpus/* "$repo"/dist/lang/*.ini)
"$sample" write "$work" "${sources[@]}"

# Both read the same relative names from the same folder; the Windows reader joins them with
# a backslash, as the plugin names its file.
cd "$work"
"$native" files list.txt >native.txt 2>native.err || {
  echo "FAILED: the native reader exits $?: $(cat native.err)" >&2
  exit 1
}
status=0
timeout 240 "$HW_WINE" "$windows" files list.txt >windows.txt 2>windows.err || status=$?
((status == 0)) || { echo "FAILED: the Windows reader exits $status under Wine: $(cat windows.err)" >&2; exit 1; }

status=0
"$sample" compare "$work" native native.txt Windows windows.txt >compare.txt || status=$?
cat compare.txt
((status == 0)) && exit 0

first=$(sed -n 's/^first[a-z ]*: \(.*\) ([^(]*)$/\1/p' compare.txt | tail -n 1)
cat >&2 <<EOF
FAILED: the Windows C runtime reads the sample differently from glibc.
The sample stays in $work/files, the two readings in $work/native.txt and windows.txt.
To read the file again with each reader:
  cd $work && printf '%s\\n' '${first:-NAME}' | $native files -
  cd $work && printf '%s\\n' '${first:-NAME}' | WINEPREFIX=$WINEPREFIX WINEDEBUG=-all $HW_WINE $windows files -
The test makes the same sample on every run: ctest --test-dir $build -R settings_runtime --output-on-failure
EOF
exit 1
