#!/usr/bin/env bash
# End-to-end runs of the real Hearthwood.asi under Wine, against the Windows host double.
#
#   wine_e2e.sh CASE REPO WIN_BUILD NATIVE_BUILD WORK
#
# CASE is one of:
#   load                    loading and unloading, settings, the 21 prompts, keyboard messages
#   wash_and_sit            play/scenes/wash-and-sit.scene
#   horse_care              play/scenes/horse-care.scene
#   sleep_and_harmonica     play/scenes/sleep-and-harmonica.scene
#   evening_native_vs_wine  the evening, native and under Wine: the same timeline and the same
#                           HTML page, byte for byte
#   scene_messages          a modder's mistakes and a failed check, native and under Wine: the
#                           same message, before anything runs; --help; a translated --ini
#   side_by_side            two scenes played at once, under Wine and natively, each in a game
#                           folder of its own or taking turns in one given with --game: each
#                           run prints its own scene's checks and exit status
#   build_first             play.sh builds what it plays, in a copy of the repository with build
#                           trees of its own: a fresh tree, an edit under src/ played at once,
#                           nothing rebuilt when nothing changed (nor by the build scripts/test.sh
#                           makes), a compile error refused with the compiler's message, --asi
#                           played as it is, two runs at once that need the same build; and
#                           what it says when it cannot build
# The scenes check the world's state themselves (their expect lines); this script also checks
# what their timelines print. WORK is a folder of the test's own. Every missing file fails.
set -euo pipefail

case_name=$1 repo=$2 win_build=$3 native_build=$4 work=$5/$1
export WINEDEBUG=-all
# shellcheck source=scripts/common.sh
source "$repo/scripts/common.sh"  # HW_WINE, hw_init_wineprefix; WINEPREFIX default build/wineprefix
wine=$HW_WINE

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The prefix is made by scripts/test.sh before the tests; made here only when the tests run
# on their own.
hw_init_wineprefix >&2
for file in "$win_build/Hearthwood.asi" "$win_build/host-double/ScriptHookRDR2.dll" \
  "$win_build/host-double/hearthwood-host-run.exe" "$win_build/host-double/hearthwood-play.exe" \
  "$native_build/play/hearthwood-play"; do
  [[ -f $file ]] || { echo "missing $file" >&2; exit 1; }
done
rm -rf "$work"
mkdir -p "$work"

# Plays a scene with scripts/play.sh into $work/NAME.out (and .err); returns its status.
play() {
  local name=$1
  shift
  local status=0
  bash "$repo/scripts/play.sh" --win-build "$win_build" --native-build "$native_build" --game "$work/game-$name" \
    "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
  return $status
}

# The timeline holds this line (fixed string).
prints() {
  local file=$1 line=$2
  grep -qxF -- "$line" "$file" || fail "$(basename "$file") lacks the line: $line"
}

# Plays a scene under Wine into $work/NAME.out; a failure shows what the runner said of it
# (the failed checks, the scene's mistake) and the timeline's failed lines.
play_checked() {
  local name=$1 scene=$2 status=0
  play "$name" "$scene" || status=$?
  ((status == 0)) || fail "$(basename "$scene"): exit status $status:"$'\n'"$(cat "$work/$name.err")"
  grep -q '^  [0-9]* checks\{0,1\}: all passed$' "$work/$name.out" ||
    fail "$(basename "$scene"): not every check passed:"$'\n'"$(grep '^  ! ' "$work/$name.out")"
}

# Plays one of the shipped scenes under Wine: every check met, and the lines given printed.
scene_case() {
  local scene=$1 line
  shift
  play_checked "$case_name" "$repo/play/scenes/$scene"
  for line in "$@"; do prints "$work/$case_name.out" "$line"; done
}

#-----------------------------------------------------------------------------
# scene_messages: what a modder is told, the same by both runners
#-----------------------------------------------------------------------------
# Plays $work/NAME.scene natively and under Wine (more arguments go to play.sh first): the
# exit status, the standard error and the timeline the same from both, the status and
# every line of standard error as given.
told() {
  local name=$1 want_status=$2 message=$3 status
  shift 3
  printf '%s' "$message" >"$work/$name.expected"
  for runner in native wine; do
    status=0
    if [[ $runner == native ]]; then play "$name-$runner" --native "$@" "$work/$name.scene" || status=$?
    else play "$name-$runner" "$@" "$work/$name.scene" || status=$?; fi
    ((status == want_status)) || fail "$name ($runner): exit status $status, not $want_status"
    cmp -s "$work/$name-$runner.err" "$work/$name.expected" ||
      fail "$name ($runner) says:"$'\n'"$(cat "$work/$name-$runner.err")"$'\n'"instead of:"$'\n'"$message"
  done
  cmp -s "$work/$name-native.out" "$work/$name-wine.out" || fail "$name: the timelines differ"
  ((want_status != 2)) || [[ ! -s $work/$name-wine.out ]] || fail "$name: a mistake, and yet a timeline"
}

messages_case() {
  local s=$work
  printf 'player at 1 2 3\n@frame 2 player jumps\n' >"$s/jumps.scene"
  told jumps 2 "$s/jumps.scene:2: unknown word \"jumps\" after \"player\": expected at, holds, drops, stands, walks, \
stops, lies, gets, draws, holsters, mounts, dismounts, or a field of the world: pos, heading, water, still, combat, \
mounted, male, scenario, any, core, overpowered, attr, weapon, prop, drop, group"$'\n'
  printf 'player stands still in water\n@frame 2 hold key X\n@+1 release key X\ncomplete Drink water\n' >"$s/label.scene"
  told label 2 "$s/label.scene:4: no prompt is labelled \"Drink water\": the labels of Hearthwood.ini are \"Wash face\", \
\"Drink\", \"Sit and pass the time\", \"Sit on the ground\", \"Cancel\", \"Let horse drink\", \"Let horse rest\", \
\"Sit down\", \"Spur horse\", \"Sleep 2 hours\", \"Sleep 4 hours\", \"Sleep 6 hours\", \"Clean gun\", \"Play harmonica\", \
\"Smoke\", \"Play guitar\", \"Read\", \"Sweep\", \"Put away\", \"Rake\" (complete N takes the prompt with handle N)"$'\n'
  printf '@+1s hold key X\n@frame 3 release key X\n' >"$s/back.scene"
  told back 2 "$s/back.scene:2: @frame 3 is earlier than line 1 (@+1s), which happens at frame 32 (1.023s) or later: \
a later @ never happens before an earlier one"$'\n'
  printf '@frame x hold key X\n' >"$s/number.scene"
  told number 2 "$s/number.scene:1: expected a frame number of 1 or more after @frame, found \"x\""$'\n'
  printf 'player core 1 80\n@frame 2 expect player core 1 100\nexpect spoken HORSE_CLICK\n' >"$s/failed.scene"
  told failed 1 "$s/failed.scene:2: check failed at frame 2: expect player core 1 100; found 80
$s/failed.scene:3: check failed at frame 2: expect spoken HORSE_CLICK; found spoken 0 times"$'\n'
  # Taking a prompt that is not on screen: the run stops there, nothing proved.
  printf 'use gamepad\nplayer stands still in water\n@frame 2 press satchel\n@+1 complete Drink\n@+2 expect player scenario WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET\n' \
    >"$s/hidden.scene"
  told hidden 1 "$s/hidden.scene:4: complete \"Drink\" at frame 3: the prompt is not on screen; on screen: \
\"Sit down\" (force complete takes it all the same)"$'\n'
  grep -q '^  [0-9]* checks\{0,1\}: ' "$s/hidden-wine.out" && fail "hidden: the checks after the completion ran"
  printf '# to do\n\n' >"$s/empty.scene"
  told empty 2 "$s/empty.scene: nothing to play: the scene has only comments and blank lines; write at least one \
event, check, or run line"$'\n'
  # A byte order mark at the top, as some editors write: read past, under Wine too.
  printf '\xEF\xBB\xBFplayer core 1 40\n@frame 2 expect player core 1 40\n' >"$s/bom.scene"
  told bom 0 ""
  prints "$s/bom-wine.out" "  ~ player core 1 40  (line 1)"
  printf '\xEF\xBB\xBFplayer jumps\n' >"$s/bom-jumps.scene"
  told bom-jumps 2 "$s/bom-jumps.scene:1: unknown word \"jumps\" after \"player\": expected at, holds, drops, stands, \
walks, stops, lies, gets, draws, holsters, mounts, dismounts, or a field of the world: pos, heading, water, still, \
combat, mounted, male, scenario, any, core, overpowered, attr, weapon, prop, drop, group"$'\n'
  # Names the plugin does not use, odd characters, bounds and files that are no scene: refused
  # before anything plays, in the same words by both runners, which read the same bytes.
  printf 'op clearDirtt 1\n@frame 2 hold X\n' >"$s/op.scene"
  told op 2 "$s/op.scene:1: in \"op clearDirtt 1\": \"clearDirtt\" is no game operation; the closest of its 71 \
names: clearDirt, clearTasks, heldProp"$'\n'
  printf '@frame 2 hold X\n' >"$s/hold.scene"
  told hold 2 "$s/hold.scene:1: in \"hold X\": no control the plugin reads is named \"X\": the keyboard key X is held \
with \"hold key X\""$'\n'
  printf '@frame 2 hold key\xC2\xA0X\n' >"$s/nbsp.scene"
  told nbsp 2 "$s/nbsp.scene:1: in \"hold key<U+00A0>X\": no control the plugin reads is named \"key<U+00A0>X\" (it \
holds a no-break space (U+00A0), which does not part words: type a plain space)"$'\n'
  printf 'player core 1 50\nrun 100000000\n' >"$s/run.scene"
  told run 2 "$s/run.scene:2: run 100000000 lies past the 1000000 frames a scene plays at most"$'\n'
  printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR' >"$s/png.scene"
  told png 2 "$s/png.scene: this is binary data, not a scene (a 0 byte at offset 8): a scene is plain text in UTF-8"$'\n'
  printf 'player core 1 90\r@frame 2 expect player core 1 90\r' >"$s/cr.scene"
  told cr 2 "$s/cr.scene:1: a carriage return alone ends a line here: the scene's lines must end in a line feed (LF or \
CR LF); save it with Unix (LF) or Windows (CR LF) line ends"$'\n'
  printf '@frame 3 complete 99\n' >"$s/handle.scene"
  told handle 2 "$s/handle.scene:1: no prompt has handle 99: the plugin registers 21 prompts, handles 1 to 21"$'\n'
  printf 'player stands still in water\n@frame 2 hold key X\n@+1 complete Drink\nexpect player scenario WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET\n' \
    >"$s/same-frame.scene"
  told same-frame 1 "$s/same-frame.scene:4: check failed at frame 3: expect player scenario \
WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET; found none; the completion on line 3 (complete Drink) takes effect while \
frame 3 runs: a check at @+1 sees what it did"$'\n'
  printf 'player stands still in water\n@frame 10 hold key X\ncomplete Wash face\n' >"$s/key-frame.scene"
  told key-frame 1 "$s/key-frame.scene:3: complete \"Wash face\" at frame 10: the prompt is not on screen; on screen: \
none (force complete takes it all the same); hold key X on line 2 takes effect while frame 10 runs: prompts it brings \
up can be taken at @+1"$'\n'
  # A line whose time falls inside a wait of the plugin: no frame runs then.
  printf '@frame 5 player lies in bedroll\n@frame 6 expect shown Sleep 2 hours\n@+1s expect hidden Cancel\n' \
    >"$s/in-wait.scene"
  told in-wait 1 "$s/in-wait.scene:2: check failed at frame 309: expect shown Sleep 2 hours; found hidden; its time, \
@frame 6, fell inside the plugin's 10000 ms wait (frames 6-308 did not run) and it was checked at frame 309"$'\n'
  prints "$s/in-wait-wine.out" "  ! expect shown Sleep 2 hours: FAILED, hidden; its time, @frame 6, fell inside the \
plugin's 10000 ms wait (frames 6-308 did not run) and it was checked at frame 309  (line 2)"

  # A failure of a scene the Wine tests play shows that text.
  (failures=0 && play_checked failed-shown "$s/failed.scene" && ((failures == 0))) 2>"$s/failed-shown.report" &&
    fail "a failing scene passed"
  grep -qF "check failed at frame 2: expect player core 1 100; found 80" "$s/failed-shown.report" ||
    fail "a failing Wine test does not show its check: $(cat "$s/failed-shown.report")"

  # A translated settings file: its labels, and its name in the header.
  sed -e 's/=Wash face$/=Se laver le visage/' -e 's/=Drink$/=Boire/' "$repo/dist/Hearthwood.ini" >"$s/fr.ini"
  printf 'player stands still in water\n@frame 2 hold key X\n@+1 release key X\ncomplete Boire\n@+2 expect player scenario WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET\n' \
    >"$s/fr.scene"
  told fr 0 "" --ini "$s/fr.ini"
  prints "$s/fr-wine.out" "# settings: $s/fr.ini"
  prints "$s/fr-wine.out" "  + prompt \"Boire\" [INPUT_CONTEXT_B]"
  cp "$s/label.scene" "$s/fr-label.scene"
  told fr-label 2 "$s/fr-label.scene:4: no prompt is labelled \"Drink water\": the labels of $s/fr.ini are \
\"Se laver le visage\", \"Boire\", \"Sit and pass the time\", \"Sit on the ground\", \"Cancel\", \"Let horse drink\", \
\"Let horse rest\", \"Sit down\", \"Spur horse\", \"Sleep 2 hours\", \"Sleep 4 hours\", \"Sleep 6 hours\", \"Clean gun\", \
\"Play harmonica\", \"Smoke\", \"Play guitar\", \"Read\", \"Sweep\", \"Put away\", \"Rake\" (complete N takes the prompt \
with handle N)"$'\n' --ini "$s/fr.ini"

  # --help: the usage and the scene language, on standard output.
  local status=0
  bash "$repo/scripts/play.sh" --help >"$s/help.out" 2>"$s/help.err" || status=$?
  ((status == 0)) || fail "--help: exit status $status"
  [[ ! -s $s/help.err ]] || fail "--help wrote to standard error: $(cat "$s/help.err")"
  for line in "  --html FILE     also draw the timeline as one HTML page (no network needed to view it):" \
    "THE SCENE LANGUAGE" "  expect shown LABEL | expect hidden LABEL"; do
    prints "$s/help.out" "$line"
  done

  # The marks' legend: both runners' --help list the same marks, and so do play.sh --help (the
  # top of play/scene.h) and the README. A met check is a check mark in UTF-8 (a file, under
  # Wine), "ok" under a locale of another character set.
  legend() { sed -n "/^The timeline's marks:\$/,/^  |   /p" "$1" | tail -n +2; }
  "$native_build/play/hearthwood-play" --help >"$s/help-native.out" || fail "hearthwood-play --help: exit status $?"
  "$wine" "$win_build/host-double/hearthwood-play.exe" --help >"$s/help-wine.out" ||
    fail "hearthwood-play.exe --help: exit status $?"
  legend "$s/help-native.out" >"$s/legend.txt"
  [[ $(wc -l <"$s/legend.txt") -ge 7 ]] || fail "hearthwood-play --help lists no marks: $(cat "$s/help-native.out")"
  cmp -s "$s/legend.txt" <(legend "$s/help-wine.out") || fail "the runners' legends differ: $(cat "$s/help-wine.out")"
  while IFS= read -r line; do
    prints "$s/help.out" "$line"
    grep -qxF -- "$line" "$repo/README.md" || fail "the README's legend lacks the line: $line"
  done <"$s/legend.txt"
  prints "$s/legend.txt" $'  \xE2\x9C\x93   a check met'
  LC_ALL=C "$native_build/play/hearthwood-play" --help >"$s/help-ascii.out"
  prints "$s/help-ascii.out" "  ok  a check met"
  (cd "$s" && LC_ALL=C "$native_build/play/hearthwood-play" bom.scene) >"$s/bom-ascii.out" ||
    fail "bom.scene under LC_ALL=C: exit status $?"
  prints "$s/bom-ascii.out" "  ok expect player core 1 40  (line 2)"
  prints "$s/bom-wine.out" $'  \xE2\x9C\x93 expect player core 1 40  (line 2)'
}

#-----------------------------------------------------------------------------
# side_by_side: two runs at once, each with its own result
#-----------------------------------------------------------------------------
# Two scenes whose results differ in every way a borrowed result would show: the number of
# checks, their outcome, the exit status and the message. Each plays a minute of game time,
# so that runs started together overlap (which the test checks).
side_scenes() {
  printf '%s\n' 'player core 1 40' '@frame 2 expect player core 1 40' '@frame 900 expect hidden Drink' \
    '@frame 1800 expect player scenario none' >"$work/three.scene"
  printf '%s\n' 'player stands still in water' 'player core 1 50' '@frame 2 hold key X' '@+1 expect shown Wash face' \
    'expect shown Drink' 'expect player core 1 77' '@frame 1500 expect player core 1 50' \
    'expect player scenario none' 'expect calls clearDirt 0' >"$work/six.scene"
}

# Plays three.scene and six.scene at once (more arguments go to play.sh) and checks that
# each printed its own result; TAG names the outputs. The runs use $play_sh and its trees;
# with $built_once set they find an edit of $built_once (a source file) to build first, which
# one of them builds while the other waits its turn: a step of the build is a line of
# standard error beginning "[N/M] ".
play_sh=$repo/scripts/play.sh trees=(--win-build "$win_build" --native-build "$native_build") built_once=
side_by_side() {
  local tag=$1 name pid=() got want compiled
  shift
  for name in three six; do
    (
      date +%s%N >"$work/$tag-$name.start"
      status=0
      bash "$play_sh" "${trees[@]}" "$@" "$work/$name.scene" >"$work/$tag-$name.out" 2>"$work/$tag-$name.built" ||
        status=$?
      date +%s%N >"$work/$tag-$name.end"
      echo "$status" >"$work/$tag-$name.status"
    ) &
    pid+=($!)
  done
  wait "${pid[@]}"
  for name in three six; do
    grep -Ev '^\[[0-9]+/[0-9]+\] ' "$work/$tag-$name.built" >"$work/$tag-$name.err" || true
    if [[ $name == three ]]; then want="0 3 checks: all passed"; else want="1 6 checks: 1 FAILED"; fi
    got="$(cat "$work/$tag-$name.status") $(grep -E '^  [0-9]+ checks?: ' "$work/$tag-$name.out" | sed 's/^  //' || true)"
    [[ $got == "$want" ]] ||
      fail "$tag: $name.scene gave \"$got\", not \"$want\":"$'\n'"$(cat "$work/$tag-$name.built")"
    prints "$work/$tag-$name.out" "# Hearthwood play-through: $name.scene"
  done
  prints "$work/$tag-six.err" "$work/six.scene:6: check failed at frame 3: expect player core 1 77; found 50"
  [[ ! -s $work/$tag-three.err ]] || fail "$tag: three.scene said: $(cat "$work/$tag-three.err")"
  # The build: made once, by one run, in turn; none where nothing changed.
  compiled=$(cat "$work/$tag-three.built" "$work/$tag-six.built" | grep -cE "^\[[0-9]+/[0-9]+\] .*/${built_once:-none}\.(o|obj)$") || true
  if [[ -n $built_once ]]; then
    ((compiled == 1)) || fail "$tag: $built_once was compiled $compiled times for two runs, not once"
  elif grep -qE '^\[[0-9]+/[0-9]+\] ' "$work/$tag-three.built" "$work/$tag-six.built"; then
    fail "$tag: a run built something, with nothing changed: $(cat "$work/$tag-three.built" "$work/$tag-six.built")"
  fi
  # Side by side indeed: each began before the other ended.
  (($(cat "$work/$tag-three.start") < $(cat "$work/$tag-six.end") &&
    $(cat "$work/$tag-six.start") < $(cat "$work/$tag-three.end"))) ||
    [[ $tag == shared ]] || fail "$tag: the two runs did not overlap"
}

side_by_side_case() {
  side_scenes
  # Each run in a folder of its own under build/play, none left behind.
  local before after
  mkdir -p "$repo/build/play"
  before=$(ls -A "$repo/build/play")
  side_by_side wine
  side_by_side native --native
  after=$(ls -A "$repo/build/play")
  [[ $after == "$before" ]] || fail "the runs left folders in $repo/build/play: $(comm -13 <(echo "$before") <(echo "$after"))"
  # One game folder given to both: they take turns, and it is kept.
  side_by_side shared --game "$work/shared-game"
  [[ -f $work/shared-game/Hearthwood.asi ]] || fail "--game DIR is not kept"
}

#-----------------------------------------------------------------------------
# build_first: what plays is built first
#-----------------------------------------------------------------------------
# An edit whose effect the timeline shows: the wash's scenario named as another one.
wash_literal='"WORLD_HUMAN_WASH_FACE_BUCKET_GROUND_NO_BUCKET"'
edited_literal='"WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET"'

# Plays with the copy's play.sh (more arguments go to it) into $work/NAME.out and .err; fails
# unless its exit status is WANT.
copy_play() {
  local name=$1 want=$2 status=0
  shift 2
  bash "$copy/scripts/play.sh" "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
  ((status == want)) || fail "$name: exit status $status, not $want:"$'\n'"$(cat "$work/$name.err")"
}

# NAME's standard error shows a step compiling FILE (a step is a line "[N/M] ...").
compiled() { grep -qE "^\[[0-9]+/[0-9]+\] .*/${2//./\\.}\.(o|obj)$" "$work/$1.err"; }

# What play.sh says when it cannot build (status 3) or is given no plugin (2): the first line
# of standard error, and nothing played.
refused() {
  local name=$1 want=$2 line=$3
  shift 3
  copy_play "$name" "$want" "$@" "$work/wash.scene"
  [[ $(head -n 1 "$work/$name.err") == "$line" ]] ||
    fail "$name says:"$'\n'"$(cat "$work/$name.err")"$'\n'"instead of:"$'\n'"$line"
  [[ ! -s $work/$name.out ]] || fail "$name: refused, and yet a timeline"
}

build_first_case() {
  # The sources alone, without the build trees: the copy's play.sh makes its own, two jobs at
  # a time beside the other tests (the Wine prefix is the tests' own, exported above).
  copy=$work/repo
  export HEARTHWOOD_JOBS=${HEARTHWOOD_JOBS:-2}
  mkdir -p "$copy"
  tar -C "$repo" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
  local source unit runner args build
  source=$(grep -rlF "$wash_literal" "$copy/src")
  [[ -n $source && $(wc -l <<<"$source") == 1 ]] || { fail "no one file under src/ holds $wash_literal"; return; }
  unit=$(basename "$source")
  printf '%s\n' 'player stands still in water' '@frame 2 hold key X' '@+1 release key X' 'complete Wash face' 'run 3' \
    >"$work/wash.scene"
  play wash --native "$work/wash.scene" || fail "the wash in the tree under test: exit status $?"
  side_scenes
  play_sh=$copy/scripts/play.sh trees=()

  for runner in native wine; do
    args=()
    [[ $runner == native ]] && args=(--native)
    # A tree never built is configured and built, and plays; the timeline is as ever.
    copy_play "$runner-fresh" 0 "${args[@]}" "$work/wash.scene"
    cmp -s "$work/$runner-fresh.out" "$work/wash.out" || fail "$runner-fresh: another timeline than the tree under test's"
    # Nothing changed: nothing built, nothing said.
    copy_play "$runner-again" 0 "${args[@]}" "$work/wash.scene"
    [[ ! -s $work/$runner-again.err ]] || fail "$runner-again: with nothing changed: $(cat "$work/$runner-again.err")"
    cmp -s "$work/$runner-again.out" "$work/wash.out" || fail "$runner-again: another timeline"

    sed -i "s/$wash_literal/$edited_literal/" "$source"
    linked_asi=0
    if [[ $runner == wine ]]; then
      # A plugin given plays as it is: nothing built for it, though its sources changed. (The
      # host double reads the plugin's names, so it may be rebuilt, the edited unit with it.)
      copy_play wine-asi 0 --asi "$win_build/Hearthwood.asi" "$work/wash.scene"
      cmp -s "$work/wine-asi.out" "$work/wash.out" || fail "wine-asi: not the plugin given"
      ! grep -q 'Hearthwood\.asi$' "$work/wine-asi.err" ||
        fail "wine-asi: built Hearthwood.asi for a plugin given: $(cat "$work/wine-asi.err")"
      compiled wine-asi "$unit" && linked_asi=1
    fi
    # The edit plays at once: its unit compiled now (or for the host double just before), the
    # plugin linked anew.
    copy_play "$runner-edited" 0 "${args[@]}" "$work/wash.scene"
    prints "$work/$runner-edited.out" "  player starts WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET at (0, 0, 0) heading 0"
    if ((linked_asi)); then
      grep -q 'Linking CXX shared library Hearthwood\.asi$' "$work/$runner-edited.err" ||
        fail "$runner-edited: Hearthwood.asi not linked anew: $(cat "$work/$runner-edited.err")"
    else
      compiled "$runner-edited" "$unit" || fail "$runner-edited: $unit not compiled: $(cat "$work/$runner-edited.err")"
    fi

    # A compile error: the compiler's message, and nothing played.
    echo 'int hearthwood_broken = ;' >>"$source"
    copy_play "$runner-broken" 3 "${args[@]}" "$work/wash.scene"
    [[ ! -s $work/$runner-broken.out ]] || fail "$runner-broken: a build failed, and yet a timeline"
    grep -qE "/$unit:[0-9]+:[0-9]+: error: " "$work/$runner-broken.err" ||
      fail "$runner-broken: no compiler message: $(cat "$work/$runner-broken.err")"
    grep -q '^Not played: the build of ' "$work/$runner-broken.err" || fail "$runner-broken: not refused"
    sed -i '$d' "$source"

    # The edit undone, two runs at once: one builds, the other waits its turn, each plays its
    # own scene.
    sed -i "s/$edited_literal/$wash_literal/" "$source"
    built_once=$unit side_by_side "build-$runner" "${args[@]}"

    # The build scripts/test.sh makes, after play.sh's, finds nothing to do: no option of the
    # tree flips between them. Nor does play.sh after it.
    if [[ $runner == native ]]; then build=(hw_build_native hearthwood-play)
    else build=(hw_build_windows hearthwood_asi hearthwood_host_double hearthwood-play); fi
    HW_REQUIRE_WINDOWS_UNIT_TESTS=1 bash -c 'set -euo pipefail; source "$1/scripts/common.sh"; shift; "$@"' - "$copy" \
      "${build[@]}" >"$work/test-build-$runner.out" 2>&1 || fail "scripts/test.sh's $runner build failed"
    grep -qx 'ninja: no work to do\.' "$work/test-build-$runner.out" ||
      fail "scripts/test.sh's $runner build rebuilds after play.sh: $(cat "$work/test-build-$runner.out")"
    copy_play "$runner-after-test" 0 "${args[@]}" "$work/wash.scene"
    [[ ! -s $work/$runner-after-test.err ]] || fail "$runner-after-test: $(cat "$work/$runner-after-test.err")"
  done

  # Where it cannot build, it says so and what to run: packages missing (none installed, as a
  # dpkg-query that knows none says), a tree that is no build tree; a plugin file missing.
  mkdir -p "$work/no-packages" "$work/not-a-tree"
  printf '#!/bin/sh\nexit 1\n' >"$work/no-packages/dpkg-query"
  chmod +x "$work/no-packages/dpkg-query"
  PATH=$work/no-packages:$PATH refused no-packages-wine 3 "Not played: what would play cannot be built in \
$copy/build/win, these Debian packages are missing: ${HW_PLAY_WINDOWS_PACKAGES[*]}"
  PATH=$work/no-packages:$PATH refused no-packages-native 3 "Not played: what would play cannot be built in \
$copy/build/native, these Debian packages are missing: ${HW_PLAY_NATIVE_PACKAGES[*]}" --native
  prints "$work/no-packages-native.err" "  apt-get update && apt-get install -y ${HW_PLAY_NATIVE_PACKAGES[*]}"
  refused not-a-tree 3 "Not played: $work/not-a-tree is not a configured build tree (it has no CMakeCache.txt), so it \
cannot be built." --win-build "$work/not-a-tree"
  refused no-asi 2 "$work/none.asi: no such plugin file" --asi "$work/none.asi"
  ((failures)) || rm -rf "$copy"
}

#-----------------------------------------------------------------------------
# load: the plugin as the game loads it, with and without a settings file
#-----------------------------------------------------------------------------
# The 21 prompts in registration order: control, settings line of the label.
prompt_table=(
  "INPUT_CONTEXT_Y 5" "INPUT_CONTEXT_B 6" "INPUT_CONTEXT_Y 7" "INPUT_INTERACT_OPTION1 8" "INPUT_CONTEXT_B 9"
  "INPUT_SPRINT 10" "INPUT_SPRINT 11" "INPUT_CONTEXT_Y 12" "INPUT_SPRINT 13" "INPUT_CONTEXT_Y 14"
  "INPUT_CONTEXT_X 15" "INPUT_CONTEXT_A 16" "INPUT_CONTEXT_X 17" "INPUT_CONTEXT_Y 18" "INPUT_CONTEXT_A 19"
  "INPUT_CONTEXT_Y 20" "INPUT_CONTEXT_Y 21" "INPUT_CONTEXT_Y 21" "INPUT_CONTEXT_Y 22" "INPUT_CONTEXT_B 23"
  "INPUT_CONTEXT_Y 24"
)

# What the script's set-up must ask of the game (name hashes left out), each prompt
# registered, disabled and hidden, then the five priorities. $1: "labels" or "empty".
expected_setup() {
  local k=0 row control line label
  for row in "${prompt_table[@]}"; do
    k=$((k + 1))
    read -r control line <<<"$row"
    label=""
    [[ $1 == labels ]] && label="Label $line"
    printf '%s\n' "promptBegin() -> $k" "promptSetControl($k, $control)" \
      "literalText(10, \"LITERAL_STRING\", \"$label\") -> text#$k" "promptSetText($k, text#$k)" \
      "promptSetStandardMode($k, 1)" "promptEnd($k)" "promptSetEnabled($k, 0)" "promptSetVisible($k, 0)"
  done
  printf '%s\n' "promptSetPriority(13, 3)" "promptSetPriority(14, 3)" "promptSetPriority(15, 3)" \
    "promptSetPriority(10, 3)" "promptSetPriority(20, 0)"
}

# Runs the plugin in a game folder for 6 frames with keyboard messages between them.
run_loaded() {
  local dir=$1
  shift
  cp "$win_build/Hearthwood.asi" "$win_build/host-double/ScriptHookRDR2.dll" \
    "$win_build/host-double/hearthwood-host-run.exe" "$dir/"
  local status=0
  (cd "$dir" && "$wine" ./hearthwood-host-run.exe --frames 6 "$@" --at 3 "key 65 1 30 0 1 0 0" --at 4 "key 254" \
    --at 5 "key 300" >trace.txt 2>errors.txt) || status=$?
  ((status == 0)) || fail "$dir: the runner's checks failed (status $status): $(cat "$dir/errors.txt")"
  [[ ! -s $dir/errors.txt ]] || fail "$dir: $(cat "$dir/errors.txt")"
}

check_trace() {
  local dir=$1 labels=$2 key=$3 other_key=$4 trace=$1/trace.txt
  # The set-up: everything the script asks before its first frame's snapshot.
  awk '/^playerCharacter\(/ {exit} {print}' "$trace" | grep -Ev '^(nameHash|scriptRegister|keyboardHandlerRegister|keyMessage)\(' \
    >"$dir/setup.txt"
  expected_setup "$labels" >"$dir/setup.expected"
  diff -u "$dir/setup.expected" "$dir/setup.txt" >"$dir/setup.diff" || fail "$dir: set-up differs: $(head -20 "$dir/setup.diff")"
  # Registered with the host while loading, before the script ever ran.
  [[ $(sed -n 1p "$trace") == "scriptRegister()" && $(sed -n 2p "$trace") == "keyboardHandlerRegister()" ]] ||
    fail "$dir: the plugin did not register its script, then its keyboard handler, on load"
  grep -q "^controlPressed(0, $key) -> 0$" "$trace" || fail "$dir: the action key $key is not read"
  ! grep -q "$other_key" "$trace" || fail "$dir: the control $other_key is read"
  # Keyboard messages between frames, and frames going on after them.
  [[ $(grep -c '^scriptWait(0)$' "$trace") == 6 ]] || fail "$dir: not 6 frames"
  awk '/^keyMessage\(300,/ {seen = 1} seen && /^playerCharacter\(/ {ok = 1} END {exit !ok}' "$trace" ||
    fail "$dir: no frame ran after the last keyboard message"
  [[ $(grep -c '^keyMessage(' "$trace") == 4 ]] || fail "$dir: not 4 keyboard messages"
  # Unloading: the script, then the keyboard handler, and nothing after.
  [[ $(tail -3 "$trace" | tr '\n' ' ') == "scriptWait(0) scriptUnregister() keyboardHandlerUnregister() " ]] ||
    fail "$dir: unloading did not unregister the script, then the keyboard handler: $(tail -3 "$trace" | tr '\n' ' ')"
}

load_case() {
  mkdir -p "$work/with-ini" "$work/no-ini"
  # Distinct labels, and the action key T (control 0x9720FCEE) rather than the default.
  {
    printf 'ActionKey=T\nUnused1=\nUnused2=\nUnused3=\n'
    for line in $(seq 5 24); do echo "Line$line=Label $line"; done
  } >"$work/with-ini/Hearthwood.ini"
  # The file is renamed away once the plugin is loaded: the labels it registers when the
  # script first runs can only come from reading it at load.
  run_loaded "$work/with-ini" --hide-settings-after-load
  [[ -f $work/with-ini/Hearthwood.ini ]] || fail "the runner did not put Hearthwood.ini back"
  check_trace "$work/with-ini" labels 0x9720FCEE 0x7DA48D2A
  # The plugin holds no handle on the file once loaded: it can be deleted while the game runs.
  mkdir -p "$work/deleted-ini"
  cp "$work/with-ini/Hearthwood.ini" "$work/deleted-ini/"
  run_loaded "$work/deleted-ini" --delete-settings-after-load
  [[ ! -e $work/deleted-ini/Hearthwood.ini ]] || fail "Hearthwood.ini is still there after the runner deleted it"
  check_trace "$work/deleted-ini" labels 0x9720FCEE 0x7DA48D2A
  # No settings file: empty labels and the key of "X".
  run_loaded "$work/no-ini"
  check_trace "$work/no-ini" empty 0x7DA48D2A 0x9720FCEE
}

#-----------------------------------------------------------------------------
# The cases
#-----------------------------------------------------------------------------
case $case_name in
  load) load_case ;;
  scene_messages) messages_case ;;
  side_by_side) side_by_side_case ;;
  build_first) build_first_case ;;
  wash_and_sit)
    scene_case wash-and-sit.scene \
      "  player starts WORLD_HUMAN_WASH_FACE_BUCKET_GROUND_NO_BUCKET at (10, 5, 0) heading 90" \
      "  wait 3000 ms" \
      "  - point 1000 WORLD_HUMAN_WASH_FACE_BUCKET_GROUND_NO_BUCKET" \
      "  player starts WORLD_HUMAN_SIT_GROUND at (12, 7, 0) heading 45" ;;
  horse_care)
    scene_case horse-care.scene \
      "  horse dirtiness (attribute 16): 751 -> 750" \
      "  + prompt \"Let horse drink\" [INPUT_SPRINT] (horse)" \
      "  horse starts WORLD_ANIMAL_HORSE_DRINK_GROUND at (3, 0, 0) heading 270 for 20000 ms" \
      "  player says HITCH_HORSE_POST_LOW_MALE" \
      "  horse starts WORLD_ANIMAL_HORSE_RESTING at (3, 0, 0) heading 270" \
      "  player says HORSE_CLICK" \
      "  player says SPURS_HORSE" \
      "  horse ends WORLD_ANIMAL_HORSE_RESTING" ;;
  sleep_and_harmonica)
    scene_case sleep-and-harmonica.scene \
      "  + prompt \"Sleep 6 hours\" [INPUT_CONTEXT_A]" \
      "  clock: 04:59:30 -> 05:00:00" \
      "  player says yawn_long" \
      "  + point 1001 PROP_PLAYER_SEAT_CHAIR_DYNAMIC at (20, 5, 0.5) heading 180" \
      "  player starts PROP_HUMAN_SEAT_BENCH_HARMONICA_DOWNBEAT at (20, 5, 0.5) heading 180"
    # The settle wait, paid again inside the rest window that keeps the options away.
    [[ $(grep -c '^  wait 10000 ms$' "$work/$case_name.out") == 2 ]] || fail "not two settle waits" ;;
  evening_native_vs_wine)
    evening=$repo/play/scenes/evening.scene
    play wine "$evening" || fail "the evening under Wine: exit status $? ($(cat "$work/wine.err"))"
    play native --native "$evening" || fail "the evening natively: exit status $? ($(cat "$work/native.err"))"
    grep -q '^  [0-9]* checks: all passed$' "$work/wine.out" || fail "the evening's checks did not all pass"
    cmp "$work/native.out" "$work/wine.out" >/dev/null ||
      fail "the timelines differ: $(diff "$work/native.out" "$work/wine.out" | head -20)"
    play wine-html --html "$work/wine.html" "$evening" || fail "the evening's page under Wine: exit status $?"
    play native-html --native --html "$work/native.html" "$evening" || fail "the evening's page natively: exit status $?"
    cmp "$work/native-html.out" "$work/native.out" >/dev/null || fail "--html changes the text timeline"
    grep -q '<svg id="lanes"' "$work/wine.html" || fail "the page under Wine draws no lanes"
    cmp "$work/native.html" "$work/wine.html" >/dev/null || fail "the HTML pages differ"
    # A mistake in a scene: reported the same way by both runners, and nothing played.
    printf 'player at 1 2 3\n@frame 2 hold key Q\n' >"$work/bad.scene"
    status=0 && play bad-wine "$work/bad.scene" || status=$?
    ((status == 2)) || fail "a bad scene under Wine: exit status $status, not 2"
    status=0 && play bad-native --native "$work/bad.scene" || status=$?
    ((status == 2)) || fail "a bad scene natively: exit status $status, not 2"
    prints "$work/bad-wine.err" "$work/bad.scene:2: expected one of the key letters T Z X U I N V F after \"hold key\""
    cmp "$work/bad-wine.err" "$work/bad-native.err" >/dev/null || fail "the runners report a bad scene differently"
    [[ ! -s $work/bad-wine.out ]] || fail "a bad scene printed a timeline" ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2 ;;
esac

((failures == 0)) || exit 1
echo "$case_name: passed"
