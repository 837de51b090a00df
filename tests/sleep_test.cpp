// Sleep block: the offer in a sleep scenario with its settle wait, the reopening on a land
// request, the clock-advancing routine with its wake-ups and bound, the rest window, and the
// options ending with the stay in bed.
//
// Index: helpers and fixture · the offer · reopening · the routine · fatigue · end of a stay.
#include <stdio.h>

#include "support/expected_tables.h"
#include "support/plugin_test.h"

//-----------------------------------------------------------------------------
// Helpers and fixture
//-----------------------------------------------------------------------------

namespace {

const char* const bed = "PROP_HUMAN_SLEEP_BED_PILLOW";
const char* const sleepEffect = "PhotoMode_FilterGame10";
const int32_t restWindowMs = 600000;

}  // namespace

class SleepTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    startPlugin();
    world.player().pos = sim::Pos{10, 10, 1};
    world.setClock(10, 0);
  }

  std::vector<Handle> sleepPrompts() {
    return {prompts().sleepTwoHoursPrompt, prompts().sleepFourHoursPrompt, prompts().sleepSixHoursPrompt,
            prompts().cancelPrompt};
  }
  bool optionsShown() {
    for (Handle p : sleepPrompts())
      if (!shown(p)) return false;
    return true;
  }
  bool optionsHidden() {
    for (Handle p : sleepPrompts())
      if (shown(p)) return false;
    return true;
  }

  std::string keyText() { return hex(fs().actionKey); }
  void holdKey() { world.holdControl(fs().actionKey); }
  void releaseKey() { world.releaseControl(fs().actionKey); }
  void lieDown(const char* scenario = bed) { world.setScenario(world.player(), scenario); }
  // The scenario ends by itself: no movement control is pressed.
  void getUp() {
    world.setScenario(world.player(), nullptr);
    runFrames(1);
  }
  // Lies down with the action key held until the options are up, then lets go of the key.
  void offerInBed() {
    lieDown();
    holdKey();
    runFrames(1);
    releaseKey();
    ASSERT_TRUE(optionsShown());
    ASSERT_TRUE(fs().sleep.sleepOptionsShown);
  }

  size_t findPromptCompleted(size_t from, Handle prompt) {
    for (size_t i = from; i < world.trace.size(); ++i)
      if (world.trace[i].name == "promptCompleted" && world.trace[i].arg(0).i() == prompt) return i;
    return world.trace.size();
  }
  std::vector<std::string> textsBetween(size_t from, size_t to) {
    std::vector<std::string> out;
    for (size_t i = from; i < to && i < world.trace.size(); ++i) out.push_back(world.trace[i].text());
    return out;
  }
  // The sleep block's calls in the one frame run since the mark: after the gun-cleaning
  // step's scenario test (and its effect), up to the chair step's gate.
  std::vector<std::string> sleepBlockTexts(size_t since) {
    uint32_t cleanGun = sim::hashName("PROP_CAMP_MICAH_SEAT_CHAIR_CLEAN_GUN");
    size_t gate = find(since, "scenarioPointExists");
    size_t start = since;
    for (size_t i = since; i < gate; ++i) {
      const sim::Call& c = world.trace[i];
      if ((c.name == "characterInScenario" && c.arg(1).u() == cleanGun) || c.name == "opA7A5") start = i + 1;
    }
    EXPECT_GT(start, since) << "no gun-cleaning step in the frame";
    return textsBetween(start, gate);
  }
  std::vector<std::string> scanTexts(int upTo) {
    std::vector<std::string> out;
    for (int i = 0; i <= upTo; ++i)
      out.push_back(std::string("characterInScenario(100, ") + expected::sleepScenarios[i] + ")");
    return out;
  }
  std::vector<std::string> choiceTexts() {
    return {"promptCompleted(" + std::to_string(prompts().sleepTwoHoursPrompt) + ", 0)",
            "promptCompleted(" + std::to_string(prompts().sleepFourHoursPrompt) + ", 0)",
            "promptCompleted(" + std::to_string(prompts().sleepSixHoursPrompt) + ", 0)"};
  }

  bool anyChoice() { return fs().sleep.sleepChoice2h || fs().sleep.sleepChoice4h || fs().sleep.sleepChoice6h; }
  // Frames of a routine started by the last frame, until every chosen routine has ended.
  // With a frozen hour the clock is put back before every step, so it never advances.
  void runRoutines(int frozenHour = -1) {
    for (int guard = 0; anyChoice() && guard < 5000; ++guard) {
      if (frozenHour >= 0) world.setClock(frozenHour, 0);
      ASSERT_TRUE(world.frame());
    }
    ASSERT_FALSE(anyChoice()) << "the routine did not end";
  }
  // Offers the options in bed, chooses one and runs the routine to its end.
  void sleepFor(Handle prompt, int frozenHour = -1) {
    offerInBed();
    complete(prompt);
    runFrames(1);
    runRoutines(frozenHour);
  }
};

//-----------------------------------------------------------------------------
// The offer
//-----------------------------------------------------------------------------

class SleepScenarioTest : public SleepTest, public ::testing::WithParamInterface<int> {};

// Each of the seven scenarios: the scan reaches it in table order, waits 10000 ms once, then
// reads the key and shows the four prompts together, and stops there.
TEST_P(SleepScenarioTest, SettleWaitThenTheOfferInTableOrder) {
  int entry = GetParam();
  lieDown(expected::sleepScenarios[entry]);
  holdKey();
  size_t m = world.mark();
  runFrames(1);

  std::vector<std::string> want = scanTexts(entry);
  append(want, {"scriptWait(10000)", "usingKeyboard(0)", "controlPressed(0, " + keyText() + ")"});
  append(want, pairs(sleepPrompts(), 1));
  append(want, choiceTexts());
  EXPECT_EQ(sleepBlockTexts(m), want);
  EXPECT_TRUE(optionsShown());
  EXPECT_TRUE(fs().sleep.sleepOptionsShown);
  EXPECT_TRUE(fs().sleep.sleepSettled);
  EXPECT_TRUE(fs().sleep.sleepKeyHeld);

  // Up: the scan is skipped for the rest of the stay.
  m = world.mark();
  runFrames(1);
  EXPECT_EQ(sleepBlockTexts(m), choiceTexts());
}

INSTANTIATE_TEST_SUITE_P(SevenScenarios, SleepScenarioTest, ::testing::Range(0, 7));

TEST_F(SleepTest, OneSettleWaitPerStayEvenWithoutTheKey) {
  lieDown();
  size_t m = world.mark();
  runFrames(1);
  // No key: the scan goes on past the bed to the last entry.
  std::vector<std::string> want = scanTexts(5);
  append(want, {"scriptWait(10000)", "usingKeyboard(0)", "controlPressed(0, " + keyText() + ")", "usingKeyboard(0)",
                std::string("characterInScenario(100, ") + expected::sleepScenarios[6] + ")"});
  append(want, choiceTexts());
  EXPECT_EQ(sleepBlockTexts(m), want);
  EXPECT_TRUE(optionsHidden());

  // Later frames of the same stay ask again but never wait again.
  m = world.mark();
  runFrames(5);
  EXPECT_EQ(world.count("scriptWait", m), 5);
  for (const sim::Call* c : world.calls("scriptWait", m)) EXPECT_EQ(c->text(), "scriptWait(0)");
  holdKey();
  m = world.mark();
  runFrames(1);
  EXPECT_TRUE(optionsShown());
  EXPECT_EQ(world.texts(m, {"scriptWait"}), std::vector<std::string>{"scriptWait(0)"});
}

TEST_F(SleepTest, OnlyAFrameInNoScenarioEndsTheStay) {
  lieDown();
  runFrames(2);
  // From bed into another scenario and back: still the same stay.
  lieDown("WORLD_HUMAN_SIT_GROUND");
  runFrames(1);
  EXPECT_TRUE(fs().sleep.sleepSettled);
  lieDown();
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(world.count("scriptWait", m), 1);

  getUp();
  EXPECT_FALSE(fs().sleep.sleepSettled);
  lieDown();
  m = world.mark();
  runFrames(1);
  EXPECT_EQ(world.texts(m, {"scriptWait"}), (std::vector<std::string>{"scriptWait(10000)", "scriptWait(0)"}));
}

// Keyboard or gamepad: the key is read only on a keyboard, the satchel counts only on a
// gamepad, and the last keyboard reading carries over.
struct OfferCase {
  const char* name;
  bool keyboard;
  bool keyHeld;
  bool satchel;
  bool keyHeldBefore;  // sleepKeyHeld as an earlier keyboard reading left it
  bool shown;
  bool keyHeldAfter;
};

const OfferCase offerCases[] = {
    {"keyboard with the key held", true, true, false, false, true, true},
    {"keyboard, satchel does not count", true, false, true, false, false, false},
    {"keyboard refreshes an old reading", true, false, false, true, false, false},
    {"gamepad with the satchel", false, false, true, false, true, false},
    {"gamepad without the satchel", false, true, false, false, false, false},
    {"gamepad keeps the keyboard's reading", false, false, false, true, true, true},
};

TEST_F(SleepTest, OfferOnKeyboardOrGamepad) {
  for (const OfferCase& c : offerCases) {
    SCOPED_TRACE(c.name);
    getUp();
    world.useKeyboard(c.keyboard);
    if (c.keyHeld)
      holdKey();
    else
      releaseKey();
    if (c.satchel) world.pressControl("INPUT_OPEN_SATCHEL_MENU");
    fs().sleep.sleepKeyHeld = c.keyHeldBefore;
    lieDown();
    size_t m = world.mark();
    runFrames(1);
    EXPECT_EQ(optionsShown(), c.shown);
    EXPECT_EQ(fs().sleep.sleepOptionsShown, c.shown);
    EXPECT_EQ(fs().sleep.sleepKeyHeld, c.keyHeldAfter);
    if (!c.keyboard) {
      // Not a single reading of the action key anywhere in the frame.
      for (const sim::Call* call : world.calls("controlPressed", m)) EXPECT_NE(call->arg(1).u(), fs().actionKey);
    }
  }
}

TEST_F(SleepTest, KeyboardReadingCarriesOverToTheNextStayOnAGamepad) {
  offerInBed();
  holdKey();
  runFrames(1);  // the last keyboard reading: held
  getUp();
  world.useKeyboard(false);
  lieDown();
  runFrames(1);
  EXPECT_TRUE(optionsShown());
}

//-----------------------------------------------------------------------------
// Reopening
//-----------------------------------------------------------------------------

// Cancel closes the options but the flag stays, so the scan no longer offers them; a land
// request while still in bed brings them back from the ground block.
TEST_F(SleepTest, CancelInBedThenTheLandRequestReopens) {
  offerInBed();
  complete(prompts().cancelPrompt);
  runFrames(1);
  EXPECT_TRUE(optionsHidden());
  EXPECT_TRUE(fs().sleep.sleepOptionsShown);
  runFrames(3);
  EXPECT_TRUE(optionsHidden());

  holdKey();
  size_t m = world.mark();
  runFrames(1);
  EXPECT_TRUE(optionsShown());
  size_t zone = find(m, "zoneAt");
  ASSERT_LT(zone, world.trace.size());
  std::vector<std::string> want = {"playerCharacter()", "entityPosition(100, 1, 1)", "zoneAt(10, 10, 1, 1)",
                                   "usingKeyboard(0)", "controlPressed(0, " + keyText() + ")"};
  append(want, pairs(sleepPrompts(), 1));
  EXPECT_EQ(textsBetween(zone - 2, zone + 3 + 8), want);
  // The reopening runs in the ground block, before the gun-cleaning step and the sleep block.
  EXPECT_LT(zone, find(m, "op3B39"));
}

// On a gamepad the request comes from the ground request's last keyboard reading, and the
// satchel control brings the options back.
TEST_F(SleepTest, GamepadReopensOnTheSatchel) {
  lieDown();
  holdKey();
  runFrames(1);
  ASSERT_TRUE(optionsShown());
  world.useKeyboard(false);
  complete(prompts().cancelPrompt);
  runFrames(2);
  EXPECT_TRUE(optionsHidden());
  world.pressControl("INPUT_OPEN_SATCHEL_MENU");
  runFrames(1);
  EXPECT_TRUE(optionsShown());
}

TEST_F(SleepTest, NoReopeningInsideAZoneOfType1) {
  offerInBed();
  complete(prompts().cancelPrompt);
  runFrames(1);
  world.addZone(sim::Pos{0, 0, 0}, sim::Pos{20, 20, 5});
  holdKey();
  size_t m = world.mark();
  runFrames(3);
  EXPECT_TRUE(optionsHidden());
  // The zone is tested first; the key is not asked once it fails.
  for (const sim::Call* c : world.calls("zoneAt", m)) {
    EXPECT_EQ(c->resultInt(), 1);
    EXPECT_NE(world.trace[c->index + 1].name, "usingKeyboard");
  }
  EXPECT_EQ(world.count("zoneAt", m), 3);
}

TEST_F(SleepTest, NoReopeningWithoutTheFlag) {
  holdKey();
  size_t m = world.mark();
  runFrames(3);  // a land request every frame, never in bed
  EXPECT_EQ(world.count("zoneAt", m), 0);
  EXPECT_TRUE(shown(prompts().sitActivityPrompt));  // with cancelPrompt: the sit menu's
  EXPECT_FALSE(shown(prompts().sleepTwoHoursPrompt));
}

//-----------------------------------------------------------------------------
// The routine
//-----------------------------------------------------------------------------

// 10:45 plus two hours: the minutes are not carried over, the routine ends at the first step
// that reads 12, and each step is one frame of the same fixed calls.
TEST_F(SleepTest, TwoHoursFrom1045EndAtTheFirstStepReading12) {
  world.setClock(10, 45);
  offerInBed();
  complete(prompts().sleepTwoHoursPrompt);
  size_t m = world.mark();
  runFrames(1);
  // The three choices are read first, then the start hour, then the first step yields.
  std::vector<std::string> start = choiceTexts();
  append(start, {"clockHours()", "scriptWait(0)"});
  size_t choices = findPromptCompleted(m, prompts().sleepTwoHoursPrompt);
  EXPECT_EQ(textsBetween(choices, choices + start.size()), start);

  runRoutines();
  EXPECT_EQ(world.count("addToClock", m), 150);
  EXPECT_EQ(world.clockSeconds, 12 * 3600);

  std::vector<const sim::Call*> waits = world.calls("scriptWait", m);
  ASSERT_EQ(waits.size(), 151u);  // one per step, then the frame's own
  std::vector<std::string> step = {"startScreenEffect(\"PhotoMode_FilterGame10\")", "addToClock(0, 0, 30)"};
  for (const char* control :
       {"INPUT_MOVE_RIGHT_ONLY", "INPUT_MOVE_LEFT_ONLY", "INPUT_MOVE_UP_ONLY", "INPUT_MOVE_DOWN_ONLY"}) {
    append(step, {std::string("nameHash(\"") + control + "\")", std::string("disableControl(0, ") + control + ", 1)"});
  }
  append(step, pairs(sleepPrompts(), 0));
  step.push_back("clockHours()");
  // Nothing but the step between two yields: no other block runs.
  EXPECT_EQ(textsBetween(waits[0]->index + 1, waits[1]->index), step);
  EXPECT_EQ(textsBetween(waits[148]->index + 1, waits[149]->index), step);

  std::vector<const sim::Call*> hours = world.calls("clockHours", m);
  ASSERT_EQ(hours.size(), 151u);
  EXPECT_EQ(hours[0]->resultInt(), 10);
  EXPECT_EQ(hours[149]->resultInt(), 11);
  EXPECT_EQ(hours[150]->resultInt(), 12);
}

TEST_F(SleepTest, TwoHoursFrom2310RunThroughMidnightAndWakeOnce) {
  world.setClock(23, 10);
  size_t m = world.mark();
  sleepFor(prompts().sleepTwoHoursPrompt);
  EXPECT_EQ(world.count("addToClock", m), 220);
  EXPECT_EQ(world.clockSeconds, 1 * 3600);
  EXPECT_EQ(world.count("clearTasks", m), 1);
  EXPECT_EQ(world.count("setCoreValue", m), 3);
  ASSERT_EQ(world.speech.size(), 1u);
  EXPECT_EQ(world.speech[0].line, "yawn_short");
}

// The wake-up of each length, the yawn, the effect stopped and the fatigue step, right
// after the step that reads the target hour.
struct WakeUpCase {
  int hours;
  Handle PromptSet::*prompt;
  std::vector<std::string> wakeUp;
  const char* yawn;
  std::vector<std::string> fatigueStep;
};

class SleepWakeUpTest : public SleepTest, public ::testing::WithParamInterface<WakeUpCase> {};

TEST_P(SleepWakeUpTest, WakeUpYawnAndEndOfTheRoutine) {
  const WakeUpCase& c = GetParam();
  size_t m = world.mark();
  sleepFor(frameState.prompts.*c.prompt);

  EXPECT_EQ(world.count("addToClock", m), c.hours * 120);
  EXPECT_EQ(world.clockHour(), 10 + c.hours);
  std::vector<std::string> want = c.wakeUp;
  append(want, {"nameHash(\"SPEECH_PARAMS_STANDARD\")", "playerCharacter()",
                std::string("playSpeech(100, {\"") + c.yawn + "\"})", "stopScreenEffect(\"PhotoMode_FilterGame10\")"});
  append(want, c.fatigueStep);
  const sim::Call* lastHour = world.lastCall("clockHours");
  ASSERT_NE(lastHour, nullptr);
  EXPECT_EQ(textsBetween(lastHour->index + 1, find(lastHour->index, "scenarioPointExists")), want);

  EXPECT_FALSE(fs().sleep.sleepOptionsShown);  // cleared by the routine itself, before any frame out of bed
  EXPECT_EQ(world.screenEffects.count(sleepEffect), 0u);
  EXPECT_TRUE(optionsHidden());
  EXPECT_FALSE(world.player().performing());
  EXPECT_EQ(fs().sleep.hoursSlept, c.hours >= 6 ? c.hours : 0);
  EXPECT_EQ(fs().sleep.fatigueTimerStarted, c.hours >= 6);
}

INSTANTIATE_TEST_SUITE_P(
    ThreeLengths, SleepWakeUpTest,
    ::testing::Values(WakeUpCase{2,
                                 &PromptSet::sleepTwoHoursPrompt,
                                 {"setCoreValue(100, 0, 100)", "setCoreValue(100, 1, 100)", "setCoreValue(100, 2, 100)",
                                  "clearTasks(100, 1, 1)"},
                                 "yawn_short",
                                 {}},
                      WakeUpCase{4,
                                 &PromptSet::sleepFourHoursPrompt,
                                 {"setCoreValue(100, 0, 100)", "setCoreValue(100, 1, 100)", "setCoreValue(100, 2, 100)",
                                  "overpowerCore(100, 1, 500, 1)", "clearTasks(100, 1, 1)"},
                                 "yawn_long",
                                 {}},
                      WakeUpCase{6,
                                 &PromptSet::sleepSixHoursPrompt,
                                 {"overpowerCore(100, 0, 1000, 1)", "overpowerCore(100, 1, 1000, 1)",
                                  "overpowerCore(100, 2, 500, 1)", "setCoreValue(100, 2, 100)", "op6756(100, 100)",
                                  "clearTasks(100, 1, 1)"},
                                 "yawn_long",
                                 {"gameTimer()", "gameTimer()"}}),
    [](const ::testing::TestParamInfo<WakeUpCase>& info) { return std::to_string(info.param.hours) + "Hours"; });

TEST_F(SleepTest, SeveralChoicesInOneFrameRunTwoHoursFirst) {
  offerInBed();
  complete(prompts().sleepSixHoursPrompt);
  complete(prompts().sleepFourHoursPrompt);
  complete(prompts().sleepTwoHoursPrompt);
  size_t m = world.mark();
  runFrames(1);
  EXPECT_TRUE(fs().sleep.sleepChoice2h && fs().sleep.sleepChoice4h && fs().sleep.sleepChoice6h);
  runRoutines();

  ASSERT_EQ(world.speech.size(), 3u);
  EXPECT_EQ(world.speech[0].line, "yawn_short");
  EXPECT_EQ(world.speech[1].line, "yawn_long");
  EXPECT_EQ(world.speech[2].line, "yawn_long");
  // 10:00 + 2 = 12, + 4 = 16, + 6 = 22, all in one frame of the main loop.
  EXPECT_EQ(world.count("addToClock", m), 240 + 480 + 720);
  EXPECT_EQ(world.clockSeconds, 22 * 3600);
  EXPECT_EQ(world.count("playerHorse", m), 1);  // one snapshot: the frame that chose
  EXPECT_EQ(fs().sleep.hoursSlept, 12);
  EXPECT_TRUE(fs().sleep.fatigueTimerStarted);
}

// A clock that cannot be advanced: the routine gives up after one hour of steps beyond its
// length and ends exactly as if the target hour had been read.
TEST_F(SleepTest, FrozenClockEndsTheRoutineAfterItsBound) {
  const struct {
    Handle PromptSet::*prompt;
    int steps;
    const char* yawn;
  } cases[] = {
      {&PromptSet::sleepTwoHoursPrompt, 2 * 120 + 120, "yawn_short"},
      {&PromptSet::sleepFourHoursPrompt, 4 * 120 + 120, "yawn_long"},
      {&PromptSet::sleepSixHoursPrompt, 6 * 120 + 120, "yawn_long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    size_t m = world.mark();
    size_t spoken = world.speech.size();
    sleepFor(frameState.prompts.*c.prompt, 10);
    EXPECT_EQ(world.count("addToClock", m), c.steps);
    EXPECT_EQ(world.count("clearTasks", m), 1);
    ASSERT_EQ(world.speech.size(), spoken + 1);
    EXPECT_EQ(world.speech.back().line, c.yawn);
    EXPECT_EQ(world.count("stopScreenEffect", m), 1);
    EXPECT_FALSE(fs().sleep.sleepOptionsShown);
    getUp();
  }
  EXPECT_EQ(fs().sleep.hoursSlept, 6);  // the last, six-hour one counts towards the window
}

//-----------------------------------------------------------------------------
// Fatigue
//-----------------------------------------------------------------------------

TEST_F(SleepTest, SixHoursStartTheRestWindowAndTheOptionsReturnAfterIt) {
  sleepFor(prompts().sleepSixHoursPrompt);
  int32_t start = fs().sleep.fatigueStartTime;
  EXPECT_NE(start, 0);
  EXPECT_EQ(start, world.lastCall("stopScreenEffect")->time);
  getUp();

  // Lying down again still costs the wait, but the options are not offered.
  lieDown();
  holdKey();
  size_t m = world.mark();
  runFrames(1);
  std::vector<std::string> want = scanTexts(5);
  want.push_back("scriptWait(10000)");
  want.push_back(std::string("characterInScenario(100, ") + expected::sleepScenarios[6] + ")");
  append(want, choiceTexts());
  want.push_back("gameTimer()");
  EXPECT_EQ(sleepBlockTexts(m), want);
  EXPECT_TRUE(optionsHidden());

  // Exactly the window's length is not over yet.
  world.timer = (uint32_t)start + restWindowMs;
  runFrames(1);
  EXPECT_EQ(fs().sleep.hoursSlept, 6);
  EXPECT_TRUE(fs().sleep.fatigueTimerStarted);
  // One more millisecond ends it after that frame's offer...
  world.timer = (uint32_t)start + restWindowMs + 1;
  runFrames(1);
  EXPECT_TRUE(optionsHidden());
  EXPECT_EQ(fs().sleep.hoursSlept, 0);
  EXPECT_FALSE(fs().sleep.fatigueTimerStarted);
  EXPECT_EQ(fs().sleep.fatigueStartTime, start);  // never cleared
  // ...so the options come back on the next, without a second wait.
  m = world.mark();
  runFrames(1);
  EXPECT_TRUE(optionsShown());
  EXPECT_EQ(world.count("scriptWait", m), 1);
}

TEST_F(SleepTest, TwoThenFourHoursDoNotStartTheWindow) {
  sleepFor(prompts().sleepTwoHoursPrompt);
  EXPECT_EQ(fs().sleep.hoursSlept, 0);
  getUp();
  sleepFor(prompts().sleepFourHoursPrompt);
  EXPECT_EQ(fs().sleep.hoursSlept, 0);
  EXPECT_FALSE(fs().sleep.fatigueTimerStarted);
  EXPECT_EQ(fs().sleep.fatigueStartTime, 0);
  getUp();
  offerInBed();  // asserts the options are offered at once
}

//-----------------------------------------------------------------------------
// End of a stay
//-----------------------------------------------------------------------------

// The scenario ends without a movement control (the game's own get-up, an attack): the first
// frame out of any scenario takes the options down with the stay.
TEST_F(SleepTest, OptionsEndWithTheStayInBed) {
  offerInBed();
  world.setScenario(world.player(), nullptr);
  size_t m = world.mark();
  runFrames(1);
  EXPECT_TRUE(optionsHidden());
  EXPECT_FALSE(fs().sleep.sleepOptionsShown);
  EXPECT_FALSE(fs().sleep.sleepSettled);
  // In the held-props block: after the held-prop refresh, before the weapon check.
  std::vector<std::string> want = pairs(sleepPrompts(), 0);
  size_t weapon = find(m, "currentWeapon");
  ASSERT_GE(weapon, m + want.size());
  EXPECT_EQ(textsBetween(weapon - want.size(), weapon), want);
  EXPECT_LT(world.lastCall("heldProp")->index, weapon - want.size());

  // Once gone, later frames out of bed leave the sleep prompts alone.
  m = world.mark();
  runFrames(2);
  for (const char* op : {"promptSetEnabled", "promptSetVisible"})
    for (const sim::Call* c : world.calls(op, m))
      for (Handle p : sleepPrompts()) EXPECT_NE(c->arg(0).i(), p) << c->text();
}

TEST_F(SleepTest, AfterTheStayALandRequestOpensTheSitMenu) {
  offerInBed();
  getUp();
  holdKey();
  size_t m = world.mark();
  runFrames(1);
  EXPECT_TRUE(shown(prompts().sitActivityPrompt));
  EXPECT_TRUE(shown(prompts().sitGroundPrompt));
  EXPECT_TRUE(shown(prompts().cancelPrompt));
  EXPECT_FALSE(shown(prompts().sleepTwoHoursPrompt));
  EXPECT_FALSE(shown(prompts().sleepFourHoursPrompt));
  EXPECT_FALSE(shown(prompts().sleepSixHoursPrompt));
  EXPECT_EQ(world.count("zoneAt", m), 0);
}

TEST_F(SleepTest, AfterTheStayASeatOffersItsChairOptions) {
  world.addSeat("PROP_HUMAN_SEAT_BENCH", sim::Pos{30, 10, 1}, 90);
  offerInBed();
  getUp();
  world.player().pos = sim::Pos{31, 10, 1};
  holdKey();
  runFrames(1);
  EXPECT_TRUE(shown(prompts().chairHarmonicaPrompt));
  EXPECT_TRUE(shown(prompts().chairSmokePrompt));
  EXPECT_TRUE(shown(prompts().chairCleanGunPrompt));
  EXPECT_TRUE(shown(prompts().cancelPrompt));
}

TEST_F(SleepTest, AfterTheStayTheNextStayWaitsAndOffersAgain) {
  offerInBed();
  getUp();
  lieDown();
  holdKey();
  size_t m = world.mark();
  runFrames(2);
  EXPECT_EQ(world.texts(m, {"scriptWait"}),
            (std::vector<std::string>{"scriptWait(10000)", "scriptWait(0)", "scriptWait(0)"}));
  EXPECT_TRUE(optionsShown());
  EXPECT_TRUE(fs().sleep.sleepOptionsShown);
}

// Moving in bed still ends the options the way it always did: the flag goes in the
// held-props block, and the cancel check of the same frame hides them.
TEST_F(SleepTest, MovingInBedClearsTheFlagAndHidesTheOptions) {
  offerInBed();
  world.holdControl("INPUT_MOVE_UP_ONLY");
  size_t m = world.mark();
  runFrames(1);
  EXPECT_FALSE(fs().sleep.sleepOptionsShown);
  EXPECT_TRUE(optionsHidden());
  EXPECT_EQ(world.count("clearTasks", m), 1);
}
