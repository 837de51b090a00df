#!/usr/bin/env bash
# The long hostile-game soak: the plugin core under AddressSanitizer and
# UndefinedBehaviorSanitizer against a game that answers every operation with hostile values.
#
#   bash scripts/soak.sh [FIRST_SEED [SEEDS [FRAMES_PER_SEED]]]
#
# Defaults: seeds 1000 to 1199, 5000 frames each (1,000,000 frames; CI runs seeds 1 to 40).
# A failure prints its seed and frame, and the command that replays it with a trace.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

first=${1:-1000}
seeds=${2:-200}
frames=${3:-5000}

hw_require_packages "${HW_PACKAGES[@]}"
hw_build_native hearthwood_soak

hw_step "Soak: seeds $first to $((first + seeds - 1)), $frames frames each"
hw_timed "$HW_NATIVE_BUILD/tests/hearthwood_soak" --first-seed "$first" --seeds "$seeds" --frames "$frames" \
  --require-all-ops
