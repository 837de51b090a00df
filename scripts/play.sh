#!/usr/bin/env bash
# Plays a scene against Hearthwood and prints its timeline: what the player sees and what
# the game is asked to do, frame by frame. By default the real Hearthwood.asi runs under
# Wine through the Windows host double; --native runs the native build of the same plugin
# instead. Both print the same timeline. The scene language: the top of play/scene.h.
#
#   bash scripts/play.sh [--native] [--prompts] [--trace] [--html FILE] [--ini FILE | --no-ini]
#                        [--asi FILE] [--win-build DIR] [--native-build DIR] [--game DIR] SCENE
#
#   --prompts       also list the 21 prompts as registered (key, label, priority)
#   --trace         also print every call the plugin makes, under its frame
#   --html FILE     also draw the timeline as one HTML page (no network needed to view it):
#                   lanes for prompts, scenarios, cores, the clock, waits, speech and checks
#   --ini FILE      the settings file to play with (default dist/Hearthwood.ini); the scene's
#                   labels must be its labels
#   --no-ini        none, as when a player's Hearthwood.ini is missing
#   --asi FILE      the plugin to load (default <Windows build>/Hearthwood.asi)
#   --win-build DIR, --native-build DIR   the build trees (default build/win, build/native)
#   --game DIR      the game folder to lay out and play in, kept afterwards (default: a
#                   folder of this run's own in build/play, removed at the end, so that runs
#                   side by side never share one); runs given the same DIR take turns
#   --help          this text and the scene language
#
# Nothing is built here: run scripts/test.sh first (scripts/package.sh builds the Windows tree
# only, enough without --native), or cmake --build --preset mingw / native. Exit status is the
# runner's: 0 played to the end with every check met, 1 a check failed, 2 a scene mistake
# (reported as FILE:LINE: what is wrong, before anything runs).
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

synopsis() { sed -n '7,8p' "${BASH_SOURCE[0]}" | sed 's/^#   //'; }
usage() {
  synopsis >&2
  echo "(bash scripts/play.sh --help for more)" >&2
  exit 2
}
help() {
  # This file's header, then the language as play/scene.h describes it.
  sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d' | sed 's/^# \{0,1\}//'
  echo
  sed -n '/^\/\/ THE SCENE LANGUAGE/,/^#pragma once/p' "$HW_ROOT/play/scene.h" | sed '$d' | sed 's|^// \{0,1\}||'
  echo
  echo "World commands (sim/commands.h)"
  sed -n '/^\/\/ A command is words/,/^#pragma once/p' "$HW_ROOT/sim/commands.h" | sed '$d' | sed 's|^// \{0,1\}|  |'
  exit 0
}

native=0 ini=$HW_ROOT/dist/Hearthwood.ini ini_name= asi= game= scene= html= flags=()
win_build=$HW_WIN_BUILD native_build=$HW_NATIVE_BUILD
while (($#)); do
  case $1 in
    --help | -h) help ;;
    --native) native=1 ;;
    --prompts | --trace) flags+=("$1") ;;
    --no-ini) ini= ;;
    --ini | --asi | --win-build | --native-build | --game | --html)
      (($# >= 2)) || usage
      case $1 in
        --ini) ini=$2 ini_name=$2 ;;
        --asi) asi=$2 ;;
        --win-build) win_build=$2 ;;
        --native-build) native_build=$2 ;;
        --game) game=$2 ;;
        --html) html=$2 ;;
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
# The header and the messages name the settings file given (the default as Hearthwood.ini).
[[ -n $ini_name ]] && flags+=(--ini-name "$ini_name")
if [[ -n $html ]]; then
  html_dir=$(cd "$(dirname "$html")" 2>/dev/null && pwd) || { echo "$html: no such folder" >&2; exit 2; }
  html=$html_dir/$(basename "$html")
  flags+=(--html play.html)
fi

missing() {
  local how="bash scripts/package.sh, or cmake --preset mingw && cmake --build --preset mingw"
  ((native)) && how="bash scripts/test.sh, or cmake --preset native && cmake --build --preset native"
  echo "Missing $1: build it first ($how)." >&2
  exit 2
}

# The game folder: the plugin with its settings file, as a player installs them, and the
# scene beside them (messages still name it as given). A run's own folder is private to it;
# runs that are given the same folder wait for one another, so that none reads the other's
# scene or result.
if [[ -z $game ]]; then
  mkdir -p "$HW_BUILD/play"
  game=$(mktemp -d "$HW_BUILD/play/run.XXXXXX")
  trap 'rm -rf "$game"' EXIT
else
  mkdir -p "$game"
  exec {game_lock}>"$game/.play.lock"
  flock "$game_lock"
fi
rm -f "$game/Hearthwood.ini" "$game/play.scene" "$game/play.html"
[[ -n $ini ]] && cp "$ini" "$game/Hearthwood.ini"
cp "$scene" "$game/play.scene"

# Stopped, this stops the runner and waits for it before the game folder goes.
runner_pid=
stop() {
  [[ -z $runner_pid ]] || kill -TERM "$runner_pid" 2>/dev/null || true
  wait
  exit "$1"
}
trap 'stop 130' INT
trap 'stop 143' TERM

# Runs the runner in the game folder; the page it draws there is then moved to FILE.
play() {
  local status=0
  # The lock is not handed on: the wineserver the runner starts outlives it by seconds.
  (
    [[ -z ${game_lock-} ]] || exec {game_lock}>&-
    cd "$game" && exec "$@" "${flags[@]}" --name "$scene" play.scene
  ) &
  runner_pid=$!
  wait "$runner_pid" || status=$?
  runner_pid=
  if [[ -n $html && -f $game/play.html ]]; then mv "$game/play.html" "$html"; fi
  exit $status
}

if ((native)); then
  runner=$native_build/play/hearthwood-play
  [[ -x $runner ]] || missing "$runner"
  runner=$(cd "$(dirname "$runner")" && pwd)/hearthwood-play  # it runs in the game folder
  # The native plugin reads .\Hearthwood.ini from the folder it runs in, like the .asi.
  play "$runner"
fi

asi=${asi:-$win_build/Hearthwood.asi}
for file in "$asi" "$win_build/host-double/ScriptHookRDR2.dll" "$win_build/host-double/hearthwood-play.exe"; do
  [[ -f $file ]] || missing "$file"
done
cp "$asi" "$game/Hearthwood.asi"
cp "$win_build/host-double/ScriptHookRDR2.dll" "$win_build/host-double/hearthwood-play.exe" "$game/"
hw_init_wineprefix >&2
play "$HW_WINE" ./hearthwood-play.exe
