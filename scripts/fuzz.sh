#!/usr/bin/env bash
# The long settings fuzzing run: libFuzzer over the settings reader and the action key table,
# with AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   bash scripts/fuzz.sh [SECONDS]
#
# Default one hour. Starts from the seed corpus tests/fuzz/corpus and the inputs earlier runs
# kept in build/native/tests/fuzz/corpus; a failing input is saved in
# build/native/tests/fuzz/artifacts/. HEARTHWOOD_FUZZ_JOBS=N runs N processes (libFuzzer's
# fork mode).
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds=${1:-3600}
jobs=${HEARTHWOOD_FUZZ_JOBS:-1}

hw_require_packages "${HW_PACKAGES[@]}"
hw_build_native hearthwood_settings_fuzz

work=$HW_NATIVE_BUILD/tests/fuzz
mkdir -p "$work/corpus" "$work/artifacts"
fork=()
((jobs > 1)) && fork=(-fork="$jobs")
hw_step "Fuzzing the settings reader for ${seconds}s"
hw_timed "$work/hearthwood_settings_fuzz" -max_total_time="$seconds" -rss_limit_mb=1024 -max_len=16384 \
  -timeout=10 -print_final_stats=1 -artifact_prefix="$work/artifacts/" "${fork[@]}" \
  "$work/corpus" "$HW_ROOT/tests/fuzz/corpus"
