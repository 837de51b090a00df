// Sleep block: the offer in a sleep scenario with its settle wait, the reopening on a land
// request, the clock-advancing routine with its wake-ups and bound, the rest window, and the
// options ending with the stay in bed.
//
// Most tests run the sleep block alone (SleepBlockTest and the parameterised suites); what
// depends on other blocks of the frame (the stay ending, the reopening in the ground block,
// the routine holding the whole script) runs the whole plugin (SleepTest).
//
// Index: candidates for tests/support/ · helpers and fixtures · the offer · reopening ·
// the routine · the rest window · end of a stay.
#include <ostream>

#include "support/expected_tables.h"
#include "support/plugin_test.h"

//-----------------------------------------------------------------------------
// Helpers and fixtures
//-----------------------------------------------------------------------------

namespace {

const char* const bed = "PROP_HUMAN_SLEEP_BED_PILLOW";  // entry 5 of the scan
const int bedEntry = 5;
const char* const sleepEffect = "PhotoMode_FilterGame10";
const int32_t settleWaitMs = 10000;
const int32_t restWindowMs = 600000;
const int stepsPerHour = 120;  // a step adds 30 game seconds
const sim::Pos bedSide = {10, 10, 1};

// The scan asking the entries of the sleep table in order, up to and including entry.
Calls scanUpTo(int entry) { return performsEach(player, expected::sleepScenarios, entry + 1); }

// The wait that lets the lying-down animation finish, once per stay.
OneCall settleWait() { return call("scriptWait", settleWaitMs); }

// The three lengths asked for a choice, every frame.
Calls choicesAsked(const PromptSet& p) {
  return {completed(p.sleepTwoHoursPrompt), completed(p.sleepFourHoursPrompt), completed(p.sleepSixHoursPrompt)};
}

// One step of the routine: the yield, the effect, half a minute on the clock, the four
// movement controls disabled (right, left, up, down), the options hidden, the hour read.
Calls clockStep(const PromptSet& p) {
  Calls step = {call("scriptWait", 0), call("startScreenEffect", Text{sleepEffect}), call("addToClock", 0, 0, 30)};
  for (const char* control :
       {"INPUT_MOVE_RIGHT_ONLY", "INPUT_MOVE_LEFT_ONLY", "INPUT_MOVE_UP_ONLY", "INPUT_MOVE_DOWN_ONLY"})
    step += Calls{hashOf(control), call("disableControl", 0, control, 1)};
  return step + sleepOptionsShownOrHidden(p, false) + call("clockHours");
}

// What waking up after each length does, written out: the cores, the scenario ended, the
// yawn and the effect stopped.
Calls wokenUp(int hours) {
  const std::string effectStopped = call("stopScreenEffect", Text{sleepEffect});
  switch (hours) {
    case 2:
      return Calls{call("setCoreValue", player, 0, 100), call("setCoreValue", player, 1, 100),
                   call("setCoreValue", player, 2, 100), call("clearTasks", player, 1, 1)} +
             speak("yawn_short") + effectStopped;
    case 4:
      return Calls{call("setCoreValue", player, 0, 100), call("setCoreValue", player, 1, 100),
                   call("setCoreValue", player, 2, 100), call("overpowerCore", player, 1, 500, 1),
                   call("clearTasks", player, 1, 1)} +
             speak("yawn_long") + effectStopped;
    case 6:
      return Calls{call("overpowerCore", player, 0, 1000, 1), call("overpowerCore", player, 1, 1000, 1),
                   call("overpowerCore", player, 2, 500, 1),  call("setCoreValue", player, 2, 100),
                   call("restoreStamina", player, 100),       call("clearTasks", player, 1, 1)} +
             speak("yawn_long") + effectStopped;
  }
  ADD_FAILURE() << "no wake-up for " << hours << " hours";
  return {};
}

// A routine of one length: the start hour read, its steps, the wake-up.
Calls routine(const PromptSet& p, int hours, int steps) {
  return call("clockHours") + times(steps, clockStep(p)) + wokenUp(hours);
}

// Shared by both fixtures: the player at the bedside at 10:00, the key, the bed, the options.
class SleepFixture : public PluginTest {
 protected:
  // The block alone, or the whole plugin.
  void start(bool blockAlone) {
    alone = blockAlone;
    if (alone)
      startBlock(FrameStep::sleep);
    else
      startPlugin();
    world.player().pos = bedSide;
    world.setClock(10, 0);
  }
  // One more run: of the block alone (through its waits), or one frame of the plugin.
  void next() {
    if (alone)
      runBlock();
    else
      runFrames(1);
  }

  Calls keyRead() { return keyboardKey(fs().actionKey); }
  void holdKey() { world.holdControl(fs().actionKey); }
  void releaseKey() { world.releaseControl(fs().actionKey); }
  void lieDown(const char* scenario = bed) { world.setScenario(world.player(), scenario); }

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

  // Lies down with the action key held for one run, then lets go of the key.
  void offerInBed() {
    lieDown();
    holdKey();
    next();
    releaseKey();
    ASSERT_TRUE(optionsShown());
    ASSERT_TRUE(fs().sleep.sleepOptionsShown);
  }

  bool alone = false;
};

// The sleep block alone.
class SleepBlockTest : public SleepFixture {
 protected:
  void SetUp() override {
    SleepFixture::SetUp();
    start(true);
  }

  // Like runBlock, with the clock put back to the hour before every frame: a clock the
  // routine cannot advance.
  Calls runBlockWithClockHeldAt(int hour) {
    blockRun.done = false;
    for (int guard = 0; !blockRun.done && guard < 100000; ++guard) {
      world.setClock(hour, 0);
      if (!world.frame()) break;
    }
    EXPECT_TRUE(blockRun.done) << "the block did not come to its end";
    return blockCalls();
  }
};

// The whole plugin, frame by frame.
class SleepTest : public SleepFixture {
 protected:
  void SetUp() override {
    SleepFixture::SetUp();
    start(false);
  }

  // The scenario ends by itself (no movement control is pressed), for one frame.
  void getUp() {
    world.setScenario(world.player(), nullptr);
    runFrames(1);
  }
  bool anyChoice() { return fs().sleep.sleepChoice2h || fs().sleep.sleepChoice4h || fs().sleep.sleepChoice6h; }
  // Frames of a routine started by the last frame, until every chosen routine has ended.
  void runRoutines() {
    for (int guard = 0; anyChoice() && guard < 5000; ++guard) ASSERT_TRUE(world.frame());
    ASSERT_FALSE(anyChoice()) << "the routine did not end";
  }
  // Offers the options in bed, chooses one length and runs its routine to its end.
  void sleepFor(Handle prompt) {
    offerInBed();
    complete(prompt);
    runFrames(1);
    runRoutines();
  }
};

//-----------------------------------------------------------------------------
// The offer
//-----------------------------------------------------------------------------

class SleepScenarioTest : public SleepBlockTest, public ::testing::WithParamInterface<int> {};

// The whole order of the offer, for each of the seven scenarios: the scan reaches the entry
// in table order, waits once, reads the key, shows the options and stops there.
TEST_P(SleepScenarioTest, SettleWaitThenTheOfferInTableOrder) {
  const int entry = GetParam();
  const PromptSet& p = prompts();
  lieDown(expected::sleepScenarios[entry]);
  holdKey();
  EXPECT_EQ(runBlock(), scanUpTo(entry)                           // the table up to the player's scenario
                            + settleWait()                        // the lying down finishes first
                            + keyRead()                           // the action key, on a keyboard
                            + sleepOptionsShownOrHidden(p, true)  // offered, and the scan ends
                            + choicesAsked(p));
  EXPECT_TRUE(optionsShown());
  EXPECT_TRUE(fs().sleep.sleepOptionsShown);
  EXPECT_TRUE(fs().sleep.sleepSettled);
  EXPECT_TRUE(fs().sleep.sleepKeyHeld);

  // Up: the scan is skipped for the rest of the stay.
  EXPECT_EQ(runBlock(), choicesAsked(p));
}

// Named for the scenario: WORLD_HUMAN_SLEEP_GROUND_ARM is GroundArm, PROP_HUMAN_SLEEP_BED_PILLOW Bed.
std::string sleepScenarioCase(const ::testing::TestParamInfo<int>& info) {
  const char* const names[7] = {"GroundArm", "GroundPillow", "GroundNoPillow", "BedRight", "BedLeft", "Bed", "BedHigh"};
  return names[info.param];
}
INSTANTIATE_TEST_SUITE_P(Sleep, SleepScenarioTest, ::testing::Range(0, 7), sleepScenarioCase);

TEST_F(SleepBlockTest, OneSettleWaitPerStayEvenWithoutTheKey) {
  const PromptSet& p = prompts();
  lieDown();
  // No key: after the key and the gamepad test the scan goes on to the last entry.
  const Calls notOffered = keyRead() + call("usingKeyboard", 0) + performs(player, expected::sleepScenarios[6]);
  EXPECT_EQ(runBlock(), scanUpTo(bedEntry) + settleWait() + notOffered + choicesAsked(p));
  EXPECT_TRUE(optionsHidden());

  // Later runs of the same stay ask again but never wait again.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(runBlock(), scanUpTo(bedEntry) + notOffered + choicesAsked(p));
  holdKey();
  EXPECT_EQ(runBlock(), scanUpTo(bedEntry) + keyRead() + sleepOptionsShownOrHidden(p, true) + choicesAsked(p));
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
  bool satchelAsked;  // the gamepad test (a second usingKeyboard) is reached
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

const OfferCase offerCases[] = {
    {"KeyboardWithTheKeyHeld", true, true, false, false, true, true, false},
    {"KeyboardSatchelDoesNotCount", true, false, true, false, false, false, true},
    {"KeyboardRefreshesAnOldReading", true, false, false, true, false, false, true},
    {"GamepadWithTheSatchel", false, false, true, false, true, false, true},
    {"GamepadIgnoresTheKey", false, true, false, false, false, false, true},
    {"GamepadKeepsTheKeyboardsReading", false, false, false, true, true, true, false},
};

class SleepKeyTest : public SleepBlockTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(SleepKeyTest, OfferOnKeyboardOrGamepad) {
  const OfferCase& c = GetParam();
  world.useKeyboard(c.keyboard);
  if (c.keyHeld) holdKey();
  if (c.satchel) world.pressControl("INPUT_OPEN_SATCHEL_MENU");
  fs().sleep.sleepKeyHeld = c.keyHeldBefore;
  lieDown();
  runBlock();
  EXPECT_EQ(optionsShown(), c.shown);
  EXPECT_EQ(fs().sleep.sleepOptionsShown, c.shown);
  EXPECT_EQ(fs().sleep.sleepKeyHeld, c.keyHeldAfter);
  // The action key is asked only on a keyboard; the satchel's test only when the key did not
  // already offer.
  Calls reads = {call("usingKeyboard", 0)};
  if (c.keyboard) reads += call("controlPressed", 0, Hex{fs().actionKey});
  if (c.satchelAsked) reads += call("usingKeyboard", 0);
  EXPECT_EQ(blockCalls({"usingKeyboard", "controlPressed"}), reads);
}

INSTANTIATE_TEST_SUITE_P(Sleep, SleepKeyTest, ::testing::ValuesIn(offerCases),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

// Only a frame in no scenario at all ends the stay: another scenario in between does not,
// and the next stay waits and offers again.
TEST_F(SleepTest, OnlyAFrameInNoScenarioEndsTheStay) {
  offerInBed();
  lieDown("WORLD_HUMAN_SIT_GROUND");
  runFrames(1);
  EXPECT_TRUE(fs().sleep.sleepSettled);
  lieDown();
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(since(m, {"scriptWait"}), Calls{call("scriptWait", 0)});

  getUp();
  EXPECT_FALSE(fs().sleep.sleepSettled);
  lieDown();
  holdKey();
  m = world.mark();
  runFrames(2);
  EXPECT_EQ(since(m, {"scriptWait"}), (Calls{settleWait(), call("scriptWait", 0), call("scriptWait", 0)}));
  EXPECT_TRUE(optionsShown());
  EXPECT_TRUE(fs().sleep.sleepOptionsShown);
}

// The end of a stay leaves the last keyboard reading alone: on a gamepad the next stay
// offers on it.
TEST_F(SleepTest, KeyboardReadingCarriesOverToTheNextStayOnAGamepad) {
  offerInBed();  // the last keyboard reading: held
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
  const PromptSet& p = prompts();
  offerInBed();
  complete(p.cancelPrompt);
  runFrames(1);
  EXPECT_TRUE(optionsHidden());
  EXPECT_TRUE(fs().sleep.sleepOptionsShown);
  runFrames(3);
  EXPECT_TRUE(optionsHidden());

  holdKey();
  size_t m = world.mark();
  runFrames(1);
  EXPECT_TRUE(optionsShown());
  // The zone first, then the key, then the options.
  size_t zone = find(m, "zoneAt");
  ASSERT_LT(zone, world.trace.size());
  const Calls reopened = zoneAsked(bedSide) + keyRead() + sleepOptionsShownOrHidden(p, true);
  EXPECT_EQ(between(zone - 2, zone - 2 + reopened.size()), reopened);
  // In the ground block: before the gun-cleaning step and the sleep block.
  EXPECT_LT(zone, find(m, "currentWeaponEntity"));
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
  size_t m = world.mark();
  runFrames(2);
  EXPECT_TRUE(optionsHidden());
  EXPECT_EQ(world.count("zoneAt", m), 2);  // asked, but neither the key nor the satchel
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
  EXPECT_EQ(world.count("zoneAt", m), 3);
  for (const sim::Call* c : world.calls("zoneAt", m)) {
    EXPECT_EQ(c->resultInt(), 1);
    EXPECT_NE(world.trace[c->index + 1].name, "usingKeyboard");
  }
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

// Each length, chosen at 10:00.
struct LengthCase {
  const char* name;
  int hours;
  Handle PromptSet::*prompt;
  Calls fatigue;  // the fatigue step after the routine
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

const LengthCase lengthCases[] = {
    {"TwoHours", 2, &PromptSet::sleepTwoHoursPrompt, {}},
    {"FourHours", 4, &PromptSet::sleepFourHoursPrompt, {}},
    // Six hours reach the limit: the rest window starts, and is asked whether it is over.
    {"SixHours", 6, &PromptSet::sleepSixHoursPrompt, {timerAsked(), timerAsked()}},
};

class SleepLengthTest : public SleepBlockTest, public ::testing::WithParamInterface<LengthCase> {};

// The whole order of the routine: the choices, the start hour, one step per half minute up
// to the first step that reads the target hour, the wake-up, then the fatigue step.
TEST_P(SleepLengthTest, StepsUntilTheTargetHourThenTheWakeUp) {
  const LengthCase& c = GetParam();
  const PromptSet& p = prompts();
  offerInBed();
  complete(p.*c.prompt);
  EXPECT_EQ(runBlock(), choicesAsked(p)                                    // the choice
                            + routine(p, c.hours, c.hours * stepsPerHour)  // 10:00 to the target hour
                            + c.fatigue);
  EXPECT_EQ(world.clockHour(), 10 + c.hours);

  EXPECT_FALSE(fs().sleep.sleepOptionsShown);  // cleared by the routine itself, before any frame out of bed
  EXPECT_EQ(world.screenEffects.count(sleepEffect), 0u);
  EXPECT_TRUE(optionsHidden());
  EXPECT_FALSE(world.player().performing());
  EXPECT_EQ(fs().sleep.hoursSlept, c.hours >= 6 ? c.hours : 0);
  EXPECT_EQ(fs().sleep.fatigueTimerStarted, c.hours >= 6);
}

// A clock that cannot be advanced: the routine gives up after one hour of steps beyond its
// length and ends exactly as if the target hour had been read.
TEST_P(SleepLengthTest, AClockHeldStillEndsAfterOneHourBeyondTheLength) {
  const LengthCase& c = GetParam();
  const PromptSet& p = prompts();
  offerInBed();
  complete(p.*c.prompt);
  EXPECT_EQ(runBlockWithClockHeldAt(10),
            choicesAsked(p) + routine(p, c.hours, (c.hours + 1) * stepsPerHour) + c.fatigue);
  EXPECT_FALSE(fs().sleep.sleepOptionsShown);
  EXPECT_EQ(fs().sleep.hoursSlept, c.hours >= 6 ? c.hours : 0);  // the hours count as slept
}

INSTANTIATE_TEST_SUITE_P(Sleep, SleepLengthTest, ::testing::ValuesIn(lengthCases),
                         [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

// Two hours from other start times: the minutes are not carried over, and the hour wraps at
// midnight.
TEST_F(SleepBlockTest, TwoHoursEndAtTheFirstStepReadingTheTargetHour) {
  const struct {
    int hour, minute;
    int steps;
    int endHour;
  } cases[] = {
      {10, 45, 150, 12},  // 75 minutes, not 120
      {23, 10, 220, 1},   // through midnight
      {22, 0, 240, 0},    // the target is midnight itself
  };
  const PromptSet& p = prompts();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    world.setClock(c.hour, c.minute);
    offerInBed();
    complete(p.sleepTwoHoursPrompt);
    EXPECT_EQ(runBlock(), choicesAsked(p) + routine(p, 2, c.steps));
    EXPECT_EQ(world.clockSeconds, c.endHour * 3600);
  }
}

// The whole script waits on the routine: between its first yield and the wake-up nothing
// but its steps reaches the game, and the three lengths chosen together share one frame.
TEST_F(SleepTest, TheRoutineHoldsTheWholeScript) {
  offerInBed();
  complete(prompts().sleepTwoHoursPrompt);
  complete(prompts().sleepFourHoursPrompt);
  complete(prompts().sleepSixHoursPrompt);
  size_t m = world.mark();
  runFrames(1);
  runRoutines();
  size_t firstYield = find(m, "scriptWait");
  EXPECT_EQ(between(firstYield, find(firstYield, "setCoreValue")), times(2 * stepsPerHour, clockStep(prompts())));
  EXPECT_EQ(world.count("playerHorse", m), 1);  // one snapshot: the frame that chose
  EXPECT_EQ(world.count("addToClock", m), 12 * stepsPerHour);
}

// Several lengths chosen in one frame run one after the other, shortest first.
TEST_F(SleepBlockTest, SeveralChoicesInOneFrameRunTwoHoursFirst) {
  const PromptSet& p = prompts();
  offerInBed();
  complete(p.sleepSixHoursPrompt);
  complete(p.sleepFourHoursPrompt);
  complete(p.sleepTwoHoursPrompt);
  EXPECT_EQ(runBlock(), choicesAsked(p)                        // all three set
                            + routine(p, 2, 2 * stepsPerHour)  // 10:00 to 12:00
                            + routine(p, 4, 4 * stepsPerHour)  // 12:00 to 16:00
                            + routine(p, 6, 6 * stepsPerHour)  // 16:00 to 22:00
                            + timerAsked() + timerAsked());    // 12 hours: the rest window starts
  EXPECT_EQ(world.clockSeconds, 22 * 3600);
  EXPECT_EQ(fs().sleep.hoursSlept, 12);
  EXPECT_TRUE(fs().sleep.fatigueTimerStarted);
}

// A game that never lets the rest window end: the count of hours stops at its largest value.
TEST_F(SleepBlockTest, HoursSleptSaturate) {
  fs().sleep.hoursSlept = INT32_MAX - 1;
  fs().sleep.fatigueTimerStarted = true;
  fs().sleep.fatigueStartTime = world.gameTimer();
  complete(prompts().sleepTwoHoursPrompt);
  runBlock();
  EXPECT_EQ(fs().sleep.hoursSlept, INT32_MAX);
}

//-----------------------------------------------------------------------------
// The rest window
//-----------------------------------------------------------------------------

// Where the game timer stands when the six hours begin.
struct RestCase {
  const char* name;
  uint32_t timer;
};
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

const RestCase restCases[] = {
    {"Morning", 60000},
    // The window's end lies past INT32_MAX, where the signed timer wraps.
    {"AcrossTheTimersWrap", 0x7FFFFFFFu - 100000},
};

class SleepRestWindowTest : public SleepBlockTest, public ::testing::WithParamInterface<RestCase> {};

// Six hours start the rest window: no offer until more than its length has passed, and then
// only from the next run, the fatigue step coming after the offer.
TEST_P(SleepRestWindowTest, SixHoursKeepTheOptionsAwayForTheWindow) {
  const PromptSet& p = prompts();
  world.timer = GetParam().timer;
  offerInBed();
  complete(p.sleepSixHoursPrompt);
  size_t m = world.mark();
  runBlock();
  std::vector<const sim::Call*> timers = world.calls("gameTimer", m);
  ASSERT_EQ(timers.size(), 2u);
  const int32_t start = fs().sleep.fatigueStartTime;
  EXPECT_EQ(start, timers[0]->resultInt());  // the timer as the routine ended

  // Tired: the scan goes on past the bed without reading the key.
  lieDown();
  holdKey();
  const Calls tired =
      scanUpTo(bedEntry) + performs(player, expected::sleepScenarios[6]) + choicesAsked(p) + timerAsked();
  EXPECT_EQ(runBlock(), tired);
  EXPECT_TRUE(optionsHidden());

  // Exactly the window's length is not over yet.
  world.timer = (uint32_t)start + restWindowMs;
  EXPECT_EQ(runBlock(), tired);
  EXPECT_EQ(fs().sleep.hoursSlept, 6);
  EXPECT_TRUE(fs().sleep.fatigueTimerStarted);
  // One more millisecond ends it after that run's offer...
  world.timer = (uint32_t)start + restWindowMs + 1;
  EXPECT_EQ(runBlock(), tired);
  EXPECT_EQ(fs().sleep.hoursSlept, 0);
  EXPECT_FALSE(fs().sleep.fatigueTimerStarted);
  EXPECT_EQ(fs().sleep.fatigueStartTime, start);  // never cleared, so the timer is asked from now on
  // ...so the options come back on the next.
  EXPECT_EQ(runBlock(),
            scanUpTo(bedEntry) + keyRead() + sleepOptionsShownOrHidden(p, true) + choicesAsked(p) + timerAsked());
}

INSTANTIATE_TEST_SUITE_P(Sleep, SleepRestWindowTest, ::testing::ValuesIn(restCases),
                         [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

// Tired, a new stay in bed still costs the settle wait, but offers nothing.
TEST_F(SleepTest, TiredTheNextStayStillWaitsButOffersNothing) {
  sleepFor(prompts().sleepSixHoursPrompt);
  getUp();
  lieDown();
  holdKey();
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(since(m, {"scriptWait"}), (Calls{settleWait(), call("scriptWait", 0)}));
  EXPECT_TRUE(optionsHidden());
  EXPECT_FALSE(fs().sleep.sleepOptionsShown);
}

// Shorter sleeps are cleared in the frame they end: two then four hours never add up to the
// limit.
TEST_F(SleepBlockTest, TwoThenFourHoursDoNotStartTheWindow) {
  offerInBed();
  complete(prompts().sleepTwoHoursPrompt);
  runBlock();
  EXPECT_EQ(fs().sleep.hoursSlept, 0);
  offerInBed();
  complete(prompts().sleepFourHoursPrompt);
  runBlock();
  EXPECT_EQ(fs().sleep.hoursSlept, 0);
  EXPECT_FALSE(fs().sleep.fatigueTimerStarted);
  EXPECT_EQ(fs().sleep.fatigueStartTime, 0);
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
  // In the scenario exit: after the held-prop refresh, right before the weapon check.
  const Calls hidden = sleepOptionsShownOrHidden(prompts(), false);
  size_t weapon = find(m, "currentWeapon");
  ASSERT_GE(weapon, m + hidden.size());
  EXPECT_EQ(between(weapon - hidden.size(), weapon), hidden);
  EXPECT_LT(world.lastCall("heldProp")->index, weapon - hidden.size());
  for (Handle p : sleepPrompts()) EXPECT_EQ(shownOrHiddenOnly(onPrompt(p, m)), hide(p));

  // Once gone, later frames out of bed leave the sleep prompts alone.
  m = world.mark();
  runFrames(2);
  for (Handle p : sleepPrompts()) EXPECT_EQ(shownOrHiddenOnly(onPrompt(p, m)), Calls{});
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

// Moving in bed still ends the options the way it always did: the flag goes in the scenario
// exit, and the ground block's cancel check of the same frame hides them, once.
TEST_F(SleepTest, MovingInBedClearsTheFlagAndHidesTheOptions) {
  offerInBed();
  world.holdControl("INPUT_MOVE_UP_ONLY");
  size_t m = world.mark();
  runFrames(1);
  EXPECT_FALSE(fs().sleep.sleepOptionsShown);
  EXPECT_TRUE(optionsHidden());
  for (Handle p : sleepPrompts()) EXPECT_EQ(shownOrHiddenOnly(onPrompt(p, m)), hide(p));
  EXPECT_EQ(since(m, {"clearTasks"}), Calls{call("clearTasks", player, 1, 1)});
}

}  // namespace
