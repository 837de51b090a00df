// Hearthwood tests — the shared fixture: a fresh simulated world with the plugin's script in
// it, whole frames or one block alone, and slices of the trace.
//
// A protocol error (a bad argument slot, an unknown operation) fails the running test at
// once, through sim/sim_gtest.h.
//
// Index: steps run alone · the fixture (set-up, driving, slices).
#pragma once

#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "actions/chairs.h"
#include "actions/horse_care.h"
#include "actions/props.h"
#include "actions/sleep.h"
#include "actions/water_ground.h"
#include "loop/held_props.h"
#include "loop/movement.h"
#include "loop/seat_scan.h"
#include "loop/snapshot.h"
#include "script/script_main.h"
#include "settings/settings.h"
#include "sim/sim_gtest.h"
#include "sim/world.h"
#include "support/calls.h"
#include "support/settings_lines.h"

//-----------------------------------------------------------------------------
// Steps run alone
//-----------------------------------------------------------------------------

// What the block script shares with the fixture.
struct BlockRun {
  FrameStep block = FrameStep::waterGround;
  size_t begin = 0;  // trace index where the block's last run began
  size_t end = 0;    // and where it ended
  bool done = false;
};
inline BlockRun blockRun;

// The plugin's set-up and a first wait, then per frame: the snapshot and the seat scan as the
// plugin's frame takes them, the one block, and scriptWait(0). A block that waits inside (the
// settle wait, the sleep routine) spans several frames of the world.
inline void blockScript() {
  scriptSetup(frameState, scenarioTables);
  scriptWait(0);
  for (;;) {
    runFrameStep(FrameStep::snapshot, frameState, scenarioTables);
    runFrameStep(FrameStep::seatScan, frameState, scenarioTables);
    blockRun.begin = sim::currentWorld().mark();
    runFrameStep(blockRun.block, frameState, scenarioTables);
    blockRun.end = sim::currentWorld().mark();
    blockRun.done = true;
    scriptWait(0);
  }
}

//-----------------------------------------------------------------------------
// The fixture
//-----------------------------------------------------------------------------

class PluginTest : public ::testing::Test {
 protected:
  sim::World world;

  void SetUp() override {
    clearSettings();
    // Game time of day stands still unless a test advances it.
    world.clockFrozen = true;
  }

  FrameState& fs() { return frameState; }
  const PromptSet& prompts() { return frameState.prompts; }

  //--- whole frames ---
  // Runs the script's set-up and its first frame.
  void startPlugin() {
    world.startScript(scriptMain);
    ASSERT_TRUE(world.frame());
  }
  // Runs n more frames of the plugin (each ending in scriptWait(0)).
  void runFrames(int n = 1) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(world.frame());
  }

  //--- one block alone ---
  // Starts a script that runs the set-up, then per frame the snapshot, the seat scan and
  // this block only. The set-up's frame runs here; a test then arranges the world (the
  // prompts are registered by now) and calls runBlock.
  void startBlock(FrameStep b) {
    blockRun = BlockRun();
    blockRun.block = b;
    world.startScript(blockScript);
    ASSERT_TRUE(world.frame());
  }
  // Runs the block once more (its frame, and any frames it waits through) and returns its
  // calls, from its first to its last.
  Calls runBlock() {
    blockRun.done = false;
    for (int guard = 0; !blockRun.done && guard < 100000; ++guard)
      if (!world.frame()) break;
    EXPECT_TRUE(blockRun.done) << "the block did not come to its end";
    return between(blockRun.begin, blockRun.end);
  }
  // The calls the block made in its last run, only those with the given names.
  Calls blockCalls(std::initializer_list<const char*> only = {}) {
    return filtered(between(blockRun.begin, blockRun.end), only);
  }
  // How often the block's last run made exactly this call.
  int timesCalled(const std::string& text) {
    Calls all = blockCalls();
    return (int)std::count(all.begin(), all.end(), text);
  }
  // Its first (last) calls, as many as want has: equal to want when it starts (ends) so.
  Calls blockHead(const Calls& want) { return head(blockCalls(), want.size()); }
  Calls blockTail(const Calls& want) {
    Calls all = blockCalls();
    return Calls(all.end() - (long)std::min(all.size(), want.size()), all.end());
  }
  // Its calls from the first one equal to want's first on, as many as want has: equal to want
  // when the block made that run of calls there.
  Calls blockRunFrom(const Calls& want) {
    Calls all = blockCalls();
    if (want.empty()) return {};
    auto at = std::find(all.begin(), all.end(), want.front());
    return Calls(at, at + (long)std::min((size_t)(all.end() - at), want.size()));
  }

  //--- slices of the trace ---
  // The calls since a mark (world.mark()), all or only those with the given names.
  Calls since(size_t mark, std::initializer_list<const char*> only = {}) { return world.texts(mark, only); }
  // The calls of [from, to).
  Calls between(size_t from, size_t to) {
    Calls out;
    for (size_t i = from; i < to && i < world.trace.size(); ++i) out.push_back(world.trace[i].text());
    return out;
  }
  // What the block's last run showed or hid of these prompts, in order.
  Calls shownOrHidden(std::initializer_list<Handle> prompts) {
    Calls out;
    for (size_t i = blockRun.begin; i < blockRun.end && i < world.trace.size(); ++i) {
      const sim::Call& c = world.trace[i];
      if ((c.name == "promptSetEnabled" || c.name == "promptSetVisible") &&
          std::find(prompts.begin(), prompts.end(), c.arg(0).i()) != prompts.end())
        out.push_back(c.text());
    }
    return out;
  }
  // The prompt calls on one prompt since a mark, in order.
  Calls onPrompt(Handle prompt, size_t mark = 0) {
    Calls out;
    for (size_t i = mark; i < world.trace.size(); ++i) {
      const sim::Call& c = world.trace[i];
      if (c.name.rfind("prompt", 0) == 0 && !c.args.empty() && c.arg(0).i() == prompt) out.push_back(c.text());
    }
    return out;
  }
  // Index of the first call at or after from with this name; the trace's end when none.
  size_t find(size_t from, const char* name) {
    for (size_t i = from; i < world.trace.size(); ++i)
      if (world.trace[i].name == name) return i;
    return world.trace.size();
  }
  static Calls filtered(const Calls& calls, std::initializer_list<const char*> only) {
    if (only.size() == 0) return calls;
    Calls out;
    for (const std::string& c : calls)
      for (const char* name : only)
        if (c.compare(0, strlen(name), name) == 0 && c.size() > strlen(name) && c[strlen(name)] == '(')
          out.push_back(c);
    return out;
  }

  //--- the prompts as the world holds them ---
  sim::Prompt& prompt(Handle slot) {
    sim::Prompt* p = world.prompt(slot);
    EXPECT_NE(p, nullptr) << "no prompt with handle " << slot;
    static sim::Prompt none;
    return p ? *p : none;
  }
  bool shown(Handle prompt) { return world.promptShown(prompt); }
  void complete(Handle prompt) { world.completePrompt(prompt); }
};
