// Chair step: the gate on the accepted seat, the dynamic seat, the visibility rows, the offer,
// the three seated activities; and the gun-cleaning effect earlier in the frame.
//
// Index: helpers and fixture · gate and dynamic seat · visibility and offer · options ·
// gun-cleaning step.
#include <ctype.h>
#include <stdio.h>

#include "support/plugin_test.h"

//-----------------------------------------------------------------------------
// Helpers and fixture
//-----------------------------------------------------------------------------

namespace {

const char* const benchType = "PROP_HUMAN_SEAT_BENCH";
const char* const cleanGunScenario = "PROP_CAMP_MICAH_SEAT_CHAIR_CLEAN_GUN";
const sim::Pos seatPos = {11, 10, 1};
const float seatHeading = 90;
const sim::Pos besideSeat = {10, 10, 1};
const sim::Pos farAway = {50, 50, 1};



}  // namespace

class ChairTest : public PluginTest {
 protected:
  int32_t seat = 0;

  void SetUp() override {
    PluginTest::SetUp();
    startPlugin();
    world.player().pos = farAway;
    world.player().heading = 10;
  }

  void placeSeat() { seat = world.addSeat(benchType, seatPos, seatHeading); }
  void walkTo(sim::Pos p) { world.player().pos = p; }
  void holdKey() { world.holdControl(fs().actionKey); }
  void releaseKey() { world.releaseControl(fs().actionKey); }
  std::string keyText() { return hex(fs().actionKey); }

  // At the seat with the options up, key released again.
  void offerAtSeat() {
    placeSeat();
    walkTo(besideSeat);
    holdKey();
    runFrames(1);
    releaseKey();
    ASSERT_TRUE(shown(prompts().chairHarmonicaPrompt));
  }

  std::vector<Handle> chairOptions() {
    return {prompts().chairCleanGunPrompt, prompts().chairHarmonicaPrompt, prompts().chairSmokePrompt};
  }
  std::vector<std::string> optionTests() {
    return {"promptCompleted(" + str(prompts().chairHarmonicaPrompt) + ", 0)",
            "promptCompleted(" + str(prompts().chairSmokePrompt) + ", 0)",
            "promptCompleted(" + str(prompts().chairCleanGunPrompt) + ", 0)"};
  }

  // The chair step's calls in the one frame run since the mark: from its gate to the prop
  // step, which opens with its ten visibility calls when the player is in no scenario.
  std::vector<std::string> chairStepTexts(size_t since) {
    size_t gate = find(since, "scenarioPointExists");
    size_t guitarTest = gate;
    for (size_t i = gate; i < world.trace.size(); ++i) {
      const sim::Call& c = world.trace[i];
      if (c.name == "promptCompleted" && c.arg(0).i() == prompts().playGuitarPrompt) {
        guitarTest = i;
        break;
      }
    }
    size_t end = guitarTest - (fs().snap.playerInScenario ? 0 : 10);
    EXPECT_GT(end, gate);
    return condensed(gate, end);
  }
  std::string createText(const char* scenario, sim::Pos p, float heading) {
    return std::string("createScenarioPoint(") + scenario + ", " + sim::formatFloat(p.x) + ", " +
           sim::formatFloat(p.y) + ", " + sim::formatFloat(p.z) + ", " + sim::formatFloat(heading) + ", 0, -1, 1)";
  }
  std::string useText(Handle point) {
    return "useScenarioPoint(100, " + str(point) + ", 0, -1, 1, 0, 0, 1, -1082130432, 1)";
  }
};

//-----------------------------------------------------------------------------
// Gate and dynamic seat
//-----------------------------------------------------------------------------

TEST_F(ChairTest, NothingBeforeAnySeatIsAccepted) {
  // A bench within reach but with a heading of exactly 0 is never accepted.
  world.addSeat(benchType, seatPos, 0);
  walkTo(besideSeat);
  holdKey();
  world.pressControl("INPUT_OPEN_SATCHEL_MENU");
  complete(prompts().chairHarmonicaPrompt);
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(fs().seat.seatPoint, -1);
  EXPECT_EQ(chairStepTexts(m), std::vector<std::string>{"scenarioPointExists(-1)"});
  runFrames(2);
  EXPECT_EQ(world.texts(m, {"scenarioPointExists", "createScenarioPoint", "deleteScenarioPoint"}),
            std::vector<std::string>(3, "scenarioPointExists(-1)"));
  EXPECT_FALSE(fs().chairsProps.dynamicSeatActive);
  EXPECT_FALSE(fs().chairsProps.chairKeyHeld);
  for (Handle p : chairOptions()) EXPECT_FALSE(shown(p));
}

TEST_F(ChairTest, DynamicSeatOnTheFirstFrameWithinReach) {
  placeSeat();
  walkTo(besideSeat);
  size_t m = world.mark();
  runFrames(1);
  ASSERT_TRUE(fs().chairsProps.dynamicSeatActive);
  Handle dyn = fs().chairsProps.dynamicSeatPoint;
  std::vector<std::string> want = {"scenarioPointExists(" + str(seat) + ")", "nameHash(\"PROP_PLAYER_SEAT_CHAIR_DYNAMIC\")",
                                   createText("PROP_PLAYER_SEAT_CHAIR_DYNAMIC", seatPos, seatHeading),
                                   "usingKeyboard(0)", "controlPressed(0, " + keyText() + ")"};
  append(want, optionTests());
  EXPECT_EQ(chairStepTexts(m), want);
  const sim::ScenarioPoint* p = world.point(dyn);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->created && p->exists);
  // The plugin never tasks the player with it, and shows nothing without the key.
  EXPECT_EQ(world.count("useScenarioPoint", m), 0);
  for (Handle h : chairOptions()) EXPECT_FALSE(shown(h));

  // Standing there: no second seat.
  m = world.mark();
  runFrames(2);
  EXPECT_EQ(world.count("createScenarioPoint", m), 0);
  EXPECT_EQ(fs().chairsProps.dynamicSeatPoint, dyn);
}

// Walking away in no scenario: the seat goes, the three options hide but cancelPrompt stays,
// and the (never made) activity point is deleted again on every such frame.
TEST_F(ChairTest, WalkingAwayDeletesTheSeatAndHidesAllButCancel) {
  offerAtSeat();
  Handle dyn = fs().chairsProps.dynamicSeatPoint;
  walkTo(farAway);
  size_t m = world.mark();
  runFrames(1);
  std::vector<std::string> want = {"scenarioPointExists(" + str(seat) + ")", "deleteScenarioPoint(" + str(dyn) + ")"};
  append(want, pairs(chairOptions(), 0));
  want.push_back("deleteScenarioPoint(-1)");
  append(want, optionTests());
  EXPECT_EQ(chairStepTexts(m), want);
  EXPECT_FALSE(fs().chairsProps.dynamicSeatActive);
  EXPECT_EQ(fs().chairsProps.dynamicSeatPoint, dyn);
  EXPECT_FALSE(world.point(dyn)->exists);
  for (Handle h : chairOptions()) EXPECT_FALSE(shown(h));
  EXPECT_TRUE(shown(prompts().cancelPrompt));

  m = world.mark();
  runFrames(1);
  want = {"scenarioPointExists(" + str(seat) + ")"};
  append(want, pairs(chairOptions(), 0));
  want.push_back("deleteScenarioPoint(-1)");
  append(want, optionTests());
  EXPECT_EQ(chairStepTexts(m), want);

  // Back at the bench: a new dynamic seat.
  walkTo(besideSeat);
  runFrames(1);
  EXPECT_TRUE(fs().chairsProps.dynamicSeatActive);
  EXPECT_NE(fs().chairsProps.dynamicSeatPoint, dyn);
}

TEST_F(ChairTest, SeatKeptWhileSeatedThenTheActivityPointGoesEveryFrame) {
  offerAtSeat();
  world.pushRandom(0);
  complete(prompts().chairHarmonicaPrompt);
  runFrames(1);
  Handle activity = fs().chairsProps.chairActivityPoint;
  Handle dyn = fs().chairsProps.dynamicSeatPoint;
  // Seated, the scan no longer finds the bench.
  world.overrideFind(benchType, 0);
  size_t m = world.mark();
  runFrames(1);
  ASSERT_TRUE(fs().snap.playerInScenario);
  EXPECT_EQ(fs().seat.lastSeatSearch, 0);
  // No upkeep and no prompt change: only the gate and the option tests.
  std::vector<std::string> want = {"scenarioPointExists(" + str(seat) + ")"};
  append(want, optionTests());
  EXPECT_EQ(chairStepTexts(m), want);
  runFrames(1);
  EXPECT_TRUE(fs().chairsProps.dynamicSeatActive);
  EXPECT_EQ(world.count("deleteScenarioPoint", m), 0);

  // The tune ends by itself: now the seat and the activity point are deleted.
  world.setScenario(world.player(), nullptr);
  m = world.mark();
  runFrames(1);
  want = {"scenarioPointExists(" + str(seat) + ")", "deleteScenarioPoint(" + str(dyn) + ")"};
  append(want, pairs(chairOptions(), 0));
  want.push_back("deleteScenarioPoint(" + str(activity) + ")");
  append(want, optionTests());
  EXPECT_EQ(chairStepTexts(m), want);
  m = world.mark();
  runFrames(2);
  EXPECT_EQ(world.texts(m, {"deleteScenarioPoint"}),
            (std::vector<std::string>{"deleteScenarioPoint(" + str(activity) + ")",
                                      "deleteScenarioPoint(" + str(activity) + ")"}));
}

TEST_F(ChairTest, GateFailingFreezesTheDynamicSeat) {
  offerAtSeat();
  // The accepted bench is gone from the game: nothing is found and the gate fails.
  world.removePoint(seat);
  size_t m = world.mark();
  runFrames(2);
  EXPECT_EQ(world.texts(m, {"scenarioPointExists", "deleteScenarioPoint", "createScenarioPoint"}),
            (std::vector<std::string>{"scenarioPointExists(" + str(seat) + ")",
                                      "scenarioPointExists(" + str(seat) + ")"}));
  EXPECT_TRUE(fs().chairsProps.dynamicSeatActive);
}

//-----------------------------------------------------------------------------
// Visibility and offer
//-----------------------------------------------------------------------------

// The sleep options come first: lying in a bed within reach of a chair, the three chair
// options are hidden on every frame, key or not, and no activity point is deleted in bed.
TEST_F(ChairTest, SleepOptionsShownHideTheChairOptionsEveryFrame) {
  placeSeat();
  walkTo(besideSeat);
  world.setScenario(world.player(), "PROP_HUMAN_SLEEP_BED_PILLOW");
  holdKey();
  size_t m = world.mark();
  runFrames(1);
  ASSERT_TRUE(fs().sleep.sleepOptionsShown);
  std::vector<std::string> want = {"scenarioPointExists(" + str(seat) + ")", "nameHash(\"PROP_PLAYER_SEAT_CHAIR_DYNAMIC\")",
                                   createText("PROP_PLAYER_SEAT_CHAIR_DYNAMIC", seatPos, seatHeading)};
  append(want, pairs(chairOptions(), 0));
  append(want, optionTests());
  EXPECT_EQ(chairStepTexts(m), want);

  m = world.mark();
  runFrames(1);
  want = {"scenarioPointExists(" + str(seat) + ")"};
  append(want, pairs(chairOptions(), 0));
  append(want, optionTests());
  EXPECT_EQ(chairStepTexts(m), want);
  for (Handle h : chairOptions()) EXPECT_FALSE(shown(h));
  EXPECT_TRUE(shown(prompts().sleepTwoHoursPrompt));
}

// The offer shows the options only on a frame with the key held (keyboard) or the satchel
// just pressed (keyboard or not); chairKeyHeld is refreshed only on a keyboard.
struct OfferCase {
  const char* name;
  bool keyboard;
  bool keyHeld;
  bool satchel;
  bool shown;
  bool keyHeldAfter;
};

const OfferCase offerCases[] = {
    {"keyboard, key held", true, true, false, true, true},
    {"keyboard, satchel", true, false, true, true, false},
    {"keyboard, nothing", true, false, false, false, false},
    {"gamepad, satchel", false, false, true, true, false},
    {"gamepad, key held does not count", false, true, false, false, false},
};

class ChairOfferTest : public ChairTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ChairOfferTest, OfferOnlyOnAFrameWithTheKeyOrTheSatchel) {
  const OfferCase& c = GetParam();
  world.useKeyboard(c.keyboard);
  placeSeat();
  walkTo(besideSeat);
  runFrames(1);
  if (c.keyHeld) holdKey();
  if (c.satchel) world.pressControl("INPUT_OPEN_SATCHEL_MENU");
  size_t m = world.mark();
  runFrames(1);
  std::vector<Handle> offered = chairOptions();
  offered.push_back(prompts().cancelPrompt);
  std::vector<std::string> want = {"scenarioPointExists(" + str(seat) + ")", "usingKeyboard(0)"};
  if (c.keyboard) want.push_back("controlPressed(0, " + keyText() + ")");
  if (c.shown) append(want, pairs(offered, 1));
  append(want, optionTests());
  EXPECT_EQ(chairStepTexts(m), want);
  EXPECT_EQ(fs().chairsProps.chairKeyHeld, c.keyHeldAfter);
  for (Handle h : offered) EXPECT_EQ(shown(h), c.shown);

  // Once up they stay while the player stands there, with no key at all.
  releaseKey();
  runFrames(2);
  for (Handle h : offered) EXPECT_EQ(shown(h), c.shown);
}

INSTANTIATE_TEST_SUITE_P(KeyboardOrGamepad, ChairOfferTest, ::testing::ValuesIn(offerCases),
                         [](const ::testing::TestParamInfo<OfferCase>& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum((unsigned char)ch)) ch = '_';
                           return n;
                         });

TEST_F(ChairTest, KeyboardReadingCarriesOverToAGamepad) {
  offerAtSeat();
  holdKey();
  runFrames(1);  // last keyboard reading: held
  world.useKeyboard(false);
  releaseKey();
  // Cancel closes everything, and the remembered key offers the options again at once.
  complete(prompts().cancelPrompt);
  runFrames(1);
  EXPECT_TRUE(fs().chairsProps.chairKeyHeld);
  for (Handle h : chairOptions()) EXPECT_TRUE(shown(h));
  EXPECT_TRUE(shown(prompts().cancelPrompt));
}

//-----------------------------------------------------------------------------
// Options
//-----------------------------------------------------------------------------

// Each option starts on a new point at the bench's own spot (not the player's), before the
// next one is asked, and is followed by hideActivityPrompts.
TEST_F(ChairTest, OptionsStartInOrderOnTheSeat) {
  offerAtSeat();
  world.pushRandom(1);
  complete(prompts().chairCleanGunPrompt);
  complete(prompts().chairSmokePrompt);
  complete(prompts().chairHarmonicaPrompt);
  size_t m = world.mark();
  runFrames(1);
  std::vector<const sim::Call*> made = world.calls("createScenarioPoint", m);
  ASSERT_EQ(made.size(), 3u);
  Handle a = made[0]->resultInt(), b = made[1]->resultInt(), c = made[2]->resultInt();
  std::vector<std::string> want = {"scenarioPointExists(" + str(seat) + ")", "usingKeyboard(0)",
                                   "controlPressed(0, " + keyText() + ")", optionTests()[0], "randomInt(0, 3)",
                                   "nameHash(\"PROP_HUMAN_SEAT_BENCH_HARMONICA_UPBEAT\")",
                                   createText("PROP_HUMAN_SEAT_BENCH_HARMONICA_UPBEAT", seatPos, seatHeading),
                                   useText(a), "hideActivityPrompts()", optionTests()[1],
                                   "nameHash(\"PROP_HUMAN_SEAT_CHAIR_SMOKE_ROLL\")",
                                   createText("PROP_HUMAN_SEAT_CHAIR_SMOKE_ROLL", seatPos, seatHeading), useText(b),
                                   "hideActivityPrompts()", optionTests()[2], "nameHash(\"" + std::string(cleanGunScenario) + "\")",
                                   createText(cleanGunScenario, seatPos, seatHeading), useText(c),
                                   "hideActivityPrompts()"};
  EXPECT_EQ(chairStepTexts(m), want);
  EXPECT_EQ(fs().chairsProps.chairActivityPoint, c);
  EXPECT_TRUE(world.point(a)->exists);  // earlier points are left in place
  EXPECT_TRUE(world.point(b)->exists);
  for (Handle h : chairOptions()) EXPECT_FALSE(shown(h));
  EXPECT_FALSE(shown(prompts().cancelPrompt));
}

// randomInt(0, 3) picks the tune; a draw outside the table takes the nearest entry.
TEST_F(ChairTest, HarmonicaTuneDrawnFromItsTable) {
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
    size_t m = world.mark();
    runFrames(1);
    ASSERT_EQ(world.count("createScenarioPoint", m), 1);
    EXPECT_EQ(world.lastCall("randomInt")->text(), "randomInt(0, 3)");
    EXPECT_EQ(world.lastCall("createScenarioPoint")->text(), createText(c.scenario, seatPos, seatHeading));
    runFrames(1);
    EXPECT_EQ(world.player().scenario, sim::hashName(c.scenario));
  }
}

//-----------------------------------------------------------------------------
// Gun-cleaning step
//-----------------------------------------------------------------------------

class GunCleaningTest : public ChairTest {
 protected:
  void SetUp() override {
    ChairTest::SetUp();
    world.setOpValue("op3B39", 77);
    world.setOpValue("op280B", 88);
  }
  // The step's calls in the frame run since the mark.
  std::vector<std::string> gunStepTexts(size_t since) {
    size_t i = find(since, "op3B39");
    EXPECT_GT(i, since);
    size_t end = i + 4;
    if (end < world.trace.size() && world.trace[end].name == "opA7A5") ++end;
    std::vector<std::string> out;
    for (size_t k = i - 1; k < end; ++k) out.push_back(world.trace[k].text());
    return out;
  }
  std::vector<std::string> lookups(Handle character) {
    return {"playerCharacter()", "op3B39(" + str(character) + ", 0)", "op280B(77)",
            "nameHash(\"" + std::string(cleanGunScenario) + "\")",
            "characterInScenario(100, " + std::string(cleanGunScenario) + ")"};
  }
};

TEST_F(GunCleaningTest, LookupsEveryFrameEffectOnlyWhileCleaning) {
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(gunStepTexts(m), lookups(100));

  // Started by the game itself, not by the chair option.
  world.setScenario(world.player(), cleanGunScenario);
  m = world.mark();
  runFrames(1);
  std::vector<std::string> want = lookups(100);
  want.push_back("opA7A5(88, 0)");
  EXPECT_EQ(gunStepTexts(m), want);
  // Right before the sleep block, which opens with its scan.
  EXPECT_EQ(world.trace[world.lastCall("opA7A5")->index + 1].text(),
            "characterInScenario(100, WORLD_HUMAN_SLEEP_GROUND_ARM)");
}

TEST_F(GunCleaningTest, EffectWhileCleaningStartedFromTheChair) {
  offerAtSeat();
  complete(prompts().chairCleanGunPrompt);
  runFrames(1);
  size_t m = world.mark();
  runFrames(3);
  EXPECT_EQ(world.count("opA7A5", m), 3);
  EXPECT_EQ(world.count("op3B39", m), 3);
}

// The lookups start from the player read afresh, while the scenario test uses the frame's
// snapshot: seen across the movement interrupt's wait, when the handle changes.
TEST_F(GunCleaningTest, LookupsUseThePlayerReadAfresh) {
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
  world.setScenario(world.character(100), cleanGunScenario);
  ASSERT_TRUE(world.frame());
  std::vector<std::string> want = lookups(101);
  want.push_back("opA7A5(88, 0)");
  EXPECT_EQ(gunStepTexts(m), want);
}
