#!/usr/bin/env bash
# The frame cost benchmark: runs every scene and writes bench/results.md (the figures, the
# machine and the command).
#
#   bash scripts/bench.sh
#
# Takes about a minute. Other load on the machine moves the times; the ratio column, measured
# in alternating rounds, moves much less.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

hw_require_packages "${HW_PACKAGES[@]}"
hw_build_native hearthwood_frame_bench

args=(--benchmark_min_time=0.5 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
table=$(mktemp)
trap 'rm -f "$table"' EXIT
hw_step "Frame benchmark"
"$HW_NATIVE_BUILD/bench/hearthwood_frame_bench" "${args[@]}" --markdown="$table"

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
compiler=$(c++ --version | head -n 1)
library=$(dpkg-query -W -f='${Version}' libbenchmark-dev 2>/dev/null || echo unknown)
{
  cat <<HEAD
# Frame cost benchmark: results

- Machine: $(nproc) cores, ${cpu:-unknown CPU}, $(uname -sr)
- Compiler: ${compiler}, the plugin core at -O2; Google Benchmark ${library}
- Command: \`bash scripts/bench.sh\`, which runs
  \`build/native/bench/hearthwood_frame_bench ${args[*]}\`
- Date: $(date -u +%Y-%m-%d)

HEAD
  cat "$table"
  cat <<'NOTES'

Targets: 0 heap allocations per frame in every scene; ratio at most 1.25.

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
  plugin frames, then as many replays) and given as the median of 2000 rounds. Separate
  benchmarks drift apart on a shared machine by more than the plugin's own share, so the two
  time columns need not divide to the ratio.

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
ratio below 1 (the sleep step) means the replay's reading of its recorded slots costs more
than the plugin pushing its constants.
NOTES
} >"$HW_ROOT/bench/results.md"
echo "Wrote bench/results.md"
