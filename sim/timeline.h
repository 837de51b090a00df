// Hearthwood simulator — the timeline: what a player would see of a play-through and what the
// game is asked to do, frame by frame, printed only when something changes.
//
// It is read off the world after each step of the script (a step runs the script to its next
// scriptWait): the world's state before and after the step is compared, and the step's calls
// are read from the trace. It calls no operation and changes nothing the plugin can see; it
// only empties the trace before each step, so a long scene keeps its memory flat. It prints
// nothing that differs between the native and the Windows build (no addresses, no handles
// of modules).
//
// Shape of the output:
//   frame 153  5.016s  18:02:31        a step with changes: scene frame, game time, clock
//     ~ hold key X  (line 14)          a scene line applied right before the step
//     + prompt "Wash face" [INPUT_CONTEXT_Y]
//     player starts WORLD_HUMAN_SIT_GROUND at (10, 5, 0) heading 90
//     player core 1: 95 -> 96
//     wait 3000 ms
//   frames 401-1099  13.233s  23:10:30
//     clock: 23:10:30 -> 04:59:30 (698 frames)
//                                      steps that only change values (cores, the clock) or
//                                      repeat an effect, folded into one block
#pragma once

#include <stdint.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/world.h"

namespace sim {

// One printed change.
struct TimelineChange {
  enum Kind : uint8_t {
    event,   // a line of its own
    value,   // key went from one value to another; runs of these fold into one line
    repeat,  // the same effect again; runs of these fold into one line
  };
  Kind kind = event;
  std::string key;   // value: what changed ("player core 1", "clock"); repeat: the line
  std::string text;  // event: the line
  std::string from, to;
};

class Timeline {
 public:
  Timeline(World& world, bool listPrompts, bool traceCalls);

  // A line of the output as it stands (headers, the closing summary).
  void print(const std::string& line);
  // Starts the block of the step about to run; scene lines and checks applied before it go
  // into it with note().
  void boundary(int64_t frame, int64_t elapsedMs);
  void note(const std::string& line);
  // Around World::step(): the state before, then what changed.
  void beforeStep();
  void afterStep();
  // Prints what is still pending: a folded run, the notes of the final boundary.
  void finish();

  const std::string& text() const { return out; }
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

  // A block of output waiting to be printed: one step, or a folded run of steps.
  struct Block {
    int64_t frame = 0, lastFrame = 0;
    int64_t elapsedMs = 0;
    int32_t clockSeconds = 0;
    int steps = 0;
    std::vector<TimelineChange> changes;
    std::vector<std::string> callLines;  // traceCalls only
  };

  View capture() const;
  std::vector<TimelineChange> diff(const View& before, const View& after) const;
  std::string who(int32_t handle) const;
  std::string nameOf(uint32_t hash) const;
  std::string promptText(const Prompt& p) const;
  static bool foldable(const std::vector<TimelineChange>& changes);
  bool extends(const Block& run, const std::vector<TimelineChange>& changes) const;
  void printBlock(const Block& block);
  void flushRun();

  World& world;
  bool listPrompts;
  bool traceCalls;
  std::string out;
  View before;
  Block current;  // the step being run: header facts and notes
  Block run;      // a foldable run not yet printed; steps == 0 when none
  std::map<std::string, int> callCounts;
  size_t errorsSeen = 0;
};

}  // namespace sim
