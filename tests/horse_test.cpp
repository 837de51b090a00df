// Horse care: the attribute cap, the refills and the grazing bonus, the shared deadline,
// and the hitching, horse click and spurs commands.
//
// Most tests run the horse care stretch alone, after the frame's snapshot and seat scan, and
// look only at the calls of the behaviour they are about; two tests pin the stretch's whole
// order, built from the step builders below. The attribute cap's place in the frame and the
// longer stories run the whole script frame by frame.
//
// Index: expected calls · fixtures · attribute cap · stretch order · drinking steps ·
// grazing · resting refill · shared deadline · hitching · horse click · spurs · whole frames.
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "support/expected_tables.h"
#include "support/plugin_test.h"

namespace {

//-----------------------------------------------------------------------------
// Expected calls
//-----------------------------------------------------------------------------

// Horse care

const char drinkScenario[] = "WORLD_ANIMAL_HORSE_DRINK_GROUND";
const char restScenario[] = "WORLD_ANIMAL_HORSE_RESTING";
const char campfireSit[] = "WORLD_CAMP_FIRE_SIT_GROUND";  // one of the ground scenarios, the 13th

const Handle horseGroup = 300;  // the horse's prompt group in a fresh world

// How far ahead each writer sets the shared deadline, in ms of the game timer.
const int32_t drinkGap = 2000;
const int32_t restGap = 3000;
const int32_t commandGap = 1000;
const int32_t hitchDrinkMs = 20000;      // how long a hitched horse is sent to drink
const int32_t grazeBonusWindow = 25000;  // the grazing bonus comes once per window

int32_t plus(int32_t t, int32_t d) { return (int32_t)((uint32_t)t + (uint32_t)d); }

// The deadline found passed and the horse asked whether it drinks (rests), the scenario
// hashed on the spot.
Calls drinkingAsked() { return timerAsked() + performsNow(horse, drinkScenario); }
Calls restingAsked() { return timerAsked() + performsNow(horse, restScenario); }

// The horse's core 1 asked whether it is overpowered, and made overpowered; both, when the
// game reports it not yet overpowered.
OneCall overpowerAsked() { return call("coreOverpowered", horse, 1); }
OneCall overpowerWritten() { return call("overpowerCore", horse, 1, 100.0f, 0); }
Calls overpowered() { return {overpowerAsked(), overpowerWritten()}; }

// The horse form of the drinking step for a full core, the deadline passed: the drinking
// test, then the resting test, the overpower after the one that matches.
Calls fullCoreStepDrinking() { return drinkingAsked() + overpowered() + restingAsked(); }
Calls fullCoreStepResting() { return drinkingAsked() + restingAsked() + overpowered(); }

// The horse asked for the grazing scenarios, the first count of them in table order.
Calls grazingAsked(int count = 3) { return performsEach(horse, expected::horseGrazeScenarios, count); }
OneCall grazingAskedFor(int index) { return performs(horse, expected::horseGrazeScenarios[index]); }

// The player asked down the ground scenarios until one matches (all of them for null).
Calls groundAsked(const char* match) { return performsUntil(player, expected::groundScenarios, 16, match); }
// Where the grazing bonus step ends, the ground test begins with this.
OneCall groundTestBegins() { return performs(player, expected::groundScenarios[0]); }

// The grazing bonus: the points read, given (the time of the give read), the window checked.
OneCall bonusPointsRead() { return call("attributePoints", horse, 13); }
OneCall bonusPointsSet(int32_t points) { return call("setAttributePoints", horse, 13, points); }
Calls bonusGiven(int32_t points) { return {bonusPointsSet(points), timerAsked()}; }
OneCall bonusWindowChecked() { return timerAsked(); }

// The attribute cap written.
OneCall capped(int attribute) { return call("setAttributePoints", horse, attribute, 750); }

// The commands' prompt steps: the hitching offered (it is hidden otherwise), the horse click
// with its enable test, the spurs offered or hidden; each in the horse's group when shown
// and asked for a completion last.
Calls hitchingOffered(Handle prompt, Handle group = horseGroup) {
  return toHorseGroup(prompt, group) + show(prompt) + completed(prompt);
}
Calls clickStep(Handle prompt, bool enabled, Handle group = horseGroup) {
  return toHorseGroup(prompt, group) + showOrHide(prompt, enabled) + completed(prompt);
}
Calls spursStep(Handle prompt, bool offered, Handle group = horseGroup) {
  return (offered ? toHorseGroup(prompt, group) + show(prompt) : hide(prompt)) + completed(prompt);
}

// The hitching command acts: a drinking point where the horse stands, the line for the
// horse's sex, the horse sent to the point for a while, its earlier point let go of, the
// deadline set.
Calls hitchActs(sim::Pos at, float heading, Handle point, bool maleHorse = true, Handle earlier = noPoint) {
  return createPoint(drinkScenario, at, heading) + call("characterIsMale", horse) +
         speak(maleHorse ? "HITCH_HORSE_POST_LOW_MALE" : "HITCH_HORSE_POST_LOW_FEMALE") +
         usePoint(horse, point, hitchDrinkMs) + earlierLetGo(earlier) + timerAsked();
}
// The horse click acts: a resting point where the horse stands (setScenarioPointFlag on it), the line, the
// horse sent to the point until it is ended, its earlier point let go of, the deadline set.
Calls clickActs(sim::Pos at, float heading, Handle point, Handle earlier = noPoint) {
  return createPoint(restScenario, at, heading) + call("setScenarioPointFlag", point, 10, 0) + speak("HORSE_CLICK") +
         usePoint(horse, point) + earlierLetGo(earlier) + timerAsked();
}
// The spurs act: the line, then the horse's tasks cleared.
Calls spursAct() { return speak("SPURS_HORSE") + tasksCleared(horse); }

//-----------------------------------------------------------------------------
// Fixtures
//-----------------------------------------------------------------------------

class HorseTest : public PluginTest {
 protected:
  void horseDoes(const char* scenario) { world.setScenario(world.horse(), scenario); }
  void playerDoes(const char* scenario) { world.setScenario(world.player(), scenario); }
  void setTimer(int32_t t) { world.timer = (uint32_t)t; }

  // More slices of the block's last run.

  // Its calls on one prompt, in order.
  Calls promptCalls(Handle prompt) { return onPrompt(prompt, blockRun.begin); }
  // Its scenario lookups on one character.
  Calls lookupsOf(Handle character) {
    Calls out;
    for (size_t i = blockRun.begin; i < blockRun.end && i < world.trace.size(); ++i) {
      const sim::Call& c = world.trace[i];
      if (c.name == "characterInScenario" && c.arg(0).i() == character) out.push_back(c.text());
    }
    return out;
  }
  // How often it made exactly this call.
  int timesCalled(const std::string& text) {
    Calls all = blockCalls();
    return (int)std::count(all.begin(), all.end(), text);
  }
  // Its first (last) calls, as many as want has: equal to want when it starts (ends) so.
  Calls blockHead(const Calls& want) {
    Calls all = blockCalls();
    return Calls(all.begin(), all.begin() + (long)std::min(all.size(), want.size()));
  }
  Calls blockTail(const Calls& want) {
    Calls all = blockCalls();
    return Calls(all.end() - (long)std::min(all.size(), want.size()), all.end());
  }
  // Its calls from the first one equal to want's first on, as many as want has: equal to want
  // when the block made that run of calls there.
  Calls blockRunFrom(const Calls& want) {
    Calls all = blockCalls();
    if (want.empty()) return {};
    auto at = std::find(all.begin(), all.end(), want.front());
    return Calls(at, at + (long)std::min((size_t)(all.end() - at), want.size()));
  }
};

// The horse care stretch alone, its set-up run.
class HorseStretchTest : public HorseTest {
 protected:
  void SetUp() override {
    HorseTest::SetUp();
    startBlock(FrameStep::horseCare);
  }
};

//-----------------------------------------------------------------------------
// Attribute cap
//-----------------------------------------------------------------------------

TEST_F(HorseTest, AttributesAboveSevenFiftyAreCappedEveryFrameEachOnItsOwn) {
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

TEST_F(HorseTest, AttributeCapRunsRightAfterTheSeatScanAndBeforeTheHeldProps) {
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
// Stretch order
//-----------------------------------------------------------------------------

// A frame in which the overpower, the horse click and the spurs act: the full core is
// overpowered by both horse-form steps, the click's deadline then holds back the rider
// form, and a spurs completion is acted on though the prompt is not offered.
TEST_F(HorseStretchTest, RunsItsStepsInOrderOverpowerClickSpurs) {
  const PromptSet& p = prompts();
  world.overpowerFromNextFrame = true;
  horseDoes(drinkScenario);
  world.horse().heading = 90;
  world.horse().cores[1] = 100;
  world.player().cores[1] = 40;
  playerDoes(campfireSit);
  complete(p.horseClickPrompt);
  complete(p.spursPrompt);
  int32_t now = world.gameTimer();

  Calls want;
  // Drinking step, horse form: the full core overpowered.
  want += fullCoreStepDrinking();
  // Grazing refill and grazing bonus: not grazing; the bonus points are read first.
  want += grazingAsked();
  want += bonusPointsRead() + grazingAsked();
  // Ground test: down the list until the campfire matches.
  want += groundAsked(campfireSit);
  // Hitching: hidden, the horse is on land.
  want += hide(p.hitchHorsePrompt);
  // Drinking step again: overpowered again.
  want += fullCoreStepDrinking();
  // Horse click: outside a zone, offered, completed and acted on.
  want += zoneAsked({0, 0, 0}) + clickStep(p.horseClickPrompt, true) + clickActs({3, 0, 0}, 90, 1000);
  // Rider form: the click's deadline is ahead. Resting refill: a full core asks nothing.
  // Hiding rule: the player is on the ground, nothing.
  want += timerAsked();
  // Spurs: not offered, yet the completion is acted on.
  want += spursStep(p.spursPrompt, false) + spursAct();
  EXPECT_EQ(runBlock(), want);
  EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, commandGap));
}

// A frame in which the grazing refill, the grazing bonus, the hitching command and the
// hiding rule act, and the hitching deadline holds back the later drinking steps.
TEST_F(HorseStretchTest, RunsItsStepsInOrderGrazingHitchingHiding) {
  const PromptSet& p = prompts();
  horseDoes(expected::horseGrazeScenarios[1]);
  world.horse().inWater = true;
  world.horse().heading = 90;
  world.horse().cores[1] = 50;
  world.horse().cores[0] = 10;
  world.horse().attributes[13] = 20;
  world.player().cores[1] = 40;
  complete(p.hitchHorsePrompt);
  int32_t now = world.gameTimer();

  Calls want;
  // Drinking step, horse form: below full, not drinking.
  want += drinkingAsked();
  // Grazing refill: the second scenario matches, the third is asked too.
  want += grazingAsked(2) + coreSet(horse, 0, 11) + grazingAskedFor(2);
  // Grazing bonus: the points read, given at the second match, the window checked.
  want += bonusPointsRead() + grazingAsked(2) + bonusGiven(25) + bonusWindowChecked();
  // Ground test: standing, all of the list asked.
  want += groundAsked(nullptr);
  // Hitching: offered, completed and acted on.
  want += hitchingOffered(p.hitchHorsePrompt) + hitchActs({3, 0, 0}, 90, 1000);
  // Drinking step again: the hitching deadline is ahead.
  want += timerAsked();
  // Horse click: the player is not on the ground, nothing. Rider form: the deadline is ahead.
  want += timerAsked();
  // Resting refill: not resting.
  want += restingAsked();
  // Hiding rule: the player stands and the horse does not rest.
  want += hide(p.horseClickPrompt);
  // Spurs: not offered, not completed.
  want += spursStep(p.spursPrompt, false);
  EXPECT_EQ(runBlock(), want);
  EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, commandGap));
  EXPECT_EQ(fs().horseCare.horsePoint, 1000);
}

//-----------------------------------------------------------------------------
// Drinking steps
//-----------------------------------------------------------------------------

TEST_F(HorseStretchTest, DrinkingHorseBelowFullGainsOneAndAHalfTruncatedOncePerFrame) {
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

TEST_F(HorseStretchTest, DrinkingWaitsUntilTheTimerIsStrictlyPastTheDeadlineAcrossTheWrap) {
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

TEST_F(HorseStretchTest, FullCoreIsOverpoweredByEachHorseFormStepWhileTheGameReportsItNotYetOverpowered) {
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

TEST_F(HorseStretchTest, CoreAboveFullIsNeitherRefilledNorOverpowered) {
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

TEST_F(HorseStretchTest, RiderFormRefillsThePlayerOnlyWhileTheDrinkingHorsesCoreIsFull) {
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

//-----------------------------------------------------------------------------
// Grazing
//-----------------------------------------------------------------------------

TEST_F(HorseStretchTest, GrazingRaisesCoreZeroEveryFrameFromThatFramesSnapshotIgnoringTheDeadline) {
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

TEST_F(HorseStretchTest, GrazingRefillTestsEveryGrazingScenarioPastAMatch) {
  world.horse().cores[1] = 101;
  horseDoes(expected::horseGrazeScenarios[0]);
  world.horse().cores[0] = 10;
  runBlock();
  Calls want = {grazingAskedFor(0), coreSet(horse, 0, 11), grazingAskedFor(1), grazingAskedFor(2)};
  EXPECT_EQ(blockHead(want), want);
}

TEST_F(HorseStretchTest, GrazingRefillHasNoUpperBoundAndSaturatesAtTheInt32Limits) {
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

TEST_F(HorseStretchTest, GrazingBonusGivesFivePointsOnceAndReadsThePointsEveryFrameFirst) {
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

TEST_F(HorseStretchTest, GrazingBonusComesAgainOnlyAFrameAfterTheWindowWasFoundOver) {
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

TEST_F(HorseStretchTest, GrazingBonusGivenAtGameTimeZeroIsOverAtOnce) {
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

TEST_F(HorseStretchTest, GrazingBonusSaturatesAtTheInt32Limit) {
  world.horse().cores[1] = 101;
  world.horse().attributes[13] = INT32_MAX - 2;
  horseDoes(expected::horseGrazeScenarios[0]);
  runBlock();
  EXPECT_EQ(blockCalls({"setAttributePoints"}), Calls{bonusPointsSet(INT32_MAX)});
}

//-----------------------------------------------------------------------------
// Resting refill
//-----------------------------------------------------------------------------

TEST_F(HorseStretchTest, RestingHorseGainsOnePointEveryFrameAndSetsTheDeadline3000Ahead) {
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

TEST_F(HorseStretchTest, RestingRefillDeadlineHoldsBackTheOverpowerAndTheDrinking) {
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

TEST_F(HorseStretchTest, RestingRefillNeedsAGameTimerAboveZeroNotThePassedDeadline) {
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
TEST_F(HorseStretchTest, DeadlineOfZeroIsPassedAtEveryTimerReadingOthersOnlyOnceBehindTheTimer) {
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

class HorseDeadlineTest : public HorseStretchTest, public ::testing::WithParamInterface<DeadlineWriter> {};

// Every writer replaces the deadline, even with a later one that it thereby shortens.
TEST_P(HorseDeadlineTest, WriterReplacesTheDeadlineOutright) {
  GetParam().scene(world);
  int32_t now = world.gameTimer();
  fs().horseCare.horseCooldownUntil = plus(now, GetParam().startAhead);
  runBlock();
  EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, GetParam().setAhead));
}

INSTANTIATE_TEST_SUITE_P(Writers, HorseDeadlineTest, ::testing::ValuesIn(deadlineWriters),
                         [](const ::testing::TestParamInfo<DeadlineWriter>& info) { return info.param.name; });

//-----------------------------------------------------------------------------
// Hitching
//-----------------------------------------------------------------------------

TEST_F(HorseStretchTest, HitchingIsOfferedOnlyForAStillHorseInWaterNotDrinkingWhileThePlayerLeadsNoHorse) {
  struct Case {
    const char* what;
    bool inWater, drinking;
    int32_t efc4;
    bool still, offered;
  };
  const Case cases[] = {
      {"offered, however far the horse", true, false, 0, true, true},
      {"horse on land", false, false, 0, true, false},
      {"horse already drinking", true, true, 0, true, false},
      {"characterLeadingHorse not 0", true, false, 1, true, false},
      {"horse moving", true, false, 0, false, false},
  };
  Handle hitch = prompts().hitchHorsePrompt;
  world.horse().pos = sim::Pos{500, 0, 0};
  world.horse().promptGroup = 777;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Twice: the group is set in every offered frame; a completion counts only when offered.
    for (int frame = 0; frame < 2; ++frame) {
      world.horse().inWater = c.inWater;
      world.horse().still = c.still;
      horseDoes(c.drinking ? drinkScenario : nullptr);
      world.setOpValue("characterLeadingHorse", c.efc4);
      complete(hitch);
      runBlock();
      EXPECT_EQ(promptCalls(hitch), c.offered ? hitchingOffered(hitch, 777) : hide(hitch));
      EXPECT_EQ(shown(hitch), c.offered);
      EXPECT_EQ(blockCalls({"createScenarioPoint"}).size(), c.offered ? 1u : 0u);
      EXPECT_EQ(blockCalls({"playSpeech"}).size(), c.offered ? 1u : 0u);
    }
  }
}

TEST_F(HorseStretchTest, HitchingCompletionSetsTheHorseToDrinkWhereItStands) {
  Handle hitch = prompts().hitchHorsePrompt;
  sim::Pos at = {12.5f, -3.25f, 7};
  world.horse().pos = at;
  world.horse().heading = 137.5f;
  world.horse().inWater = true;
  // The line follows the horse's sex.
  for (bool male : {true, false}) {
    SCOPED_TRACE(male ? "male" : "female");
    world.horse().male = male;
    horseDoes(nullptr);
    complete(hitch);
    // The stretch alone releases nothing, so the second command lets go of the first's point.
    int32_t earlier = fs().horseCare.horsePoint, point = world.nextPointHandle, now = world.gameTimer();
    runBlock();
    Calls want = completed(hitch) + hitchActs(at, 137.5f, point, male, earlier);
    EXPECT_EQ(blockRunFrom(want), want);
    EXPECT_EQ(fs().horseCare.horsePoint, point);
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, commandGap));
    ASSERT_FALSE(world.speech.empty());
    EXPECT_EQ(world.speech.back().line, male ? "HITCH_HORSE_POST_LOW_MALE" : "HITCH_HORSE_POST_LOW_FEMALE");
    EXPECT_EQ(world.speech.back().character, world.playerHandle);
    EXPECT_EQ(world.horse().pendingPoint, 0);  // taken up at the frame's end
    EXPECT_EQ(world.horse().usingPoint, point);
    EXPECT_EQ(world.horse().useDuration, hitchDrinkMs);
  }
}

//-----------------------------------------------------------------------------
// Horse click
//-----------------------------------------------------------------------------

TEST_F(HorseStretchTest, GroundTestTriesTheSixteenScenariosInOrderAndStopsAtTheFirstMatch) {
  Handle click = prompts().horseClickPrompt;
  for (int i = 0; i <= 16; ++i) {
    const char* scenario = i < 16 ? expected::groundScenarios[i] : nullptr;
    SCOPED_TRACE(scenario ? scenario : "standing");
    playerDoes(scenario);
    runBlock();
    EXPECT_EQ(lookupsOf(player), groundAsked(scenario));
    // On the ground the prompt step runs; standing, it asks nothing.
    EXPECT_EQ(blockCalls({"zoneAt"}).size(), scenario ? 1u : 0u);
    EXPECT_EQ(timesCalled(toHorseGroup(click, horseGroup)), scenario ? 1 : 0);
  }
}

TEST_F(HorseStretchTest, InATypeOneZoneTheClickStepLeavesThePromptAsItWasAndIgnoresACompletion) {
  Handle click = prompts().horseClickPrompt;
  sim::Pos at = {4, 5, 6};
  world.player().pos = at;
  world.horse().pos = sim::Pos{7, 5, 6};
  playerDoes(campfireSit);
  runBlock();
  // The zone is asked at the player's position; the next step's timer follows.
  Calls open = zoneAsked(at) + clickStep(click, true) + timerAsked();
  EXPECT_EQ(blockRunFrom(open), open);
  ASSERT_TRUE(shown(click));

  world.addZone(sim::Pos{3, 4, 5}, sim::Pos{5, 6, 7});
  world.horse().pos = sim::Pos{70, 5, 6};  // too far: would be hidden outside the zone
  complete(click);
  runBlock();
  Calls inZone = zoneAsked(at) + timerAsked();
  EXPECT_EQ(blockRunFrom(inZone), inZone);
  EXPECT_EQ(promptCalls(click), Calls{});
  EXPECT_TRUE(shown(click));
  EXPECT_EQ(blockCalls({"createScenarioPoint"}), Calls{});

  // Hidden outside the zone, then kept hidden in it with the horse near again.
  world.zones.clear();
  runBlock();
  ASSERT_FALSE(shown(click));
  world.addZone(sim::Pos{3, 4, 5}, sim::Pos{5, 6, 7});
  world.horse().pos = sim::Pos{7, 5, 6};
  runBlock();
  EXPECT_EQ(promptCalls(click), Calls{});
  EXPECT_FALSE(shown(click));
}

TEST_F(HorseStretchTest, ClickPromptIsEnabledForANearHorseNotRestingNorLeavingAScenarioWithThePlayerDry) {
  struct Case {
    const char* what;
    float horseX;
    bool resting, playerInWater;
    int32_t characterExitingScenario;
    bool enabled;
  };
  const Case cases[] = {
      {"9.9 away", 9.9f, false, false, 0, true},
      {"exactly 10.0 away", 10.0f, false, false, 0, false},
      {"horse resting", 3, true, false, 0, false},
      {"player in water", 3, false, true, 0, false},
      {"characterExitingScenario not 0", 3, false, false, 1, false},
      {"3 away", 3, false, false, 0, true},
  };
  Handle click = prompts().horseClickPrompt;
  playerDoes(campfireSit);
  world.horse().cores[1] = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.horse().pos = sim::Pos{c.horseX, 0, 0};
    horseDoes(c.resting ? restScenario : nullptr);
    world.player().inWater = c.playerInWater;
    world.setOpValue("characterExitingScenario", c.characterExitingScenario);
    runBlock();
    // The group comes first, whatever the enable test finds.
    EXPECT_EQ(promptCalls(click), clickStep(click, c.enabled));
    EXPECT_EQ(shown(click), c.enabled);
  }
}

TEST_F(HorseStretchTest, ClickCompletionIsActedOnWhetherOrNotEnabledButNotWhenTheStepIsSkipped) {
  struct Case {
    const char* what;
    bool seated, inZone;
    float horseX;
    bool acted;
  };
  const Case cases[] = {
      {"enabled", true, false, 3, true},
      {"disabled: horse far", true, false, 50, true},
      {"player off the ground", false, false, 3, false},
      {"player in a type 1 zone", true, true, 3, false},
  };
  Handle click = prompts().horseClickPrompt;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    horseDoes(nullptr);
    playerDoes(c.seated ? campfireSit : nullptr);
    world.playerZone = c.inZone ? 1 : 0;
    world.horse().pos = sim::Pos{c.horseX, 0, 0};
    complete(click);
    runBlock();
    EXPECT_EQ(timesCalled(completed(click)), c.seated && !c.inZone ? 1 : 0);
    EXPECT_EQ(blockCalls({"createScenarioPoint"}).size(), c.acted ? 1u : 0u);
    EXPECT_EQ(blockCalls({"playSpeech"}).size(), c.acted ? 1u : 0u);
  }
}

TEST_F(HorseStretchTest, ClickCompletionSetsTheHorseToRestWhereItStands) {
  Handle click = prompts().horseClickPrompt;
  sim::Pos at = {12.5f, -3.25f, 7};
  world.horse().pos = at;
  world.horse().heading = 137.5f;
  world.player().pos = sim::Pos{10, -3.25f, 7};
  playerDoes(campfireSit);
  // The same line for either sex.
  for (bool male : {true, false}) {
    SCOPED_TRACE(male ? "male" : "female");
    world.horse().male = male;
    horseDoes(nullptr);
    complete(click);
    // The stretch alone releases nothing, so the second command lets go of the first's point.
    int32_t earlier = fs().horseCare.horsePoint, point = world.nextPointHandle, now = world.gameTimer();
    runBlock();
    Calls want = completed(click) + clickActs(at, 137.5f, point, earlier);
    EXPECT_EQ(blockRunFrom(want), want);
    EXPECT_EQ(blockCalls({"characterIsMale"}), Calls{});
    EXPECT_EQ(fs().horseCare.horsePoint, point);
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, commandGap));
    ASSERT_FALSE(world.speech.empty());
    EXPECT_EQ(world.speech.back().line, "HORSE_CLICK");
    EXPECT_EQ(world.speech.back().character, world.playerHandle);
    EXPECT_EQ(world.horse().useDuration, -1);
  }
}

TEST_F(HorseStretchTest, HidingRuleHidesTheClickPromptForAStandingPlayerUnlessTheHorseRests) {
  Handle click = prompts().horseClickPrompt;
  world.horse().cores[1] = 50;
  world.player().cores[1] = 100;
  playerDoes(campfireSit);
  runBlock();
  ASSERT_TRUE(shown(click));

  // Standing, horse not resting: hidden after the resting refill, before the spurs.
  playerDoes(nullptr);
  runBlock();
  EXPECT_EQ(promptCalls(click), hide(click));
  Calls tail = restingAsked() + hide(click) + spursStep(prompts().spursPrompt, false);
  EXPECT_EQ(blockTail(tail), tail);
  EXPECT_FALSE(shown(click));

  // Shown again, then the horse rests as the player stands: nothing touches the prompt.
  playerDoes(campfireSit);
  runBlock();
  ASSERT_TRUE(shown(click));
  playerDoes(nullptr);
  horseDoes(restScenario);
  runBlock();
  EXPECT_EQ(promptCalls(click), Calls{});
  EXPECT_TRUE(shown(click));

  // Hidden by the enable test while the horse rests, it stays hidden when the player stands.
  playerDoes(campfireSit);
  runBlock();
  ASSERT_FALSE(shown(click));
  playerDoes(nullptr);
  runBlock();
  EXPECT_EQ(promptCalls(click), Calls{});
  EXPECT_FALSE(shown(click));
}

//-----------------------------------------------------------------------------
// Spurs
//-----------------------------------------------------------------------------

TEST_F(HorseStretchTest, SpursAreOfferedOnlyForARestingHorseNearbyAndGroupedOnlyThen) {
  struct Case {
    const char* what;
    float horseX;
    bool resting, playerInWater;
    int32_t characterExitingScenario;
    bool offered;
  };
  const Case cases[] = {
      {"resting 5 away", 5, true, false, 0, true},         {"resting 9.9 away", 9.9f, true, false, 0, true},
      {"resting 10.0 away", 10.0f, true, false, 0, false}, {"not resting", 5, false, false, 0, false},
      {"player in water", 5, true, true, 0, false},        {"characterExitingScenario not 0", 5, true, false, 1, false},
  };
  Handle spurs = prompts().spursPrompt;
  world.horse().promptGroup = 777;
  world.horse().cores[1] = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.horse().pos = sim::Pos{c.horseX, 0, 0};
    horseDoes(c.resting ? restScenario : nullptr);
    world.player().inWater = c.playerInWater;
    world.setOpValue("characterExitingScenario", c.characterExitingScenario);
    runBlock();
    EXPECT_EQ(promptCalls(spurs), spursStep(spurs, c.offered, 777));
    EXPECT_EQ(shown(spurs), c.offered);
  }
}

TEST_F(HorseStretchTest, SpursCompletionSpeaksThenClearsTheHorsesTasksEvenWhenNotOffered) {
  struct Case {
    const char* what;
    float horseX;
    bool resting;
  };
  const Case cases[] = {{"offered", 5, true}, {"resting too far", 20, true}, {"not resting", 5, false}};
  Handle spurs = prompts().spursPrompt;
  world.horse().cores[1] = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.horse().pos = sim::Pos{c.horseX, 0, 0};
    horseDoes(c.resting ? restScenario : nullptr);
    fs().horseCare.horsePoint = 4242;
    int32_t deadline = fs().horseCare.horseCooldownUntil;
    complete(spurs);
    runBlock();
    // The completion ends the stretch; it sets no deadline and leaves the point alone.
    Calls tail = completed(spurs) + spursAct();
    EXPECT_EQ(blockTail(tail), tail);
    EXPECT_EQ(world.speech.back().character, world.playerHandle);
    EXPECT_EQ(world.horse().scenario, 0u);
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, deadline);
    EXPECT_EQ(fs().horseCare.horsePoint, 4242);
    EXPECT_EQ(blockCalls({"deleteScenarioPoint"}), Calls{});
  }
}

//-----------------------------------------------------------------------------
// Whole frames
//-----------------------------------------------------------------------------

TEST_F(HorseTest, HitchedHorseDrinksAndIsRefilledOnlyOnceTheCommandDeadlinePasses) {
  world.horse().inWater = true;
  world.horse().cores[1] = 50;
  world.player().cores[1] = 100;
  startPlugin();
  ASSERT_TRUE(shown(prompts().hitchHorsePrompt));
  complete(prompts().hitchHorsePrompt);
  int32_t commandTime = world.gameTimer();
  runFrames();
  ASSERT_EQ(world.count("createScenarioPoint"), 1);
  int32_t point = fs().horseCare.horsePoint;

  // From the next frame the horse drinks at the point: the prompt is hidden, and the
  // first refill comes in the first frame more than the command's deadline after it.
  int32_t firstRefill = 0;
  for (int i = 0; i < 60 && firstRefill == 0; ++i) {
    size_t m = world.mark();
    runFrames();
    EXPECT_FALSE(shown(prompts().hitchHorsePrompt));
    std::vector<const sim::Call*> refills = world.calls("setCoreValue", m);
    if (!refills.empty()) {
      EXPECT_EQ(refills.front()->text(), coreSet(horse, 1, 51));
      firstRefill = refills.front()->time;
    }
  }
  EXPECT_GT(firstRefill - commandTime, commandGap);
  EXPECT_LE(firstRefill - commandTime, commandGap + world.frameMs);
  EXPECT_EQ(world.horse().scenario, sim::hashName(drinkScenario));
  EXPECT_EQ(fs().horseCare.horsePoint, point);  // kept while the horse performs a scenario
}

TEST_F(HorseTest, ClickedHorseRestsUntilSpurredThenItsPointIsDeleted) {
  playerDoes(campfireSit);
  world.horse().cores[1] = 50;
  world.player().cores[1] = 100;
  startPlugin();
  ASSERT_TRUE(shown(prompts().horseClickPrompt));
  complete(prompts().horseClickPrompt);
  runFrames();
  int32_t point = fs().horseCare.horsePoint;
  ASSERT_NE(world.point(point), nullptr);

  // Resting: the click prompt is hidden by its enable test, the spurs are offered, and
  // core 1 rises every frame.
  runFrames(3);
  EXPECT_EQ(world.horse().scenario, sim::hashName(restScenario));
  EXPECT_FALSE(shown(prompts().horseClickPrompt));
  EXPECT_TRUE(shown(prompts().spursPrompt));
  EXPECT_EQ(prompt(prompts().spursPrompt).group, horseGroup);
  EXPECT_EQ(world.horse().cores[1], 53);

  complete(prompts().spursPrompt);
  runFrames();
  EXPECT_EQ(world.speech.back().line, "SPURS_HORSE");
  EXPECT_EQ(world.horse().clearTasksCount, 1);
  // The next frame finds the horse in no scenario: the point goes, the click comes back.
  runFrames();
  EXPECT_EQ(world.point(point)->deleteCount, 1);
  EXPECT_EQ(fs().horseCare.horsePoint, 0);
  EXPECT_FALSE(shown(prompts().spursPrompt));
  EXPECT_TRUE(shown(prompts().horseClickPrompt));
}

}  // namespace
