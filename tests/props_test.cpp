// Prop step: prompts for the props held this frame, the five activities at the player's own
// spot, the guitar's random tune, and the point's clean-up on movement.
//
// Index: helpers and fixture · visibility · activities · clean-up.
#include "support/plugin_test.h"

//-----------------------------------------------------------------------------
// Helpers and fixture
//-----------------------------------------------------------------------------

namespace {

const char* const guitar = "p_guitar01x_PH_R_HAND";
const char* const broom = "p_broom02x_PH_R_HAND";
const char* const book = "p_cs_book04x_PH_R_HAND";
const char* const newspaper = "p_cs_newspaper_03x_PH_R_HAND";
const char* const rake = "p_rake03x_PH_R_HAND";
const char* const cigarette = "p_cigarette_cs01x_PH_R_HAND";

const sim::Pos playerPos = {10, 10, 1};
const float playerHeading = 45;


}  // namespace

class PropsTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    startPlugin();
    world.player().pos = playerPos;
    world.player().heading = playerHeading;
  }

  // In the order the visibility step shows them.
  std::vector<Handle> propPrompts() {
    return {prompts().playGuitarPrompt, prompts().sweepPrompt, prompts().readBookPrompt,
            prompts().readNewspaperPrompt, prompts().rakePrompt};
  }
  // In the order the activities are tested.
  std::vector<std::string> activityTests() {
    std::vector<std::string> out;
    for (Handle p : {prompts().playGuitarPrompt, prompts().readBookPrompt, prompts().sweepPrompt,
                     prompts().readNewspaperPrompt, prompts().rakePrompt})
      out.push_back("promptCompleted(" + str(p) + ", 0)");
    return out;
  }
  // The prop step's calls in the one frame run since the mark: from the end of the chair
  // step (its gate, or its last option test when the gate passes; no chair option is
  // completed in these tests) to the frame's closing wait.
  std::vector<std::string> propStepTexts(size_t since) {
    size_t start = since;
    for (size_t i = since; i < world.trace.size(); ++i) {
      const sim::Call& c = world.trace[i];
      if (c.name == "scenarioPointExists" ||
          (c.name == "promptCompleted" && c.arg(0).i() == prompts().chairCleanGunPrompt))
        start = i + 1;
    }
    EXPECT_GT(start, since) << "no chair step in the frame";
    size_t end = world.lastCall("scriptWait")->index;
    return condensed(start, end);
  }
  std::vector<std::string> movementTests(int upTo) {
    const char* controls[] = {"INPUT_MOVE_UP_ONLY", "INPUT_MOVE_DOWN_ONLY", "INPUT_MOVE_LEFT_ONLY",
                              "INPUT_MOVE_RIGHT_ONLY"};
    std::vector<std::string> out;
    for (int i = 0; i <= upTo; ++i) {
      out.push_back(std::string("nameHash(\"") + controls[i] + "\")");
      out.push_back(std::string("controlPressed(0, ") + controls[i] + ")");
    }
    return out;
  }
  std::string createText(const char* scenario) {
    return std::string("createScenarioPoint(") + scenario + ", " + sim::formatFloat(playerPos.x) + ", " +
           sim::formatFloat(playerPos.y) + ", " + sim::formatFloat(playerPos.z) + ", " +
           sim::formatFloat(playerHeading) + ", 0, -1, 1)";
  }
  std::string useText(Handle point) {
    return "useScenarioPoint(100, " + str(point) + ", 0, -1, 1, 0, 0, 1, -1082130432, 1)";
  }
  void holdOnly(const char* attachName) {
    world.player().props.clear();
    if (attachName) world.holdProp(attachName);
  }
};

//-----------------------------------------------------------------------------
// Visibility
//-----------------------------------------------------------------------------

// Out of any scenario, each prompt follows its prop as this frame's refresh found it: picked
// up or put down, the prompt changes in the same frame.
TEST_F(PropsTest, PromptsFollowThePropsHeldThisFrame) {
  const struct {
    const char* prop;
    std::vector<int> shown;  // guitar, broom, book, newspaper, rake
  } cases[] = {
      {nullptr, {0, 0, 0, 0, 0}}, {guitar, {1, 0, 0, 0, 0}},    {broom, {0, 1, 0, 0, 0}},
      {book, {0, 0, 1, 0, 0}},    {newspaper, {0, 0, 0, 1, 0}}, {rake, {0, 0, 0, 0, 1}},
      {cigarette, {0, 0, 0, 0, 0}}, {nullptr, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prop ? c.prop : "nothing");
    holdOnly(c.prop);
    size_t m = world.mark();
    runFrames(1);
    std::vector<std::string> want = pairs(propPrompts(), c.shown);
    append(want, activityTests());
    append(want, movementTests(3));
    EXPECT_EQ(propStepTexts(m), want);
    for (size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(shown(propPrompts()[i]), c.shown[i] != 0);
  }
}

TEST_F(PropsTest, PromptsUntouchedInAScenario) {
  holdOnly(guitar);
  runFrames(1);
  world.setScenario(world.player(), "WORLD_HUMAN_SIT_GROUND");
  world.holdControl("INPUT_MOVE_UP_ONLY");
  size_t m = world.mark();
  runFrames(1);
  // Only the activity tests: no visibility, no movement check, no deletion.
  EXPECT_EQ(propStepTexts(m), activityTests());
}

//-----------------------------------------------------------------------------
// Activities
//-----------------------------------------------------------------------------

// All five in one frame: each starts at once, in its own order, on a new point at the
// player's spot (a bench within reach changes nothing), followed by hideActivityPrompts.
TEST_F(PropsTest, ActivitiesStartInOrderAtThePlayer) {
  world.addSeat("PROP_HUMAN_SEAT_BENCH", sim::Pos{11, 10, 1}, 90);
  world.pushRandom(0);
  for (Handle p : propPrompts()) complete(p);
  size_t m = world.mark();
  runFrames(1);
  std::vector<const sim::Call*> made = world.calls("createScenarioPoint", m);
  ASSERT_EQ(made.size(), 6u);  // the dynamic seat first, then the five
  std::vector<Handle> points;
  for (size_t i = 1; i < made.size(); ++i) points.push_back(made[i]->resultInt());

  std::vector<std::string> tests = activityTests();
  const char* scenarios[] = {"WORLD_HUMAN_SIT_GUITAR", "WORLD_HUMAN_SIT_GROUND_READING", "WORLD_HUMAN_BROOM_WORKING",
                             "WORLD_HUMAN_SIT_GROUND_READ_NEWSPAPER", "WORLD_HUMAN_FARMER_RAKE"};
  std::vector<std::string> want = pairs(propPrompts(), {0, 0, 0, 0, 0});
  for (int i = 0; i < 5; ++i) {
    want.push_back(tests[(size_t)i]);
    if (i == 0) want.push_back("randomInt(0, 3)");
    append(want, {std::string("nameHash(\"") + scenarios[i] + "\")", createText(scenarios[i]),
                  useText(points[(size_t)i]), "hideActivityPrompts()"});
  }
  append(want, movementTests(3));
  EXPECT_EQ(propStepTexts(m), want);
  EXPECT_EQ(fs().chairsProps.propPoint, points[4]);
  for (Handle p : points) EXPECT_TRUE(world.point(p)->exists);  // earlier points stay
}

// randomInt(0, 3) picks the tune; a draw outside the table takes the nearest entry.
TEST_F(PropsTest, GuitarTuneDrawnFromItsTable) {
  const struct {
    int32_t drawn;
    const char* scenario;
  } cases[] = {
      {0, "WORLD_HUMAN_SIT_GUITAR"},          {1, "WORLD_HUMAN_SIT_GUITAR_UPBEAT"},
      {2, "WORLD_HUMAN_SIT_GUITAR_DOWNBEAT"}, {-1, "WORLD_HUMAN_SIT_GUITAR"},
      {7, "WORLD_HUMAN_SIT_GUITAR_DOWNBEAT"},
  };
  holdOnly(guitar);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawn);
    world.pushRandom(c.drawn);
    complete(prompts().playGuitarPrompt);
    size_t m = world.mark();
    runFrames(1);
    ASSERT_EQ(world.count("createScenarioPoint", m), 1);
    EXPECT_EQ(world.lastCall("randomInt")->text(), "randomInt(0, 3)");
    EXPECT_EQ(world.lastCall("createScenarioPoint")->text(), createText(c.scenario));
    runFrames(1);
    EXPECT_EQ(world.player().scenario, sim::hashName(c.scenario));
  }
}

//-----------------------------------------------------------------------------
// Clean-up
//-----------------------------------------------------------------------------

TEST_F(PropsTest, MovingBeforeAnyActivityDeletesMinusOne) {
  world.holdControl("INPUT_MOVE_LEFT_ONLY");
  size_t m = world.mark();
  runFrames(1);
  std::vector<std::string> want = pairs(propPrompts(), {0, 0, 0, 0, 0});
  append(want, activityTests());
  append(want, movementTests(2));  // stops at the first held control
  want.push_back("deleteScenarioPoint(-1)");
  EXPECT_EQ(propStepTexts(m), want);
  runFrames(1);
  EXPECT_EQ(world.texts(m, {"deleteScenarioPoint"}), std::vector<std::string>(2, "deleteScenarioPoint(-1)"));
}

// During the activity nothing is deleted; once out of the scenario the same point is deleted
// on every frame a movement control is held, and on no other.
TEST_F(PropsTest, PointDeletedOnMovementOnceOutOfTheScenario) {
  holdOnly(broom);
  complete(prompts().sweepPrompt);
  runFrames(2);
  ASSERT_TRUE(fs().snap.playerInScenario);
  Handle point = fs().chairsProps.propPoint;

  size_t m = world.mark();
  runFrames(3);  // sweeping, not moving
  world.holdControl("INPUT_MOVE_UP_ONLY");
  runFrames(1);  // moving while sweeping: the held-props block clears the task
  EXPECT_EQ(world.count("deleteScenarioPoint", m), 0);
  EXPECT_EQ(world.player().clearTasksCount, 1);

  m = world.mark();
  runFrames(2);
  EXPECT_FALSE(fs().snap.playerInScenario);
  EXPECT_EQ(world.texts(m, {"deleteScenarioPoint"}),
            std::vector<std::string>(2, "deleteScenarioPoint(" + str(point) + ")"));
  EXPECT_EQ(fs().chairsProps.propPoint, point);
  EXPECT_FALSE(world.point(point)->exists);
  world.releaseControl("INPUT_MOVE_UP_ONLY");
  m = world.mark();
  runFrames(2);
  EXPECT_EQ(world.count("deleteScenarioPoint", m), 0);
}
