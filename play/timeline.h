// Hearthwood scene player — the timeline: what a player would see of a play-through and what the
// game is asked to do, frame by frame, recorded only when something changes, and printed as
// text or drawn as an HTML page from the same records.
//
// It is read off the world after each step of the script (a step runs the script to its next
// scriptWait): the world's state before and after the step is compared, and the step's calls
// are read from the trace. It calls no operation and changes nothing the plugin can see; it
// only empties the trace before each step, so a long scene keeps the trace's memory flat (the
// records it keeps are the printed changes). Nothing it records differs between the native
// and the Windows build (no addresses, no handles of modules), so both print and draw the
// same bytes.
//
// Index: records · the recorder · text and HTML.
//
// Shape of the text:
//   frame 153  5.016s  18:02:31        a step with changes: scene frame, game time, clock
//     ~ hold key X  (line 14)          a scene line applied right before the step
//     ✓ expect shown Drink  (line 15)  a check met ("ok" where the output is not UTF-8; every
//                                      mark: play/timeline_marks.h)
//     + prompt "Wash face" [INPUT_CONTEXT_Y]
//     player starts WORLD_HUMAN_SIT_GROUND at (10, 5, 0) heading 90
//     player stamina (core 1): 95 -> 96
//     horse health (core 0): asked 101, kept at 100
//                                      a core asked for off the game's 0-100 scale
//     wait 3000 ms
//   frames 401-1099  13.233s  23:10:30
//     clock: 23:10:30 -> 04:59:30 (698 frames)
//                                      steps that only change values (cores, the clock) or
//                                      repeat an effect, folded into one block
//
// The HTML page draws the same blocks on a time axis folded the way the text folds it: each
// block is a column, and the frames between blocks, where nothing changes, a narrow one.
#pragma once

#include <stdint.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/game_numbers.h"
#include "sim/world.h"

namespace sim {

//-----------------------------------------------------------------------------
// Records
//-----------------------------------------------------------------------------

// One value of a folded run: after the step of `frame`, the value was `value`.
struct TimelinePoint {
  int64_t frame = 0;
  int64_t value = 0;
};

// One change: a printed line, and what it is about for the HTML page's lanes.
struct TimelineChange {
  enum Kind : uint8_t {
    event,   // a line of its own
    value,   // key went from one value to another; runs of these fold into one line
    repeat,  // the same effect again; runs of these fold into one line
  };
  // What the change is about; the page draws each topic in a lane of its own.
  enum Topic : uint8_t {
    other,      // any other line: a mark in the "world" lane
    sceneLine,  // "~ ..." a scene line applied: line
    check,      // an expect line: line, on = it held
    prompt,     // a prompt shown, greyed out or hidden: handle, name (label), detail (key), on, greyed
    scenario,   // a character starts (on) or ends a scenario: who, name
    speech,     // who says name
    wait,       // the script waits number ms, resuming frames later
    clock,      // the plugin moved the clock: numbers are seconds of the day
    core,       // who's core `index` went from number to toNumber
    attribute,  // the same for an attribute
    offScale,   // who's core `index` asked for as number, off the game's scale, and held at toNumber;
                // name: the core as its value lines name it ("horse health (core 0)")
    effect,     // screen effect name on or off
    error,      // a protocol error
  };
  Kind kind = event;
  Topic topic = other;
  bool silent = false;  // drawn on the page only: a scenario a scene line set, which that line tells
  std::string key;   // value: what changed ("player stamina (core 1)", "clock"); repeat: the line
  std::string text;  // event: the line
  std::string from, to;

  // What the page reads, by topic (above).
  std::string who;                    // "player", "horse", "character N"
  std::string name;                   // prompt label, scenario, speech line, effect
  std::string detail;                 // prompt: its key (control name); check: what the world held
  std::string subject;                // prompt: as the text names it, "Wash face" [INPUT_CONTEXT_Y]
  int32_t handle = 0;                 // prompt handle
  int32_t index = 0;                  // core or attribute index
  int line = 0;                       // scene line, check: the line in the scene file
  std::string late;                   // scene line, check: after the line, where its time fell inside a wait
                                      // of the plugin: ", @frame 6, after the plugin's 10000 ms wait"
  bool on = false;                    // shown, started, passed, switched on
  bool greyed = false;                // prompt: shown but disabled
  int64_t number = 0, toNumber = 0;   // value: from and to as numbers; wait: ms
  int64_t frames = 0;                 // wait: frames from the step until the script runs again
  std::vector<TimelinePoint> points;  // value: each step of a folded run
};

// A block: one step, or a folded run of steps.
struct TimelineBlock {
  int64_t frame = 0, lastFrame = 0;
  int64_t elapsedMs = 0;
  int32_t clockSeconds = 0;
  int steps = 0;
  std::vector<TimelineChange> changes;
  std::vector<std::string> callLines;  // traceCalls only
};

// A whole play-through, in the order the text prints it.
struct TimelineRecord {
  std::string scene;      // "# Hearthwood play-through: SCENE"
  std::string settings;   // "# settings: SETTINGS"
  bool hasSetUp = false;  // "set-up" and its lines
  std::vector<TimelineChange> setUp;
  std::vector<TimelineBlock> blocks;
  std::string error;                // why the run stopped early: "! ERROR"
  int64_t endFrame = 0, endMs = 0;  // "end  frame F  T  CLOCK"
  int32_t endClock = 0;
  int checks = 0, failedChecks = 0;
  size_t protocolErrors = 0;
  int frameMs = 33;  // game time of one frame, for the page's axis
};

//-----------------------------------------------------------------------------
// The recorder
//-----------------------------------------------------------------------------

class Timeline {
 public:
  Timeline(World& world, bool listPrompts, bool traceCalls);

  // The header, and the set-up's lines as they are applied.
  void begin(const std::string& scene, const std::string& settings);
  void beginSetUp();
  void setUpLine(const TimelineChange& line);
  // Starts the block of the step about to run; scene lines and checks applied before it go
  // into it with note(). A scenario a scene line starts or ends goes with the line, silent.
  void boundary(int64_t frame, int64_t elapsedMs);
  void note(const TimelineChange& line);
  // Around World::step(): the state before, then what changed.
  void beforeStep();
  void afterStep();
  // Closes the record: what is still pending (a folded run, the notes of the final
  // boundary), why the run stopped, where it ended, and its checks.
  void finish(const std::string& error, int64_t frame, int64_t elapsedMs, int checks, int failedChecks);

  const TimelineRecord& record() const { return rec; }
  int callCount(const std::string& operation) const;  // calls of an operation so far
  size_t protocolErrorsSeen() const { return errorsSeen; }

  // Shared formatting.
  static std::string clockText(int32_t secondsOfDay);
  static std::string elapsedText(int64_t ms);

 private:
  // The parts of the world the timeline compares.
  struct View {
    std::map<int32_t, Prompt> prompts;
    std::map<int32_t, Character> characters;
    std::map<int32_t, ScenarioPoint> points;
    std::set<std::string> effects;
    size_t speechCount = 0;
    int32_t clockSeconds = 0;
  };

  View capture() const;
  // The changes of a step, from the state before and after it and the step's calls; each
  // kind of change in a step of its own, in the order the text prints them.
  std::vector<TimelineChange> diff(const View& before, const View& after) const;
  struct StepCalls;
  StepCalls readCalls() const;
  void flagChanges(const View& now, StepCalls& calls) const;
  void errorChanges(std::vector<TimelineChange>& out) const;
  void promptChanges(const View& was, const View& now, std::vector<TimelineChange>& out) const;
  void pointChanges(const View& was, const View& now, std::vector<TimelineChange>& out) const;
  void scenarioChanges(const View& was, const View& now, const StepCalls& calls, std::vector<TimelineChange>& out) const;
  void speechChanges(const View& was, std::vector<TimelineChange>& out) const;
  void handChanges(const View& was, const View& now, const StepCalls& calls, std::vector<TimelineChange>& out) const;
  static void effectChanges(const View& was, const View& now, std::vector<TimelineChange>& out);
  void valueChanges(const View& was, const View& now, const StepCalls& calls, std::vector<TimelineChange>& out) const;
  void callChanges(const View& was, const View& now, StepCalls& calls, std::vector<TimelineChange>& out) const;
  std::string who(int32_t handle) const;
  std::string nameOf(uint32_t hash) const;
  std::string promptText(const Prompt& p) const;
  static bool foldable(const std::vector<TimelineChange>& changes);
  bool extends(const TimelineBlock& run, const std::vector<TimelineChange>& changes) const;
  void flushRun();
  void sceneScenarios(std::vector<TimelineChange>& out, int line);

  World& world;
  bool listPrompts;
  bool traceCalls;
  TimelineRecord rec;
  View before;
  int64_t framesBefore = 0;  // the world's frame number before the step
  TimelineBlock current;     // the step being run: header facts and notes
  TimelineBlock run;         // a foldable run not yet recorded; steps == 0 when none
  std::map<std::string, int> callCounts;
  // What each character performed when the timeline last looked: a scenario, or some scenario.
  std::map<int32_t, std::pair<uint32_t, bool>> performing;
  size_t errorsSeen = 0;
};

//-----------------------------------------------------------------------------
// Text and HTML
//-----------------------------------------------------------------------------

// A scene line applied ("~ TEXT  (line N)" and a remark, if any), and a check's line; late
// goes after the line number ("  (line N, @frame 6, after the plugin's 10000 ms wait)").
TimelineChange sceneLineChange(const std::string& text, int line, const std::string& remark = "",
                               const std::string& late = "");
TimelineChange checkChange(const std::string& text, int line, bool held, const std::string& actual,
                           const std::string& late = "");

// The text timeline; a met check marked for output in UTF-8 or, where utf8 is false, in
// ASCII (play/timeline_marks.h).
std::string timelineText(const TimelineRecord& record, bool utf8 = true);
// The lines of one block, as the text prints them.
std::string blockText(const TimelineBlock& block, bool utf8 = true);
// The text's closing lines: the last frame, time and clock, the checks, the protocol errors.
std::string endText(const TimelineRecord& record);
// One self-contained HTML page (no network, no script or font from outside): lanes on a
// folded time axis, and the text of each block shown for the frame under the pointer.
std::string timelineHtml(const TimelineRecord& record);

}  // namespace sim
