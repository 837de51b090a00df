#!/usr/bin/env bash
# Builds the release package and shows the plugin running in the simulated host.
#
#   bash scripts/package.sh
#
# Out: build/dist/Hearthwood-<version>-win64.zip (Hearthwood.asi, Hearthwood.ini, the settings
# checker hearthwood-ini.exe, the player's guide README.txt, LICENSE.txt, THIRD-PARTY-NOTICES.txt,
# CHANGELOG.md and the translated settings under lang/) and its .sha256 beside it. The zip's
# entries carry the time of the last commit (or SOURCE_DATE_EPOCH). Installs missing Debian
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
# Plays the shipped evening (play/scenes/evening.scene) with the plugin and the settings
# file taken from the package: the real Hearthwood.asi under Wine, through the host double,
# in a game folder laid out the way a player installs it. Prints the evening's timeline; a
# failed check in the scene fails the command.
show_plugin_running() {
  local files=$HW_DIST/package-files
  hw_step "The evening at the river camp, played by the packaged Hearthwood.asi under Wine"
  rm -rf "$files"
  mkdir -p "$files"
  unzip -q "$HW_PACKAGE" Hearthwood.asi Hearthwood.ini -d "$files"
  hw_init_wineprefix
  (cd "$HW_ROOT" && bash scripts/play.sh --asi "$files/Hearthwood.asi" --ini "$files/Hearthwood.ini" \
    --game "$HW_DIST/game" play/scenes/evening.scene)
  rm -rf "$files"
}

#-----------------------------------------------------------------------------
# Main
#-----------------------------------------------------------------------------
start=$SECONDS
hw_require_packages "${HW_RELEASE_PACKAGES[@]}"
hw_build_windows hearthwood_asi hearthwood-ini hearthwood_game_folder  # what ships, and what plays it
assemble_package
show_plugin_running
printf '\nDone in %ss: %s\n' $((SECONDS - start)) "$HW_PACKAGE"
