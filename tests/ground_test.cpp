// Ground sitting: the sit menu on a land request, the cancel check, and the two sits.
//
// The tests run the water and ground block alone (after the real snapshot and seat scan) and
// look at the stretch of its calls they are about.
//
// Index: helpers · the menu · closing it · the sits.
#include <stdint.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "support/plugin_test.h"

namespace {

//-----------------------------------------------------------------------------
// Helpers
//-----------------------------------------------------------------------------

// The sit menu's scenarios in the order the drawn index picks them.
const char* const sitActivities[7] = {
    "WORLD_HUMAN_SIT_SMOKE",
    "WORLD_HUMAN_SIT_DRINK",
    "WORLD_HUMAN_SIT_GROUND_COFFEE_DRINK",
    "WORLD_HUMAN_SIT_GROUND_DRINK_DRUNK",
    "WORLD_HUMAN_SIT_GROUND_READING",
    "WORLD_HUMAN_SIT_GROUND_READ_NEWSPAPER",
    "WORLD_HUMAN_SIT_GROUND_WHITTLE",
};
const char* const groundSits[2] = {"GENERIC_SIT_GROUND_SCENARIO", "WORLD_HUMAN_SIT_GROUND"};
// The block's wash effect, right after the sit choices, starts by hashing this name.
const char washScenario[] = "WORLD_HUMAN_WASH_FACE_BUCKET_GROUND_NO_BUCKET";

// A sit drawn from a table of count scenarios and started at the player.
Calls sat(int count, const char* scenario, sim::Pos at, float heading, Handle point, Handle earlier = noPoint) {
  return call("randomInt", 0, count) + activityAt(scenario, at, heading, point, player, earlier);
}
// The sit menu's step: the cancel check (closing the activity prompts or not), then each
// choice polled and what it started.
Calls choices(const PromptSet& p, bool closed, const Calls& activityStarted, const Calls& groundStarted) {
  return completed(p.cancelPrompt) + (closed ? activityPromptsHidden(p) : Calls{}) + completed(p.sitActivityPrompt) +
         activityStarted + completed(p.sitGroundPrompt) + groundStarted;
}
// The water prompts hidden (on land a request hides them after routing): drink, then wash.
Calls waterPromptsHidden(const PromptSet& p) { return showOrHideEach({p.drinkWaterPrompt, p.washFacePrompt}, false); }

// The water and ground block alone, started in SetUp.
class Ground : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    startBlock(FrameStep::waterGround);
  }
  void holdActionKey() { world.holdControl(fs().actionKey); }
  void releaseActionKey() { world.releaseControl(fs().actionKey); }

  // The block's last run from the ground request's key read to the cancel poll: the routing
  // to the sit menu and the sleep options, then the water prompts.
  Calls routed() {
    return stretch(blockCalls(), call("controlPressed", 0, Hex{fs().actionKey}), completed(prompts().cancelPrompt));
  }
  // The block's last run from the cancel poll up to the wash effect.
  Calls choiceStep() {
    Calls calls = blockCalls();
    auto from = std::find(calls.begin(), calls.end(), completed(prompts().cancelPrompt));
    auto wash = std::find(calls.rbegin(), calls.rend(), hashOf(washScenario));
    if (from == calls.end() || wash == calls.rend() || wash.base() - 1 < from) return {"<no sit choices>"};
    return Calls(from, wash.base() - 1);
  }
  // What the block's last run showed or hid of the 14 activity prompts, in order.
  Calls activityCalls() {
    const PromptSet& p = prompts();
    return shownOrHidden({p.sitActivityPrompt, p.cancelPrompt, p.sitGroundPrompt, p.sleepTwoHoursPrompt,
                          p.sleepFourHoursPrompt, p.sleepSixHoursPrompt, p.chairCleanGunPrompt, p.chairHarmonicaPrompt,
                          p.chairSmokePrompt, p.playGuitarPrompt, p.readBookPrompt, p.sweepPrompt,
                          p.readNewspaperPrompt, p.rakePrompt});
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
    runBlock();
    ASSERT_TRUE(menuShown());
    releaseActionKey();
  }
};

//-----------------------------------------------------------------------------
// The menu
//-----------------------------------------------------------------------------

TEST_F(Ground, LandRequestShowsSitActivityCancelAndSitGroundInOrder) {
  const PromptSet& p = prompts();
  holdActionKey();
  runBlock();
  EXPECT_EQ(routed(), sitMenuShown(p) + waterPromptsHidden(p));
  EXPECT_EQ(activityCalls(), sitMenuShown(p));
  // Held on: shown again each frame.
  runBlock();
  EXPECT_EQ(activityCalls(), sitMenuShown(p));
}

// The sleep options are brought back instead, after the zone check and a fresh key read. The
// player lies in some scenario: with the options up the cancel check leaves them to the sleep
// block.
TEST_F(Ground, NoMenuWhileTheSleepOptionsAreUp) {
  const PromptSet& p = prompts();
  world.player().inAnyScenario = true;
  fs().sleep.sleepOptionsShown = true;
  holdActionKey();
  runBlock();
  EXPECT_EQ(routed(), zoneAsked({0, 0, 0}) + keyboardKey(fs().actionKey) + sleepOptionsShownOrHidden(p, true) +
                          waterPromptsHidden(p));
  EXPECT_EQ(activityCalls(), sleepOptionsShownOrHidden(p, true));
  EXPECT_EQ(choiceStep(), choices(p, false, {}, {}));
}

TEST_F(Ground, NoMenuWhileAChairSeatIsActive) {
  const PromptSet& p = prompts();
  fs().chairs.dynamicSeatActive = true;
  holdActionKey();
  runBlock();
  EXPECT_EQ(routed(), waterPromptsHidden(p));
  EXPECT_EQ(activityCalls(), Calls{});
  EXPECT_TRUE(menuHidden());
}

TEST_F(Ground, InAScenarioTheMenuIsShownAndClosedInTheSameFrame) {
  const PromptSet& p = prompts();
  world.player().inAnyScenario = true;
  holdActionKey();
  runBlock();
  EXPECT_EQ(activityCalls(), sitMenuShown(p) + activityPromptsHidden(p));
  EXPECT_EQ(choiceStep(), choices(p, true, {}, {}));  // the cancel is still polled first
  EXPECT_TRUE(menuHidden());
}

class GroundInTheFrame : public PluginTest {};

// With every other block running, walking away closes nothing.
TEST_F(GroundInTheFrame, MenuStaysUpWhileWalkingAway) {
  startPlugin();
  const Handle menu[] = {prompts().sitActivityPrompt, prompts().cancelPrompt, prompts().sitGroundPrompt};
  world.holdControl(fs().actionKey);
  runFrames(1);
  world.releaseControl(fs().actionKey);
  world.player().still = false;
  world.holdControl("INPUT_MOVE_UP_ONLY");
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    world.player().pos.x += 1.5f;
    runFrames(1);
    for (Handle h : menu) EXPECT_TRUE(shown(h));
  }
}

//-----------------------------------------------------------------------------
// Closing it
//-----------------------------------------------------------------------------

TEST_F(Ground, CancelClosesTheActivityPromptsAndStartsNothing) {
  const PromptSet& p = prompts();
  openMenu();
  complete(p.cancelPrompt);
  runBlock();
  EXPECT_EQ(choiceStep(), choices(p, true, {}, {}));
  EXPECT_TRUE(menuHidden());
}

// The choices are checked after the cancel, not instead of it.
TEST_F(Ground, CancelAndASitInOneFrameCloseAndStillSit) {
  const PromptSet& p = prompts();
  openMenu();
  world.createResults.push_back(4321);
  world.pushRandom(1);
  complete(p.cancelPrompt);
  complete(p.sitGroundPrompt);
  runBlock();
  EXPECT_EQ(choiceStep(), choices(p, true, {}, sat(2, groundSits[1], {0, 0, 0}, 0, 4321)));
  EXPECT_EQ(fs().waterGround.groundPoint, 4321);
}

// Cancel with the sleep options up closes them too, but the flag stays for the sleep block.
TEST_F(Ground, CancelWithSleepOptionsUpLeavesTheFlagSet) {
  fs().sleep.sleepOptionsShown = true;
  complete(prompts().cancelPrompt);
  runBlock();
  EXPECT_EQ(activityCalls(), activityPromptsHidden(prompts()));
  EXPECT_TRUE(fs().sleep.sleepOptionsShown);
}

TEST_F(Ground, MenuClosesOnTheFirstFrameOfASit) {
  const PromptSet& p = prompts();
  openMenu();
  complete(p.sitGroundPrompt);
  runBlock();  // the sit is started; the menu is still up
  EXPECT_EQ(activityCalls(), Calls{});
  runBlock();  // now sitting
  EXPECT_TRUE(world.player().performing());
  EXPECT_EQ(activityCalls(), activityPromptsHidden(p));
  EXPECT_TRUE(menuHidden());
}

//-----------------------------------------------------------------------------
// The sits
//-----------------------------------------------------------------------------

// The one test of the choice step's order: polled every frame, menu up or not.
TEST_F(Ground, ChoicesArePolledEveryFrameAfterTheCancelCheck) {
  runBlock();
  EXPECT_EQ(choiceStep(), choices(prompts(), false, {}, {}));
}

struct SitCase {
  const char* name;
  bool activity;  // else the plain sit on the ground
  int32_t drawn;
  const char* scenario;
};

class GroundSit : public Ground, public ::testing::WithParamInterface<SitCase> {};

// The drawn index picks the scenario; a draw outside the table takes the nearest entry.
TEST_P(GroundSit, StartsTheDrawnScenarioAtThePlayer) {
  const SitCase& c = GetParam();
  const PromptSet& p = prompts();
  world.player().pos = {-40, 12.25f, 3};
  world.player().heading = 271.5f;
  openMenu();
  world.pushRandom(c.drawn);
  world.createResults.push_back(4321);
  complete(c.activity ? p.sitActivityPrompt : p.sitGroundPrompt);
  runBlock();
  const Calls started = sat(c.activity ? 7 : 2, c.scenario, {-40, 12.25f, 3}, 271.5f, 4321);
  EXPECT_EQ(choiceStep(), c.activity ? choices(p, false, started, {}) : choices(p, false, {}, started));
  EXPECT_EQ(fs().waterGround.groundPoint, 4321);
  EXPECT_TRUE(fs().movement.interruptArmed);
  runBlock();
  EXPECT_EQ(world.player().scenario, sim::hashName(c.scenario));
}

const SitCase sitCases[] = {
    {"Activity0", true, 0, sitActivities[0]},
    {"Activity1", true, 1, sitActivities[1]},
    {"Activity2", true, 2, sitActivities[2]},
    {"Activity3", true, 3, sitActivities[3]},
    {"Activity4", true, 4, sitActivities[4]},
    {"Activity5", true, 5, sitActivities[5]},
    {"Activity6", true, 6, sitActivities[6]},
    {"ActivityBelowRange", true, -1, sitActivities[0]},
    {"ActivityMinInt", true, INT32_MIN, sitActivities[0]},
    {"ActivityAtBound", true, 7, sitActivities[6]},
    {"ActivityMaxInt", true, INT32_MAX, sitActivities[6]},
    {"Ground0", false, 0, groundSits[0]},
    {"Ground1", false, 1, groundSits[1]},
    {"GroundBelowRange", false, -3, groundSits[0]},
    {"GroundAtBound", false, 2, groundSits[1]},
};
INSTANTIATE_TEST_SUITE_P(Ground, GroundSit, ::testing::ValuesIn(sitCases),
                         [](const ::testing::TestParamInfo<SitCase>& info) { return info.param.name; });

// The activity's point goes once the player has been sent to the plain sit's.
TEST_F(Ground, BothSitsInOneFrameStartBothAndKeepThePlainSitsPoint) {
  const PromptSet& p = prompts();
  openMenu();
  world.pushRandom(4);
  world.pushRandom(1);
  world.createResults = {1111, 2222};
  complete(p.sitActivityPrompt);
  complete(p.sitGroundPrompt);
  runBlock();
  EXPECT_EQ(choiceStep(), choices(p, false, sat(7, sitActivities[4], {0, 0, 0}, 0, 1111),
                                  sat(2, groundSits[1], {0, 0, 0}, 0, 2222, 1111)));
  EXPECT_EQ(fs().waterGround.groundPoint, 2222);
  EXPECT_FALSE(world.point(1111)->exists);
  runBlock();
  EXPECT_EQ(world.player().scenario, sim::hashName(groundSits[1]));
}

}  // namespace
