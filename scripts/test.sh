#!/usr/bin/env bash
# Runs every test: the native unit and end-to-end tests, the checks of the built
# Hearthwood.asi, and the tests that load it under Wine.
#
#   bash scripts/test.sh
#
# Exits non-zero on any failure. Installs missing Debian packages first when run as root.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

start=$SECONDS
hw_require_packages "${HW_PACKAGES[@]}"
HW_REQUIRE_WINDOWS_UNIT_TESTS=1 hw_build_windows  # first: the native tree's binary and Wine tests read it
hw_build_native
hw_build_with_clang
hw_init_wineprefix

hw_step "Tests (test preset native)"
cd "$HW_ROOT"
hw_timed ctest --preset native -j "$HW_JOBS"
hw_step "Tests of the Windows tree under Wine (test preset mingw)"
hw_timed ctest --preset mingw -j "$HW_JOBS"
printf '\nAll tests passed in %ss.\n' $((SECONDS - start))
