// Horse upkeep: the attribute cap, the refills while the horse drinks, grazes or rests, the
// grazing bonus, and the deadline the refills share with the commands.
//
// Most tests run the horse care stretch alone, after the frame's snapshot and seat scan, and
// look only at the calls of the behaviour they are about (the expected calls and the fixture
// are in horse_care_test.h). The attribute cap's place in the frame runs the whole script.
//
// Index: attribute cap · drinking steps · grazing · resting refill · shared deadline.
#include <stdint.h>

#include <ostream>
#include <string>

#include "horse_care_test.h"

namespace {

class HorseUpkeep : public HorseCareTest {};
class HorseUpkeepStretch : public HorseCareStretchTest {};

//-----------------------------------------------------------------------------
// Attribute cap
//-----------------------------------------------------------------------------

TEST_F(HorseUpkeep, AttributesAboveSevenFiftyAreCappedEveryFrameEachOnItsOwn) {
  struct Case {
    int32_t attr16, attr22;
    bool cap16, cap22;
  };
  const Case cases[] = {
      {751, 750, true, false},
      {750, 751, false, true},
      {750, 750, false, false},
      {751, 751, true, true},
      {INT32_MAX, INT32_MIN, true, false},
      {-751, 100000, false, true},
  };
  startBlock(FrameStep::attributeCap);
  for (const Case& c : cases) {
    // The game keeps reporting the values, so the cap is written in each of the frames.
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(std::to_string(c.attr16) + " / " + std::to_string(c.attr22) + ", frame " + std::to_string(frame));
      world.horse().attributes[16] = c.attr16;
      world.horse().attributes[22] = c.attr22;
      Calls want;
      if (c.cap16) want += capped(16);
      if (c.cap22) want += capped(22);
      EXPECT_EQ(runBlock(), want);
    }
  }
}

TEST_F(HorseUpkeep, AttributeCapRunsRightAfterTheSeatScanAndBeforeTheHeldProps) {
  startPlugin();
  world.horse().attributes[16] = 751;
  world.horse().attributes[22] = 751;
  size_t m = world.mark();
  runFrames();
  EXPECT_EQ(since(m, {"setAttributePoints"}), (Calls{capped(16), capped(22)}));
  size_t at = find(m, "setAttributePoints");
  ASSERT_GE(at, m + 3);
  Calls want = {// The seat scan ends: its last type looked up, and the point 0 the world answers examined.
                call("findScenarioPoint", 0, 0, 0, "PROP_HUMAN_SEAT_CHAIR_SMOKING", 2, 1, 0),
                call("scenarioPointPosition", 0, 1), call("scenarioPointHeading", 0, 1),
                // The cap.
                capped(16), capped(22),
                // The held props step begins: holding nothing, it asks missionFlag first.
                call("missionFlag")};
  EXPECT_EQ(between(at - 3, at + 3), want);
}

//-----------------------------------------------------------------------------
// Drinking steps
//-----------------------------------------------------------------------------

TEST_F(HorseUpkeepStretch, DrinkingHorseBelowFullGainsOneAndAHalfTruncatedOncePerFrame) {
  struct Case {
    int32_t core, refilled;
  };
  // Added as a float and truncated toward zero; the far end saturates.
  const Case cases[] = {{99, 100}, {0, 1}, {-5, -3}, {INT32_MIN, INT32_MIN}};
  horseDoes(drinkScenario);
  world.player().cores[1] = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.core);
    setTimer(plus(world.gameTimer(), 5000));  // well past the last deadline
    world.horse().cores[1] = c.core;
    int32_t now = world.gameTimer();
    runBlock();
    // The stretch opens with the refill and its deadline.
    Calls want = drinkingAsked() + coreSet(horse, 1, c.refilled) + timerAsked();
    EXPECT_EQ(blockHead(want), want);
    EXPECT_EQ(blockCalls({"setCoreValue"}), Calls{coreSet(horse, 1, c.refilled)});
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, drinkGap));
    // The later drinking steps find the deadline ahead and stop before asking about drinking.
    EXPECT_EQ(timesCalled(performs(horse, drinkScenario)), 1);
  }
}

TEST_F(HorseUpkeepStretch, DrinkingWaitsUntilTheTimerIsStrictlyPastTheDeadlineAcrossTheWrap) {
  horseDoes(drinkScenario);
  world.horse().cores[1] = 10;
  world.player().cores[1] = 100;
  // The refill's deadline wraps past INT32_MAX; a plain signed compare would call it passed.
  int32_t start = INT32_MAX - 1000;
  setTimer(start);
  runBlock();
  ASSERT_EQ(blockCalls({"setCoreValue"}), Calls{coreSet(horse, 1, 11)});
  int32_t deadline = plus(start, drinkGap);
  EXPECT_EQ(fs().horseCare.horseCooldownUntil, deadline);

  for (int32_t t : {plus(start, 1500), deadline}) {
    SCOPED_TRACE(t);
    setTimer(t);
    runBlock();
    EXPECT_EQ(blockCalls({"setCoreValue"}), Calls{});
    // Not passed: each drinking step stops at the timer and never asks about drinking.
    EXPECT_EQ(timesCalled(performs(horse, drinkScenario)), 0);
  }
  setTimer(plus(deadline, 1));
  runBlock();
  EXPECT_EQ(blockCalls({"setCoreValue"}), Calls{coreSet(horse, 1, 12)});
}

TEST_F(HorseUpkeepStretch, FullCoreIsOverpoweredByEachHorseFormStepWhileTheGameReportsItNotYetOverpowered) {
  struct Case {
    const char* scenario;
    Calls step;  // the horse form of the drinking step, as it runs twice
  };
  const Case cases[] = {{drinkScenario, fullCoreStepDrinking()}, {restScenario, fullCoreStepResting()}};
  Handle hitch = prompts().hitchHorsePrompt;
  world.horse().cores[1] = 100;
  world.player().cores[1] = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    world.overpowerFromNextFrame = true;
    world.horse().overpowered.clear();
    horseDoes(c.scenario);
    int32_t deadline = fs().horseCare.horseCooldownUntil;
    runBlock();
    // Once at the stretch's start, once more right after the hitching step.
    EXPECT_EQ(blockHead(c.step), c.step);
    EXPECT_EQ(blockRunFrom(hide(hitch) + c.step), hide(hitch) + c.step);
    EXPECT_EQ(blockCalls({"overpowerCore"}), times(2, {overpowerWritten()}));
    EXPECT_EQ(blockCalls({"setCoreValue"}), Calls{});
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, deadline);

    // Once the game reports the core overpowered, both steps ask and leave it.
    world.overpowerFromNextFrame = false;
    runBlock();
    EXPECT_EQ(blockCalls({"coreOverpowered", "overpowerCore"}), times(2, {overpowerAsked()}));
  }
}

TEST_F(HorseUpkeepStretch, CoreAboveFullIsNeitherRefilledNorOverpowered) {
  world.player().cores[1] = 100;
  for (const char* scenario : {drinkScenario, restScenario}) {
    SCOPED_TRACE(scenario);
    horseDoes(scenario);
    world.horse().cores[1] = 101;
    int32_t deadline = fs().horseCare.horseCooldownUntil;
    runBlock();
    // The drinking step asks nothing: the stretch opens with the grazing refill.
    EXPECT_EQ(blockHead(grazingAsked(1)), grazingAsked(1));
    EXPECT_EQ(blockCalls({"coreOverpowered", "overpowerCore", "setCoreValue"}), Calls{});
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, deadline);
  }
}

TEST_F(HorseUpkeepStretch, RiderFormRefillsThePlayerOnlyWhileTheDrinkingHorsesCoreIsFull) {
  struct Case {
    const char* what;
    int32_t horseCore, playerCore;
    const char* horseScenario;
    const char* playerScenario;
    Calls refills;
  };
  const Case cases[] = {
      {"horse below full claims the deadline", 99, 40, drinkScenario, nullptr, {coreSet(horse, 1, 100)}},
      {"horse full", 100, 40, drinkScenario, nullptr, {coreSet(player, 1, 41)}},
      {"horse above full", 120, 40, drinkScenario, nullptr, {coreSet(player, 1, 41)}},
      {"player one short", 100, 99, drinkScenario, nullptr, {coreSet(player, 1, 100)}},
      {"player below zero: 1.5 truncated toward zero", 100, -5, drinkScenario, nullptr, {coreSet(player, 1, -3)}},
      {"player full", 100, 100, drinkScenario, nullptr, {}},
      {"horse not drinking", 100, 40, nullptr, nullptr, {}},
      {"only the player in the drinking scenario", 100, 40, nullptr, drinkScenario, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setTimer(plus(world.gameTimer(), 5000));
    world.horse().cores[1] = c.horseCore;
    world.player().cores[1] = c.playerCore;
    horseDoes(c.horseScenario);
    playerDoes(c.playerScenario);
    int32_t now = world.gameTimer(), deadline = fs().horseCare.horseCooldownUntil;
    runBlock();
    EXPECT_EQ(blockCalls({"setCoreValue"}), c.refills);
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, c.refills.empty() ? deadline : plus(now, drinkGap));
  }
}

// The rider form and the resting refill set the core before they read the timer for their next
// deadline, and the rest of the stretch follows. The horse form's refill, which opens the
// stretch, is pinned by DrinkingHorseBelowFullGainsOneAndAHalfTruncatedOncePerFrame.
TEST_F(HorseUpkeepStretch, RiderAndRestingRefillsSetTheCoreBeforeTheTimerIsReadForTheDeadline) {
  struct Case {
    const char* what;
    int32_t horseCore, playerCore;
    const char* horseScenario;
    Calls tail;  // from the step's first call to the stretch's end
  };
  Handle click = prompts().horseClickPrompt, spurs = prompts().spursPrompt;
  const Case cases[] = {
      {"rider form: the horse above full drinks, the player refills", 101, 40, drinkScenario,
       drinkingAsked() + coreSet(player, 1, 41) + timerAsked() + hide(click) + spursStep(spurs, false)},
      {"resting refill", 50, 100, restScenario,
       restingAsked() + coreSet(horse, 1, 51) + timerAsked() + spursStep(spurs, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setTimer(plus(world.gameTimer(), 5000));
    world.horse().cores[1] = c.horseCore;
    world.player().cores[1] = c.playerCore;
    horseDoes(c.horseScenario);
    runBlock();
    EXPECT_EQ(blockTail(c.tail), c.tail);
  }
}

//-----------------------------------------------------------------------------
// Grazing
//-----------------------------------------------------------------------------

TEST_F(HorseUpkeepStretch, GrazingRaisesCoreZeroEveryFrameFromThatFramesSnapshotIgnoringTheDeadline) {
  world.horse().cores[1] = 101;  // keeps the drinking steps silent
  fs().horseCare.horseCooldownUntil = plus(world.gameTimer(), 1000000);
  int32_t deadline = fs().horseCare.horseCooldownUntil;
  for (const char* scenario : expected::horseGrazeScenarios) {
    SCOPED_TRACE(scenario);
    horseDoes(scenario);
    world.horse().cores[0] = 10;
    for (int32_t want : {11, 12, 13}) {
      runBlock();
      EXPECT_EQ(blockCalls({"setCoreValue"}), Calls{coreSet(horse, 0, want)});
      EXPECT_EQ(blockCalls({"coreValue"}), Calls{});  // the snapshot's value, not a fresh one
    }
    world.horse().cores[0] = 50;  // the game changed it between frames
    runBlock();
    EXPECT_EQ(blockCalls({"setCoreValue"}), Calls{coreSet(horse, 0, 51)});
  }
  EXPECT_EQ(fs().horseCare.horseCooldownUntil, deadline);
}

TEST_F(HorseUpkeepStretch, GrazingRefillTestsEveryGrazingScenarioPastAMatch) {
  world.horse().cores[1] = 101;
  horseDoes(expected::horseGrazeScenarios[0]);
  world.horse().cores[0] = 10;
  runBlock();
  Calls want = {grazingAskedFor(0), coreSet(horse, 0, 11), grazingAskedFor(1), grazingAskedFor(2)};
  EXPECT_EQ(blockHead(want), want);
}

TEST_F(HorseUpkeepStretch, GrazingRefillHasNoUpperBoundAndSaturatesAtTheInt32Limits) {
  struct Case {
    int32_t core, refilled;
  };
  // The +1.0 is a float addition: at these sizes a float has no room for it.
  const Case cases[] = {{1000, 1001}, {-5, -4}, {16777216, 16777216}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}};
  world.horse().cores[1] = 101;
  horseDoes(expected::horseGrazeScenarios[2]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.core);
    world.horse().cores[0] = c.core;
    runBlock();
    EXPECT_EQ(blockCalls({"setCoreValue"}), Calls{coreSet(horse, 0, c.refilled)});
  }
}

TEST_F(HorseUpkeepStretch, GrazingBonusGivesFivePointsOnceAndReadsThePointsEveryFrameFirst) {
  world.horse().cores[1] = 101;
  world.horse().attributes[13] = 20;
  horseDoes(expected::horseGrazeScenarios[0]);
  int32_t now = world.gameTimer();
  runBlock();
  // Read, the first match, the give, and the window checked; the step stops at the match.
  Calls gives =
      Calls{bonusPointsRead(), grazingAskedFor(0)} + bonusGiven(25) + bonusWindowChecked() + groundTestBegins();
  EXPECT_EQ(blockRunFrom(gives), gives);
  EXPECT_TRUE(fs().horseCare.grazeBonusActive);
  EXPECT_EQ(fs().horseCare.grazeBonusTime, now);

  // While the window is open: read first, then only the window check, grazing or not.
  for (const char* scenario :
       {expected::horseGrazeScenarios[0], expected::horseGrazeScenarios[1], (const char*)nullptr}) {
    SCOPED_TRACE(scenario ? scenario : "not grazing");
    horseDoes(scenario);
    runBlock();
    EXPECT_EQ(blockCalls({"setAttributePoints"}), Calls{});
    Calls waits = {bonusPointsRead(), bonusWindowChecked(), groundTestBegins()};
    EXPECT_EQ(blockRunFrom(waits), waits);
  }
  EXPECT_EQ(world.horse().attributes[13], 25);
}

TEST_F(HorseUpkeepStretch, GrazingBonusComesAgainOnlyAFrameAfterTheWindowWasFoundOver) {
  world.horse().cores[1] = 101;
  horseDoes(expected::horseGrazeScenarios[2]);
  const int32_t start = 100000;
  setTimer(start);
  runBlock();
  ASSERT_EQ(blockCalls({"setAttributePoints"}), Calls{bonusPointsSet(5)});

  struct Step {
    int32_t time;
    bool grazing, given, activeAfter;
  };
  const int32_t w = grazeBonusWindow, f = world.frameMs;
  const Step steps[] = {
      {start + w, true, false, true},         // exactly the window: not over
      {start + w + 1, true, false, false},    // found over after this frame's give was skipped
      {start + w + 1 + f, true, true, true},  // the next frame gives again
      {start + 2 * w + 1 + f, false, false, true},
      {start + 2 * w + 2 + f, false, false, false},  // over whether or not the horse grazes
      {start + 2 * w + 2 + 2 * f, false, false, false},
      {start + 2 * w + 2 + 3 * f, true, true, true},
  };
  int32_t points = 5;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.time);
    setTimer(s.time);
    horseDoes(s.grazing ? expected::horseGrazeScenarios[2] : nullptr);
    runBlock();
    if (s.given) points += 5;
    EXPECT_EQ(blockCalls({"setAttributePoints"}), s.given ? Calls{bonusPointsSet(points)} : Calls{});
    EXPECT_EQ(world.horse().attributes[13], points);
    EXPECT_EQ(fs().horseCare.grazeBonusActive, s.activeAfter);
    if (s.given) {
      EXPECT_EQ(fs().horseCare.grazeBonusTime, s.time);
    }
  }
}

TEST_F(HorseUpkeepStretch, GrazingBonusGivenAtGameTimeZeroIsOverAtOnce) {
  world.horse().cores[1] = 101;
  horseDoes(expected::horseGrazeScenarios[1]);
  setTimer(0);
  runBlock();
  // A give time of 0 counts as over without the window check asking the timer.
  Calls want = bonusGiven(5) + groundTestBegins();
  EXPECT_EQ(blockRunFrom(want), want);
  EXPECT_FALSE(fs().horseCare.grazeBonusActive);
  runBlock();
  EXPECT_EQ(blockCalls({"setAttributePoints"}), Calls{bonusPointsSet(10)});
}

TEST_F(HorseUpkeepStretch, GrazingBonusSaturatesAtTheInt32Limit) {
  world.horse().cores[1] = 101;
  world.horse().attributes[13] = INT32_MAX - 2;
  horseDoes(expected::horseGrazeScenarios[0]);
  runBlock();
  EXPECT_EQ(blockCalls({"setAttributePoints"}), Calls{bonusPointsSet(INT32_MAX)});
}

//-----------------------------------------------------------------------------
// Resting refill
//-----------------------------------------------------------------------------

TEST_F(HorseUpkeepStretch, RestingHorseGainsOnePointEveryFrameAndSetsTheDeadline3000Ahead) {
  horseDoes(restScenario);
  world.horse().cores[1] = 50;
  world.player().cores[1] = 100;
  // From the second frame on the deadline is ahead; the resting refill does not wait for it.
  for (int32_t want : {51, 52, 53}) {
    int32_t now = world.gameTimer();
    runBlock();
    EXPECT_EQ(blockCalls({"setCoreValue"}), Calls{coreSet(horse, 1, want)});
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, restGap));
  }
  // Added as a float and truncated toward zero: below zero a half point would show.
  world.horse().cores[1] = -5;
  runBlock();
  EXPECT_EQ(blockCalls({"setCoreValue"}), Calls{coreSet(horse, 1, -4)});
}

TEST_F(HorseUpkeepStretch, RestingRefillDeadlineHoldsBackTheOverpowerAndTheDrinking) {
  horseDoes(restScenario);
  world.horse().cores[1] = 99;
  world.player().cores[1] = 100;
  const int32_t start = 200000;
  setTimer(start);
  runBlock();
  ASSERT_EQ(blockCalls({"setCoreValue"}), Calls{coreSet(horse, 1, 100)});
  ASSERT_EQ(fs().horseCare.horseCooldownUntil, start + restGap);

  for (int32_t t : {start + world.frameMs, start + restGap}) {
    SCOPED_TRACE(t);
    setTimer(t);
    runBlock();
    EXPECT_EQ(blockCalls({"coreOverpowered", "overpowerCore"}), Calls{});
  }
  setTimer(start + restGap + 1);
  runBlock();
  EXPECT_EQ(blockCalls({"overpowerCore"}), Calls{overpowerWritten()});

  // The same hold-back for a drinking horse below full.
  world.horse().cores[1] = 99;
  int32_t restedAt = world.gameTimer();
  runBlock();  // rests again: the deadline is set ahead
  horseDoes(drinkScenario);
  world.horse().cores[1] = 50;
  setTimer(restedAt + restGap);
  runBlock();
  EXPECT_EQ(blockCalls({"setCoreValue"}), Calls{});
  setTimer(restedAt + restGap + 1);
  runBlock();
  EXPECT_EQ(blockCalls({"setCoreValue"}), Calls{coreSet(horse, 1, 51)});
}

TEST_F(HorseUpkeepStretch, RestingRefillNeedsAGameTimerAboveZeroNotThePassedDeadline) {
  struct Case {
    int32_t time;
    bool refilled;
  };
  // A plain compare: a wrapped, negative timer does not count as above zero.
  const Case cases[] = {{0, false}, {INT32_MIN + 5, false}, {-1, false}, {1, true}};
  horseDoes(restScenario);
  world.player().cores[1] = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    world.horse().cores[1] = 50;
    fs().horseCare.horseCooldownUntil = plus(c.time, 100000);
    setTimer(c.time);
    runBlock();
    EXPECT_EQ(blockCalls({"setCoreValue"}), c.refilled ? Calls{coreSet(horse, 1, 51)} : Calls{});
    // The timer fails first, so the resting test is never asked.
    EXPECT_EQ(timesCalled(performs(horse, restScenario)), c.refilled ? 1 : 0);
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, c.refilled ? plus(c.time, restGap) : plus(c.time, 100000));
  }
}

//-----------------------------------------------------------------------------
// Shared deadline
//-----------------------------------------------------------------------------

// A deadline of 0 (never set) is passed whatever the timer reads, 0 and below included; any
// other deadline is passed once the timer is past it on the wrapping 32-bit timer. Both the
// drinking refill and the overpower consult it.
TEST_F(HorseUpkeepStretch, DeadlineOfZeroIsPassedAtEveryTimerReadingOthersOnlyOnceBehindTheTimer) {
  struct Case {
    int32_t deadline, time;
    bool passed;
  };
  const Case cases[] = {
      {0, 0, true},
      {0, -1, true},
      {0, INT32_MIN, true},
      {0, INT32_MIN + 1, true},
      {0, 5000, true},
      {1000, 0, false},
      {1000, 1000, false},
      {1000, 1001, true},
      {-5, -1, true},
      {-1, -1, false},
      {-1, 0, true},
      {INT32_MAX, INT32_MIN, true},
      {INT32_MIN + 10, INT32_MIN, false},
      {5000, -1, false},
  };
  horseDoes(drinkScenario);
  world.player().cores[1] = 100;  // the rider form stays out
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "deadline " << c.deadline << ", timer " << c.time);
    setTimer(c.time);

    // Below a full core: the refill and its new deadline, or nothing past the timer.
    world.horse().cores[1] = 10;
    fs().horseCare.horseCooldownUntil = c.deadline;
    runBlock();
    Calls refilled = drinkingAsked() + coreSet(horse, 1, 11) + timerAsked();
    if (c.passed) {
      EXPECT_EQ(blockHead(refilled), refilled);
    }
    EXPECT_EQ(blockCalls({"setCoreValue"}), c.passed ? Calls{coreSet(horse, 1, 11)} : Calls{});
    // Not passed, the step stops at the timer and never asks about drinking.
    EXPECT_EQ(timesCalled(performs(horse, drinkScenario)), c.passed ? 1 : 0);
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, c.passed ? plus(c.time, drinkGap) : c.deadline);

    // A full core: overpowered after the drinking test, the resting test asked after that.
    world.horse().cores[1] = 100;
    world.horse().overpowered[1] = false;
    fs().horseCare.horseCooldownUntil = c.deadline;
    setTimer(c.time);  // the last run moved the timer on by a frame
    runBlock();
    if (c.passed) {
      EXPECT_EQ(blockHead(fullCoreStepDrinking()), fullCoreStepDrinking());
    }
    EXPECT_EQ(timesCalled(overpowerWritten()), c.passed ? 1 : 0);
    // The horse form's second run passes the unchanged deadline too and finds it overpowered.
    EXPECT_EQ(timesCalled(performs(horse, drinkScenario)), c.passed ? 2 : 0);
  }
}

struct DeadlineWriter {
  const char* name;
  int32_t startAhead;  // the deadline before the frame, relative to the frame's time
  int32_t setAhead;    // the deadline after it
  void (*scene)(sim::World& world);
};
void PrintTo(const DeadlineWriter& w, std::ostream* os) { *os << w.name; }

const DeadlineWriter deadlineWriters[] = {
    {"DrinkingRefill", -1, drinkGap,
     [](sim::World& w) {
       w.setScenario(w.horse(), drinkScenario);
       w.horse().cores[1] = 50;
       w.player().cores[1] = 100;
     }},
    {"RiderRefill", -1, drinkGap,
     [](sim::World& w) {
       w.setScenario(w.horse(), drinkScenario);
       w.horse().cores[1] = 100;
       w.player().cores[1] = 40;
     }},
    {"RestingRefill", 100000, restGap,
     [](sim::World& w) {
       w.setScenario(w.horse(), restScenario);
       w.horse().cores[1] = 50;
       w.player().cores[1] = 100;
     }},
    {"HitchingCommand", 100000, commandGap,
     [](sim::World& w) {
       w.horse().inWater = true;
       w.completePrompt(frameState.prompts.hitchHorsePrompt);
     }},
    {"HorseClickCommand", 100000, commandGap,
     [](sim::World& w) {
       w.setScenario(w.player(), campfireSit);
       w.completePrompt(frameState.prompts.horseClickPrompt);
     }},
};

class HorseUpkeepDeadline : public HorseUpkeepStretch, public ::testing::WithParamInterface<DeadlineWriter> {};

// Every writer replaces the deadline, even with a later one that it thereby shortens.
TEST_P(HorseUpkeepDeadline, WriterReplacesTheDeadlineOutright) {
  GetParam().scene(world);
  int32_t now = world.gameTimer();
  fs().horseCare.horseCooldownUntil = plus(now, GetParam().startAhead);
  runBlock();
  EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, GetParam().setAhead));
}

INSTANTIATE_TEST_SUITE_P(HorseUpkeep, HorseUpkeepDeadline, ::testing::ValuesIn(deadlineWriters),
                         [](const ::testing::TestParamInfo<DeadlineWriter>& info) { return info.param.name; });

}  // namespace
