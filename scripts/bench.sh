#!/usr/bin/env bash
# The frame cost benchmark: runs every scene and writes bench/results.md (the figures, the
# machine and the command).
#
#   bash scripts/bench.sh [--cpus LIST]
#   bash scripts/bench.sh --against REV [--cpus LIST] [--runs N] [--instructions]
#
# Takes about a minute. Other load on the machine moves the times; the ratio column, measured
# in alternating rounds, moves much less.
#
# --against REV times this tree's plugin core against the core of REV (a hash, a branch,
# HEAD~3: any revision of this repository since the first plugin core), side by side in one
# program against the same host and scenes, and ends with the line
# "new/old against HASH: " and one figure per scene, in the order of the results table.
# REV's src/ is exported from git into build/bench-against/HASH/ (never read from the working
# tree; REV's files are only compiled, nothing of REV runs), and both cores are compiled by
# this tree's build with the same flags (bench/CMakeLists.txt), so the figure compares the
# sources alone.
# bench/results.md is left as it is. --cpus LIST pins the timed runs to those CPUs (taskset),
# in both forms; --runs N sets how many processes the figure is the median of (64);
# --instructions counts each core's instructions per frame under callgrind instead of timing
# (the same on every machine).
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

against=
cpus=
runs=64
instructions=
usage() {
  echo "usage: bash scripts/bench.sh [--cpus LIST] [--against REV [--runs N] [--instructions]]" >&2
  exit 2
}
while (($#)); do
  case $1 in
    --against) (($# >= 2)) || usage; against=$2; shift 2 ;;
    --cpus) (($# >= 2)) || usage; cpus=$2; shift 2 ;;
    --runs)
      [[ $# -ge 2 && $2 =~ ^[1-9][0-9]*$ ]] || usage
      runs=$2
      shift 2
      ;;
    --instructions) instructions=1; shift ;;
    *) usage ;;
  esac
done
[[ -z $against && ( -n $instructions || $runs != 64 ) ]] && usage

#-----------------------------------------------------------------------------
# bash scripts/bench.sh --against REV
#-----------------------------------------------------------------------------
# A core with another interface cannot be driven by bench/core_entry.cpp: the revision is
# refused before anything is built.
against_main() {
  local rev=$1 hash short export_dir build_dir header found=
  if ! hash=$(git -C "$HW_ROOT" rev-parse --verify --quiet --end-of-options "$rev^{commit}"); then
    echo "bench.sh: '$rev' is no revision of this repository (try a hash, a branch or HEAD~N)" >&2
    exit 2
  fi
  short=$(git -C "$HW_ROOT" rev-parse --short "$hash")
  for header in src/script/script_main.h src/loop/script_main.h; do
    if git -C "$HW_ROOT" cat-file -e "$hash:$header" 2>/dev/null &&
      git -C "$HW_ROOT" show "$hash:$header" | grep -q 'void scriptFrame(FrameState& fs, const ScenarioTables& tables);' &&
      git -C "$HW_ROOT" show "$hash:$header" | grep -q 'void scriptSetup(FrameState& fs, ScenarioTables& tables);'; then
      found=$header
      break
    fi
  done
  if [[ -z $found ]]; then
    echo "bench.sh: $rev ($short) has no plugin core this benchmark can drive: it needs scriptSetup and" \
      "scriptFrame over FrameState and ScenarioTables in src/script/script_main.h or src/loop/script_main.h," \
      "as every revision since the first plugin core (8a11b9d) has" >&2
    exit 2
  fi

  hw_require_packages "${HW_PACKAGES[@]}"
  [[ -n $instructions ]] && hw_require_packages valgrind
  # A clean export of REV's sources, made again on every run: only src/ is needed.
  export_dir=$HW_BUILD/bench-against/$hash
  rm -rf "$export_dir"
  mkdir -p "$export_dir"
  git -C "$HW_ROOT" archive --format=tar "$hash" src | tar -x -m -C "$export_dir"

  # A build tree of its own, so that the native tree's settings stay as they are.
  build_dir=$HW_BUILD/bench-against/build
  hw_step "Both cores: this tree's and $short's ($build_dir)"
  cmake -G Ninja -S "$HW_ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DHEARTHWOOD_WERROR=OFF \
    -DHEARTHWOOD_BENCH=ON -DHEARTHWOOD_FUZZ=OFF -DHEARTHWOOD_SOAK=OFF -DHEARTHWOOD_HTML_TEST=OFF \
    -DHEARTHWOOD_BENCH_AGAINST="$export_dir/src" >/dev/null
  if ! hw_timed cmake --build "$build_dir" -j "$HW_JOBS" --target hearthwood_frame_against; then
    echo "bench.sh: the core of $rev ($short) did not build beside this tree's (above)" >&2
    exit 1
  fi

  local program=$build_dir/bench/hearthwood_frame_against pin=() old=$short
  [[ -n $cpus ]] && pin=(taskset -c "$cpus")
  [[ $rev != "$short" && $rev != "$hash" ]] && old="$rev = $short"
  if [[ -z $(git -C "$HW_ROOT" status --porcelain -- src) ]]; then
    echo "new: this tree's src/, as committed in $(git -C "$HW_ROOT" rev-parse --short HEAD); old: $old"
  else
    echo "new: this tree's src/ with uncommitted changes; old: $old"
  fi
  if [[ -n $instructions ]]; then
    against_instructions "$program" "$short"
    return
  fi
  hw_step "Alternating rounds${cpus:+ on CPUs $cpus} (load average before: $(cut -d ' ' -f 1-3 /proc/loadavg))"
  "${pin[@]}" "$program" --runs="$runs" --against-name="$short"
  echo "Load average after: $(cut -d ' ' -f 1-3 /proc/loadavg)"
}

# Instructions per frame of each core and of the replay of the new core's frame (the
# baseline's calls), counted by callgrind inside countedFrames: the same on every machine.
against_instructions() {
  local program=$1 short=$2 scene core frames=200 out ir line figures=
  local scenes=(idle_on_land still_in_water horse_drinking bench_options sleep_step)
  out=$(mktemp -d)
  hw_step "Instructions per frame (callgrind, $frames frames per scene and core; the sleep step's frame is 241 steps)"
  printf '| scene | new | old | new/old | replay of the new frame | new/replay |\n|---|---:|---:|---:|---:|---:|\n'
  for scene in "${scenes[@]}"; do
    line="| $scene"
    local -A count=()
    for core in new old replay; do
      valgrind --tool=callgrind --callgrind-out-file="$out/$scene.$core" --collect-atstart=no \
        --toggle-collect='*countedFrames*' "$program" --count="$scene" --core="$core" --frames=$frames \
        >/dev/null 2>"$out/log" || { cat "$out/log" >&2; exit 1; }
      ir=$(sed -n 's/^summary: //p' "$out/$scene.$core")
      count[$core]=$ir
    done
    line+=$(awk -v n="${count[new]}" -v o="${count[old]}" -v r="${count[replay]}" -v f=$frames \
      'BEGIN { printf " | %.0f | %.0f | %.4f | %.0f | %.3f |", n / f, o / f, n / o, r / f, n / r }')
    echo "$line"
    figures+=$(awk -v n="${count[new]}" -v o="${count[old]}" 'BEGIN { printf " %.4f", n / o }')
  done
  rm -rf "$out"
  echo
  echo "instructions new/old against $short:$figures"
}

if [[ -n $against ]]; then
  against_main "$against"
  exit 0
fi

#-----------------------------------------------------------------------------
# bash scripts/bench.sh
#-----------------------------------------------------------------------------
hw_require_packages "${HW_PACKAGES[@]}" valgrind
hw_build_native hearthwood_frame_bench

args=(--benchmark_min_time=0.5 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --ratio_runs=9)
table=$(mktemp)
trap 'rm -f "$table"' EXIT
pin=()
[[ -n $cpus ]] && pin=(taskset -c "$cpus")
load_before=$(cut -d ' ' -f 1-3 /proc/loadavg)
hw_step "Frame benchmark${cpus:+ on CPUs $cpus} (load average before: $load_before)"
"${pin[@]}" "$HW_NATIVE_BUILD/bench/hearthwood_frame_bench" "${args[@]}" --markdown="$table"
load_after=$(cut -d ' ' -f 1-3 /proc/loadavg)

# Instructions per frame of the plugin and of the replay of its frame, counted by callgrind.
hw_step "Instructions per frame (callgrind)"
instructions=$(mktemp)
count_dir=$(mktemp -d)
trap 'rm -rf "$table" "$instructions" "$count_dir"' EXIT
count_frames=200
{
  echo '| scene | plugin | baseline (the replay) | plugin / baseline |'
  echo '|---|---:|---:|---:|'
  for scene in idle_on_land still_in_water horse_drinking bench_options sleep_step; do
    for form in plugin replay; do
      extra=()
      [[ $form == replay ]] && extra=(--replay)
      valgrind --tool=callgrind --callgrind-out-file="$count_dir/$form" --collect-atstart=no \
        --toggle-collect='*countedFrames*' "$HW_NATIVE_BUILD/bench/hearthwood_frame_bench" --count="$scene" \
        "${extra[@]}" --frames=$count_frames >/dev/null 2>"$count_dir/log" || { cat "$count_dir/log" >&2; exit 1; }
    done
    awk -v s="$scene" -v f=$count_frames -v p="$(sed -n 's/^summary: //p' "$count_dir/plugin")" \
      -v r="$(sed -n 's/^summary: //p' "$count_dir/replay")" \
      'BEGIN { printf "| %s | %.0f | %.0f | %.3f |\n", s, p / f, r / f, p / r }'
  done
} >"$instructions"
cat "$instructions"

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
compiler=$(c++ --version | head -n 1)
library=$(dpkg-query -W -f='${Version}' libbenchmark-dev 2>/dev/null || echo unknown)
{
  cat <<HEAD
# Frame cost benchmark: results

- Machine: $(nproc) cores, ${cpu:-unknown CPU}, $(uname -sr)
- Compiler: ${compiler}, the plugin core at -O2, optimised at the link; Google Benchmark ${library}
- Command: \`bash scripts/bench.sh${cpus:+ --cpus $cpus}\`, which runs
  \`${pin[*]}${pin:+ }build/native/bench/hearthwood_frame_bench ${args[*]}\`
- Load average (1, 5, 15 minutes) before and after: ${load_before}; ${load_after}
- Date: $(date -u +%Y-%m-%d)

HEAD
  cat "$table"
  printf '\nInstructions per frame, counted by callgrind (the sleep step per frame of 241 steps):\n\n'
  cat "$instructions"
  cat <<'NOTES'

Targets: 0 heap allocations per frame in every scene; ratio at most 1.10.

## What the columns mean

- **Time per frame**: median over the repetitions of one `scriptFrame` (snapshot, seat scan
  and every block, ending in `scriptWait(0)`) against the benchmark's host.
- **Native calls per frame**: game operations made (`nativeCall`); the next column splits the
  host calls into `nativeInit`, `nativePush64` and `nativeCall`.
- **Heap allocations per frame**: `operator new` calls during the timed frames, counted by the
  replaced global operator new of the benchmark binary; set-up is not counted.
- **Baseline**: the host calls of one recorded plugin frame (the same hashes, the same argument
  slots, the same waits), replayed with no plugin logic, against the same host.
- **Ratio**: plugin time over baseline time, measured in alternating rounds (about 20 us of
  plugin frames, then as many replays): the median of 2000 rounds in one process, and the
  median of 9 such processes, since where code lands in memory moves one process's figure by
  a percent or more. Separate benchmarks drift apart on a shared machine by more than the
  plugin's own share, so the two time columns need not divide to the ratio.

## The scenes

The host answers from one flat record per scene (a switch on the hash, no trace, no
allocation) and drops the plugin's writes, so every frame of a scene makes the same calls; the
benchmark checks that two consecutive frames make identical calls and that the scene shows
what it claims before timing it.

- **Idle on land**: standing still on dry ground, keyboard in use, no key held, horse 20 m off,
  nothing near; no prompt is shown.
- **Standing still in water, prompts up**: the same in a river with the action key held; the
  wash and drink prompts are shown.
- **Horse drinking, player near**: the horse performs the drinking scenario in the water 3 m
  from the player with its thirst core at 40; the game timer moves 2.5 s per frame, so every
  frame passes the 2 s refill deadline and refills the horse once (the costliest frame of the
  scene).
- **Seated on a bench, chair options up**: a bench within reach, the player seated in the
  dynamic seat's scenario, the action key held; the three chair options and cancel are shown.
- **One step of the sleep routine**: lying on a bedroll with the two-hour option completed in
  every frame; each frame runs a whole routine of 240 clock steps. The routine yields once per
  step, so the game's frame there is one step: the row gives each figure per step (frame
  figure divided by the 241 waits of the frame; the snapshot, blocks and wake-up of the frame
  are spread over its steps).

The baseline is mostly the host's dispatch on the hash, the cheapest a host can be; a real
game does more per call, which makes the plugin's share, and so the ratio, smaller still. A
ratio below 1 means the replay's loop, reading each call's recorded slots, costs more than the
plugin's own logic: with the core optimised at the link, the game operation wrappers are
inlined into the frame and push their constants straight from the code.

Instructions, unlike times, are the same on every machine:
`build/native/bench/hearthwood_frame_bench --count=SCENE [--replay] --frames=N` runs N
frames (or replays) inside `countedFrames` for
`valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*countedFrames*'`.
NOTES
} >"$HW_ROOT/bench/results.md"
echo "Wrote bench/results.md"
