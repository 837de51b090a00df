#!/usr/bin/env bash
# The long hostile-game soak: the plugin core under AddressSanitizer and
# UndefinedBehaviorSanitizer against a game that answers every operation with hostile values.
#
#   bash scripts/soak.sh [--windows] [FIRST_SEED [SEEDS [FRAMES_PER_SEED]]]
#
# Defaults: seeds 1000 to 1199, 5000 frames each (1,000,000 frames; CI runs seeds 1 to 40).
# A failure prints its seed and frame, and the command that replays it with a trace.
# --windows also builds the soak for Windows, runs it under Wine over the same seeds and
# frames, and compares each seed's call digest with the native run's; a difference is shown
# with its seed, frame and first differing call from both builds.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

windows=false
if [[ ${1-} == --windows ]]; then
  windows=true
  shift
fi
first=${1:-1000}
seeds=${2:-200}
frames=${3:-5000}

hw_require_packages "${HW_PACKAGES[@]}"
digests=()
if $windows; then
  hw_build_windows hearthwood_soak
  hw_init_wineprefix
  digests=(--digest-file "$HW_NATIVE_BUILD/tests/soak/long_digests.txt")
fi
hw_build_native hearthwood_soak

hw_step "Soak: seeds $first to $((first + seeds - 1)), $frames frames each"
hw_timed "$HW_NATIVE_BUILD/tests/hearthwood_soak" --first-seed "$first" --seeds "$seeds" --frames "$frames" \
  --require-all-ops "${digests[@]}"

if $windows; then
  hw_step "The Windows soak under Wine, the same seeds: its call digests against the native run's"
  hw_timed bash "$HW_ROOT/tests/soak/windows_matches_native.sh" "$HW_NATIVE_BUILD/tests/hearthwood_soak" \
    "$HW_WIN_BUILD" "$HW_NATIVE_BUILD/tests/soak/long_digests.txt" "$first" "$seeds" "$frames" \
    "$HW_NATIVE_BUILD/tests/soak/long_windows"
fi
