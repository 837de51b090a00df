#!/usr/bin/env bash
# The Windows build of the soak makes the same calls as the native one: it runs under Wine over
# the seeds the native soak ran, and each seed's digest must be the native one.
#
#   windows_matches_native.sh NATIVE_SOAK WIN_BUILD NATIVE_DIGESTS FIRST_SEED SEEDS FRAMES WORK
#
# NATIVE_DIGESTS is what NATIVE_SOAK wrote with --digest-file for these seeds and frames;
# WIN_BUILD holds hearthwood_soak.exe; WORK is a folder of this run's own. For the first seed
# that differs, both builds print their digest after every frame (--frame-digests), then trace
# the first frame that differs; the first call that differs is shown from both.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"

native=$1 win_exe=$2/hearthwood_soak.exe native_digests=$3 first=$4 seeds=$5 frames=$6 work=$7

for file in "$native" "$win_exe" "$native_digests" "$HW_WINE"; do
  [[ -f $file ]] || { echo "FAILED: missing $file" >&2; exit 1; }
done
# The tests share one prefix; the first to need it makes it, the others wait.
hw_init_wineprefix >&2
rm -rf "$work"
mkdir -p "$work"

# The Windows soak with these arguments, in WORK; its output without carriage returns.
windows_soak() { (cd "$work" && "$HW_WINE" "$win_exe" "$@") | tr -d '\r'; }

# The number of the first line where two files differ, one ending early included; nothing
# when they are the same.
first_difference() {
  awk -v other="$2" '
    { if ((getline line < other) <= 0 || line != $0) { print NR; found = 1; exit } }
    END { if (!found && (getline line < other) > 0) print NR + 1 }' "$1"
}

# Line N of a trace, without its indent; a trace that ends before it says so.
trace_line() {
  local text
  text=$(sed -n "$2{s/^ *//;p;q}" "$1")
  echo "${text:-(the trace ends before this line)}"
}

status=0
windows_soak --first-seed "$first" --seeds "$seeds" --frames "$frames" --require-all-ops \
  --digest-file windows.digests >"$work/windows.out" 2>"$work/windows.err" || status=$?
if ((status != 0)); then
  echo "FAILED: the Windows soak stopped with status $status (seeds $first to $((first + seeds - 1)), $frames frames):" >&2
  tr -d '\r' <"$work/windows.err" | tail -n 20 >&2
  exit 1
fi
tr -d '\r' <"$native_digests" >"$work/native.digests"
[[ $(wc -l <"$work/native.digests") == "$seeds" ]] ||
  { echo "FAILED: $native_digests does not hold $seeds seeds" >&2; exit 1; }

line=$(first_difference "$work/native.digests" "$work/windows.digests")
if [[ -z $line ]]; then
  calls=$(awk '{ n += $NF } END { print n }' "$work/native.digests")
  echo "seeds $first to $((first + seeds - 1)), $frames frames each: the Windows build's $seeds digests match" \
    "the native build's ($calls calls)"
  exit 0
fi

#-----------------------------------------------------------------------------
# A difference: its seed, frame and call
#-----------------------------------------------------------------------------
differing=$(awk 'NR == FNR { a[FNR] = $0; next } a[FNR] != $0 { printf "%s ", $2 }' \
  "$work/native.digests" "$work/windows.digests")
native_line=$(sed -n "${line}p" "$work/native.digests")
windows_line=$(sed -n "${line}p" "$work/windows.digests")
seed=$(awk '{ print $2 }' <<<"$native_line")
{
  echo "FAILED: seed $seed: the Windows build's call trace differs from the native build's"
  echo "  native:  ${native_line:-(no line)}"
  echo "  Windows: ${windows_line:-(no line)}"
  echo "  seeds that differ: ${differing:-none beyond $seed}"
} >&2

"$native" --seed "$seed" --frames "$frames" --frame-digests >"$work/native.frames" 2>/dev/null || true
windows_soak --seed "$seed" --frames "$frames" --frame-digests >"$work/windows.frames" 2>/dev/null || true
# One line per frame, frame 0 first (a run that stops early ends at the frame it stopped in).
frame_line=$(first_difference "$work/native.frames" "$work/windows.frames")
if [[ -z $frame_line ]]; then
  echo "  the digests after every frame agree when seed $seed runs alone: see $work" >&2
  exit 1
fi
frame=$((frame_line - 1))

# The first differing frame traced by both (its calls on standard error, one per line).
"$native" --seed "$seed" --frames $((frame + 1)) --trace-from "$frame" 2>"$work/native.trace" >/dev/null || true
(cd "$work" && "$HW_WINE" "$win_exe" --seed "$seed" --frames $((frame + 1)) --trace-from "$frame" 2>&1 >/dev/null) |
  tr -d '\r' >"$work/windows.trace" || true
call_line=$(first_difference "$work/native.trace" "$work/windows.trace")
{
  echo "  first frame that differs: $frame"
  if [[ -n $call_line ]]; then
    echo "  first call that differs:"
    echo "    native:  $(trace_line "$work/native.trace" "$call_line")"
    echo "    Windows: $(trace_line "$work/windows.trace" "$call_line")"
    ((call_line == 1)) || echo "  the line before, the same in both: $(trace_line "$work/native.trace" $((call_line - 1)))"
  else
    echo "  the traces of frame $frame are the same: see $work/*.trace"
  fi
  echo "  replay: hearthwood_soak --seed $seed --frames $((frame + 1)) --trace-from $frame"
  echo "          (natively $native, on Windows $win_exe under Wine)"
} >&2
exit 1
