#!/usr/bin/env bash
# The long fuzzing runs: libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer over the
# settings reader and the action key table ("settings"), over the settings checker's whole
# check of a file in a game folder ("checker"), and over the scene parser ("scene").
#
#   bash scripts/fuzz.sh [SECONDS [settings|checker|scene ...]]
#
# Default one hour, all three side by side. Each starts from its seed corpora and the inputs
# earlier runs kept: the settings fuzzer in build/native/tests/fuzz/corpus, the checker's in
# build/native/tests/fuzz/ini_checker/corpus, the scene parser's in
# build/native/tests/fuzz/scene/corpus; a failing input is saved in the artifacts folder beside
# it. HEARTHWOOD_FUZZ_JOBS=N runs N processes for each (libFuzzer's fork mode).
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds=${1:-3600}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: bash scripts/fuzz.sh [SECONDS [settings|checker|scene ...]]" >&2; exit 2; }
which=("${@:2}")
((${#which[@]})) || which=(settings checker scene)
jobs=${HEARTHWOOD_FUZZ_JOBS:-1}

hw_require_packages "${HW_PACKAGES[@]}"
# The checker's and the scene parser's seeds come from their unit tests, so those are built too.
hw_build_native

fuzz=$HW_NATIVE_BUILD/tests/fuzz
fork=()
((jobs > 1)) && fork=(-fork="$jobs")
pids=()
for name in "${which[@]}"; do
  case $name in
    settings)
      binary=$fuzz/hearthwood_settings_fuzz work=$fuzz seeds=("$HW_ROOT/tests/fuzz/corpus") ;;
    checker)
      hw_step "Writing the checker's seeds from its unit tests"
      ctest --test-dir "$HW_NATIVE_BUILD" -R '^fuzz\.ini_checker_seeds$' --output-on-failure >/dev/null
      binary=$fuzz/hearthwood_ini_checker_fuzz work=$fuzz/ini_checker
      seeds=("$HW_ROOT/tests/fuzz/ini_checker_corpus" "$HW_ROOT/dist" "$HW_ROOT/tests/fuzz/corpus" "$work/cases") ;;
    scene)
      hw_step "Writing the scene parser's seeds from its unit tests"
      ctest --test-dir "$HW_NATIVE_BUILD" -R '^fuzz\.scene_seeds$' --output-on-failure >/dev/null
      binary=$fuzz/hearthwood_scene_fuzz work=$fuzz/scene seeds=("$HW_ROOT/play/scenes" "$work/cases") ;;
    *)
      echo "unknown fuzzer '$name': settings, checker or scene" >&2
      exit 2 ;;
  esac
  mkdir -p "$work/corpus" "$work/artifacts"
  hw_step "Fuzzing the $name for ${seconds}s (output in $work/fuzz.log)"
  "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=16384 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "${fork[@]}" "$work/corpus" "${seeds[@]}" >"$work/fuzz.log" 2>&1 &
  pids+=("$!:$name:$work")
done

failed=0
for entry in "${pids[@]}"; do
  IFS=: read -r pid name work <<<"$entry"
  if wait "$pid"; then
    printf '%s: %s\n' "$name" "$(grep -m 1 '^Done ' "$work/fuzz.log" || echo 'finished')"
  else
    failed=1
    echo "FAIL: the $name fuzzer found a fault; the input is in $work/artifacts/, the report in $work/fuzz.log" >&2
    tail -n 30 "$work/fuzz.log" >&2
  fi
done
exit "$failed"
