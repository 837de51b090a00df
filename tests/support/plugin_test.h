// Shared fixture of the plugin tests: a fresh simulated world with the plugin's script
// started in it, and short names for the plugin's own records.
//
// A protocol error (a bad argument slot, an unknown operation) fails the running test at
// once, through sim/sim_gtest.h.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loop/held_props.h"
#include "loop/script_main.h"
#include "prompts/prompts.h"
#include "settings/settings.h"
#include "sim/sim_gtest.h"
#include "sim/world.h"

class PluginTest : public ::testing::Test {
 protected:
  sim::World world;

  void SetUp() override {
    for (std::string& line : SettingsLines) line.clear();
    // Game time of day stands still unless a test advances it.
    world.clockFrozen = true;
  }

  // Runs the script's set-up and its first frame.
  void startPlugin() {
    world.startScript(scriptMain);
    ASSERT_TRUE(world.frame());
  }

  // Runs n more frames of the plugin (each ending in scriptWait(0)).
  void runFrames(int n = 1) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(world.frame());
  }

  FrameState& fs() { return frameState; }
  const PromptSet& prompts() { return promptSet; }

  // The simulated prompt behind one of the plugin's slots.
  sim::Prompt& prompt(Handle slot) {
    sim::Prompt* p = world.prompt(slot);
    EXPECT_NE(p, nullptr) << "no prompt with handle " << slot;
    static sim::Prompt none;
    return p ? *p : none;
  }
  bool shown(Handle slot) { return world.promptShown(slot); }
  void complete(Handle slot) { world.completePrompt(slot); }
};
