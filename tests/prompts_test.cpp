// The prompt set: registration of the 21 prompts, their priorities, showPrompt and
// hideActivityPrompts.
//
// The tables here are this test's own reading of the prompt set, not the plugin's table, so
// a wrong control, label line or order in the plugin cannot agree with itself.
#include <string>
#include <vector>

#include "host/game_ops.h"
#include "support/plugin_test.h"

namespace {

// One prompt: its slot, the control name it is registered with, its 1-based label line.
struct PromptRow {
  Handle PromptSet::*slot;
  const char* name;
  const char* control;
  int labelLine;
};

const PromptRow kPrompts[21] = {
    {&PromptSet::washFacePrompt, "washFacePrompt", "INPUT_CONTEXT_Y", 5},
    {&PromptSet::drinkWaterPrompt, "drinkWaterPrompt", "INPUT_CONTEXT_B", 6},
    {&PromptSet::sitActivityPrompt, "sitActivityPrompt", "INPUT_CONTEXT_Y", 7},
    {&PromptSet::sitGroundPrompt, "sitGroundPrompt", "INPUT_INTERACT_OPTION1", 8},
    {&PromptSet::cancelPrompt, "cancelPrompt", "INPUT_CONTEXT_B", 9},
    {&PromptSet::hitchHorsePrompt, "hitchHorsePrompt", "INPUT_SPRINT", 10},
    {&PromptSet::horseClickPrompt, "horseClickPrompt", "INPUT_SPRINT", 11},
    {&PromptSet::sitPrompt, "sitPrompt", "INPUT_CONTEXT_Y", 12},
    {&PromptSet::spursPrompt, "spursPrompt", "INPUT_SPRINT", 13},
    {&PromptSet::sleepTwoHoursPrompt, "sleepTwoHoursPrompt", "INPUT_CONTEXT_Y", 14},
    {&PromptSet::sleepFourHoursPrompt, "sleepFourHoursPrompt", "INPUT_CONTEXT_X", 15},
    {&PromptSet::sleepSixHoursPrompt, "sleepSixHoursPrompt", "INPUT_CONTEXT_A", 16},
    {&PromptSet::chairCleanGunPrompt, "chairCleanGunPrompt", "INPUT_CONTEXT_X", 17},
    {&PromptSet::chairHarmonicaPrompt, "chairHarmonicaPrompt", "INPUT_CONTEXT_Y", 18},
    {&PromptSet::chairSmokePrompt, "chairSmokePrompt", "INPUT_CONTEXT_A", 19},
    {&PromptSet::playGuitarPrompt, "playGuitarPrompt", "INPUT_CONTEXT_Y", 20},
    {&PromptSet::readBookPrompt, "readBookPrompt", "INPUT_CONTEXT_Y", 21},
    {&PromptSet::readNewspaperPrompt, "readNewspaperPrompt", "INPUT_CONTEXT_Y", 21},  // shares line 21
    {&PromptSet::sweepPrompt, "sweepPrompt", "INPUT_CONTEXT_Y", 22},
    {&PromptSet::putAwayPrompt, "putAwayPrompt", "INPUT_CONTEXT_B", 23},
    {&PromptSet::rakePrompt, "rakePrompt", "INPUT_CONTEXT_Y", 24},
};

// The priorities, in the order they are set once all prompts are registered.
struct PriorityRow {
  Handle PromptSet::*slot;
  int32_t priority;
};
const PriorityRow kPriorities[5] = {
    {&PromptSet::chairCleanGunPrompt, 3}, {&PromptSet::chairHarmonicaPrompt, 3}, {&PromptSet::chairSmokePrompt, 3},
    {&PromptSet::sleepTwoHoursPrompt, 3}, {&PromptSet::putAwayPrompt, 0},
};

// The 14 prompts hideActivityPrompts closes, in its order.
Handle PromptSet::*const kActivityPrompts[14] = {
    &PromptSet::sitActivityPrompt,   &PromptSet::cancelPrompt,         &PromptSet::sitGroundPrompt,
    &PromptSet::sleepTwoHoursPrompt, &PromptSet::sleepFourHoursPrompt, &PromptSet::sleepSixHoursPrompt,
    &PromptSet::chairCleanGunPrompt, &PromptSet::chairHarmonicaPrompt, &PromptSet::chairSmokePrompt,
    &PromptSet::playGuitarPrompt,    &PromptSet::readBookPrompt,       &PromptSet::sweepPrompt,
    &PromptSet::readNewspaperPrompt, &PromptSet::rakePrompt,
};

// The seven prompts it leaves alone.
Handle PromptSet::*const kOtherPrompts[7] = {
    &PromptSet::washFacePrompt,   &PromptSet::drinkWaterPrompt, &PromptSet::hitchHorsePrompt,
    &PromptSet::horseClickPrompt, &PromptSet::sitPrompt,        &PromptSet::spursPrompt,
    &PromptSet::putAwayPrompt,
};

// A label nobody would write by chance, kept verbatim: spaces, a tab, an "=" and UTF-8 bytes.
std::string labelOfLine(int line) { return " Label " + std::to_string(line) + "\t= caf\xC3\xA9 "; }

class PromptSetTest : public PluginTest {
 protected:
  // Lines 1 to 4 hold text that must never turn up as a label.
  void fillSettings() {
    for (int i = 0; i < settingsLineCount; ++i) setSettingsLine(i, i < 4 ? "T" : labelOfLine(i + 1));
  }

  const sim::Call& at(size_t i) { return world.trace.at(i); }

  // Checks the calls createPrompt makes for one prompt from trace index i; returns the index
  // after them.
  size_t expectRegistration(size_t i, Handle handle, const char* control, const std::string& label) {
    SCOPED_TRACE(std::string("registration of ") + control + " \"" + label + "\" at call " + std::to_string(i));
    if (i + 9 > world.trace.size()) {
      ADD_FAILURE() << "the trace ends early";
      return world.trace.size();
    }
    const char* order[9] = {"promptBegin", "nameHash", "promptSetControl", "literalText", "promptSetText",
                            "promptSetStandardMode", "promptEnd", "promptSetEnabled", "promptSetVisible"};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(at(i + k).name, order[k]) << "call " << k;

    EXPECT_EQ(at(i).resultInt(), handle);
    EXPECT_EQ(at(i + 1).arg(0).text, control);
    uint32_t controlHash = (uint32_t)at(i + 1).resultSlots[0];
    EXPECT_EQ(controlHash, sim::hashName(control));
    EXPECT_EQ(at(i + 2).arg(0).i(), handle);
    EXPECT_EQ(at(i + 2).arg(1).u(), controlHash);
    EXPECT_EQ(at(i + 3).arg(0).i(), 10);
    EXPECT_EQ(at(i + 3).arg(1).text, "LITERAL_STRING");
    EXPECT_EQ(at(i + 3).arg(2).text, label);
    EXPECT_EQ(at(i + 4).arg(0).i(), handle);
    EXPECT_EQ(at(i + 4).slots.at(1), at(i + 3).resultSlots[0]) << "the text pointer goes on as it came back";
    for (int k = 4; k < 9; ++k) EXPECT_EQ(at(i + k).arg(0).i(), handle) << "call " << k;
    EXPECT_EQ(at(i + 5).arg(1).i(), 1);
    EXPECT_EQ(at(i + 7).slots.at(1), 0u);
    EXPECT_EQ(at(i + 8).slots.at(1), 0u);
    return i + 9;
  }

  // Checks all of createPromptSet from trace index i: 21 registrations, then the priorities.
  size_t expectPromptSet(size_t i, bool withLabels) {
    for (const PromptRow& row : kPrompts)
      i = expectRegistration(i, frameState.prompts.*row.slot, row.control, withLabels ? labelOfLine(row.labelLine) : "");
    for (const PriorityRow& p : kPriorities) {
      if (i >= world.trace.size()) {
        ADD_FAILURE() << "the trace ends before the priorities";
        return i;
      }
      EXPECT_EQ(at(i).name, "promptSetPriority");
      EXPECT_EQ(at(i).arg(0).i(), frameState.prompts.*p.slot);
      EXPECT_EQ(at(i).arg(1).i(), p.priority);
      ++i;
    }
    return i;
  }

  void showAll() {
    for (auto& entry : world.prompts) entry.second.enabled = entry.second.visible = true;
  }
};

//-----------------------------------------------------------------------------
// Registration
//-----------------------------------------------------------------------------

TEST_F(PromptSetTest, CreatePromptSetRegistersEachPromptInOrderThenSetsThePriorities) {
  fillSettings();
  createPromptSet(frameState.prompts);
  EXPECT_EQ(expectPromptSet(0, true), world.trace.size()) << "no call after the last priority";
  EXPECT_EQ(world.count("promptBegin"), 21);
}

TEST_F(PromptSetTest, EveryPromptExistsWithItsControlAndLabelDisabledAndHidden) {
  fillSettings();
  createPromptSet(frameState.prompts);
  ASSERT_EQ(world.prompts.size(), 21u);
  for (const PromptRow& row : kPrompts) {
    SCOPED_TRACE(row.name);
    Handle h = frameState.prompts.*row.slot;
    EXPECT_NE(h, 0);
    sim::Prompt& p = prompt(h);
    EXPECT_EQ(p.control, sim::hashName(row.control));
    EXPECT_TRUE(p.hasText);
    EXPECT_EQ(p.label, labelOfLine(row.labelLine));
    EXPECT_EQ(p.standardMode, 1);
    EXPECT_TRUE(p.ended);
    EXPECT_FALSE(p.enabled);
    EXPECT_FALSE(p.visible);
    EXPECT_EQ(p.group, 0) << "no prompt is grouped at registration";
    int32_t priority = -1;
    for (const PriorityRow& pr : kPriorities)
      if (pr.slot == row.slot) priority = pr.priority;
    EXPECT_EQ(p.hasPriority, priority >= 0);
    if (priority >= 0) {
      EXPECT_EQ(p.priority, priority);
    }
  }
  EXPECT_EQ(prompt(frameState.prompts.readBookPrompt).label, prompt(frameState.prompts.readNewspaperPrompt).label);
}

// The script's set-up registers the whole set before its first frame.
TEST_F(PromptSetTest, ScriptSetUpRegistersThePromptSetAndTakesTheActionKeyFromLineOne) {
  fillSettings();
  startPlugin();
  size_t first = world.trace.size();
  for (const sim::Call& c : world.trace)
    if (c.name == "promptBegin") {
      first = c.index;
      break;
    }
  size_t end = expectPromptSet(first, true);
  const sim::Call* wait = nullptr;
  for (const sim::Call& c : world.trace)
    if (c.kind == sim::CallKind::scriptWait) {
      wait = &c;
      break;
    }
  ASSERT_NE(wait, nullptr);
  EXPECT_LT(end, wait->index) << "the prompts are registered before the first frame ends";
  EXPECT_EQ(world.count("promptBegin"), 21);
  EXPECT_EQ(fs().actionKey, 0x9720FCEEu);  // "T"
}

TEST_F(PromptSetTest, WithoutSettingsAllPromptsExistWithEmptyLabelsAndTheKeyOfX) {
  // The fixture leaves every settings line empty, as a missing file does.
  startPlugin();
  size_t first = 0;
  while (first < world.trace.size() && world.trace[first].name != "promptBegin") ++first;
  expectPromptSet(first, false);
  ASSERT_EQ(world.prompts.size(), 21u);
  for (const PromptRow& row : kPrompts) {
    SCOPED_TRACE(row.name);
    sim::Prompt& p = prompt(frameState.prompts.*row.slot);
    EXPECT_TRUE(p.hasText);
    EXPECT_EQ(p.label, "");
    EXPECT_EQ(p.control, sim::hashName(row.control));
  }
  EXPECT_EQ(fs().actionKey, 0x7DA48D2Au);
}

//-----------------------------------------------------------------------------
// Showing and hiding
//-----------------------------------------------------------------------------

TEST_F(PromptSetTest, ShowPromptIsTheEnabledCallThenTheVisibleCallWithTheSameValue) {
  createPromptSet(frameState.prompts);
  Handle h = frameState.prompts.spursPrompt;
  for (bool on : {true, false, true}) {
    size_t m = world.mark();
    showPrompt(h, on);
    std::vector<const sim::Call*> calls = world.callsSince(m);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]->name, "promptSetEnabled");
    EXPECT_EQ(calls[1]->name, "promptSetVisible");
    for (const sim::Call* c : calls) {
      EXPECT_EQ(c->arg(0).i(), h);
      EXPECT_EQ(c->slots.at(1), on ? 1u : 0u);
    }
    EXPECT_EQ(shown(h), on);
  }
}

TEST_F(PromptSetTest, HideActivityPromptsHidesItsFourteenInOrderAndNoOthers) {
  createPromptSet(frameState.prompts);
  showAll();
  // Twice: prompts already hidden get the same calls again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    size_t m = world.mark();
    hideActivityPrompts(frameState.prompts);
    std::vector<const sim::Call*> calls = world.callsSince(m);
    ASSERT_EQ(calls.size(), 28u);
    for (int k = 0; k < 14; ++k) {
      Handle h = frameState.prompts.*kActivityPrompts[k];
      const sim::Call& enabled = *calls[(size_t)(2 * k)];
      const sim::Call& visible = *calls[(size_t)(2 * k + 1)];
      EXPECT_EQ(enabled.name, "promptSetEnabled") << "pair " << k;
      EXPECT_EQ(visible.name, "promptSetVisible") << "pair " << k;
      EXPECT_EQ(enabled.arg(0).i(), h) << "pair " << k;
      EXPECT_EQ(visible.arg(0).i(), h) << "pair " << k;
      EXPECT_EQ(enabled.slots.at(1), 0u);
      EXPECT_EQ(visible.slots.at(1), 0u);
      EXPECT_FALSE(prompt(h).enabled);
      EXPECT_FALSE(prompt(h).visible);
    }
    for (Handle PromptSet::*slot : kOtherPrompts) EXPECT_TRUE(shown(frameState.prompts.*slot)) << "handle " << frameState.prompts.*slot;
  }
}

}  // namespace
