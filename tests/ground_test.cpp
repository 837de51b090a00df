// Ground sitting: the sit menu on a land request, the cancel check, and the two sits.
//
// Index: helpers · the menu · closing it · the sits.
#include <stdint.h>

#include <string>
#include <vector>

#include "support/plugin_test.h"

namespace {

//-----------------------------------------------------------------------------
// Helpers
//-----------------------------------------------------------------------------

const char* const sitActivityNames[7] = {
    "WORLD_HUMAN_SIT_SMOKE",
    "WORLD_HUMAN_SIT_DRINK",
    "WORLD_HUMAN_SIT_GROUND_COFFEE_DRINK",
    "WORLD_HUMAN_SIT_GROUND_DRINK_DRUNK",
    "WORLD_HUMAN_SIT_GROUND_READING",
    "WORLD_HUMAN_SIT_GROUND_READ_NEWSPAPER",
    "WORLD_HUMAN_SIT_GROUND_WHITTLE",
};
const char* const groundSitNames[2] = {"GENERIC_SIT_GROUND_SCENARIO", "WORLD_HUMAN_SIT_GROUND"};

class Ground : public PluginTest {
 protected:
  void holdActionKey() { world.holdControl(fs().actionKey); }
  void releaseActionKey() { world.releaseControl(fs().actionKey); }

  // The show and hide calls of the 14 activity prompts that the water and ground block made
  // since m, in trace order: from the block's first poll (of washFacePrompt) up to the
  // gun-cleaning effect. The prop step later in the frame hides its own prompts every frame.
  std::vector<std::string> activityPromptCalls(size_t m) {
    std::vector<std::string> out;
    bool inBlock = false;
    for (const sim::Call* c : world.callsSince(m)) {
      if (c->name == "promptCompleted" && c->arg(0).i() == prompts().washFacePrompt) inBlock = true;
      if (c->name == "op3B39") inBlock = false;
      if (!inBlock || (c->name != "promptSetEnabled" && c->name != "promptSetVisible")) continue;
      for (Handle h : activityPrompts())
        if (c->arg(0).i() == h) out.push_back(c->text());
    }
    return out;
  }
  static void addPair(std::vector<std::string>& out, Handle h, bool on) {
    std::string tail = on ? ", 1)" : ", 0)";
    out.push_back("promptSetEnabled(" + std::to_string(h) + tail);
    out.push_back("promptSetVisible(" + std::to_string(h) + tail);
  }
  std::vector<std::string> menuShowCalls() {
    std::vector<std::string> out;
    for (Handle h : {prompts().sitActivityPrompt, prompts().cancelPrompt, prompts().sitGroundPrompt})
      addPair(out, h, true);
    return out;
  }
  std::vector<std::string> hideActivityCalls() {
    std::vector<std::string> out;
    for (Handle h : activityPrompts()) addPair(out, h, false);
    return out;
  }
  bool menuShown() {
    return shown(prompts().sitActivityPrompt) && shown(prompts().cancelPrompt) && shown(prompts().sitGroundPrompt);
  }
  bool menuHidden() {
    return !shown(prompts().sitActivityPrompt) && !shown(prompts().cancelPrompt) && !shown(prompts().sitGroundPrompt);
  }
  // Opens the menu with the action key on land, then lets go of the key.
  void openMenu() {
    holdActionKey();
    runFrames(1);
    ASSERT_TRUE(menuShown());
    releaseActionKey();
  }
};

//-----------------------------------------------------------------------------
// The menu
//-----------------------------------------------------------------------------

TEST_F(Ground, LandRequestShowsSitActivityCancelAndSitGroundInOrder) {
  startPlugin();
  holdActionKey();
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(activityPromptCalls(m), menuShowCalls());
  EXPECT_TRUE(menuShown());
  // Held on: shown again each frame.
  m = world.mark();
  runFrames(1);
  EXPECT_EQ(activityPromptCalls(m), menuShowCalls());
}

// The player lies in some scenario, so that nothing closes the sleep options first.
TEST_F(Ground, NoMenuWhileTheSleepOptionsAreUp) {
  world.player().inAnyScenario = true;
  startPlugin();
  fs().sleep.sleepOptionsShown = true;
  holdActionKey();
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(activityPromptCalls(m).size(), 8u);  // the sleep options and cancel, brought back
  for (const sim::Call* c : world.calls("promptSetEnabled", m)) {
    EXPECT_NE(c->arg(0).i(), prompts().sitActivityPrompt);
    EXPECT_NE(c->arg(0).i(), prompts().sitGroundPrompt);
  }
}

TEST_F(Ground, NoMenuWhileAChairSeatIsActive) {
  startPlugin();
  fs().chairsProps.dynamicSeatActive = true;
  holdActionKey();
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(activityPromptCalls(m), std::vector<std::string>{});
  EXPECT_TRUE(menuHidden());
}

TEST_F(Ground, InAScenarioTheMenuIsShownAndClosedInTheSameFrame) {
  world.player().inAnyScenario = true;
  startPlugin();
  holdActionKey();
  size_t m = world.mark();
  runFrames(1);
  std::vector<std::string> expected = menuShowCalls();
  for (const std::string& t : hideActivityCalls()) expected.push_back(t);
  EXPECT_EQ(activityPromptCalls(m), expected);
  EXPECT_TRUE(menuHidden());
}

TEST_F(Ground, MenuStaysUpWhileWalkingAway) {
  startPlugin();
  openMenu();
  world.player().still = false;
  world.holdControl("INPUT_MOVE_UP_ONLY");
  for (int i = 0; i < 5; ++i) {
    world.player().pos.x += 1.5f;
    size_t m = world.mark();
    runFrames(1);
    EXPECT_EQ(activityPromptCalls(m), std::vector<std::string>{});
  }
  EXPECT_TRUE(menuShown());
}

//-----------------------------------------------------------------------------
// Closing it
//-----------------------------------------------------------------------------

TEST_F(Ground, CancelClosesTheActivityPrompts) {
  startPlugin();
  openMenu();
  complete(prompts().cancelPrompt);
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(activityPromptCalls(m), hideActivityCalls());
  EXPECT_TRUE(menuHidden());
  // Nothing is started.
  EXPECT_EQ(world.count("createScenarioPoint", m), 0);
}

// Cancel with the sleep options up closes them too, but the flag stays for the sleep block.
TEST_F(Ground, CancelWithSleepOptionsUpLeavesTheFlagSet) {
  world.player().inAnyScenario = true;
  startPlugin();
  fs().sleep.sleepOptionsShown = true;
  complete(prompts().cancelPrompt);
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(activityPromptCalls(m), hideActivityCalls());
  EXPECT_TRUE(fs().sleep.sleepOptionsShown);
}

TEST_F(Ground, MenuClosesOnTheFirstFrameOfASit) {
  startPlugin();
  openMenu();
  complete(prompts().sitGroundPrompt);
  size_t m = world.mark();
  runFrames(1);  // the sit is started; the menu is still up
  EXPECT_EQ(activityPromptCalls(m), std::vector<std::string>{});
  m = world.mark();
  runFrames(1);  // now sitting
  EXPECT_TRUE(world.player().performing());
  EXPECT_EQ(activityPromptCalls(m), hideActivityCalls());
  EXPECT_TRUE(menuHidden());
}

//-----------------------------------------------------------------------------
// The sits
//-----------------------------------------------------------------------------

struct SitCase {
  const char* what;
  Handle PromptSet::*prompt;
  int tableSize;
  int32_t drawn;
  const char* scenario;
};

void PrintTo(const SitCase& c, std::ostream* os) { *os << c.what; }

class Sit : public Ground, public ::testing::WithParamInterface<SitCase> {};

// The drawn index picks the scenario; a draw outside the table takes the nearest entry.
TEST_P(Sit, StartsTheDrawnScenarioAtThePlayer) {
  const SitCase& c = GetParam();
  world.player().pos = {-40, 12.25f, 3};
  world.player().heading = 271.5f;
  startPlugin();
  openMenu();
  world.pushRandom(c.drawn);
  complete(prompts().*c.prompt);
  size_t m = world.mark();
  runFrames(1);
  const Handle point = fs().waterGround.groundPoint;
  std::vector<std::string> calls = world.texts(m, {"randomInt", "nameHash", "createScenarioPoint", "useScenarioPoint"});
  // The frame hashes other names too; keep the sit's own.
  std::vector<std::string> sit;
  bool started = false;
  for (const std::string& t : calls) {
    if (t.rfind("randomInt", 0) == 0) started = true;
    if (started) sit.push_back(t);
    if (t.rfind("useScenarioPoint", 0) == 0) break;
  }
  EXPECT_EQ(sit, (std::vector<std::string>{
                     "randomInt(0, " + std::to_string(c.tableSize) + ")",
                     std::string("nameHash(\"") + c.scenario + "\")",
                     std::string("createScenarioPoint(") + c.scenario + ", -40, 12.25, 3, 271.5, 0, -1, 1)",
                     "useScenarioPoint(100, " + std::to_string(point) + ", 0, -1, 1, 0, 0, 1, -1082130432, 1)",
                 }));
  EXPECT_TRUE(fs().movement.interruptArmed);
  runFrames(1);
  EXPECT_EQ(world.player().scenario, sim::hashName(c.scenario));
}

const SitCase sitCases[] = {
    {"Activity0", &PromptSet::sitActivityPrompt, 7, 0, sitActivityNames[0]},
    {"Activity1", &PromptSet::sitActivityPrompt, 7, 1, sitActivityNames[1]},
    {"Activity2", &PromptSet::sitActivityPrompt, 7, 2, sitActivityNames[2]},
    {"Activity3", &PromptSet::sitActivityPrompt, 7, 3, sitActivityNames[3]},
    {"Activity4", &PromptSet::sitActivityPrompt, 7, 4, sitActivityNames[4]},
    {"Activity5", &PromptSet::sitActivityPrompt, 7, 5, sitActivityNames[5]},
    {"Activity6", &PromptSet::sitActivityPrompt, 7, 6, sitActivityNames[6]},
    {"ActivityBelowRange", &PromptSet::sitActivityPrompt, 7, -1, sitActivityNames[0]},
    {"ActivityMinInt", &PromptSet::sitActivityPrompt, 7, INT32_MIN, sitActivityNames[0]},
    {"ActivityAtBound", &PromptSet::sitActivityPrompt, 7, 7, sitActivityNames[6]},
    {"ActivityMaxInt", &PromptSet::sitActivityPrompt, 7, INT32_MAX, sitActivityNames[6]},
    {"Ground0", &PromptSet::sitGroundPrompt, 2, 0, groundSitNames[0]},
    {"Ground1", &PromptSet::sitGroundPrompt, 2, 1, groundSitNames[1]},
    {"GroundBelowRange", &PromptSet::sitGroundPrompt, 2, -3, groundSitNames[0]},
    {"GroundAtBound", &PromptSet::sitGroundPrompt, 2, 2, groundSitNames[1]},
};
INSTANTIATE_TEST_SUITE_P(Cases, Sit, ::testing::ValuesIn(sitCases),
                         [](const ::testing::TestParamInfo<SitCase>& info) { return info.param.what; });

TEST_F(Ground, BothSitsInOneFrameStartBothAndKeepThePlainSitsPoint) {
  startPlugin();
  openMenu();
  world.pushRandom(4);
  world.pushRandom(1);
  complete(prompts().sitActivityPrompt);
  complete(prompts().sitGroundPrompt);
  size_t m = world.mark();
  runFrames(1);
  std::vector<const sim::Call*> created = world.calls("createScenarioPoint", m);
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0]->arg(0).u(), sim::hashName(sitActivityNames[4]));
  EXPECT_EQ(created[1]->arg(0).u(), sim::hashName(groundSitNames[1]));
  EXPECT_EQ(world.texts(m, {"randomInt"}), (std::vector<std::string>{"randomInt(0, 7)", "randomInt(0, 2)"}));
  EXPECT_EQ(world.count("useScenarioPoint", m), 2);
  EXPECT_EQ(fs().waterGround.groundPoint, created[1]->resultInt());
  runFrames(1);
  EXPECT_EQ(world.player().scenario, sim::hashName(groundSitNames[1]));
}

// The choices are polled every frame, the menu up or not.
TEST_F(Ground, ChoicesArePolledEveryFrameAfterTheCancelCheck) {
  startPlugin();
  size_t m = world.mark();
  runFrames(1);
  std::vector<std::string> polls;
  for (const sim::Call* c : world.calls("promptCompleted", m)) {
    Handle h = c->arg(0).i();
    if (h == prompts().cancelPrompt || h == prompts().sitActivityPrompt || h == prompts().sitGroundPrompt)
      polls.push_back(c->text());
  }
  EXPECT_EQ(polls, (std::vector<std::string>{"promptCompleted(" + std::to_string(prompts().cancelPrompt) + ", 0)",
                                             "promptCompleted(" + std::to_string(prompts().sitActivityPrompt) + ", 0)",
                                             "promptCompleted(" + std::to_string(prompts().sitGroundPrompt) + ", 0)"}));
}

}  // namespace
