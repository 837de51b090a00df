#!/usr/bin/env bash
# Runs the scene fuzzer (tests/fuzz/scene_fuzz.cpp) for SECONDS: first the scene tests, with
# HEARTHWOOD_SCENE_SEEDS set, so that every scene they parse, the mistaken ones among them,
# seeds it as it stands in the tests; then the fuzzer, from those seeds, the shipped scenes
# and what earlier runs found. Exits non-zero on a crash, a sanitizer report, a failed check
# of the fuzzer, or an input that runs past the time limit.
#
#   bash tests/fuzz/scene_fuzz.sh FUZZER WORK_DIR SECONDS SCENES_DIR TEST_PROGRAM...
set -euo pipefail
fuzzer=$1 work=$2 seconds=$3 scenes=$4
shift 4
seeds=$work/seeds
rm -rf "$seeds" "$work/tmp"
mkdir -p "$seeds" "$work/tmp" "$work/corpus" "$work/artifacts"
for program in "$@"; do
  # Temporary files of their own, apart from the same tests that ctest runs meanwhile.
  HEARTHWOOD_SCENE_SEEDS=$seeds TEST_TMPDIR=$work/tmp/ "$program" >"$work/seeds.log" 2>&1 ||
    echo "scene fuzz: $(basename "$program") failed; its seeds are used all the same" >&2
done
count=$(find "$seeds" -name '*.scene' | wc -l)
((count >= 100)) || { echo "scene fuzz: the scene tests gave only $count seeds" >&2; exit 1; }
echo "scene fuzz: $count scenes of the tests and the shipped scenes of $scenes as seeds"
exec "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=16384 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds" "$scenes"
