#!/usr/bin/env bash
# Builds the release package and shows the plugin running in the simulated host.
#
#   bash scripts/package.sh
#
# Out: build/dist/Hearthwood-<version>-win64.zip (Hearthwood.asi, Hearthwood.ini, INSTALL.txt)
# and its .sha256 beside it. Installs missing Debian packages first when run as root.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

#-----------------------------------------------------------------------------
# Release package
#-----------------------------------------------------------------------------
assemble_package() {
  local version name stage
  version=$(hw_version)
  name=Hearthwood-$version-win64.zip
  stage=$HW_DIST/stage
  hw_step "Release package $name"
  rm -rf "${stage:?}" "${HW_DIST:?}/$name" "$HW_DIST/$name.sha256"
  mkdir -p "$stage"
  cp "$HW_WIN_BUILD/Hearthwood.asi" "$HW_ROOT/dist/Hearthwood.ini" "$HW_ROOT/dist/INSTALL.txt" "$stage/"
  # Fixed times and no extra attributes: the same inputs give the same zip.
  touch -d '2000-01-01 00:00:00 UTC' "$stage"/*
  (cd "$stage" && TZ=UTC zip -X -q "$HW_DIST/$name" Hearthwood.asi Hearthwood.ini INSTALL.txt)
  (cd "$HW_DIST" && sha256sum "$name" >"$name.sha256")
  rm -rf "$stage"
  unzip -l "$HW_DIST/$name"
  cat "$HW_DIST/$name.sha256"
  HW_PACKAGE=$HW_DIST/$name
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
