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
#   --asi FILE      under Wine, the plugin to load, played as it is: nothing is built for it
#                   (default <Windows build>/Hearthwood.asi, built first)
#   --win-build DIR, --native-build DIR   the build trees (default build/win, build/native);
#                   another tree given is built too, as it was configured
#   --game DIR      the game folder to lay out and play in, kept afterwards (default: a
#                   folder of this run's own in build/play, removed at the end, so that runs
#                   side by side never share one); runs given the same DIR take turns
#   --help          this text and the scene language
#
# What plays is built first, so that an edit under src/ plays at once: an incremental build of
# only what this run plays (under Wine the Windows tree's Hearthwood.asi, the host double and
# its runner; with --native the native runner hearthwood-play and what it links), with the
# options scripts/test.sh and scripts/package.sh build with, so that none of them rebuilds
# after another. Nothing changed, it takes a fraction of a second and prints nothing; else the
# build's steps and the compiler's messages go to standard error (a tree never built takes
# under a minute). Runs side by side take turns at the build (a lock in the tree), then play
# at once.
#
# Exit status: 0 played to the end with every check met, 1 a check failed, 2 a scene mistake
# (reported as FILE:LINE: what is wrong, before anything runs) or a wrong command line, 3
# nothing played because what would play could not be built (a compile error, a missing
# package, a tree that is not a build tree): the message says what to run.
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
((native)) || [[ -z $asi || -f $asi ]] || { echo "$asi: no such plugin file" >&2; exit 2; }
# The header and the messages name the settings file given (the default as Hearthwood.ini).
[[ -n $ini_name ]] && flags+=(--ini-name "$ini_name")
if [[ -n $html ]]; then
  html_dir=$(cd "$(dirname "$html")" 2>/dev/null && pwd) || { echo "$html: no such folder" >&2; exit 2; }
  html=$html_dir/$(basename "$html")
  flags+=(--html play.html)
fi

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

#-----------------------------------------------------------------------------
# What plays is built first
#-----------------------------------------------------------------------------
# Nothing played: what would play cannot be built. A status of its own, apart from the
# runner's 0, 1 and 2.
cannot_build() {
  printf '%s\n' "$@" >&2
  exit 3
}

# Runs a build, its steps and the compiler's messages to standard error, and sets
# build_status. The lines of a build with nothing to do, and the scripts' headings and
# timings, are left out: a run that builds nothing prints what it printed before. (Not to be
# called as a condition: the build functions stop at their first failure through set -e.)
build_status=0
build_quietly() {
  set +e
  (set -e; "$@") 2>&1 | grep --line-buffered -v -E \
    '^$|^==> |^\[0/[0-9]+\] Re-checking globbed directories\.\.\.$|^ninja: no work to do\.$|^    \([0-9]+s\)$' >&2
  build_status=${PIPESTATUS[0]}
  set -e
}

# Brings TARGETS up to date in TREE (KIND windows or native), and leaves the tree locked
# for the caller to copy what plays out of it. The default tree is built as scripts/test.sh
# builds it (hw_build_windows, hw_build_native: configured first, made if missing); another
# tree keeps the configuration it has.
build_what_plays() {
  local kind=$1 tree=$2 default=$3 missing
  shift 3
  local packages=(cmake ninja-build) build=(cmake --build "$tree" -j "$HW_JOBS" --target "$@")
  if [[ $(realpath -m "$tree") == $(realpath -m "$default") ]]; then
    build=("hw_build_$kind" "$@")
    if [[ $kind == windows ]]; then packages=("${HW_PLAY_WINDOWS_PACKAGES[@]}")
    else packages=("${HW_PLAY_NATIVE_PACKAGES[@]}"); fi
  else
    local option=--native-build configure="cmake -G Ninja -S $HW_ROOT -B $tree"
    if [[ $kind == windows ]]; then
      option=--win-build configure+=" --toolchain $HW_ROOT/cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release"
      packages+=(wine64 wine)
    fi
    [[ -f $tree/CMakeCache.txt ]] || cannot_build \
      "Not played: $tree is not a configured build tree (it has no CMakeCache.txt), so it cannot be built." \
      "Configure it first ($configure), or leave $option out to play $default, which is built here."
  fi
  missing=$(hw_missing_packages "${packages[@]}")
  [[ -z $missing ]] || cannot_build "Not played: what would play cannot be built in $tree, these Debian packages are missing: $missing" \
    "Install them as root, then run this again:" "  apt-get update && apt-get install -y $missing"
  hw_lock_build_tree "$tree"
  build_quietly "${build[@]}"
  ((build_status == 0)) || cannot_build "Not played: the build of $* in $tree failed (its messages are above)." \
    "Mend it and run this again; to build it alone: cmake --build $tree --target $*"
}

# Under the build lock: what plays copied into the game folder, so that a run building next
# never rewrites a file this one is about to run.
laid_out() {
  local file
  for file in "$@"; do
    [[ -f $file ]] || cannot_build "Not played: $file is missing after its build (is this the right tree?)."
  done
  cp "$@" "$game/"
}

if ((native)); then
  build_what_plays native "$native_build" "$HW_NATIVE_BUILD" hearthwood-play
  laid_out "$native_build/play/hearthwood-play"
  hw_unlock_build_tree
  # The native plugin reads .\Hearthwood.ini from the folder it runs in, like the .asi.
  play ./hearthwood-play
fi

if [[ -n $asi ]]; then
  build_what_plays windows "$win_build" "$HW_WIN_BUILD" hearthwood_host_double hearthwood-play
else
  build_what_plays windows "$win_build" "$HW_WIN_BUILD" hearthwood_asi hearthwood_host_double hearthwood-play
  asi=$win_build/Hearthwood.asi
fi
laid_out "$win_build/host-double/ScriptHookRDR2.dll" "$win_build/host-double/hearthwood-play.exe"
cp "$asi" "$game/Hearthwood.asi"
hw_unlock_build_tree
hw_init_wineprefix >&2
play "$HW_WINE" ./hearthwood-play.exe
