#!/usr/bin/env bash
# Builds the release package and shows the plugin running in the simulated host.
#
#   bash scripts/package.sh
#
# Out: build/dist/Hearthwood-<version>-win64.zip (Hearthwood.asi, Hearthwood.ini, the settings
# checker hearthwood-ini.exe, INSTALL.txt) and its .sha256 beside it. Installs missing Debian
# packages first when run as root.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

#-----------------------------------------------------------------------------
# Release package
#-----------------------------------------------------------------------------
assemble_package() {
  hw_step "Release package Hearthwood-$(hw_version)-win64.zip"
  hw_assemble_package "$HW_WIN_BUILD" "$HW_DIST"
  unzip -l "$HW_PACKAGE"
  cat "$HW_PACKAGE.sha256"
}

#-----------------------------------------------------------------------------
# The plugin running
#-----------------------------------------------------------------------------
# Unpacks the package into a game folder beside the script host double and its runner, and
# runs it under Wine there, the way the game loads it.
show_plugin_running() {
  local runner host game
  hw_step "The plugin in the simulated host"
  runner=$(find "$HW_WIN_BUILD" -name hearthwood-host-run.exe -print -quit)
  host=$(find "$HW_WIN_BUILD" -name ScriptHookRDR2.dll -print -quit)
  if [[ -z $runner || -z $host ]]; then
    echo "Note: the Windows build has no host runner (hearthwood-host-run.exe) or host double"
    echo "(ScriptHookRDR2.dll) yet; nothing to run."
    return 0
  fi
  game=$HW_DIST/game
  rm -rf "$game"
  mkdir -p "$game"
  unzip -q "$HW_PACKAGE" Hearthwood.asi Hearthwood.ini -d "$game"
  cp "$runner" "$host" "$game/"
  hw_init_wineprefix
  (cd "$game" && "$HW_WINE" "./$(basename "$runner")")
}

#-----------------------------------------------------------------------------
# Main
#-----------------------------------------------------------------------------
start=$SECONDS
hw_require_packages "${HW_PACKAGES[@]}"
hw_build_windows
hw_build_native
assemble_package
show_plugin_running
printf '\nDone in %ss: %s\n' $((SECONDS - start)) "$HW_PACKAGE"
