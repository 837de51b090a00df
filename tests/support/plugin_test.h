// Shared fixture of the plugin tests: a fresh simulated world with the plugin's script
// started in it, and short names for the plugin's own records.
//
// A protocol error (a bad argument slot, an unknown operation) fails the running test at
// once, through sim/sim_gtest.h.
#pragma once

#include <gtest/gtest.h>

#include <stdio.h>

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
  const PromptSet& prompts() { return frameState.prompts; }

  // The simulated prompt behind one of the plugin's slots.
  sim::Prompt& prompt(Handle slot) {
    sim::Prompt* p = world.prompt(slot);
    EXPECT_NE(p, nullptr) << "no prompt with handle " << slot;
    static sim::Prompt none;
    return p ? *p : none;
  }
  bool shown(Handle slot) { return world.promptShown(slot); }
  void complete(Handle slot) { world.completePrompt(slot); }

  //--- trace helpers ---
  std::string str(Handle h) { return std::to_string(h); }
  // The enabled-then-visible pair of each prompt, all with value v, as the trace prints them.
  std::vector<std::string> pairs(const std::vector<Handle>& ps, int v) {
    return pairs(ps, std::vector<int>(ps.size(), v));
  }
  // The same with a value for each prompt.
  std::vector<std::string> pairs(const std::vector<Handle>& ps, const std::vector<int>& v) {
    std::vector<std::string> out;
    for (size_t i = 0; i < ps.size(); ++i) {
      out.push_back("promptSetEnabled(" + str(ps[i]) + ", " + std::to_string(v[i]) + ")");
      out.push_back("promptSetVisible(" + str(ps[i]) + ", " + std::to_string(v[i]) + ")");
    }
    return out;
  }
  // The 14 prompts hideActivityPrompts closes, in its order (written out here, not taken from
  // the plugin, so that a wrong order cannot agree with itself).
  std::vector<Handle> activityPrompts() {
    const PromptSet& s = prompts();
    return {s.sitActivityPrompt,   s.cancelPrompt,        s.sitGroundPrompt,      s.sleepTwoHoursPrompt,
            s.sleepFourHoursPrompt, s.sleepSixHoursPrompt, s.chairCleanGunPrompt,  s.chairHarmonicaPrompt,
            s.chairSmokePrompt,    s.playGuitarPrompt,    s.readBookPrompt,       s.sweepPrompt,
            s.readNewspaperPrompt, s.rakePrompt};
  }
  // Index of the first call at or after from with this name, or the trace's end.
  size_t find(size_t from, const char* name) {
    for (size_t i = from; i < world.trace.size(); ++i)
      if (world.trace[i].name == name) return i;
    return world.trace.size();
  }
  // Texts of [from, to), with each run of hideActivityPrompts' 28 calls as one entry.
  std::vector<std::string> condensed(size_t from, size_t to) {
    std::vector<std::string> hide = pairs(activityPrompts(), 0);
    std::vector<std::string> out;
    for (size_t i = from; i < to;) {
      bool isHide = i + hide.size() <= to;
      for (size_t k = 0; isHide && k < hide.size(); ++k) isHide = world.trace[i + k].text() == hide[k];
      if (isHide) {
        out.push_back("hideActivityPrompts()");
        i += hide.size();
      } else {
        out.push_back(world.trace[i++].text());
      }
    }
    return out;
  }
};

// A control hash as the trace prints an unnamed one.
inline std::string hex(uint32_t v) {
  char buf[16];
  snprintf(buf, sizeof buf, "0x%08X", v);
  return buf;
}

inline void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}
