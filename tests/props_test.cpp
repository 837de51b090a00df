// Prop step: prompts for the props held this frame, the five activities at the player's own
// spot, the guitar's random tune, and the point's clean-up on movement.
//
// PropsStepTest and PropsPromptTest run the prop step alone, with the held props set as the
// held-props step would leave them; PropsTest runs the whole plugin where the order of the
// blocks is the point (the props refreshed before the step, the task ended before the
// deletion).
//
// Index: candidates for tests/support/ · helpers and fixtures · visibility · activities ·
// clean-up.
#include <ostream>

#include "support/plugin_test.h"

//-----------------------------------------------------------------------------
// Helpers and fixtures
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
const Handle heldHandle = 5000;  // a prop in the hand, as heldProp reports it

// The prompts in the order the step shows them: guitar, broom, book, newspaper, rake.
Handle PromptSet::*const propPromptSlots[] = {&PromptSet::playGuitarPrompt, &PromptSet::sweepPrompt,
                                              &PromptSet::readBookPrompt, &PromptSet::readNewspaperPrompt,
                                              &PromptSet::rakePrompt};

// The step's visibility part, shown or hidden for each prop in that order.
Calls propPrompts(const PromptSet& p, bool guitarOn, bool broomOn, bool bookOn, bool newspaperOn, bool rakeOn) {
  return showOrHide(p.playGuitarPrompt, guitarOn) + showOrHide(p.sweepPrompt, broomOn) +
         showOrHide(p.readBookPrompt, bookOn) + showOrHide(p.readNewspaperPrompt, newspaperOn) +
         showOrHide(p.rakePrompt, rakeOn);
}
Calls nothingShown(const PromptSet& p) { return propPrompts(p, false, false, false, false, false); }

// The activities asked in the order they are tested: the guitar, then book, broom, newspaper
// and rake.
Calls afterTheGuitar(const PromptSet& p) {
  return {completed(p.readBookPrompt), completed(p.sweepPrompt), completed(p.readNewspaperPrompt),
          completed(p.rakePrompt)};
}
Calls activitiesAsked(const PromptSet& p) { return completed(p.playGuitarPrompt) + afterTheGuitar(p); }

// An activity started where the player stands, facing the player's heading, the point of an
// earlier activity let go of; the activity prompts go.
Calls startedAtPlayer(const PromptSet& p, const char* scenario, Handle point, Handle earlier = noPoint) {
  return activityAt(scenario, playerPos, playerHeading, point, player, earlier) + activityPromptsHidden(p);
}

// The guitar chosen: its tune drawn from the three, then started like the others.
Calls guitarPlayed(const PromptSet& p, const char* tune, Handle point, Handle earlier = noPoint) {
  return Calls{completed(p.playGuitarPrompt), call("randomInt", 0, 3)} + startedAtPlayer(p, tune, point, earlier);
}

// The prop step alone; the player stands at playerPos, facing playerHeading.
class PropsStepTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    startBlock(FrameStep::prop);
    world.player().pos = playerPos;
    world.player().heading = playerHeading;
  }
  // The next points the plugin creates get these handles.
  void nextPoints(std::initializer_list<Handle> handles) {
    for (Handle h : handles) world.createResults.push_back(h);
  }
};

// The whole plugin.
class PropsTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    startPlugin();
    world.player().pos = playerPos;
    world.player().heading = playerHeading;
  }
  void holdOnly(const char* attachName) {
    world.player().props.clear();
    if (attachName) world.holdProp(attachName);
  }
};

//-----------------------------------------------------------------------------
// Visibility
//-----------------------------------------------------------------------------

// The held props as the held-props step left them, and the prompts the step shows for them.
struct HeldCase {
  const char* name;
  HeldProps held;  // guitar, broom, book, newspaper, rake, cigarette
  bool guitar, broom, book, newspaper, rake;
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

const Handle noProp = -1;
const HeldCase heldCases[] = {
    {"NothingHeld", {noProp, noProp, noProp, noProp, noProp, noProp}, false, false, false, false, false},
    {"Guitar", {heldHandle, noProp, noProp, noProp, noProp, noProp}, true, false, false, false, false},
    {"Broom", {noProp, heldHandle, noProp, noProp, noProp, noProp}, false, true, false, false, false},
    {"Book", {noProp, noProp, heldHandle, noProp, noProp, noProp}, false, false, true, false, false},
    {"Newspaper", {noProp, noProp, noProp, heldHandle, noProp, noProp}, false, false, false, true, false},
    {"Rake", {noProp, noProp, noProp, noProp, heldHandle, noProp}, false, false, false, false, true},
    {"CigaretteOnly", {noProp, noProp, noProp, noProp, noProp, heldHandle}, false, false, false, false, false},
    // A prop counts as held only with a handle above zero.
    {"HandlesOfZero", {0, 0, 0, 0, 0, 0}, false, false, false, false, false},
    {"HandlesOfOne", {1, 1, 1, 1, 1, 1}, true, true, true, true, true},
};

class PropsPromptTest : public PropsStepTest, public ::testing::WithParamInterface<HeldCase> {};

// The whole order of the step in a frame with nothing chosen, out of any scenario.
TEST_P(PropsPromptTest, EachPromptFollowsItsProp) {
  const HeldCase& c = GetParam();
  const PromptSet& p = prompts();
  fs().heldProps = c.held;
  EXPECT_EQ(runBlock(), propPrompts(p, c.guitar, c.broom, c.book, c.newspaper, c.rake)  // visibility
                            + activitiesAsked(p)                                        // nothing chosen
                            + movementAsked(4));                                        // nobody moves
}

INSTANTIATE_TEST_SUITE_P(Props, PropsPromptTest, ::testing::ValuesIn(heldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

// In a scenario only the activities are asked: no visibility, no movement check, no deletion.
TEST_F(PropsStepTest, PromptsUntouchedInAScenario) {
  fs().heldProps.heldGuitar = heldHandle;
  world.setScenario(world.player(), "WORLD_HUMAN_SIT_GROUND");
  world.holdControl("INPUT_MOVE_UP_ONLY");
  EXPECT_EQ(runBlock(), activitiesAsked(prompts()));
}

// Out of any scenario, each prompt follows its prop as this frame's refresh found it: picked
// up or put down, the prompt changes in the same frame.
TEST_F(PropsTest, PromptsFollowThePropsHeldThisFrame) {
  const struct {
    const char* prop;
    Handle PromptSet::*prompt;  // the one shown; null for none
  } cases[] = {
      {nullptr, nullptr},
      {guitar, &PromptSet::playGuitarPrompt},
      {broom, &PromptSet::sweepPrompt},
      {book, &PromptSet::readBookPrompt},
      {newspaper, &PromptSet::readNewspaperPrompt},
      {rake, &PromptSet::rakePrompt},
      {cigarette, nullptr},
      {nullptr, nullptr},
  };
  const PromptSet& p = prompts();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prop ? c.prop : "nothing");
    holdOnly(c.prop);
    size_t m = world.mark();
    runFrames(1);
    for (Handle PromptSet::*slot : propPromptSlots) {
      EXPECT_EQ(shownOrHiddenOnly(onPrompt(p.*slot, m)), showOrHide(p.*slot, slot == c.prompt));
      EXPECT_EQ(shown(p.*slot), slot == c.prompt);
    }
  }
}

//-----------------------------------------------------------------------------
// Activities
//-----------------------------------------------------------------------------

// All five in one frame: each starts at once, in its own order, on a new point at the
// player's spot (a bench within reach changes nothing), lets go of the point before it and
// is followed by hideActivityPrompts.
TEST_F(PropsStepTest, ActivitiesStartInOrderAtThePlayer) {
  const PromptSet& p = prompts();
  world.addSeat("PROP_HUMAN_SEAT_BENCH", sim::Pos{11, 10, 1}, 90);
  world.pushRandom(0);
  nextPoints({3001, 3002, 3003, 3004, 3005});
  for (Handle PromptSet::*slot : propPromptSlots) complete(p.*slot);
  // Nothing held; then each chosen activity in the order they are tested; nobody moves.
  Calls want = nothingShown(p);
  want += guitarPlayed(p, "WORLD_HUMAN_SIT_GUITAR", 3001);
  want += completed(p.readBookPrompt) + startedAtPlayer(p, "WORLD_HUMAN_SIT_GROUND_READING", 3002, 3001);
  want += completed(p.sweepPrompt) + startedAtPlayer(p, "WORLD_HUMAN_BROOM_WORKING", 3003, 3002);
  want += completed(p.readNewspaperPrompt) + startedAtPlayer(p, "WORLD_HUMAN_SIT_GROUND_READ_NEWSPAPER", 3004, 3003);
  want += completed(p.rakePrompt) + startedAtPlayer(p, "WORLD_HUMAN_FARMER_RAKE", 3005, 3004);
  want += movementAsked(4);
  EXPECT_EQ(runBlock(), want);
  ASSERT_NE(fs().seat.lastSeatSearch, 0);  // the bench was within reach
  EXPECT_EQ(fs().props.propPoint, 3005);
  EXPECT_EQ(world.livePoints(sim::PointMaker::plugin), 1);
}

// randomInt(0, 3) picks the tune; a draw outside the table takes the nearest entry.
TEST_F(PropsStepTest, GuitarTuneDrawnFromItsTable) {
  const struct {
    int32_t drawn;
    const char* scenario;
  } cases[] = {
      {0, "WORLD_HUMAN_SIT_GUITAR"},  {1, "WORLD_HUMAN_SIT_GUITAR_UPBEAT"},   {2, "WORLD_HUMAN_SIT_GUITAR_DOWNBEAT"},
      {-1, "WORLD_HUMAN_SIT_GUITAR"}, {3, "WORLD_HUMAN_SIT_GUITAR_DOWNBEAT"}, {7, "WORLD_HUMAN_SIT_GUITAR_DOWNBEAT"},
  };
  const PromptSet& p = prompts();
  // In a scenario throughout (the tune itself after the first), so only the activities run.
  world.setScenario(world.player(), "WORLD_HUMAN_SIT_GROUND");
  Handle point = 3001;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawn);
    world.pushRandom(c.drawn);
    nextPoints({point});
    complete(p.playGuitarPrompt);
    Handle earlier = point == 3001 ? -1 : point - 1;
    EXPECT_EQ(runBlock(), guitarPlayed(p, c.scenario, point, earlier) + afterTheGuitar(p));
    EXPECT_EQ(world.player().scenario, sim::hashName(c.scenario));
    ++point;
  }
}

//-----------------------------------------------------------------------------
// Clean-up
//-----------------------------------------------------------------------------

// Before any activity there is no point: movement is still asked, nothing is deleted.
TEST_F(PropsStepTest, MovingBeforeAnyActivityDeletesNothing) {
  const PromptSet& p = prompts();
  world.holdControl("INPUT_MOVE_LEFT_ONLY");
  const Calls moving = nothingShown(p) + activitiesAsked(p) + movementAsked(3);  // stops at the held control
  EXPECT_EQ(runBlock(), moving);
  EXPECT_EQ(runBlock(), moving);
}

// The point of the last activity is deleted on the first frame out of a scenario with a
// movement control held, and forgotten: later such frames ask about movement and delete
// nothing.
TEST_F(PropsStepTest, PointDeletedOnceOnTheFirstFrameOfMovementOutOfAScenario) {
  const PromptSet& p = prompts();
  fs().heldProps.heldBroom = heldHandle;
  nextPoints({3001});
  complete(p.sweepPrompt);
  runBlock();
  ASSERT_EQ(fs().props.propPoint, 3001);

  // Sweeping and moving: only the activities.
  world.holdControl("INPUT_MOVE_UP_ONLY");
  EXPECT_EQ(runBlock(), activitiesAsked(p));

  // The sweeping has ended, the player still moving.
  world.setScenario(world.player(), nullptr);
  const Calls broomShown = propPrompts(p, false, true, false, false, false);
  EXPECT_EQ(runBlock(), broomShown + activitiesAsked(p) + movementAsked(1) + deletePoint(3001));
  EXPECT_EQ(fs().props.propPoint, noPoint);
  EXPECT_EQ(runBlock(), broomShown + activitiesAsked(p) + movementAsked(1));

  world.releaseControl("INPUT_MOVE_UP_ONLY");
  EXPECT_EQ(runBlock(), broomShown + activitiesAsked(p) + movementAsked(4));
}

// Moving while sweeping: the scenario exit ends the task in that frame, where the snapshot
// still says "in a scenario"; the point goes from the next frame on.
TEST_F(PropsTest, PointDeletedOnMovementOnceOutOfTheScenario) {
  holdOnly(broom);
  complete(prompts().sweepPrompt);
  runFrames(2);
  ASSERT_TRUE(fs().snap.playerInScenario);
  Handle point = fs().props.propPoint;

  size_t m = world.mark();
  runFrames(3);  // sweeping, not moving
  world.holdControl("INPUT_MOVE_UP_ONLY");
  runFrames(1);  // moving while sweeping
  EXPECT_EQ(since(m, {"deleteScenarioPoint"}), Calls{});
  EXPECT_EQ(since(m, {"clearTasks"}), Calls{call("clearTasks", player, 1, 1)});

  m = world.mark();
  runFrames(2);
  EXPECT_FALSE(fs().snap.playerInScenario);
  EXPECT_EQ(since(m, {"deleteScenarioPoint"}), Calls{deletePoint(point)});
  EXPECT_FALSE(world.point(point)->exists);
  world.releaseControl("INPUT_MOVE_UP_ONLY");
  m = world.mark();
  runFrames(2);
  EXPECT_EQ(since(m, {"deleteScenarioPoint"}), Calls{});
}

}  // namespace
