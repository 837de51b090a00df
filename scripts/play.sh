#!/usr/bin/env bash
# Plays a scene against Hearthwood and prints its timeline: what the player sees and what
# the game is asked to do, frame by frame. By default the real Hearthwood.asi runs under
# Wine through the Windows host double; --native runs the native build of the same plugin
# instead. Both print the same timeline. The scene language: the top of sim/scene.h.
#
#   bash scripts/play.sh [--native] [--prompts] [--trace] [--ini FILE | --no-ini]
#                        [--asi FILE] [--win-build DIR] [--native-build DIR] [--game DIR] SCENE
#
#   --prompts       also list the 21 prompts as registered (key, label, priority)
#   --trace         also print every call the plugin makes, under its frame
#   --ini FILE      the settings file to play with (default dist/Hearthwood.ini);
#   --no-ini        none, as when a player's Hearthwood.ini is missing
#   --asi FILE      the plugin to load (default <Windows build>/Hearthwood.asi)
#   --win-build DIR, --native-build DIR   the build trees (default build/win, build/native)
#   --game DIR      the game folder to lay out and play in (default build/play)
#
# Nothing is built here: run scripts/package.sh or scripts/test.sh first. Exit status is the
# runner's: 0 played to the end with every check met, 1 a check failed, 2 a scene mistake.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

usage() {
  sed -n '7,8p' "${BASH_SOURCE[0]}" | sed 's/^# *//' >&2
  exit 2
}

native=0 ini=$HW_ROOT/dist/Hearthwood.ini asi= game=$HW_BUILD/play scene= flags=()
win_build=$HW_WIN_BUILD native_build=$HW_NATIVE_BUILD
while (($#)); do
  case $1 in
    --native) native=1 ;;
    --prompts | --trace) flags+=("$1") ;;
    --no-ini) ini= ;;
    --ini | --asi | --win-build | --native-build | --game)
      (($# >= 2)) || usage
      case $1 in
        --ini) ini=$2 ;;
        --asi) asi=$2 ;;
        --win-build) win_build=$2 ;;
        --native-build) native_build=$2 ;;
        --game) game=$2 ;;
      esac
      shift ;;
    -*) usage ;;
    *) [[ -z $scene ]] || usage; scene=$1 ;;
  esac
  shift
done
[[ -n $scene ]] || usage
[[ -f $scene ]] || { echo "$scene: no such scene" >&2; exit 2; }
[[ -z $ini || -f $ini ]] || { echo "$ini: no such settings file" >&2; exit 2; }

missing() {
  echo "Missing $1: build first (bash scripts/package.sh or bash scripts/test.sh)." >&2
  exit 2
}

# The game folder: the plugin with its settings file, as a player installs them, and the
# scene beside them (messages still name it as given).
mkdir -p "$game"
rm -f "$game/Hearthwood.ini" "$game/play.scene"
[[ -n $ini ]] && cp "$ini" "$game/Hearthwood.ini"
cp "$scene" "$game/play.scene"

if ((native)); then
  runner=$native_build/sim/hearthwood-play
  [[ -x $runner ]] || missing "$runner"
  # The native plugin reads .\Hearthwood.ini from the folder it runs in, like the .asi.
  cd "$game" && exec "$runner" "${flags[@]}" --name "$scene" play.scene
fi

asi=${asi:-$win_build/Hearthwood.asi}
for file in "$asi" "$win_build/host-double/ScriptHookRDR2.dll" "$win_build/host-double/hearthwood-play.exe"; do
  [[ -f $file ]] || missing "$file"
done
cp "$asi" "$game/Hearthwood.asi"
cp "$win_build/host-double/ScriptHookRDR2.dll" "$win_build/host-double/hearthwood-play.exe" "$game/"
hw_init_wineprefix >&2
cd "$game" && exec "$HW_WINE" ./hearthwood-play.exe "${flags[@]}" --name "$scene" play.scene
