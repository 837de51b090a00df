// Held props, the walking style, the put-away prompt, the clean-up of created scenario
// points, the movement interrupt and the weapon check.
//
// Index: helpers · walking style and put-away · point clean-up · movement · weapon check.
#include <algorithm>
#include <string>
#include <vector>

#include "support/plugin_test.h"

namespace {

//-----------------------------------------------------------------------------
// Helpers
//-----------------------------------------------------------------------------

const char broom[] = "p_broom02x_PH_R_HAND";
const char cigarette[] = "p_cigarette_cs01x_PH_R_HAND";
const char washScenario[] = "WORLD_HUMAN_WASH_FACE_BUCKET_GROUND_NO_BUCKET";

class HeldPropsTest : public PluginTest {
 protected:
  std::vector<std::string> styleCalls(size_t m) {
    return world.texts(m, {"opB15C", "op50F1", "op7C2A", "setLocomotionStyle", "clearLocomotionStyle"});
  }
  // The show or hide pairs of one prompt since m, as "1"/"0" per pair.
  std::string pairsOf(size_t m, Handle prompt) {
    std::string out;
    for (const sim::Call* c : world.calls("promptSetEnabled", m))
      if (c->arg(0).i() == prompt) out += c->arg(1).u() ? '1' : '0';
    return out;
  }
  int deletesOf(size_t m, Handle point) {
    int n = 0;
    for (const sim::Call* c : world.calls("deleteScenarioPoint", m)) n += c->arg(0).i() == point;
    return n;
  }
  // A wash started through its prompt while standing still in water; the player performs
  // it from the frame after.
  int32_t startWash() {
    world.player().inWater = true;
    world.player().still = true;
    complete(prompts().washFacePrompt);
    runFrames(1);
    EXPECT_TRUE(fs().movement.interruptArmed);
    int32_t point = fs().waterGround.groundPoint;
    runFrames(1);
    EXPECT_EQ(world.player().scenario, sim::hashName(washScenario));
    return point;
  }
};

//-----------------------------------------------------------------------------
// Walking style and put-away
//-----------------------------------------------------------------------------

// The style is cleared only when all three tests answer 0; the first non-zero ends the test.
struct StyleCase {
  const char* what;
  int32_t b15c, f50f1, c7c2a;
  std::vector<std::string> calls;
};

const StyleCase styleCases[] = {
    {"AllZero", 0, 0, 0, {"opB15C()", "op50F1(100)", "op7C2A(100)", "clearLocomotionStyle(100)"}},
    {"B15CSet", 1, 0, 0, {"opB15C()"}},
    {"F50F1Set", 0, -1, 0, {"opB15C()", "op50F1(100)"}},
    {"C7C2ASet", 0, 0, 5, {"opB15C()", "op50F1(100)", "op7C2A(100)"}},
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.what; }

class FirstFrameStyle : public HeldPropsTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(FirstFrameStyle, ClearsTheStyleOnlyWhenTheThreeTestsAreZero) {
  const StyleCase& c = GetParam();
  world.setOpValue("opB15C", c.b15c);
  world.setOpValue("op50F1", c.f50f1);
  world.setOpValue("op7C2A", c.c7c2a);
  // A prop already in hand is not seen before the refresh of this frame.
  world.holdProp(broom);
  startPlugin();
  size_t frame = world.calls("playerCharacter").front()->index;
  EXPECT_EQ(styleCalls(frame), c.calls);
  EXPECT_EQ(pairsOf(frame, prompts().putAwayPrompt), "0");
  EXPECT_GT(frameState.heldProps.heldBroom, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstFrameStyle, ::testing::ValuesIn(styleCases),
                         [](const ::testing::TestParamInfo<StyleCase>& info) { return info.param.what; });

TEST_F(HeldPropsTest, StyleAndPutAwayFollowThePreviousFramesProps) {
  startPlugin();
  int32_t handle = world.holdProp(broom);
  size_t m = world.mark();
  runFrames(1);  // the refresh first sees the broom
  EXPECT_EQ(frameState.heldProps.heldBroom, handle);
  EXPECT_EQ(world.count("setLocomotionStyle", m), 0);
  EXPECT_FALSE(shown(prompts().putAwayPrompt));

  m = world.mark();
  runFrames(2);
  EXPECT_EQ(world.texts(m, {"setLocomotionStyle"}),
            (std::vector<std::string>{"setLocomotionStyle(100, \"cowboy\")", "setLocomotionStyle(100, \"cowboy\")"}));
  EXPECT_EQ(world.count("opB15C", m), 0);
  EXPECT_EQ(world.player().locomotionStyle, "cowboy");
  EXPECT_EQ(pairsOf(m, prompts().putAwayPrompt), "11");

  // Dropped: one more frame in style, then cleared and the prompt hidden.
  world.dropProp(broom);
  m = world.mark();
  runFrames(1);
  EXPECT_EQ(world.count("setLocomotionStyle", m), 1);
  EXPECT_EQ(frameState.heldProps.heldBroom, 0);
  m = world.mark();
  runFrames(1);
  EXPECT_EQ(world.count("clearLocomotionStyle", m), 1);
  EXPECT_EQ(world.player().locomotionStyle, "");
  EXPECT_EQ(pairsOf(m, prompts().putAwayPrompt), "0");
}

// Only a handle above zero counts as held.
TEST_F(HeldPropsTest, OnlyAHandleAboveZeroCountsAsHeld) {
  const struct {
    int32_t handle;
    bool held;
  } cases[] = {{-7, false}, {-1, false}, {1, true}, {INT32_MAX, true}};
  startPlugin();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handle);
    world.player().props.clear();
    // holdProp picks a handle for 0, so 0 is the "nothing held" of a cleared hand.
    world.holdProp("p_rake03x_PH_R_HAND", c.handle);
    runFrames(1);
    size_t m = world.mark();
    runFrames(1);
    EXPECT_EQ(frameState.heldProps.heldRake, c.handle);
    EXPECT_EQ(holdingAnyProp(frameState.heldProps), c.held);
    EXPECT_EQ(world.count("setLocomotionStyle", m), c.held ? 1 : 0);
    EXPECT_EQ(shown(prompts().putAwayPrompt), c.held);
  }
}

TEST_F(HeldPropsTest, CigaretteInAScenarioKeepsTheStyleAndHidesPutAway) {
  world.holdProp(cigarette);
  startPlugin();
  runFrames(1);
  ASSERT_TRUE(shown(prompts().putAwayPrompt));
  world.player().inAnyScenario = true;
  size_t m = world.mark();
  runFrames(3);
  EXPECT_EQ(world.count("setLocomotionStyle", m), 3);
  EXPECT_EQ(world.count("clearLocomotionStyle", m), 0);
  EXPECT_EQ(pairsOf(m, prompts().putAwayPrompt), "000");
  EXPECT_FALSE(shown(prompts().putAwayPrompt));
}

TEST_F(HeldPropsTest, PutAwayCompletionCallsOpCEF4AfterTheShowStep) {
  world.holdProp(broom);
  startPlugin();
  runFrames(1);
  const std::string h = std::to_string(prompts().putAwayPrompt);
  complete(prompts().putAwayPrompt);
  size_t m = world.mark();
  runFrames(1);
  std::vector<std::string> got = world.texts(m);
  auto polled = std::find(got.begin(), got.end(), "promptCompleted(" + h + ", 0)");
  ASSERT_TRUE(polled - got.begin() >= 2 && got.end() - polled >= 3);
  EXPECT_EQ(std::vector<std::string>(polled - 2, polled + 3),
            (std::vector<std::string>{"promptSetEnabled(" + h + ", 1)", "promptSetVisible(" + h + ", 1)",
                                      "promptCompleted(" + h + ", 0)", "opCEF4(100, 0, 0, 0, 0)",
                                      "heldProp(100, \"p_guitar01x_PH_R_HAND\", 0)"}));
  // The game took the broom away, so this frame's refresh no longer sees it.
  EXPECT_EQ(frameState.heldProps.heldBroom, 0);
  EXPECT_EQ(world.count("opCEF4"), 1);
}

//-----------------------------------------------------------------------------
// Point clean-up
//-----------------------------------------------------------------------------

TEST_F(HeldPropsTest, GroundPointIsDeletedOnceThePlayerIsInNoScenario) {
  startPlugin();
  int32_t point = startWash();
  size_t m = world.mark();
  runFrames(3);  // washing: nothing deleted
  EXPECT_EQ(world.count("deleteScenarioPoint", m), 0);
  EXPECT_EQ(fs().waterGround.groundPoint, point);

  world.setScenario(world.player(), nullptr);  // the scenario ends by itself
  m = world.mark();
  runFrames(1);
  EXPECT_EQ(world.texts(m, {"deleteScenarioPoint"}),
            std::vector<std::string>{"deleteScenarioPoint(" + std::to_string(point) + ")"});
  EXPECT_EQ(fs().waterGround.groundPoint, 0);
  // After the six refreshes and before the weapon check.
  ASSERT_EQ(world.count("deleteScenarioPoint", m), 1);
  size_t del = world.calls("deleteScenarioPoint", m).front()->index;
  EXPECT_LT(world.calls("heldProp", m).back()->index, del);
  EXPECT_LT(del, world.calls("currentWeapon", m).front()->index);

  m = world.mark();
  runFrames(3);
  EXPECT_EQ(world.count("deleteScenarioPoint", m), 0);
  // The scenario ended by itself: the interrupt stays armed until the player moves.
  EXPECT_TRUE(fs().movement.interruptArmed);
}

// groundPoint and horsePoint: deleted only when above zero and their user is in no scenario.
struct CleanUpCase {
  Handle point;
  bool userInScenario;
  bool deleted;
};

TEST_F(HeldPropsTest, PointsAreDeletedOnlyWhenAboveZeroAndTheirUserIsInNoScenario) {
  const CleanUpCase cases[] = {
      {0, false, false}, {-1, false, false}, {INT32_MIN, false, false}, {1, true, false}, {1, false, true},
  };
  startPlugin();
  for (int horse = 0; horse < 2; ++horse) {
    for (const CleanUpCase& c : cases) {
      SCOPED_TRACE(std::string(horse ? "horsePoint " : "groundPoint ") + std::to_string(c.point) +
                   (c.userInScenario ? " in scenario" : ""));
      Handle point = c.point > 0 ? world.addSeat("TEST_POINT", {1, 1, 1}, 1) : c.point;
      sim::Character& user = horse ? world.horse() : world.player();
      user.inAnyScenario = c.userInScenario;
      (horse ? fs().horseCare.horsePoint : fs().waterGround.groundPoint) = point;
      size_t m = world.mark();
      runFrames(1);
      EXPECT_EQ(world.texts(m, {"deleteScenarioPoint"}),
                c.deleted ? std::vector<std::string>{"deleteScenarioPoint(" + std::to_string(point) + ")"}
                          : std::vector<std::string>{});
      EXPECT_EQ(horse ? fs().horseCare.horsePoint : fs().waterGround.groundPoint, c.deleted ? 0 : point);
      user.inAnyScenario = false;
      (horse ? fs().horseCare.horsePoint : fs().waterGround.groundPoint) = 0;
    }
  }
}

TEST_F(HeldPropsTest, BothPointsDeletedInOneFrameGroundFirst) {
  startPlugin();
  Handle a = world.addSeat("TEST_POINT", {1, 1, 1}, 1);
  Handle b = world.addSeat("TEST_POINT", {2, 2, 2}, 1);
  fs().waterGround.groundPoint = a;
  fs().horseCare.horsePoint = b;
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(world.texts(m, {"deleteScenarioPoint"}),
            (std::vector<std::string>{"deleteScenarioPoint(" + std::to_string(a) + ")",
                                      "deleteScenarioPoint(" + std::to_string(b) + ")"}));
}

//-----------------------------------------------------------------------------
// Movement
//-----------------------------------------------------------------------------

TEST_F(HeldPropsTest, MovingDuringAStartedActivityInterruptsItAndWaits) {
  startPlugin();
  int32_t point = startWash();
  fs().sleep.sleepOptionsShown = true;
  world.holdControl("INPUT_MOVE_UP_ONLY");
  size_t m = world.mark();
  ASSERT_TRUE(world.step());
  EXPECT_EQ(world.lastWaitMs, 3000u);
  EXPECT_TRUE(fs().movement.interruptArmed);  // cleared only after the wait
  // During the wait another character becomes the player: the weapons hidden are the new one's.
  world.playerHandle = 101;
  size_t resumed = world.mark();
  ASSERT_TRUE(world.frame());

  std::vector<std::string> movement = world.texts(m, {"clearTasks", "scriptWait", "playerCharacter", "hideWeapons"});
  movement.resize(6);
  EXPECT_EQ(movement,
            (std::vector<std::string>{"playerCharacter()", "clearTasks(100, 1, 1)", "scriptWait(3000)",
                                      "playerCharacter()", "hideWeapons(101, 0, 1)", "clearTasks(100, 1, 1)"}));
  EXPECT_FALSE(fs().movement.interruptArmed);
  // The snapshot still said "in a scenario" and movement is still held: the tasks are
  // cleared a second time, on the snapshot's player, and the sleep options flag goes.
  EXPECT_EQ(world.count("clearTasks", resumed), 1);
  EXPECT_FALSE(fs().sleep.sleepOptionsShown);
  EXPECT_EQ(world.character(101).hideWeaponsCount, 1);
  EXPECT_EQ(world.character(100).clearTasksCount, 2);
  // Nothing else runs around the wait.
  ASSERT_FALSE(world.calls("scriptWait", m).empty());
  size_t wait = world.calls("scriptWait", m).front()->index;
  EXPECT_EQ(world.trace[wait - 1].name, "clearTasks");
  EXPECT_EQ(world.trace[wait + 1].name, "playerCharacter");
  EXPECT_EQ(world.trace[wait + 2].name, "hideWeapons");
  // The point stays until a frame finds the player in no scenario.
  EXPECT_EQ(world.count("deleteScenarioPoint", m), 0);
  world.playerHandle = 100;
  m = world.mark();
  runFrames(1);
  EXPECT_EQ(deletesOf(m, point), 1);
  EXPECT_EQ(fs().waterGround.groundPoint, 0);
  // Disarmed: moving on no longer waits.
  EXPECT_EQ(world.count("scriptWait", m), 1);
}

TEST_F(HeldPropsTest, MovementReleasedDuringTheWaitClearsTasksOnce) {
  startPlugin();
  startWash();
  fs().sleep.sleepOptionsShown = true;
  world.holdControl("INPUT_MOVE_LEFT_ONLY");
  size_t m = world.mark();
  ASSERT_TRUE(world.step());
  world.releaseControl("INPUT_MOVE_LEFT_ONLY");
  ASSERT_TRUE(world.frame());
  EXPECT_EQ(world.count("clearTasks", m), 1);
  EXPECT_EQ(world.count("hideWeapons", m), 1);
  EXPECT_FALSE(fs().movement.interruptArmed);
  EXPECT_TRUE(fs().sleep.sleepOptionsShown);
}

// A scenario the player started alone: moving clears the tasks at once, with no wait and
// no weapons hidden.
TEST_F(HeldPropsTest, MovingInAScenarioThePlayerStartedClearsTasksWithoutPause) {
  world.setScenario(world.player(), "WORLD_HUMAN_SIT_GROUND");
  startPlugin();
  ASSERT_FALSE(fs().movement.interruptArmed);
  fs().sleep.sleepOptionsShown = true;
  world.holdControl("INPUT_MOVE_RIGHT_ONLY");
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(world.texts(m, {"clearTasks", "scriptWait", "hideWeapons"}),
            (std::vector<std::string>{"clearTasks(100, 1, 1)", "scriptWait(0)"}));
  EXPECT_FALSE(fs().sleep.sleepOptionsShown);
  EXPECT_EQ(world.player().scenario, 0u);
}

TEST_F(HeldPropsTest, StandingStillOrOutOfAnyScenarioClearsNoTasks) {
  startPlugin();
  startWash();
  size_t m = world.mark();
  runFrames(3);  // in the scenario, not moving
  EXPECT_EQ(world.count("clearTasks", m), 0);
  EXPECT_TRUE(fs().movement.interruptArmed);

  // Out of any scenario and disarmed: moving does nothing here, and the settle flag is cleared.
  world.setScenario(world.player(), nullptr);
  fs().movement.interruptArmed = false;
  fs().sleep.sleepSettled = true;
  world.holdControl("INPUT_MOVE_DOWN_ONLY");
  m = world.mark();
  runFrames(1);
  EXPECT_EQ(world.count("clearTasks", m), 0);
  EXPECT_FALSE(fs().sleep.sleepSettled);
}

// The stay in bed ended without the player moving: the first frame in no scenario hides the
// sleep options and clears the flag.
TEST_F(HeldPropsTest, LeavingEveryScenarioHidesTheSleepOptionsLeftUp) {
  world.player().inAnyScenario = true;
  startPlugin();
  fs().sleep.sleepOptionsShown = true;
  runFrames(1);
  EXPECT_TRUE(fs().sleep.sleepOptionsShown);
  world.player().inAnyScenario = false;
  size_t m = world.mark();
  runFrames(1);
  EXPECT_FALSE(fs().sleep.sleepOptionsShown);
  const PromptSet& p = prompts();
  std::vector<std::string> expected;
  for (Handle h : {p.sleepTwoHoursPrompt, p.sleepFourHoursPrompt, p.sleepSixHoursPrompt, p.cancelPrompt}) {
    expected.push_back("promptSetEnabled(" + std::to_string(h) + ", 0)");
    expected.push_back("promptSetVisible(" + std::to_string(h) + ", 0)");
  }
  std::vector<std::string> got = world.texts(m, {"promptSetEnabled", "promptSetVisible"});
  // They come right after the put-away pair, in the held-props block.
  ASSERT_GE(got.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(got.begin() + 2, got.begin() + 10), expected);
}

//-----------------------------------------------------------------------------
// Weapon check
//-----------------------------------------------------------------------------

TEST_F(HeldPropsTest, ArmedUnlessTheWeaponIsTheEmptyHand) {
  const struct {
    uint32_t weapon;
    bool armed;
  } cases[] = {{0xA2719263u, false}, {0u, true}, {0xA2719262u, true}, {0xFFFFFFFFu, true}};
  startPlugin();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weapon);
    world.player().weapon = c.weapon;
    size_t m = world.mark();
    runFrames(1);
    EXPECT_EQ(world.texts(m, {"currentWeapon"}), std::vector<std::string>{"currentWeapon(100, &out, 1, 0, 1)"});
    EXPECT_EQ(fs().movement.armed, c.armed);
  }
}

}  // namespace
