// Chair step: the gate on the accepted seat, the dynamic seat, the visibility rows, the offer,
// the three seated activities; and the gun-cleaning effect earlier in the frame.
//
// Most tests run the chair step alone (startBlock) and assert only the calls their behaviour
// is about; one test pins the step's whole order.
//
// Index: candidates for tests/support/ · helpers and fixtures · the whole step in order · gate
// and dynamic seat · visibility and offer · options · gun-cleaning step.
#include <ostream>
#include <string>

#include "support/expected_tables.h"
#include "support/plugin_test.h"

namespace {

//-----------------------------------------------------------------------------
// Helpers and fixtures
//-----------------------------------------------------------------------------

// An option asked and found chosen, then what it starts.
Calls chosen(Handle option, const Calls& starts) { return completed(option) + starts; }

const char* const benchType = "PROP_HUMAN_SEAT_BENCH";
const char* const dynamicSeatScenario = "PROP_PLAYER_SEAT_CHAIR_DYNAMIC";
const char* const smokeScenario = "PROP_HUMAN_SEAT_CHAIR_SMOKE_ROLL";
const char* const cleanGunScenario = "PROP_CAMP_MICAH_SEAT_CHAIR_CLEAN_GUN";
const sim::Pos seatPos = {11, 10, 1};
const float seatHeading = 90;
const sim::Pos besideSeat = {10, 10, 1};  // within the scan's reach of the seat
const sim::Pos farAway = {50, 50, 1};

// Handles the world gives the points the step creates (world.createResults), in order.
const Handle dynamicSeat = 4001;
const Handle tunePoint = 4002;
const Handle smokePoint = 4003;
const Handle cleanGunPoint = 4004;

// The gate: whether the seat the scan last accepted still exists (-1 before any).
OneCall seatAsked(Handle seat) { return call("scenarioPointExists", seat); }

// The dynamic seat, made on the found seat's spot.
Calls dynamicSeatMade() { return createPoint(dynamicSeatScenario, seatPos, seatHeading); }

// The offer: the three options, then cancelPrompt.
Calls chairOptionsOffered(const PromptSet& p) { return chairOptionsShownOrHidden(p, true) + show(p.cancelPrompt); }

// The options asked, in the order they start (not the order they are shown in).
Calls chairOptionsAsked(const PromptSet& p) {
  return {completed(p.chairHarmonicaPrompt), completed(p.chairSmokePrompt), completed(p.chairCleanGunPrompt)};
}

// A seated activity: a new point on the seat's own spot, the player sent to it until ended,
// the point of an earlier activity let go of, the activity prompts closed.
Calls seatedActivity(const PromptSet& p, const char* scenario, Handle point, Handle earlier = noPoint) {
  return activityAt(scenario, seatPos, seatHeading, point, player, earlier) + activityPromptsHidden(p);
}

// The gun-cleaning step's lookups (from the player read afresh) and its scenario test (on the
// frame's snapshot, the player 100 here), with currentWeaponEntity answering 77 and objectFromEntity 88.
Calls gunLookups(Handle playerReadAfresh) {
  return Calls{call("playerCharacter"), call("currentWeaponEntity", playerReadAfresh, 0),
               call("objectFromEntity", 77)} +
         performsNow(player, cleanGunScenario);
}
OneCall gunEffect() { return call("setWeaponDegradation", 88, 0); }

class ChairTest : public PluginTest {
 protected:
  Handle seat = 0;

  void SetUp() override {
    PluginTest::SetUp();
    start();
    world.player().pos = farAway;
    world.player().heading = 10;
  }

  // How the fixture runs the plugin, and one frame of it.
  virtual void start() { startPlugin(); }
  virtual void nextFrame() { runFrames(1); }

  void placeSeat() { seat = world.addSeat(benchType, seatPos, seatHeading); }
  void walkTo(sim::Pos p) { world.player().pos = p; }
  void holdKey() { world.holdControl(fs().actionKey); }
  void releaseKey() { world.releaseControl(fs().actionKey); }

  // At the seat with the key held for a frame: the dynamic seat made and the options up;
  // then the key is released.
  void offerAtSeat() {
    world.createResults.push_back(dynamicSeat);
    placeSeat();
    walkTo(besideSeat);
    holdKey();
    nextFrame();
    releaseKey();
    ASSERT_TRUE(shown(prompts().chairHarmonicaPrompt));
  }

  bool chairOptionsShown() {
    return shown(prompts().chairCleanGunPrompt) && shown(prompts().chairHarmonicaPrompt) &&
           shown(prompts().chairSmokePrompt);
  }
  bool chairOptionsHidden() {
    return !shown(prompts().chairCleanGunPrompt) && !shown(prompts().chairHarmonicaPrompt) &&
           !shown(prompts().chairSmokePrompt);
  }
};

// The chair step alone, after the snapshot and the seat scan.
class ChairStep : public ChairTest {
 protected:
  void start() override { startBlock(FrameStep::chair); }
  void nextFrame() override { runBlock(); }

  // What the last run did to the game: points made, used or deleted, prompts shown or hidden.
  Calls effects() {
    return blockCalls({"nameHash", "createScenarioPoint", "useScenarioPoint", "deleteScenarioPoint", "promptSetEnabled",
                       "promptSetVisible"});
  }
  // How it read the action key.
  Calls keyRead() { return blockCalls({"usingKeyboard", "controlPressed"}); }
};

//-----------------------------------------------------------------------------
// The whole step in order
//-----------------------------------------------------------------------------

// The first frame at a seat with the key held and all three options chosen: upkeep, then
// visibility, then each option started before the next is asked.
TEST_F(ChairStep, WholeStepInOrder) {
  const PromptSet& p = prompts();
  world.createResults = {dynamicSeat, tunePoint, smokePoint, cleanGunPoint};
  placeSeat();
  walkTo(besideSeat);
  holdKey();
  world.pushRandom(1);
  complete(p.chairCleanGunPrompt);
  complete(p.chairSmokePrompt);
  complete(p.chairHarmonicaPrompt);
  const Calls tune = call("randomInt", 0, 3) + seatedActivity(p, "PROP_HUMAN_SEAT_BENCH_HARMONICA_UPBEAT", tunePoint);
  const Calls smoke = seatedActivity(p, smokeScenario, smokePoint, tunePoint);
  const Calls cleanGun = seatedActivity(p, cleanGunScenario, cleanGunPoint, smokePoint);
  EXPECT_EQ(runBlock(), seatAsked(seat)                                             // gate: the accepted seat exists
                            + dynamicSeatMade()                                     // upkeep: a seat point on it
                            + keyboardKey(fs().actionKey) + chairOptionsOffered(p)  // visibility: the offer
                            + chosen(p.chairHarmonicaPrompt, tune)                  // options, each started
                            + chosen(p.chairSmokePrompt, smoke)                     // before the next is asked
                            + chosen(p.chairCleanGunPrompt, cleanGun));
  EXPECT_EQ(fs().chairs.chairActivityPoint, cleanGunPoint);
  EXPECT_EQ(fs().chairs.dynamicSeatPoint, dynamicSeat);
  // Each earlier activity point went once the player was sent to the next; the last hide
  // closed everything.
  EXPECT_FALSE(world.point(tunePoint)->exists);
  EXPECT_FALSE(world.point(smokePoint)->exists);
  EXPECT_TRUE(world.point(cleanGunPoint)->exists);
  EXPECT_TRUE(chairOptionsHidden());
  EXPECT_FALSE(shown(p.cancelPrompt));
}

//-----------------------------------------------------------------------------
// Gate and dynamic seat
//-----------------------------------------------------------------------------

// A bench within reach but with a heading of exactly 0 is never accepted: the gate asks
// about -1 and the step stops there, key, satchel and a completed option notwithstanding.
TEST_F(ChairStep, NothingBeforeAnySeatIsAccepted) {
  world.addSeat(benchType, seatPos, 0);
  walkTo(besideSeat);
  holdKey();
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    world.pressControl("INPUT_OPEN_SATCHEL_MENU");
    complete(prompts().chairHarmonicaPrompt);
    EXPECT_EQ(runBlock(), Calls{seatAsked(-1)});
  }
  EXPECT_EQ(fs().seat.seatPoint, -1);
  EXPECT_FALSE(fs().chairs.dynamicSeatActive);
  EXPECT_FALSE(fs().chairs.chairKeyHeld);
  EXPECT_TRUE(chairOptionsHidden());
}

// Made on the first frame within reach, never used for the player, and not made again while
// the player stays.
TEST_F(ChairStep, DynamicSeatOnTheFirstFrameWithinReach) {
  world.createResults = {dynamicSeat};
  placeSeat();
  walkTo(besideSeat);
  runBlock();
  EXPECT_EQ(effects(), dynamicSeatMade());
  EXPECT_TRUE(fs().chairs.dynamicSeatActive);
  const sim::ScenarioPoint* made = world.point(dynamicSeat);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->maker == sim::PointMaker::plugin && made->exists);

  for (int frame = 0; frame < 2; ++frame) {
    runBlock();
    EXPECT_EQ(effects(), Calls{});
  }
  EXPECT_EQ(fs().chairs.dynamicSeatPoint, dynamicSeat);
}

// Walking away in no scenario: the seat goes and is forgotten, and the three options hide
// (cancelPrompt is left alone). No activity point was made, so none is deleted. The options
// are still asked.
TEST_F(ChairStep, WalkingAwayDeletesTheSeatAndHidesAllButCancel) {
  const PromptSet& p = prompts();
  offerAtSeat();
  walkTo(farAway);
  runBlock();
  EXPECT_EQ(effects(), deletePoint(dynamicSeat) + chairOptionsShownOrHidden(p, false));
  EXPECT_EQ(blockCalls({"promptCompleted"}), chairOptionsAsked(p));
  EXPECT_FALSE(fs().chairs.dynamicSeatActive);
  EXPECT_EQ(fs().chairs.dynamicSeatPoint, noPoint);
  EXPECT_FALSE(world.point(dynamicSeat)->exists);
  EXPECT_TRUE(shown(p.cancelPrompt));

  runBlock();
  EXPECT_EQ(effects(), chairOptionsShownOrHidden(p, false));

  // Back at the bench: a new dynamic seat.
  world.createResults = {dynamicSeat + 10};
  walkTo(besideSeat);
  runBlock();
  EXPECT_EQ(effects(), dynamicSeatMade());
  EXPECT_EQ(fs().chairs.dynamicSeatPoint, dynamicSeat + 10);
}

// Seated, the scan no longer finds the bench: no upkeep, no prompt change. Once the tune ends
// by itself the seat and the activity point go, each once, on the first hide frame.
TEST_F(ChairStep, SeatKeptWhileSeatedThenTheActivityPointGoesOnce) {
  const PromptSet& p = prompts();
  offerAtSeat();
  world.createResults = {tunePoint};
  world.pushRandom(0);
  complete(p.chairHarmonicaPrompt);
  runBlock();
  world.overrideFind(benchType, 0);
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_EQ(runBlock(), seatAsked(seat) + chairOptionsAsked(p));
    ASSERT_TRUE(fs().snap.playerInScenario);
    EXPECT_EQ(fs().seat.lastSeatSearch, 0);
  }
  EXPECT_TRUE(fs().chairs.dynamicSeatActive);

  world.setScenario(world.player(), nullptr);
  runBlock();
  EXPECT_EQ(effects(), deletePoint(dynamicSeat) + chairOptionsShownOrHidden(p, false) + deletePoint(tunePoint));
  EXPECT_EQ(fs().chairs.chairActivityPoint, noPoint);
  for (int frame = 0; frame < 2; ++frame) {
    runBlock();
    EXPECT_EQ(blockCalls({"deleteScenarioPoint"}), Calls{});
  }
}

// The accepted bench is gone from the game: the gate fails and the dynamic seat stays as it
// was, neither deleted nor remade.
TEST_F(ChairStep, GateFailingFreezesTheDynamicSeat) {
  offerAtSeat();
  world.removePoint(seat);
  for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(runBlock(), Calls{seatAsked(seat)});
  EXPECT_TRUE(fs().chairs.dynamicSeatActive);
  EXPECT_TRUE(world.point(dynamicSeat)->exists);
}

//-----------------------------------------------------------------------------
// Visibility and offer
//-----------------------------------------------------------------------------

// The sleep options come first: while they are up the three chair options are hidden on every
// frame, the key is not read, and no activity point is deleted in bed.
TEST_F(ChairStep, SleepOptionsUpHideTheChairOptionsEveryFrame) {
  const PromptSet& p = prompts();
  world.createResults = {dynamicSeat};
  placeSeat();
  walkTo(besideSeat);
  holdKey();
  world.player().inAnyScenario = true;
  fs().sleep.sleepOptionsShown = true;
  runBlock();
  EXPECT_EQ(effects(), dynamicSeatMade() + chairOptionsShownOrHidden(p, false));
  EXPECT_EQ(keyRead(), Calls{});

  runBlock();
  EXPECT_EQ(effects(), chairOptionsShownOrHidden(p, false));
  EXPECT_EQ(keyRead(), Calls{});
}

// The same in the whole frame, where the sleep block (earlier in the frame) puts its options up.
TEST_F(ChairTest, InBedByAChairOnlyTheSleepOptionsShow) {
  placeSeat();
  walkTo(besideSeat);
  world.setScenario(world.player(), "PROP_HUMAN_SLEEP_BED_PILLOW");
  holdKey();
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    runFrames(1);
    ASSERT_TRUE(fs().sleep.sleepOptionsShown);
    EXPECT_TRUE(chairOptionsHidden());
    EXPECT_TRUE(shown(prompts().sleepTwoHoursPrompt));
  }
}

// The offer shows the options only on a frame with the key held (keyboard) or the satchel
// just pressed (keyboard or not); chairKeyHeld is refreshed only on a keyboard. Nothing hides
// the options again while the player stays.
struct OfferCase {
  const char* name;
  bool keyboard;
  bool keyHeld;
  bool satchel;
  bool offered;
  bool keyHeldAfter;
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

const OfferCase offerCases[] = {
    {"KeyboardKeyHeld", true, true, false, true, true},
    {"KeyboardSatchel", true, false, true, true, false},
    {"KeyboardNothing", true, false, false, false, false},
    {"GamepadSatchel", false, false, true, true, false},
    {"GamepadKeyHeldDoesNotCount", false, true, false, false, false},
};

class ChairOffer : public ChairStep, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ChairOffer, OnlyOnAFrameWithTheKeyOrTheSatchel) {
  const OfferCase& c = GetParam();
  const PromptSet& p = prompts();
  world.useKeyboard(c.keyboard);
  world.createResults = {dynamicSeat};
  placeSeat();
  walkTo(besideSeat);
  runBlock();  // the dynamic seat; nothing offered
  ASSERT_TRUE(fs().chairs.dynamicSeatActive);
  if (c.keyHeld) holdKey();
  if (c.satchel) world.pressControl("INPUT_OPEN_SATCHEL_MENU");
  runBlock();
  EXPECT_EQ(keyRead(), c.keyboard ? keyboardKey(fs().actionKey) : Calls{call("usingKeyboard", 0)});
  EXPECT_EQ(effects(), c.offered ? chairOptionsOffered(p) : Calls{});
  EXPECT_EQ(fs().chairs.chairKeyHeld, c.keyHeldAfter);

  releaseKey();
  for (int frame = 0; frame < 2; ++frame) {
    runBlock();
    EXPECT_EQ(effects(), Calls{});
  }
  EXPECT_FALSE(fs().chairs.chairKeyHeld);
  EXPECT_EQ(chairOptionsShown(), c.offered);
  EXPECT_EQ(shown(p.cancelPrompt), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Chair, ChairOffer, ::testing::ValuesIn(offerCases),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

// A key last read held on a keyboard still counts on a gamepad, which never reads it: the
// options are offered on every frame.
TEST_F(ChairStep, KeyboardReadingCarriesOverToAGamepad) {
  offerAtSeat();
  holdKey();
  runBlock();  // last keyboard reading: held
  world.useKeyboard(false);
  releaseKey();
  for (int frame = 0; frame < 2; ++frame) {
    runBlock();
    EXPECT_EQ(keyRead(), Calls{call("usingKeyboard", 0)});
    EXPECT_EQ(effects(), chairOptionsOffered(prompts()));
  }
  EXPECT_TRUE(fs().chairs.chairKeyHeld);
}

//-----------------------------------------------------------------------------
// Options
//-----------------------------------------------------------------------------

// randomInt(0, 3) picks the tune; a draw outside the table takes the nearest entry.
TEST_F(ChairStep, HarmonicaTuneDrawnFromItsTable) {
  const struct {
    int32_t drawn;
    const char* scenario;
  } cases[] = {
      {0, "PROP_HUMAN_SEAT_BENCH_HARMONICA"},          {1, "PROP_HUMAN_SEAT_BENCH_HARMONICA_UPBEAT"},
      {2, "PROP_HUMAN_SEAT_BENCH_HARMONICA_DOWNBEAT"}, {-4, "PROP_HUMAN_SEAT_BENCH_HARMONICA"},
      {3, "PROP_HUMAN_SEAT_BENCH_HARMONICA_DOWNBEAT"},
  };
  offerAtSeat();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawn);
    world.pushRandom(c.drawn);
    complete(prompts().chairHarmonicaPrompt);
    runBlock();
    EXPECT_EQ(blockCalls({"randomInt", "nameHash", "createScenarioPoint"}),
              call("randomInt", 0, 3) + createPoint(c.scenario, seatPos, seatHeading));
    runBlock();
    EXPECT_EQ(world.player().scenario, sim::hashName(c.scenario));
  }
}

// An option chosen while the options are hidden still starts: the options are asked whatever
// the visibility did.
TEST_F(ChairStep, OptionChosenWhileHiddenStillStarts) {
  const PromptSet& p = prompts();
  offerAtSeat();
  world.player().inAnyScenario = true;
  fs().sleep.sleepOptionsShown = true;
  world.createResults = {smokePoint};
  complete(p.chairSmokePrompt);
  runBlock();
  EXPECT_EQ(effects(), chairOptionsShownOrHidden(p, false) + seatedActivity(p, smokeScenario, smokePoint));
}

//-----------------------------------------------------------------------------
// Gun-cleaning step
//-----------------------------------------------------------------------------

class ChairGunCleaning : public ChairTest {
 protected:
  void SetUp() override {
    ChairTest::SetUp();
    world.setOpValue("currentWeaponEntity", 77);
    world.setOpValue("objectFromEntity", 88);
  }
};

class ChairGunCleaningStep : public ChairGunCleaning {
 protected:
  void start() override { startBlock(FrameStep::gunCleaning); }
};

// Both lookups run on every frame; the effect only while the player cleans the gun, here a
// scenario the game started by itself.
TEST_F(ChairGunCleaningStep, LookupsEveryFrameEffectOnlyWhileCleaning) {
  EXPECT_EQ(runBlock(), gunLookups(player));
  world.setScenario(world.player(), cleanGunScenario);
  EXPECT_EQ(runBlock(), gunLookups(player) + gunEffect());
}

// Cleaning the gun chosen from the chair: the effect on every frame of it, right before the
// sleep block, which opens with its scan.
TEST_F(ChairGunCleaning, EffectWhileCleaningStartedFromTheChairRightBeforeTheSleepBlock) {
  offerAtSeat();
  complete(prompts().chairCleanGunPrompt);
  runFrames(1);
  size_t m = world.mark();
  runFrames(3);
  EXPECT_EQ(since(m, {"currentWeaponEntity", "setWeaponDegradation"}),
            times(3, {call("currentWeaponEntity", player, 0), gunEffect()}));
  size_t effect = find(m, "setWeaponDegradation");
  EXPECT_EQ(between(effect + 1, effect + 2), Calls{performs(player, expected::sleepScenarios[0])});
}

// The lookups start from the player read afresh, while the scenario test uses the frame's
// snapshot: seen across the movement interrupt's pause, when the player's handle changes.
TEST_F(ChairGunCleaning, LookupsUseThePlayerReadAfresh) {
  walkTo(besideSeat);
  holdKey();
  runFrames(1);
  releaseKey();
  complete(prompts().sitGroundPrompt);  // a plain sit arms the movement interrupt
  runFrames(2);
  ASSERT_TRUE(fs().movement.interruptArmed);
  world.holdControl("INPUT_MOVE_UP_ONLY");
  size_t m = world.mark();
  ASSERT_TRUE(world.step());
  ASSERT_EQ(world.lastWaitMs, 3000u);
  world.playerHandle = 101;
  world.releaseControl("INPUT_MOVE_UP_ONLY");
  world.setScenario(world.character(player), cleanGunScenario);
  ASSERT_TRUE(world.frame());
  size_t lookup = find(m, "currentWeaponEntity");
  ASSERT_GT(lookup, m);
  EXPECT_EQ(between(lookup - 1, lookup + 5), gunLookups(101) + gunEffect());
}

}  // namespace
