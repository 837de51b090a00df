// The prompt set: registration of the 21 prompts, their priorities, showPrompt and
// hideActivityPrompts.
//
// The tables here are this test's own reading of the prompt set, not the plugin's table, so
// a wrong control, label line or order in the plugin cannot agree with itself.
//
// Index: the expected prompt set · registration · showing and hiding.
#include <string>
#include <vector>

#include "host/game_ops.h"
#include "support/plugin_test.h"

namespace {

//-----------------------------------------------------------------------------
// The expected prompt set
//-----------------------------------------------------------------------------

// One prompt: its slot, the control name it is registered with, its 1-based label line.
struct PromptRow {
  Handle PromptSet::*slot;
  const char* name;
  const char* control;
  int labelLine;
};

// In registration order.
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

// The seven prompts hideActivityPrompts leaves alone.
Handle PromptSet::*const kOtherPrompts[7] = {
    &PromptSet::washFacePrompt,   &PromptSet::drinkWaterPrompt, &PromptSet::hitchHorsePrompt,
    &PromptSet::horseClickPrompt, &PromptSet::sitPrompt,        &PromptSet::spursPrompt,
    &PromptSet::putAwayPrompt,
};

// The world hands out prompt handles from here, so a handle the plugin made up (instead of
// taking what promptBegin returned) shows.
const Handle firstHandle = 40;

// The handle of a prompt registered in the world as the only prompts: its place in kPrompts.
Handle handleOf(Handle PromptSet::*slot) {
  for (int i = 0; i < 21; ++i)
    if (kPrompts[i].slot == slot) return firstHandle + i;
  ADD_FAILURE() << "slot not in the table";
  return 0;
}

// A label nobody would write by chance, kept verbatim: spaces, a tab, an "=" and UTF-8 bytes.
std::string labelOfLine(int line) { return " Label " + std::to_string(line) + "\t= caf\xC3\xA9 "; }

// createPrompt: begun, its control hashed and set, its label handed out as the n-th literal
// text and that text set, standard mode, ended, then hidden.
Calls registration(Handle h, const char* control, const std::string& label, int textNumber) {
  return Calls{call("promptBegin"),
               hashOf(control),
               call("promptSetControl", h, control),
               call("literalText", 10, Text{"LITERAL_STRING"}, Text{label.c_str()}),
               call("promptSetText", h, "text#" + std::to_string(textNumber)),
               call("promptSetStandardMode", h, 1),
               call("promptEnd", h)} +
         hide(h);
}

// createPromptSet in a world with no other literal texts: the 21 registrations in table
// order, labelled from their settings lines or empty, then the five priorities.
Calls promptSetRegistration(bool withLabels) {
  Calls out;
  for (int i = 0; i < 21; ++i)
    out +=
        registration(firstHandle + i, kPrompts[i].control, withLabels ? labelOfLine(kPrompts[i].labelLine) : "", i + 1);
  for (const PriorityRow& p : kPriorities) out += call("promptSetPriority", handleOf(p.slot), p.priority);
  return out;
}

class PromptsTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    world.nextPromptHandle = firstHandle;
  }

  // Lines 1 to 4 hold text that must never turn up as a label.
  void fillSettings() {
    for (int i = 0; i < settingsLineCount; ++i) setSettingsLine(i, i < 4 ? "T" : labelOfLine(i + 1));
  }

  // Each slot holds the handle its own registration was given.
  void expectSlotsHoldTheirHandles() {
    for (const PromptRow& row : kPrompts) EXPECT_EQ(prompts().*row.slot, handleOf(row.slot)) << row.name;
  }

  void showAll() {
    for (auto& entry : world.prompts) entry.second.enabled = entry.second.visible = true;
  }
};

//-----------------------------------------------------------------------------
// Registration
//-----------------------------------------------------------------------------

// The whole order of createPromptSet, called on its own.
TEST_F(PromptsTest, CreatePromptSetRegistersEachPromptInOrderThenSetsThePriorities) {
  fillSettings();
  createPromptSet(frameState.prompts);
  EXPECT_EQ(since(0), promptSetRegistration(true));
  expectSlotsHoldTheirHandles();
  // What the game holds afterwards: the two reading prompts share their label, none is shown.
  EXPECT_EQ(prompt(prompts().readBookPrompt).label, labelOfLine(21));
  EXPECT_EQ(prompt(prompts().readNewspaperPrompt).label, labelOfLine(21));
  for (const PromptRow& row : kPrompts) EXPECT_FALSE(shown(prompts().*row.slot)) << row.name;
}

// The script's set-up registers the whole set before its first frame ends, labelled from the
// settings file when there is one, and takes the action key from line 1.
struct SetUpCase {
  const char* what;
  bool withSettings;
  uint32_t actionKey;
};
const SetUpCase setUpCases[] = {
    {"FromTheSettingsFile", true, 0x9720FCEEu},  // line 1 is "T"
    {"WithoutSettings", false, 0x7DA48D2Au},     // every line empty, as a missing file leaves them: "X"
};
void PrintTo(const SetUpCase& c, std::ostream* os) { *os << c.what; }

class PromptsScriptSetUp : public PromptsTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(PromptsScriptSetUp, RegistersThePromptsBeforeTheFirstWaitAndTakesTheKey) {
  if (GetParam().withSettings) fillSettings();
  startPlugin();
  const Calls expected = promptSetRegistration(GetParam().withSettings);
  size_t begin = find(0, "promptBegin");
  EXPECT_EQ(between(begin, begin + expected.size()), expected);
  EXPECT_LT(begin + expected.size(), find(0, "scriptWait"));
  expectSlotsHoldTheirHandles();
  EXPECT_EQ(fs().actionKey, GetParam().actionKey);
}

INSTANTIATE_TEST_SUITE_P(Prompts, PromptsScriptSetUp, ::testing::ValuesIn(setUpCases),
                         [](const ::testing::TestParamInfo<SetUpCase>& info) { return info.param.what; });

//-----------------------------------------------------------------------------
// Showing and hiding
//-----------------------------------------------------------------------------

TEST_F(PromptsTest, ShowPromptIsTheEnabledCallThenTheVisibleCallWithTheSameValue) {
  createPromptSet(frameState.prompts);
  Handle h = prompts().spursPrompt;
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on ? "show" : "hide");
    size_t m = world.mark();
    showPrompt(h, on);
    EXPECT_EQ(since(m), showOrHide(h, on));
    EXPECT_EQ(shown(h), on);
  }
}

TEST_F(PromptsTest, HideActivityPromptsHidesItsFourteenInOrderAndNoOthers) {
  createPromptSet(frameState.prompts);
  showAll();
  // Twice: prompts already hidden get the same calls again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "all shown" : "already hidden");
    size_t m = world.mark();
    hideActivityPrompts(prompts());
    EXPECT_EQ(since(m), activityPromptsHidden(prompts()));
    for (Handle PromptSet::*slot : kOtherPrompts) EXPECT_TRUE(shown(prompts().*slot)) << "handle " << prompts().*slot;
  }
}

}  // namespace
