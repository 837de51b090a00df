// Held props, the walking style, the put-away prompt, the release of created scenario points,
// the movement interrupt, the scenario exit and the weapon check.
//
// Each block runs alone (startBlock) where its own calls are the point; whole frames show
// how the blocks follow one another and what the frame sees after the interrupt's pause.
//
// Index: candidates for tests/support/ · helpers and fixtures · held props, walking style and
// put-away · point release · what ends an activity, in order · movement interrupt · scenario
// exit · weapon check.
#include <stdint.h>

#include <ostream>
#include <string>

#include "support/plugin_test.h"

namespace {

//-----------------------------------------------------------------------------
// Helpers and fixtures
//-----------------------------------------------------------------------------

// The weapon check's question: the player's weapon in hand, written through its address.
OneCall weaponAsked() { return call("currentWeapon", player, "&out", 1, 0, 1); }

const char broom[] = "p_broom02x_PH_R_HAND";
const char rake[] = "p_rake03x_PH_R_HAND";
const char cigarette[] = "p_cigarette_cs01x_PH_R_HAND";
const char washScenario[] = "WORLD_HUMAN_WASH_FACE_BUCKET_GROUND_NO_BUCKET";

// The six props, in the order the step reads them afresh.
const char* const heldPropNames[] = {
    "p_guitar01x_PH_R_HAND",        "p_broom02x_PH_R_HAND", "p_cs_book04x_PH_R_HAND",
    "p_cs_newspaper_03x_PH_R_HAND", "p_rake03x_PH_R_HAND",  "p_cigarette_cs01x_PH_R_HAND",
};

// This frame's handles of the six props.
Calls propsRefreshed() {
  Calls out;
  for (const char* name : heldPropNames) out += call("heldProp", player, Text{name}, 0);
  return out;
}

// The walking style while a prop is held.
OneCall walkLikeACowboy() { return call("setLocomotionStyle", player, Text{"cowboy"}); }
// The tests that must all answer 0 before the style is cleared, the first `asked` of them.
Calls styleTests(int asked) {
  const Calls tests = {call("missionFlag"), call("characterIsDrunk", player), call("characterMovesInStealth", player)};
  return Calls(tests.begin(), tests.begin() + asked);
}
OneCall styleCleared() { return call("clearLocomotionStyle", player); }
// Put-away chosen: the game empties the player's hands.
OneCall putAwayAction() { return call("dropWeaponInHand", player, 0, 0, 0, 0); }

class HeldPropsTest : public PluginTest {
 protected:
  // A wash started through its prompt while standing still in water (the movement interrupt
  // armed); the player performs it from the frame after.
  Handle startWash() {
    world.player().inWater = true;
    world.player().still = true;
    complete(prompts().washFacePrompt);
    runFrames(1);
    EXPECT_TRUE(fs().movement.interruptArmed);
    Handle point = fs().waterGround.groundPoint;
    runFrames(1);
    EXPECT_EQ(world.player().scenario, sim::hashName(washScenario));
    return point;
  }
};

// The held props step alone.
class HeldPropsStep : public HeldPropsTest {
 protected:
  void SetUp() override {
    HeldPropsTest::SetUp();
    startBlock(FrameStep::heldProps);
  }
  // The walking style's calls in the last run.
  Calls styleCalls() {
    return blockCalls(
        {"missionFlag", "characterIsDrunk", "characterMovesInStealth", "setLocomotionStyle", "clearLocomotionStyle"});
  }
  // The put-away prompt shown or hidden in the last run (the step's only prompt).
  Calls putAwayShownOrHidden() { return blockCalls({"promptSetEnabled", "promptSetVisible"}); }
};

//-----------------------------------------------------------------------------
// Held props, walking style and put-away
//-----------------------------------------------------------------------------

// The put-away prompt chosen with a broom in hand: the whole step in order.
TEST_F(HeldPropsStep, PutAwayChosenWholeStepInOrder) {
  const PromptSet& p = prompts();
  world.holdProp(broom);
  runBlock();  // the refresh first sees the broom
  complete(p.putAwayPrompt);
  EXPECT_EQ(runBlock(), walkLikeACowboy()                                   // style, from last frame's broom
                            + show(p.putAwayPrompt)                         // a prop in hand, in no scenario
                            + completed(p.putAwayPrompt) + putAwayAction()  // chosen: hands emptied
                            + propsRefreshed());                            // this frame's handles
  // The game took the broom, so this frame's refresh no longer sees it.
  EXPECT_EQ(fs().heldProps.heldBroom, 0);
}

// On the first frame nothing counts as held yet (the handles are -1), even with a prop in
// hand: the style is cleared only when all three tests answer 0, the first non-zero ending them.
struct StyleCase {
  const char* name;
  int32_t missionFlag, drunk, stealth;  // what the three tests answer
  int asked;     // tests asked
  bool cleared;  // style cleared
};
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

const StyleCase styleCases[] = {
    {"AllZero", 0, 0, 0, 3, true},
    {"OnAMission", 1, 0, 0, 1, false},
    {"Drunk", 0, -1, 0, 2, false},
    {"InStealth", 0, 0, 5, 3, false},
};

class HeldPropsFirstFrameStyle : public HeldPropsStep, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(HeldPropsFirstFrameStyle, ClearsTheStyleOnlyWhenTheThreeTestsAreZero) {
  const StyleCase& c = GetParam();
  world.setOpValue("missionFlag", c.missionFlag);
  world.setOpValue("characterIsDrunk", c.drunk);
  world.setOpValue("characterMovesInStealth", c.stealth);
  world.holdProp(broom);
  runBlock();
  EXPECT_EQ(styleCalls(), c.cleared ? styleTests(c.asked) + styleCleared() : styleTests(c.asked));
  EXPECT_EQ(putAwayShownOrHidden(), hide(prompts().putAwayPrompt));
  EXPECT_GT(fs().heldProps.heldBroom, 0);
}

INSTANTIATE_TEST_SUITE_P(HeldProps, HeldPropsFirstFrameStyle, ::testing::ValuesIn(styleCases),
                         [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

// The style and the put-away prompt follow last frame's props: one frame late when a prop is
// picked up, and again when it is dropped.
TEST_F(HeldPropsStep, StyleAndPutAwayFollowThePreviousFramesProps) {
  const PromptSet& p = prompts();
  runBlock();
  Handle handle = world.holdProp(broom);
  runBlock();  // the refresh first sees the broom
  EXPECT_EQ(fs().heldProps.heldBroom, handle);
  EXPECT_EQ(styleCalls(), styleTests(3) + styleCleared());
  EXPECT_EQ(putAwayShownOrHidden(), hide(p.putAwayPrompt));

  for (int frame = 0; frame < 2; ++frame) {
    runBlock();
    EXPECT_EQ(styleCalls(), Calls{walkLikeACowboy()});
    EXPECT_EQ(putAwayShownOrHidden(), show(p.putAwayPrompt));
  }
  EXPECT_EQ(world.player().locomotionStyle, "cowboy");

  // Dropped: one more frame in style, then cleared and the prompt hidden.
  world.dropProp(broom);
  runBlock();
  EXPECT_EQ(styleCalls(), Calls{walkLikeACowboy()});
  EXPECT_EQ(fs().heldProps.heldBroom, 0);
  runBlock();
  EXPECT_EQ(styleCalls(), styleTests(3) + styleCleared());
  EXPECT_EQ(putAwayShownOrHidden(), hide(p.putAwayPrompt));
  EXPECT_EQ(world.player().locomotionStyle, "");
}

// Only a handle above zero counts as held (0 is the empty hand of the drop above).
TEST_F(HeldPropsStep, OnlyAHandleAboveZeroCountsAsHeld) {
  const struct {
    int32_t handle;
    bool held;
  } cases[] = {{-7, false}, {-1, false}, {1, true}, {INT32_MAX, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handle);
    world.player().props.clear();
    world.holdProp(rake, c.handle);
    runBlock();
    runBlock();
    EXPECT_EQ(fs().heldProps.heldRake, c.handle);
    EXPECT_EQ(holdingAnyProp(fs().heldProps), c.held);
    EXPECT_EQ(styleCalls(), c.held ? Calls{walkLikeACowboy()} : styleTests(3) + styleCleared());
    EXPECT_EQ(putAwayShownOrHidden(), showOrHide(prompts().putAwayPrompt, c.held));
  }
}

// A cigarette smoked in a scenario: still the style, but no put-away.
TEST_F(HeldPropsStep, CigaretteInAScenarioKeepsTheStyleAndHidesPutAway) {
  world.holdProp(cigarette);
  runBlock();
  runBlock();
  ASSERT_TRUE(shown(prompts().putAwayPrompt));
  world.player().inAnyScenario = true;
  for (int frame = 0; frame < 3; ++frame) {
    runBlock();
    EXPECT_EQ(styleCalls(), Calls{walkLikeACowboy()});
    EXPECT_EQ(putAwayShownOrHidden(), hide(prompts().putAwayPrompt));
  }
}

//-----------------------------------------------------------------------------
// Point release
//-----------------------------------------------------------------------------

// The two point releases: the point of a water or ground action (the player's) and the
// horse's point.
struct ReleaseCase {
  const char* name;
  FrameStep block;
  Handle& (*point)(FrameState&);
  sim::Character& (*user)(sim::World&);
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

const ReleaseCase releaseCases[] = {
    {"GroundPoint", FrameStep::groundPointRelease, [](FrameState& fs) -> Handle& { return fs.waterGround.groundPoint; },
     [](sim::World& w) -> sim::Character& { return w.player(); }},
    {"HorsePoint", FrameStep::horsePointRelease, [](FrameState& fs) -> Handle& { return fs.horseCare.horsePoint; },
     [](sim::World& w) -> sim::Character& { return w.horse(); }},
};

class HeldPropsPointRelease : public HeldPropsTest, public ::testing::WithParamInterface<ReleaseCase> {};

// Deleted, and forgotten, only when the field holds a point and its user is in no scenario.
TEST_P(HeldPropsPointRelease, OnlyAHeldPointWhoseUserIsInNoScenario) {
  const ReleaseCase& r = GetParam();
  const struct {
    Handle point;
    bool userInScenario;
    bool deleted;
  } cases[] = {
      {0, false, false}, {-1, false, false}, {1, true, false}, {1, false, true}, {INT32_MIN, false, true},
  };
  startBlock(r.block);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.point) + (c.userInScenario ? " in a scenario" : ""));
    r.user(world).inAnyScenario = c.userInScenario;
    r.point(fs()) = c.point;
    EXPECT_EQ(runBlock(), c.deleted ? Calls{deletePoint(c.point)} : Calls{});
    EXPECT_EQ(r.point(fs()), c.deleted ? noPoint : c.point);
  }
}

INSTANTIATE_TEST_SUITE_P(HeldProps, HeldPropsPointRelease, ::testing::ValuesIn(releaseCases),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) {
                           return std::string(info.param.name);
                         });

// A real wash: its point stays while the player washes, goes on the first frame the player is
// in no scenario, and only once. The interrupt stays armed until the player moves.
TEST_F(HeldPropsTest, WashPointIsDeletedOnceThePlayerIsInNoScenario) {
  startPlugin();
  Handle point = startWash();
  size_t m = world.mark();
  runFrames(3);
  EXPECT_EQ(since(m, {"deleteScenarioPoint"}), Calls{});
  EXPECT_EQ(fs().waterGround.groundPoint, point);

  world.setScenario(world.player(), nullptr);  // the wash ends by itself
  m = world.mark();
  runFrames(1);
  EXPECT_EQ(since(m, {"deleteScenarioPoint"}), Calls{deletePoint(point)});
  EXPECT_EQ(fs().waterGround.groundPoint, 0);

  m = world.mark();
  runFrames(3);
  EXPECT_EQ(since(m, {"deleteScenarioPoint"}), Calls{});
  EXPECT_TRUE(fs().movement.interruptArmed);
}

//-----------------------------------------------------------------------------
// What ends an activity, in order
//-----------------------------------------------------------------------------

// The first frame after a wash ended by itself, with a horse point to release and the sleep
// options left up: everything from the held props' refresh to the weapon check, in order.
TEST_F(HeldPropsTest, WhatEndsAnActivityRunsInOrderAfterTheHeldProps) {
  startPlugin();
  Handle washPoint = startWash();
  Handle horsePoint = world.addSeat("TEST_POINT", {2, 2, 2}, 1);
  fs().horseCare.horsePoint = horsePoint;
  fs().sleep.sleepOptionsShown = true;
  world.setScenario(world.player(), nullptr);
  size_t m = world.mark();
  runFrames(1);
  size_t afterRefresh = world.calls("heldProp", m).back()->index + 1;
  EXPECT_EQ(between(afterRefresh, find(m, "currentWeapon") + 1),
            Calls{deletePoint(washPoint)}                      // the ground point: the player is in no scenario
                + deletePoint(horsePoint)                      // then the horse's
                + movementAsked()                              // interrupt armed; nobody moves
                + sleepOptionsShownOrHidden(prompts(), false)  // scenario exit: the stay is over
                + weaponAsked());                              // weapon check
}

//-----------------------------------------------------------------------------
// Movement interrupt
//-----------------------------------------------------------------------------

// Armed and moving: tasks cleared on the snapshot's player, the pause, then the weapons of the
// player read afresh hidden (another character became the player during the pause).
TEST_F(HeldPropsTest, InterruptClearsTasksPausesThenHidesTheWeapons) {
  startBlock(FrameStep::movementInterrupt);
  fs().movement.interruptArmed = true;
  world.holdControl("INPUT_MOVE_UP_ONLY");
  ASSERT_TRUE(world.step());
  ASSERT_EQ(world.lastWaitMs, 3000u);
  EXPECT_TRUE(fs().movement.interruptArmed);  // disarmed only after the pause
  world.playerHandle = 101;
  EXPECT_EQ(runBlock(),
            movementAsked(1) + tasksCleared(player) + waited(3000) + call("playerCharacter") + weaponsHidden(101));
  EXPECT_FALSE(fs().movement.interruptArmed);
}

// Disarmed, movement is not even asked; armed but still, nothing after the question.
TEST_F(HeldPropsTest, InterruptNeedsBothTheArmingAndAMovement) {
  startBlock(FrameStep::movementInterrupt);
  world.holdControl("INPUT_MOVE_UP_ONLY");
  EXPECT_EQ(runBlock(), Calls{});
  world.releaseControl("INPUT_MOVE_UP_ONLY");
  fs().movement.interruptArmed = true;
  EXPECT_EQ(runBlock(), movementAsked(4));
  EXPECT_TRUE(fs().movement.interruptArmed);
}

// The rest of the frame after the pause still works from the snapshot taken before it: the
// scenario exit clears the tasks again, on the snapshot's player, and dismisses the sleep
// options; the wash point stays until a frame finds the player in no scenario.
TEST_F(HeldPropsTest, AfterThePauseTheFrameGoesOnWithItsSnapshot) {
  startPlugin();
  Handle point = startWash();
  fs().sleep.sleepOptionsShown = true;
  world.holdControl("INPUT_MOVE_UP_ONLY");
  ASSERT_TRUE(world.step());
  ASSERT_EQ(world.lastWaitMs, 3000u);
  world.playerHandle = 101;
  size_t resumed = world.mark();
  ASSERT_TRUE(world.frame());
  EXPECT_EQ(since(resumed, {"clearTasks", "hideWeapons", "deleteScenarioPoint"}),
            weaponsHidden(101) + Calls{tasksCleared(player)});
  EXPECT_FALSE(fs().sleep.sleepOptionsShown);

  // Still moving, now disarmed: no pause, and the point goes; nothing else happens between
  // the held props and the weapon check.
  world.playerHandle = player;
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(since(m, {"scriptWait"}), Calls{waited(0)});
  size_t afterRefresh = world.calls("heldProp", m).back()->index + 1;
  EXPECT_EQ(between(afterRefresh, find(m, "currentWeapon")), Calls{deletePoint(point)});
  EXPECT_EQ(fs().waterGround.groundPoint, 0);
}

// Movement released during the pause: the scenario exit asks afresh, so the tasks are cleared
// once and the sleep options stay.
TEST_F(HeldPropsTest, MovementReleasedDuringThePauseClearsTasksOnce) {
  startPlugin();
  startWash();
  fs().sleep.sleepOptionsShown = true;
  world.holdControl("INPUT_MOVE_LEFT_ONLY");
  size_t m = world.mark();
  ASSERT_TRUE(world.step());
  world.releaseControl("INPUT_MOVE_LEFT_ONLY");
  ASSERT_TRUE(world.frame());
  EXPECT_EQ(since(m, {"clearTasks", "hideWeapons"}), tasksCleared(player) + Calls{weaponsHidden(player)});
  EXPECT_FALSE(fs().movement.interruptArmed);
  EXPECT_TRUE(fs().sleep.sleepOptionsShown);
}

//-----------------------------------------------------------------------------
// Scenario exit
//-----------------------------------------------------------------------------

// In a scenario, moving ends it (with no pause: that is the interrupt's) and dismisses the
// sleep options; in no scenario, the stay in bed is over: the settle flag goes and options
// left up are hidden.
struct ExitCase {
  const char* name;
  bool inScenario;      // the player, in the snapshot
  const char* control;  // movement control held, or none
  bool optionsUp;       // sleepOptionsShown before (sleepSettled is true before)
  int movementAsked;    // controls asked
  bool clearsTasks;     // the player's tasks cleared
  bool hidesOptions;    // the sleep options hidden
  bool optionsUpAfter;  // sleepOptionsShown after
  bool settledAfter;    // sleepSettled after
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

const ExitCase exitCases[] = {
    {"InAScenarioMoving", true, "INPUT_MOVE_LEFT_ONLY", true, 3, true, false, false, true},
    {"InAScenarioStill", true, nullptr, true, 4, false, false, true, true},
    {"InNoScenarioOptionsUp", false, "INPUT_MOVE_DOWN_ONLY", true, 0, false, true, false, false},
    {"InNoScenarioOptionsDown", false, "INPUT_MOVE_DOWN_ONLY", false, 0, false, false, false, false},
};

class HeldPropsScenarioExit : public HeldPropsTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(HeldPropsScenarioExit, MovingEndsAScenarioLeavingOneEndsTheStay) {
  const ExitCase& c = GetParam();
  startBlock(FrameStep::scenarioExit);
  world.player().inAnyScenario = c.inScenario;
  if (c.control) world.holdControl(c.control);
  fs().sleep.sleepOptionsShown = c.optionsUp;
  fs().sleep.sleepSettled = true;
  Calls want = movementAsked(c.movementAsked);
  if (c.clearsTasks) want += tasksCleared(player);
  if (c.hidesOptions) want += sleepOptionsShownOrHidden(prompts(), false);
  EXPECT_EQ(runBlock(), want);
  EXPECT_EQ(fs().sleep.sleepOptionsShown, c.optionsUpAfter);
  EXPECT_EQ(fs().sleep.sleepSettled, c.settledAfter);
}

INSTANTIATE_TEST_SUITE_P(HeldProps, HeldPropsScenarioExit, ::testing::ValuesIn(exitCases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

//-----------------------------------------------------------------------------
// Weapon check
//-----------------------------------------------------------------------------

TEST_F(HeldPropsTest, ArmedUnlessTheWeaponIsTheEmptyHand) {
  const struct {
    uint32_t weapon;
    bool armed;
  } cases[] = {{0xA2719263u, false}, {0u, true}, {0xA2719262u, true}, {0xFFFFFFFFu, true}};
  startBlock(FrameStep::weaponCheck);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weapon);
    world.player().weapon = c.weapon;
    EXPECT_EQ(runBlock(), Calls{weaponAsked()});
    EXPECT_EQ(fs().movement.armed, c.armed);
  }
}

}  // namespace
