// Hearthwood scene player — scenes: hand-written play-throughs of the plugin in the simulated
// world, and the player that runs them and prints their timeline.
//
// One implementation serves the native runner (hearthwood-play) and the Windows host double
// (simPlaySceneFile), so both print the same timeline for the same scene: the parser
// (scene_parse.cpp), the player (scene_play.cpp), the names a scene may use (scene_names.h)
// and the reading of its files (scene_files.h).
//
// THE SCENE LANGUAGE
// ------------------
// Plain text in UTF-8 (a byte order mark at the top is skipped), one event per line, lines
// ending in a line feed (LF or CR LF). '#' starts a comment; blank lines are skipped; words
// are separated by spaces or tabs; names are the game's (scenarios, controls, speech lines),
// and only those the plugin uses are known: any other, in a world command as in a check, is
// a mistake (a control or scenario may still be given by its 0x hash). A scene of comments
// and blank lines alone is a mistake: it would play nothing.
//
// The world a scene starts in
//   The player (handle 100) at 0 0 0 heading 0, on land, still, on foot, unarmed, on the
//   keyboard; the horse (handle 200, male) at 3 0 0 heading 0, within the 10 m its commands
//   reach, so "Let horse rest" comes up in every sit unless the horse is sent further off.
//   Every core and attribute 0 until set. The clock at 12:00:00, running about a second a
//   frame (30 times the game timer; "clock freeze" stops it); the game timer at 60000 ms, a
//   frame 33 ms. No seats, towns or props; randomInt answers the lowest value of its range
//   unless "random N ..." queues its answers (the README's table of the actions says what
//   each row of each table starts). Labels and names keep their letter case.
//   The plugin reads what happens at @N (a key held, a completion) while frame N runs, so its
//   answer shows at @+1. A wait of the plugin (3000 ms after moving out of a wash, a drink or
//   a sit; 10000 ms on the first frame of each stay in bed) suspends the script: the frames in
//   it do not run, and a line whose time falls in them happens when the wait is over.
//
// When an event happens
//   @frame N   or  @N          right before frame N runs (frame 1 is the script's first)
//   @5s  @2.5s  @1500ms  @1m30s
//                              once that much game time has passed since frame 1 began
//   @+N  @+5s                  N frames / that long after the previous @ time took place
//   The time may stand alone on its line: the lines below it, up to the next @, all happen
//   then. Lines before the first @ set the scene up before the script starts. Events at one
//   time happen in the order written, and a later @ never happens before an earlier one.
//   A time that falls inside a wait of the plugin happens when the wait is over.
//   Frames and game time go together: frame N begins (N-1) frame lengths (33 ms) in, so @1s
//   is frame 32, the first to begin at 1000 ms or later; a frame-ms line changes the length
//   of the frames from its time on.
//
// How long the scene plays
//   run N  |  run 20s          N frames (or that long) past the time of the last event
//   until @frame N | until @60s  up to that time: its events and checks still take place,
//                              the frame itself is not played
//   Without either, the scene ends after the frame of its last event; when that event is
//   a check, right at it. A scene plays at most 1,000,000 frames: a time, run or until
//   beyond them is refused before anything plays.
//
// Events: one of these, or any world command of sim/commands.h ("player water 1",
// "clock 23:10", "seat PROP_HUMAN_SEAT_BENCH 4 2 1 90", "random 1", ...):
//   hold key L | release key L     the keyboard key L held (L: T Z X U I N V F, the letters
//                                  the game binds to controls), or let go
//   press satchel                  the gamepad's satchel button goes down this frame
//   use keyboard | use gamepad
//   complete LABEL                 the player takes the prompt labelled LABEL (a shown one
//                                  first): a label of the settings file played with;
//                                  "complete N" takes the prompt with handle N. As in the
//                                  game, only a prompt on screen (shown and enabled) can be
//                                  taken: one that is not stops the run, exit status 1. The
//                                  plugin sees the completion while the frame of its time
//                                  runs, so a check at the same time sees the world before
//                                  it, and a check at @+1 what it did
//   force complete LABEL | force complete N
//                                  the same, on screen or not: for a scene that tests what
//                                  the plugin does with the completion of a hidden prompt
//   player stands still in water | player stands on land
//   player walks | player stops    a movement control held, and the player moving; or not
//   player lies in bedroll | player gets up
//   player holds PROP | player drops PROP    PROP: guitar broom book newspaper rake cigarette
//   player draws gun | player holsters gun
//   player mounts | player dismounts
//   player at X Y Z [heading H]    also: horse at X Y Z [heading H]
//   horse stands still in water | horse leaves water | horse grazes | horse stops grazing
//   bench X Y Z HEADING | chair X Y Z HEADING    a seat of the world at that spot
//
// Checks, at their time, right before the frame runs (a failed check makes the run end with
// exit status 1)
//   expect player|horse scenario NAME|none
//   expect player|horse core I V | attr I V | overpowered I 0|1 | overpower I AMOUNT
//                                  I by the game's name or number: cores health (0),
//                                  stamina (1), dead-eye (2); attributes 0 to 22, among
//                                  them body-weight (13), dirtiness (16), skin-dirtiness (22)
//   expect player|horse style NAME|none | holds PROP|nothing
//   expect clock HH:MM             the time of day, to the minute (00:00 to 23:59)
//   expect shown LABEL | expect hidden LABEL
//   expect spoken LINE [N]         spoken N times so far (without N: at least once)
//   expect effect NAME on|off      a screen effect
//   expect calls OPERATION N|N+    the game was asked that operation N times so far (N+:
//                                  at least N), e.g. "expect calls clearDirt 1+"; OPERATION
//                                  is one of the 71 names of sim/ops.h, or the game's own
//                                  name of it ("expect calls PED::CLEAR_PED_ENV_DIRT 1+")
//
// A mistake in a scene is reported as FILE:LINE: what is wrong, before anything runs, and the
// runners then exit with status 2: an unknown word (with the words that may stand there), a
// name the plugin does not use (with the closest it does), a label the settings file has
// not (with the closest labels, or the one it has in another letter case, and the labels it
// has), "none" written another way, a key letter in lower case, a flag written as a word
// (true, yes, on: a flag is 0 or 1), a time earlier than the line before it can happen, a time or
// length past the frames a scene plays, a malformed number (named), a core or attribute the
// game has not, an operation the world does not know (with the closest names), a space or
// a letter that only looks like one (named with its code point), lines that end in a
// carriage return alone, a file that is not text, nothing to play. Words are quoted with
// control characters as escapes, cut after 60 characters. A failed check prints FILE:LINE:
// the check and what the world held instead, on standard error too, and the run exits with
// status 1; so does a completion of a prompt that is not on screen (FILE:LINE: complete
// "LABEL" at frame F: the prompt is not on screen; on screen: ...). A completion by a handle
// no prompt has is a mistake, status 2. A failure in the frame of an input (a key, a
// completion) says that the plugin answers it while the frame runs; a line whose time fell
// inside a wait of the plugin says so in the timeline, and a check so moved says where.
//
// The timeline's marks (play/timeline_marks.h; hearthwood-play --help lists them too):
//   ~   a scene line applied, right before the frame it stands at
//   ✓   a check met
//   !   a check failed (with what the world held instead), a protocol error, or why the run stopped
//   +   a prompt comes on screen, a scenario point is made, a screen effect starts
//   -   a prompt goes off screen, a scenario point is deleted, a screen effect stops
//   #N  after a prompt's label: its handle, where the label is empty or another prompt's too
//   |   with --trace: a call the plugin made in that frame, and what it returned
// Where the output cannot show UTF-8 (natively, a locale of another character set; on Windows,
// a console whose code page is not UTF-8's), a met check is marked "ok".
#pragma once

#include <stdint.h>

#include <deque>
#include <string>
#include <vector>

#include "play/scene_files.h"
#include "sim/world.h"

namespace sim {

//-----------------------------------------------------------------------------
// Parsed scenes
//-----------------------------------------------------------------------------

// When a group of scene lines happens.
struct SceneTime {
  enum Kind : uint8_t {
    setUp,        // before the script starts
    atFrame,      // value: the scene frame (1 = the first)
    atMs,         // value: game milliseconds since frame 1 began
    afterFrames,  // value: frames after the previous group
    afterMs,      // value: milliseconds after the previous group
  };
  Kind kind = setUp;
  int64_t value = 0;  // at most maxSceneFrames frames, or maxSceneMs
};

// One check of an expect line.
struct Expectation {
  enum Kind : uint8_t { character, clock, shown, hidden, spoken, effect, calls };
  // What a character check looks at.
  enum Field : uint8_t { scenario, core, attr, overpowered, overpower, style, holds };
  Kind kind = character;
  Field field = scenario;  // character only
  bool horse = false;      // character: the horse, else the player
  bool atLeast = false;    // calls N+, spoken without N
  int32_t index = 0;       // core, attr, overpowered, overpower: which one
  uint32_t hash = 0;       // scenario: the scenario's hash; 0 for none
  double value = 0;        // the number expected; clock: minutes of the day
  std::string name;        // scenario, style, prop attach name, label, line, effect, operation
};

// One line of a scene.
struct SceneEvent {
  enum Kind : uint8_t {
    commands,    // world commands, applied in order
    completion,  // a prompt taken, by label (resolved when it happens) or by handle
    check,       // an expect line
  };
  Kind kind = commands;
  bool forced = false;  // completion: taken whether on screen or not (force complete)
  int line = 0;         // 1-based line in the file
  int32_t handle = 0;   // completion by handle
  std::string text;     // the line as written, without comment and @ time
  std::vector<std::string> commandLines;
  std::string label;  // completion: the label, or empty when by handle
  Expectation expect;
};

// The lines that happen at one time. Groups and their lines are kept in deques: a scene of a
// million lines grows without copying what it holds.
struct SceneGroup {
  SceneTime time;
  std::string written;  // the time as written, e.g. "@+1s"
  int line = 0;         // where the time was given
  std::deque<SceneEvent> events;
};

struct Scene {
  std::string name;               // the file name, as messages print it
  std::deque<SceneGroup> groups;  // in file order; a set-up group, if any, comes first
  bool hasLength = false;         // a run or until line was given
  bool lengthIsUntil = false;     // until: absolute; run: past the last group
  SceneTime length;               // atFrame/atMs for until, afterFrames/afterMs for run
  int lengthLine = 0;
};

// The settings file a scene is played with, read as the plugin reads it.
struct SceneSettings {
  bool found = false;                   // the file exists and could be read
  std::string name = "Hearthwood.ini";  // how the timeline's header and messages name it
  std::vector<std::string> labels;      // lines 5 to 24 as the game shows them (up to a 0 byte)
  std::string error;                    // why it was not read although it is there; the runners refuse then
};

// Reads the settings file at path (the plugin reads .\Hearthwood.ini) with the plugin's own
// reader and split (src/settings), bounded as play/scene_files.h says. A missing file, a
// folder or a file that cannot be read is none, as for the plugin.
SceneSettings readSceneSettings(const std::string& path, const std::string& name);

// Parses a scene. On a mistake returns false with "NAME:LINE: message" in error. With
// settings, every label a scene names (complete, expect shown|hidden) must be one of theirs;
// without, an unknown label is found only while playing.
bool parseScene(const std::string& text, const std::string& name, Scene* scene, std::string* error,
                const SceneSettings* settings = nullptr);

//-----------------------------------------------------------------------------
// Playing a scene
//-----------------------------------------------------------------------------

struct PlayOptions {
  bool settingsFound = true;                    // a Hearthwood.ini lay in the folder the plugin was loaded from
  std::string settingsName = "Hearthwood.ini";  // how the header names it
  bool listPrompts = false;                     // list the prompts the script registered, with key, label, priority
  bool traceCalls = false;                      // print every call of every frame under the timeline
  bool html = false;                            // also draw the timeline as an HTML page
  bool utf8 = true;                             // the text's output shows UTF-8 (play/timeline_marks.h)
};

struct PlayResult {
  std::string timeline;  // the printed timeline
  std::string html;      // the HTML page, when asked for
  int exitCode = 0;      // 0 fine; 1 a check failed, a prompt not on screen taken, a protocol error, the
                         // script stopped; 2 a scene mistake
  std::string error;     // why the scene could not be played to its end; empty when it was
  std::vector<std::string> failedChecks;  // "NAME:LINE: check failed at frame F: CHECK; found WHAT"
};

// Plays a scene against the script registered in the world (scriptRegister must have been
// called): applies the set-up, starts the script, and steps it to the scene's end, applying
// each group at its time and printing what changed.
PlayResult playScene(World& world, const Scene& scene, const PlayOptions& options);

// The scene's base name, e.g. "evening.scene" for "play/scenes/evening.scene".
std::string sceneBaseName(const std::string& path);

}  // namespace sim
