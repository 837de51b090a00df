// Horse care: the attribute cap, the refills and the grazing bonus, the shared deadline,
// and the hitching, horse click and spurs commands.
//
// Most cases drive the frame snapshot and the horse care stretch alone (the script's
// set-up is run from the test, with no fiber), so the trace holds the stretch's calls and
// nothing else; the game sees only that sequence, so the sequence is what is checked. The
// attribute cap and the longer stories run the whole script frame by frame.
//
// Index: host functions of this binary · fixture · attribute cap · stretch order ·
// drinking steps · grazing · resting refill · shared deadline · hitching · horse click ·
// spurs · whole frames.
#include <stdint.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/host_api.h"
#include "actions/horse_care.h"
#include "loop/snapshot.h"
#include "support/expected_tables.h"
#include "support/plugin_test.h"

//-----------------------------------------------------------------------------
// Fixture
//-----------------------------------------------------------------------------

namespace {

const char drinkScenario[] = "WORLD_ANIMAL_HORSE_DRINK_GROUND";
const char restScenario[] = "WORLD_ANIMAL_HORSE_RESTING";
const char campfireSit[] = "WORLD_CAMP_FIRE_SIT_GROUND";  // 13th of the ground scenarios

typedef std::vector<std::string> Lines;

int32_t plus(int32_t t, int32_t d) { return (int32_t)((uint32_t)t + (uint32_t)d); }

// The stretch's lookups of the horse's grazing scenarios, in table order.
Lines grazeLookups(int count = 3) {
  Lines out;
  for (int i = 0; i < count; ++i)
    out.push_back(std::string("characterInScenario(200, ") + expected::horseGrazeScenarios[i] + ")");
  return out;
}

// The ground-scenario test's lookups of the player's scenario, the first count of them.
Lines groundLookups(int count) {
  Lines out;
  for (int i = 0; i < count; ++i)
    out.push_back(std::string("characterInScenario(100, ") + expected::groundScenarios[i] + ")");
  return out;
}

Lines speechOf(const char* line) {
  return {"nameHash(\"SPEECH_PARAMS_STANDARD\")", "playerCharacter()",
          std::string("playSpeech(100, {\"") + line + "\"})"};
}

class HorseTest : public PluginTest {
 protected:
  size_t stretchMark = 0;

  void SetUp() override { PluginTest::SetUp(); }

  sim::Character& horse() { return world.horse(); }
  sim::Character& player() { return world.player(); }
  void horseDoes(const char* scenario) { world.setScenario(world.horse(), scenario); }
  void playerDoes(const char* scenario) { world.setScenario(world.player(), scenario); }
  void setTimer(int32_t t) { world.timer = (uint32_t)t; }

  // The script's set-up, run from the test with no fiber, so single blocks can be driven.
  void setUpScript() { scriptSetup(frameState, scenarioTables); }

  // One frame made of the snapshot and the horse care stretch only; the trace from
  // stretchMark on is the stretch's.
  void stretchFrame() {
    takeSnapshot(fs().snap);
    stretchMark = world.mark();
    runHorseCareStretch(fs(), scenarioTables, fs().horseCare);
    world.endFrame(0);
  }

  Lines stretch(std::initializer_list<const char*> only = {}) { return world.texts(stretchMark, only); }
  int stretchCount(const char* name) { return world.count(name, stretchMark); }
  // How often the stretch asked whether the horse performs that scenario.
  int horseLookups(const char* scenario) {
    std::string text = std::string("characterInScenario(200, ") + scenario + ")";
    int n = 0;
    for (const std::string& line : stretch({"characterInScenario"}))
      if (line == text) ++n;
    return n;
  }

  // The stretch's calls on one prompt.
  Lines promptCalls(Handle prompt) {
    Lines out;
    for (const sim::Call* c : world.callsSince(stretchMark))
      if (c->name.rfind("prompt", 0) == 0 && !c->args.empty() && c->arg(0).i() == prompt) out.push_back(c->text());
    return out;
  }

  // The stretch's lines from the first one equal to first, count of them (fewer at the end).
  Lines stretchFrom(const std::string& first, size_t count) {
    Lines all = stretch();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == first) return Lines(all.begin() + (long)i, all.begin() + (long)std::min(all.size(), i + count));
    return {};
  }

  std::string hitch() { return str(prompts().hitchHorsePrompt); }
  std::string click() { return str(prompts().horseClickPrompt); }
  std::string spurs() { return str(prompts().spursPrompt); }
};

//-----------------------------------------------------------------------------
// Attribute cap
//-----------------------------------------------------------------------------

TEST_F(HorseTest, AttributesAboveSevenFiftyAreCappedEveryFrameEachOnItsOwn) {
  struct Case {
    int32_t attr16, attr22;
  };
  const Case cases[] = {{751, 750}, {750, 751}, {750, 750}, {751, 751}, {INT32_MAX, INT32_MIN}, {-751, 100000}};
  startPlugin();
  for (const Case& c : cases) {
    // The game keeps reporting the values, so the cap is written in each of the frames.
    for (int frame = 0; frame < 2; ++frame) {
      horse().attributes[16] = c.attr16;
      horse().attributes[22] = c.attr22;
      size_t m = world.mark();
      runFrames();
      Lines want;
      if (c.attr16 > 750) want.push_back("setAttributePoints(200, 16, 750)");
      if (c.attr22 > 750) want.push_back("setAttributePoints(200, 22, 750)");
      EXPECT_EQ(world.texts(m, {"setAttributePoints"}), want) << c.attr16 << " / " << c.attr22 << ", frame " << frame;
    }
  }
}

TEST_F(HorseTest, AttributeCapRunsRightAfterTheSeatScanAndBeforeTheHeldProps) {
  horse().attributes[16] = 750;
  horse().attributes[22] = 750;
  startPlugin();
  size_t m = world.mark();
  runFrames();
  Lines plain = world.texts(m);
  horse().attributes[16] = 751;
  horse().attributes[22] = 751;
  m = world.mark();
  runFrames();
  Lines capped = world.texts(m);

  // The seat scan ends with the sixteenth lookup and the examination of its point 0.
  int lastLookup = -1;
  for (size_t i = 0; i < plain.size(); ++i)
    if (plain[i].rfind("findScenarioPoint(", 0) == 0) lastLookup = (int)i;
  ASSERT_GE(lastLookup, 0);
  ASSERT_EQ(plain.at(lastLookup), "findScenarioPoint(0, 0, 0, PROP_HUMAN_SEAT_CHAIR_SMOKING, 2, 1, 0)");
  size_t afterScan = (size_t)lastLookup + 3;
  ASSERT_EQ(plain.at(afterScan - 1), "scenarioPointHeading(0, 1)");

  // The capping frame is the plain frame with the two writes inserted right there.
  Lines want = plain;
  want.insert(want.begin() + (long)afterScan, {"setAttributePoints(200, 16, 750)", "setAttributePoints(200, 22, 750)"});
  EXPECT_EQ(capped, want);
}

//-----------------------------------------------------------------------------
// Stretch order
//-----------------------------------------------------------------------------

// A frame in which the overpower, the horse click and the spurs act: the full core is
// overpowered by both horse-form steps, the click's deadline then holds back the rider
// form, and a spurs completion is acted on though the prompt is not offered.
TEST_F(HorseTest, StretchRunsItsElevenStepsInOrderOverpowerClickSpurs) {
  world.overpowerFromNextFrame = true;
  setUpScript();
  horseDoes(drinkScenario);
  horse().heading = 90;
  horse().cores[1] = 100;
  player().cores[1] = 40;
  playerDoes(campfireSit);
  complete(prompts().horseClickPrompt);
  complete(prompts().spursPrompt);
  int32_t now = world.gameTimer();
  stretchFrame();

  Lines fullCoreStep = {"gameTimer()",
                        "nameHash(\"WORLD_ANIMAL_HORSE_DRINK_GROUND\")",
                        "characterInScenario(200, WORLD_ANIMAL_HORSE_DRINK_GROUND)",
                        "coreOverpowered(200, 1)",
                        "overpowerCore(200, 1, 100, 0)",
                        "gameTimer()",
                        "nameHash(\"WORLD_ANIMAL_HORSE_RESTING\")",
                        "characterInScenario(200, WORLD_ANIMAL_HORSE_RESTING)"};
  Lines want = fullCoreStep;                   // 1 drinking step, horse form
  append(want, grazeLookups());                // 2 grazing refill
  want.push_back("attributePoints(200, 13)");  // 3 grazing bonus
  append(want, grazeLookups());
  append(want, groundLookups(13));  // 4 ground-scenario test
  append(want, {"promptSetEnabled(" + hitch() + ", 0)", "promptSetVisible(" + hitch() + ", 0)"});  // 5 hitching
  append(want, fullCoreStep);                                                            // 6 drinking step again
  append(want, {"playerCharacter()", "entityPosition(100, 1, 1)", "zoneAt(0, 0, 0, 1)",  // 7 horse click
                "promptSetGroup(" + click() + ", 300, 0)", "promptSetEnabled(" + click() + ", 1)",
                "promptSetVisible(" + click() + ", 1)", "promptCompleted(" + click() + ", 0)",
                "nameHash(\"WORLD_ANIMAL_HORSE_RESTING\")",
                "createScenarioPoint(WORLD_ANIMAL_HORSE_RESTING, 3, 0, 0, 90, 0, -1, 1)", "op5AF1(1000, 10, 0)"});
  append(want, speechOf("HORSE_CLICK"));
  append(want, {"useScenarioPoint(200, 1000, 0, -1, 1, 0, 0, 1, -1082130432, 1)", "gameTimer()"});
  want.push_back("gameTimer()");  // 8 rider form: deadline ahead
  // 9 resting refill: a full core asks nothing; 10 hiding rule: the player is on the ground
  append(want, {"promptSetEnabled(" + spurs() + ", 0)", "promptSetVisible(" + spurs() + ", 0)",  // 11 spurs
                "promptCompleted(" + spurs() + ", 0)"});
  append(want, speechOf("SPURS_HORSE"));
  want.push_back("clearTasks(200, 1, 1)");
  EXPECT_EQ(stretch(), want);
  EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, 1000));
}

// A frame in which the grazing refill, the grazing bonus, the hitching command and the
// hiding rule act, and the hitching deadline holds back the later drinking steps.
TEST_F(HorseTest, StretchRunsItsElevenStepsInOrderGrazingHitchingHiding) {
  setUpScript();
  horseDoes(expected::horseGrazeScenarios[1]);
  horse().inWater = true;
  horse().heading = 90;
  horse().cores[1] = 50;
  horse().cores[0] = 10;
  horse().attributes[13] = 20;
  player().cores[1] = 40;
  complete(prompts().hitchHorsePrompt);
  int32_t now = world.gameTimer();
  stretchFrame();

  Lines want = {"gameTimer()", "nameHash(\"WORLD_ANIMAL_HORSE_DRINK_GROUND\")",  // 1 not drinking
                "characterInScenario(200, WORLD_ANIMAL_HORSE_DRINK_GROUND)"};
  append(want, grazeLookups(2));  // 2 grazing refill
  want.push_back("setCoreValue(200, 0, 11)");
  append(want, {grazeLookups().back(), "attributePoints(200, 13)"});  // 3 grazing bonus
  append(want, grazeLookups(2));
  append(want, {"setAttributePoints(200, 13, 25)", "gameTimer()", "gameTimer()"});
  append(want, groundLookups(16));                                                                  // 4 standing
  append(want, {"promptSetGroup(" + hitch() + ", 300, 0)", "promptSetEnabled(" + hitch() + ", 1)",  // 5 hitching
                "promptSetVisible(" + hitch() + ", 1)", "promptCompleted(" + hitch() + ", 0)",
                "nameHash(\"WORLD_ANIMAL_HORSE_DRINK_GROUND\")",
                "createScenarioPoint(WORLD_ANIMAL_HORSE_DRINK_GROUND, 3, 0, 0, 90, 0, -1, 1)", "characterIsMale(200)"});
  append(want, speechOf("HITCH_HORSE_POST_LOW_MALE"));
  append(want, {"useScenarioPoint(200, 1000, 0, 20000, 1, 0, 0, 1, -1082130432, 1)", "gameTimer()"});
  want.push_back("gameTimer()");  // 6 deadline ahead; 7 horse click: the player is not on the ground
  want.push_back("gameTimer()");  // 8 rider form: deadline ahead
  append(want, {"gameTimer()", "nameHash(\"WORLD_ANIMAL_HORSE_RESTING\")",  // 9 resting refill
                "characterInScenario(200, WORLD_ANIMAL_HORSE_RESTING)"});
  append(want, {"promptSetEnabled(" + click() + ", 0)", "promptSetVisible(" + click() + ", 0)"});  // 10 hiding
  append(want, {"promptSetEnabled(" + spurs() + ", 0)", "promptSetVisible(" + spurs() + ", 0)",    // 11 spurs
                "promptCompleted(" + spurs() + ", 0)"});
  EXPECT_EQ(stretch(), want);
  EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, 1000));
  EXPECT_EQ(fs().horseCare.horsePoint, 1000);
}

//-----------------------------------------------------------------------------
// Drinking steps
//-----------------------------------------------------------------------------

TEST_F(HorseTest, DrinkingHorseBelowFullGainsOneAndAHalfTruncatedOncePerFrame) {
  struct Case {
    int32_t core, refilled;
  };
  // Added as a float and truncated toward zero; the far end saturates.
  const Case cases[] = {{99, 100}, {0, 1}, {-5, -3}, {INT32_MIN, INT32_MIN}};
  setUpScript();
  horseDoes(drinkScenario);
  player().cores[1] = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.core);
    setTimer(plus(world.gameTimer(), 5000));  // well past the last deadline
    horse().cores[1] = c.core;
    int32_t now = world.gameTimer();
    stretchFrame();
    EXPECT_EQ(stretch({"setCoreValue"}), Lines{"setCoreValue(200, 1, " + str(c.refilled) + ")"});
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, 2000));
    // The later drinking steps find the deadline ahead and stop before asking about drinking.
    EXPECT_EQ(stretchCount("coreOverpowered"), 0);
    EXPECT_EQ(horseLookups(drinkScenario), 1);
  }
}

TEST_F(HorseTest, DrinkingWaitsUntilTheTimerIsStrictlyPastTheDeadlineAcrossTheWrap) {
  setUpScript();
  horseDoes(drinkScenario);
  horse().cores[1] = 10;
  player().cores[1] = 100;
  // The refill's deadline wraps past INT32_MAX; a plain signed compare would call it passed.
  int32_t start = INT32_MAX - 1000;
  setTimer(start);
  stretchFrame();
  ASSERT_EQ(stretch({"setCoreValue"}), Lines{"setCoreValue(200, 1, 11)"});
  int32_t deadline = plus(start, 2000);
  EXPECT_EQ(fs().horseCare.horseCooldownUntil, deadline);

  for (int32_t t : {plus(start, 1500), deadline}) {
    setTimer(t);
    stretchFrame();
    EXPECT_EQ(stretchCount("setCoreValue"), 0) << t;
    // Not passed: each drinking step stops at the timer and never asks about drinking.
    EXPECT_EQ(horseLookups(drinkScenario), 0) << t;
  }
  setTimer(plus(deadline, 1));
  stretchFrame();
  EXPECT_EQ(stretch({"setCoreValue"}), Lines{"setCoreValue(200, 1, 12)"});
}

TEST_F(HorseTest, FullCoreIsOverpoweredByEachHorseFormStepWhileTheGameReportsItNotYetOverpowered) {
  struct Case {
    const char* scenario;
    Lines firstStep;  // the stretch's first lines: the first drinking step
  };
  const Case cases[] = {
      {drinkScenario,
       {"gameTimer()", "nameHash(\"WORLD_ANIMAL_HORSE_DRINK_GROUND\")",
        "characterInScenario(200, WORLD_ANIMAL_HORSE_DRINK_GROUND)", "coreOverpowered(200, 1)",
        "overpowerCore(200, 1, 100, 0)", "gameTimer()", "nameHash(\"WORLD_ANIMAL_HORSE_RESTING\")",
        "characterInScenario(200, WORLD_ANIMAL_HORSE_RESTING)"}},
      {restScenario,
       {"gameTimer()", "nameHash(\"WORLD_ANIMAL_HORSE_DRINK_GROUND\")",
        "characterInScenario(200, WORLD_ANIMAL_HORSE_DRINK_GROUND)", "gameTimer()",
        "nameHash(\"WORLD_ANIMAL_HORSE_RESTING\")", "characterInScenario(200, WORLD_ANIMAL_HORSE_RESTING)",
        "coreOverpowered(200, 1)", "overpowerCore(200, 1, 100, 0)"}},
  };
  setUpScript();
  horse().cores[1] = 100;
  player().cores[1] = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    world.overpowerFromNextFrame = true;
    horse().overpowered.clear();
    horseDoes(c.scenario);
    int32_t deadline = fs().horseCare.horseCooldownUntil;
    stretchFrame();
    Lines s = stretch();
    ASSERT_GE(s.size(), c.firstStep.size());
    EXPECT_EQ(Lines(s.begin(), s.begin() + (long)c.firstStep.size()), c.firstStep);
    // The second horse-form step, after the hitching step, overpowers again.
    EXPECT_EQ(stretch({"overpowerCore"}), Lines(2, "overpowerCore(200, 1, 100, 0)"));
    auto hitchHidden = std::find(s.begin(), s.end(), "promptSetVisible(" + hitch() + ", 0)");
    EXPECT_EQ(std::count(hitchHidden, s.end(), std::string("overpowerCore(200, 1, 100, 0)")), 1);
    EXPECT_EQ(stretchCount("setCoreValue"), 0);
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, deadline);

    // Once the game reports the core overpowered, both steps ask and leave it.
    world.overpowerFromNextFrame = false;
    stretchFrame();
    EXPECT_EQ(stretch({"coreOverpowered", "overpowerCore"}), Lines(2, "coreOverpowered(200, 1)"));
  }
}

TEST_F(HorseTest, CoreAboveFullIsNeitherRefilledNorOverpowered) {
  setUpScript();
  player().cores[1] = 100;
  for (const char* scenario : {drinkScenario, restScenario}) {
    SCOPED_TRACE(scenario);
    horseDoes(scenario);
    horse().cores[1] = 101;
    int32_t deadline = fs().horseCare.horseCooldownUntil;
    stretchFrame();
    // The drinking step asks nothing: the stretch opens with the grazing refill.
    EXPECT_EQ(stretch().front(), grazeLookups().front());
    EXPECT_EQ(stretchCount("coreOverpowered"), 0);
    EXPECT_EQ(stretchCount("overpowerCore"), 0);
    EXPECT_EQ(stretchCount("setCoreValue"), 0);
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, deadline);
  }
}

TEST_F(HorseTest, RiderFormRefillsThePlayerOnlyWhileTheDrinkingHorsesCoreIsFull) {
  struct Case {
    const char* what;
    int32_t horseCore, playerCore;
    const char* horseScenario;
    const char* playerScenario;
    Lines refills;
  };
  const Case cases[] = {
      {"horse below full claims the deadline", 99, 40, drinkScenario, nullptr, {"setCoreValue(200, 1, 100)"}},
      {"horse full", 100, 40, drinkScenario, nullptr, {"setCoreValue(100, 1, 41)"}},
      {"horse above full", 120, 40, drinkScenario, nullptr, {"setCoreValue(100, 1, 41)"}},
      {"player one short", 100, 99, drinkScenario, nullptr, {"setCoreValue(100, 1, 100)"}},
      {"player below zero: 1.5 truncated toward zero", 100, -5, drinkScenario, nullptr, {"setCoreValue(100, 1, -3)"}},
      {"player full", 100, 100, drinkScenario, nullptr, {}},
      {"horse not drinking", 100, 40, nullptr, nullptr, {}},
      {"only the player in the drinking scenario", 100, 40, nullptr, drinkScenario, {}},
  };
  setUpScript();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setTimer(plus(world.gameTimer(), 5000));
    horse().cores[1] = c.horseCore;
    player().cores[1] = c.playerCore;
    horseDoes(c.horseScenario);
    playerDoes(c.playerScenario);
    int32_t now = world.gameTimer(), deadline = fs().horseCare.horseCooldownUntil;
    stretchFrame();
    EXPECT_EQ(stretch({"setCoreValue"}), c.refills);
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, c.refills.empty() ? deadline : plus(now, 2000));
  }
}

//-----------------------------------------------------------------------------
// Grazing
//-----------------------------------------------------------------------------

TEST_F(HorseTest, GrazingRaisesCoreZeroEveryFrameFromThatFramesSnapshotIgnoringTheDeadline) {
  setUpScript();
  horse().cores[1] = 101;  // keeps the drinking steps silent
  fs().horseCare.horseCooldownUntil = plus(world.gameTimer(), 1000000);
  int32_t deadline = fs().horseCare.horseCooldownUntil;
  for (const char* scenario : expected::horseGrazeScenarios) {
    SCOPED_TRACE(scenario);
    horseDoes(scenario);
    horse().cores[0] = 10;
    for (int32_t want : {11, 12, 13}) {
      stretchFrame();
      EXPECT_EQ(stretch({"setCoreValue"}), Lines{"setCoreValue(200, 0, " + str(want) + ")"});
      EXPECT_EQ(stretchCount("coreValue"), 0);  // the snapshot's value, not a fresh one
    }
    horse().cores[0] = 50;  // the game changed it between frames
    stretchFrame();
    EXPECT_EQ(stretch({"setCoreValue"}), Lines{"setCoreValue(200, 0, 51)"});
  }
  EXPECT_EQ(fs().horseCare.horseCooldownUntil, deadline);
}

TEST_F(HorseTest, GrazingRefillTestsEveryGrazingScenarioPastAMatch) {
  setUpScript();
  horse().cores[1] = 101;
  horseDoes(expected::horseGrazeScenarios[0]);
  horse().cores[0] = 10;
  stretchFrame();
  Lines s = stretch();
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(Lines(s.begin(), s.begin() + 4),
            (Lines{grazeLookups()[0], "setCoreValue(200, 0, 11)", grazeLookups()[1], grazeLookups()[2]}));
}

TEST_F(HorseTest, GrazingRefillHasNoUpperBoundAndSaturatesAtTheInt32Limits) {
  struct Case {
    int32_t core, refilled;
  };
  // The +1.0 is a float addition: at these sizes a float has no room for it.
  const Case cases[] = {{1000, 1001}, {-5, -4}, {16777216, 16777216}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}};
  setUpScript();
  horse().cores[1] = 101;
  horseDoes(expected::horseGrazeScenarios[2]);
  for (const Case& c : cases) {
    horse().cores[0] = c.core;
    stretchFrame();
    EXPECT_EQ(stretch({"setCoreValue"}), Lines{"setCoreValue(200, 0, " + str(c.refilled) + ")"}) << c.core;
  }
}

TEST_F(HorseTest, GrazingBonusGivesFivePointsOnceAndReadsThePointsEveryFrameFirst) {
  setUpScript();
  horse().cores[1] = 101;
  horse().attributes[13] = 20;
  horseDoes(expected::horseGrazeScenarios[0]);
  int32_t now = world.gameTimer();
  stretchFrame();
  // After the grazing refill's four lines: the read, the first match, the give, the time
  // of the give, and the window check's timer.
  EXPECT_EQ(stretchFrom("attributePoints(200, 13)", 6),
            (Lines{"attributePoints(200, 13)", grazeLookups()[0], "setAttributePoints(200, 13, 25)", "gameTimer()",
                   "gameTimer()", groundLookups(1)[0]}));
  EXPECT_TRUE(fs().horseCare.grazeBonusActive);
  EXPECT_EQ(fs().horseCare.grazeBonusTime, now);

  for (const char* scenario :
       {expected::horseGrazeScenarios[0], expected::horseGrazeScenarios[1], (const char*)nullptr}) {
    horseDoes(scenario);
    stretchFrame();
    EXPECT_EQ(stretchCount("setAttributePoints"), 0);
    // Read first, then only the window check while the window is open.
    EXPECT_EQ(stretchFrom("attributePoints(200, 13)", 3),
              (Lines{"attributePoints(200, 13)", "gameTimer()", groundLookups(1)[0]}));
  }
  EXPECT_EQ(horse().attributes[13], 25);
}

TEST_F(HorseTest, GrazingBonusComesAgainOnlyAFrameAfterTheWindowWasFoundOver) {
  setUpScript();
  horse().cores[1] = 101;
  horseDoes(expected::horseGrazeScenarios[2]);
  const int32_t start = 100000;
  setTimer(start);
  stretchFrame();
  ASSERT_EQ(stretch({"setAttributePoints"}), Lines{"setAttributePoints(200, 13, 5)"});

  struct Step {
    int32_t time;
    bool grazing, given, activeAfter;
  };
  const Step steps[] = {
      {start + 25000, true, false, true},   // exactly the window: not over
      {start + 25001, true, false, false},  // found over after this frame's give was skipped
      {start + 25034, true, true, true},    // the next frame gives again
      {start + 50034, false, false, true},
      {start + 50035, false, false, false},  // over whether or not the horse grazes
      {start + 50068, false, false, false},
      {start + 50101, true, true, true},
  };
  int32_t points = 5;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.time);
    setTimer(s.time);
    horseDoes(s.grazing ? expected::horseGrazeScenarios[2] : nullptr);
    stretchFrame();
    if (s.given) points += 5;
    EXPECT_EQ(stretchCount("setAttributePoints"), s.given ? 1 : 0);
    EXPECT_EQ(horse().attributes[13], points);
    EXPECT_EQ(fs().horseCare.grazeBonusActive, s.activeAfter);
    if (s.given) {
      EXPECT_EQ(fs().horseCare.grazeBonusTime, s.time);
    }
  }
}

TEST_F(HorseTest, GrazingBonusGivenAtGameTimeZeroIsOverAtOnce) {
  setUpScript();
  horse().cores[1] = 101;
  horseDoes(expected::horseGrazeScenarios[1]);
  setTimer(0);
  stretchFrame();
  // A give time of 0 counts as expired without asking the timer.
  EXPECT_EQ(stretchFrom("setAttributePoints(200, 13, 5)", 3),
            (Lines{"setAttributePoints(200, 13, 5)", "gameTimer()", groundLookups(1)[0]}));
  EXPECT_FALSE(fs().horseCare.grazeBonusActive);
  stretchFrame();
  EXPECT_EQ(stretch({"setAttributePoints"}), Lines{"setAttributePoints(200, 13, 10)"});
}

TEST_F(HorseTest, GrazingBonusSaturatesAtTheInt32Limit) {
  setUpScript();
  horse().cores[1] = 101;
  horse().attributes[13] = INT32_MAX - 2;
  horseDoes(expected::horseGrazeScenarios[0]);
  stretchFrame();
  EXPECT_EQ(stretch({"setAttributePoints"}), Lines{"setAttributePoints(200, 13, " + str(INT32_MAX) + ")"});
}

//-----------------------------------------------------------------------------
// Resting refill
//-----------------------------------------------------------------------------

TEST_F(HorseTest, RestingHorseGainsOnePointEveryFrameAndSetsTheDeadline3000Ahead) {
  setUpScript();
  horseDoes(restScenario);
  horse().cores[1] = 50;
  player().cores[1] = 100;
  // From the second frame on the deadline is ahead; the resting refill does not wait for it.
  for (int32_t want : {51, 52, 53}) {
    int32_t now = world.gameTimer();
    stretchFrame();
    EXPECT_EQ(stretch({"setCoreValue"}), Lines{"setCoreValue(200, 1, " + str(want) + ")"});
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, 3000));
  }
  horse().cores[1] = 80;
  stretchFrame();
  EXPECT_EQ(stretch({"setCoreValue"}), Lines{"setCoreValue(200, 1, 81)"});
}

TEST_F(HorseTest, RestingRefillDeadlineHoldsBackTheOverpowerAndTheDrinking) {
  setUpScript();
  horseDoes(restScenario);
  horse().cores[1] = 99;
  player().cores[1] = 100;
  const int32_t start = 200000;
  setTimer(start);
  stretchFrame();
  ASSERT_EQ(stretch({"setCoreValue"}), Lines{"setCoreValue(200, 1, 100)"});
  ASSERT_EQ(fs().horseCare.horseCooldownUntil, start + 3000);

  for (int32_t t : {start + 33, start + 3000}) {
    setTimer(t);
    stretchFrame();
    EXPECT_EQ(stretchCount("coreOverpowered") + stretchCount("overpowerCore"), 0) << t;
  }
  setTimer(start + 3001);
  stretchFrame();
  EXPECT_EQ(stretch({"overpowerCore"}), Lines{"overpowerCore(200, 1, 100, 0)"});

  // The same hold-back for a drinking horse below full.
  horse().cores[1] = 99;
  stretchFrame();  // rests again: deadline 3000 ahead
  int32_t restedAt = plus(world.gameTimer(), -33);
  horseDoes(drinkScenario);
  horse().cores[1] = 50;
  setTimer(restedAt + 3000);
  stretchFrame();
  EXPECT_EQ(stretchCount("setCoreValue"), 0);
  setTimer(restedAt + 3001);
  stretchFrame();
  EXPECT_EQ(stretch({"setCoreValue"}), Lines{"setCoreValue(200, 1, 51)"});
}

TEST_F(HorseTest, RestingRefillNeedsAGameTimerAboveZeroNotThePassedDeadline) {
  struct Case {
    int32_t time;
    bool refilled;
  };
  // A plain compare: a wrapped, negative timer does not count as above zero.
  const Case cases[] = {{0, false}, {INT32_MIN + 5, false}, {-1, false}, {1, true}};
  setUpScript();
  horseDoes(restScenario);
  player().cores[1] = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    horse().cores[1] = 50;
    fs().horseCare.horseCooldownUntil = plus(c.time, 100000);
    setTimer(c.time);
    stretchFrame();
    EXPECT_EQ(stretchCount("setCoreValue"), c.refilled ? 1 : 0);
    // The timer fails first, so the resting test is never asked.
    EXPECT_EQ(horseLookups(restScenario), c.refilled ? 1 : 0);
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, c.refilled ? plus(c.time, 3000) : plus(c.time, 100000));
  }
}

//-----------------------------------------------------------------------------
// Shared deadline
//-----------------------------------------------------------------------------

struct DeadlineWriter {
  const char* name;
  int32_t startAhead;  // the deadline before the frame, relative to the frame's time
  int32_t setAhead;    // the deadline after it
  void (*scene)(sim::World& world);
};

const DeadlineWriter deadlineWriters[] = {
    {"DrinkingRefill", -1, 2000,
     [](sim::World& w) {
       w.setScenario(w.horse(), drinkScenario);
       w.horse().cores[1] = 50;
       w.player().cores[1] = 100;
     }},
    {"RiderRefill", -1, 2000,
     [](sim::World& w) {
       w.setScenario(w.horse(), drinkScenario);
       w.horse().cores[1] = 100;
       w.player().cores[1] = 40;
     }},
    {"RestingRefill", 100000, 3000,
     [](sim::World& w) {
       w.setScenario(w.horse(), restScenario);
       w.horse().cores[1] = 50;
       w.player().cores[1] = 100;
     }},
    {"HitchingCommand", 100000, 1000,
     [](sim::World& w) {
       w.horse().inWater = true;
       w.completePrompt(frameState.prompts.hitchHorsePrompt);
     }},
    {"HorseClickCommand", 100000, 1000,
     [](sim::World& w) {
       w.setScenario(w.player(), campfireSit);
       w.completePrompt(frameState.prompts.horseClickPrompt);
     }},
};

class HorseDeadlineTest : public HorseTest, public ::testing::WithParamInterface<DeadlineWriter> {};

// Every writer replaces the deadline, even with a later one that it thereby shortens.
TEST_P(HorseDeadlineTest, WriterReplacesTheDeadlineOutright) {
  setUpScript();
  GetParam().scene(world);
  int32_t now = world.gameTimer();
  fs().horseCare.horseCooldownUntil = plus(now, GetParam().startAhead);
  stretchFrame();
  EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, GetParam().setAhead));
}

INSTANTIATE_TEST_SUITE_P(Writers, HorseDeadlineTest, ::testing::ValuesIn(deadlineWriters),
                         [](const ::testing::TestParamInfo<DeadlineWriter>& info) { return info.param.name; });

//-----------------------------------------------------------------------------
// Hitching
//-----------------------------------------------------------------------------

TEST_F(HorseTest, HitchingIsOfferedOnlyForAStillHorseInWaterNotDrinkingWithPlayerEfc4Zero) {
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
      {"opEFC4 not 0", true, false, 1, true, false},
      {"horse moving", true, false, 0, false, false},
  };
  setUpScript();
  horse().pos = sim::Pos{500, 0, 0};
  horse().promptGroup = 777;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Twice: the group is set in every offered frame; a completion counts only when offered.
    for (int frame = 0; frame < 2; ++frame) {
      horse().inWater = c.inWater;
      horse().still = c.still;
      horseDoes(c.drinking ? drinkScenario : nullptr);
      world.setOpValue("opEFC4", c.efc4);
      complete(prompts().hitchHorsePrompt);
      stretchFrame();
      if (c.offered) {
        EXPECT_EQ(promptCalls(prompts().hitchHorsePrompt),
                  (Lines{"promptSetGroup(" + hitch() + ", 777, 0)", "promptSetEnabled(" + hitch() + ", 1)",
                         "promptSetVisible(" + hitch() + ", 1)", "promptCompleted(" + hitch() + ", 0)"}));
      } else {
        EXPECT_EQ(promptCalls(prompts().hitchHorsePrompt),
                  (Lines{"promptSetEnabled(" + hitch() + ", 0)", "promptSetVisible(" + hitch() + ", 0)"}));
      }
      EXPECT_EQ(shown(prompts().hitchHorsePrompt), c.offered);
      EXPECT_EQ(stretchCount("createScenarioPoint"), c.offered ? 1 : 0);
      EXPECT_EQ(stretchCount("playSpeech"), c.offered ? 1 : 0);
    }
  }
}

TEST_F(HorseTest, HitchingCompletionSetsTheHorseToDrinkWhereItStands) {
  setUpScript();
  horse().pos = sim::Pos{12.5f, -3.25f, 7};
  horse().heading = 137.5f;
  horse().inWater = true;
  // The line follows the horse's sex.
  for (bool male : {true, false}) {
    SCOPED_TRACE(male ? "male" : "female");
    const char* line = male ? "HITCH_HORSE_POST_LOW_MALE" : "HITCH_HORSE_POST_LOW_FEMALE";
    horse().male = male;
    horseDoes(nullptr);
    complete(prompts().hitchHorsePrompt);
    int32_t point = world.nextPointHandle, now = world.gameTimer();
    stretchFrame();
    Lines want = {"promptCompleted(" + hitch() + ", 0)", "nameHash(\"WORLD_ANIMAL_HORSE_DRINK_GROUND\")",
                  "createScenarioPoint(WORLD_ANIMAL_HORSE_DRINK_GROUND, 12.5, -3.25, 7, 137.5, 0, -1, 1)",
                  "characterIsMale(200)"};
    append(want, speechOf(line));
    append(want, {"useScenarioPoint(200, " + str(point) + ", 0, 20000, 1, 0, 0, 1, -1082130432, 1)", "gameTimer()"});
    EXPECT_EQ(stretchFrom(want.front(), want.size()), want);
    EXPECT_EQ(fs().horseCare.horsePoint, point);
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, 1000));
    ASSERT_FALSE(world.speech.empty());
    EXPECT_EQ(world.speech.back().line, line);
    EXPECT_EQ(world.speech.back().character, world.playerHandle);
    EXPECT_EQ(horse().pendingPoint, 0);  // taken up at the frame's end
    EXPECT_EQ(horse().usingPoint, point);
    EXPECT_EQ(horse().useDuration, 20000);
  }
}

//-----------------------------------------------------------------------------
// Horse click
//-----------------------------------------------------------------------------

TEST_F(HorseTest, GroundTestTriesTheSixteenScenariosInOrderAndStopsAtTheFirstMatch) {
  setUpScript();
  for (int i = 0; i <= 16; ++i) {
    bool seated = i < 16;
    SCOPED_TRACE(seated ? expected::groundScenarios[i] : "standing");
    playerDoes(seated ? expected::groundScenarios[i] : nullptr);
    stretchFrame();
    Lines playerLookups;
    for (const std::string& line : stretch({"characterInScenario"}))
      if (line.rfind("characterInScenario(100, ", 0) == 0) playerLookups.push_back(line);
    EXPECT_EQ(playerLookups, groundLookups(seated ? i + 1 : 16));
    // On the ground the prompt step runs; standing, the step asks nothing.
    EXPECT_EQ(stretchCount("zoneAt"), seated ? 1 : 0);
    EXPECT_EQ(stretchCount("promptSetGroup"), seated ? 1 : 0);
  }
}

TEST_F(HorseTest, InATypeOneZoneTheClickStepLeavesThePromptAsItWasAndIgnoresACompletion) {
  setUpScript();
  player().pos = sim::Pos{4, 5, 6};
  horse().pos = sim::Pos{7, 5, 6};
  playerDoes(campfireSit);
  stretchFrame();
  // The player is read afresh for the zone test, at flag 1.
  Lines open = {"playerCharacter()",
                "entityPosition(100, 1, 1)",
                "zoneAt(4, 5, 6, 1)",
                "promptSetGroup(" + click() + ", 300, 0)",
                "promptSetEnabled(" + click() + ", 1)",
                "promptSetVisible(" + click() + ", 1)",
                "promptCompleted(" + click() + ", 0)",
                "gameTimer()"};
  EXPECT_EQ(stretchFrom("playerCharacter()", open.size()), open);
  ASSERT_TRUE(shown(prompts().horseClickPrompt));

  world.addZone(sim::Pos{3, 4, 5}, sim::Pos{5, 6, 7});
  horse().pos = sim::Pos{70, 5, 6};  // too far: would be hidden outside the zone
  complete(prompts().horseClickPrompt);
  stretchFrame();
  EXPECT_EQ(stretchFrom("playerCharacter()", 4),
            (Lines{"playerCharacter()", "entityPosition(100, 1, 1)", "zoneAt(4, 5, 6, 1)", "gameTimer()"}));
  EXPECT_TRUE(promptCalls(prompts().horseClickPrompt).empty());
  EXPECT_TRUE(shown(prompts().horseClickPrompt));
  EXPECT_EQ(stretchCount("createScenarioPoint"), 0);

  // Hidden outside the zone, then kept hidden in it with the horse near again.
  world.zones.clear();
  stretchFrame();
  ASSERT_FALSE(shown(prompts().horseClickPrompt));
  world.addZone(sim::Pos{3, 4, 5}, sim::Pos{5, 6, 7});
  horse().pos = sim::Pos{7, 5, 6};
  stretchFrame();
  EXPECT_TRUE(promptCalls(prompts().horseClickPrompt).empty());
  EXPECT_FALSE(shown(prompts().horseClickPrompt));
}

TEST_F(HorseTest, ClickPromptIsEnabledForANearHorseNotRestingWithThePlayerDryAndOp0C3CZero) {
  struct Case {
    const char* what;
    float horseX;
    bool resting, playerInWater;
    int32_t op0C3C;
    bool enabled;
  };
  const Case cases[] = {
      {"9.9 away", 9.9f, false, false, 0, true},   {"exactly 10.0 away", 10.0f, false, false, 0, false},
      {"horse resting", 3, true, false, 0, false}, {"player in water", 3, false, true, 0, false},
      {"op0C3C not 0", 3, false, false, 1, false}, {"3 away", 3, false, false, 0, true},
  };
  setUpScript();
  playerDoes(campfireSit);
  horse().cores[1] = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    horse().pos = sim::Pos{c.horseX, 0, 0};
    horseDoes(c.resting ? restScenario : nullptr);
    player().inWater = c.playerInWater;
    world.setOpValue("op0C3C", c.op0C3C);
    stretchFrame();
    // The group comes first, whatever the enable test finds.
    std::string on = c.enabled ? "1)" : "0)";
    EXPECT_EQ(promptCalls(prompts().horseClickPrompt),
              (Lines{"promptSetGroup(" + click() + ", 300, 0)", "promptSetEnabled(" + click() + ", " + on,
                     "promptSetVisible(" + click() + ", " + on, "promptCompleted(" + click() + ", 0)"}));
    EXPECT_EQ(shown(prompts().horseClickPrompt), c.enabled);
  }
}

TEST_F(HorseTest, ClickCompletionIsActedOnWhetherOrNotEnabledButNotWhenTheStepIsSkipped) {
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
  setUpScript();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    horseDoes(nullptr);
    playerDoes(c.seated ? campfireSit : nullptr);
    world.playerZone = c.inZone ? 1 : 0;
    horse().pos = sim::Pos{c.horseX, 0, 0};
    complete(prompts().horseClickPrompt);
    stretchFrame();
    Lines calls = promptCalls(prompts().horseClickPrompt);
    bool asked = std::find(calls.begin(), calls.end(), "promptCompleted(" + click() + ", 0)") != calls.end();
    EXPECT_EQ(asked, c.seated && !c.inZone);
    EXPECT_EQ(stretchCount("createScenarioPoint"), c.acted ? 1 : 0);
    EXPECT_EQ(stretchCount("playSpeech"), c.acted ? 1 : 0);
  }
}

TEST_F(HorseTest, ClickCompletionSetsTheHorseToRestWhereItStands) {
  setUpScript();
  horse().pos = sim::Pos{12.5f, -3.25f, 7};
  horse().heading = 137.5f;
  player().pos = sim::Pos{10, -3.25f, 7};
  playerDoes(campfireSit);
  // The same line for either sex.
  for (bool male : {true, false}) {
    SCOPED_TRACE(male ? "male" : "female");
    horse().male = male;
    horseDoes(nullptr);
    complete(prompts().horseClickPrompt);
    int32_t point = world.nextPointHandle, now = world.gameTimer();
    stretchFrame();
    Lines want = {"promptCompleted(" + click() + ", 0)", "nameHash(\"WORLD_ANIMAL_HORSE_RESTING\")",
                  "createScenarioPoint(WORLD_ANIMAL_HORSE_RESTING, 12.5, -3.25, 7, 137.5, 0, -1, 1)",
                  "op5AF1(" + str(point) + ", 10, 0)"};
    append(want, speechOf("HORSE_CLICK"));
    append(want, {"useScenarioPoint(200, " + str(point) + ", 0, -1, 1, 0, 0, 1, -1082130432, 1)", "gameTimer()"});
    EXPECT_EQ(stretchFrom(want.front(), want.size()), want);
    EXPECT_EQ(stretchCount("characterIsMale"), 0);
    EXPECT_EQ(fs().horseCare.horsePoint, point);
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, plus(now, 1000));
    ASSERT_FALSE(world.speech.empty());
    EXPECT_EQ(world.speech.back().line, "HORSE_CLICK");
    EXPECT_EQ(world.speech.back().character, world.playerHandle);
    EXPECT_EQ(horse().useDuration, -1);
  }
}

TEST_F(HorseTest, HidingRuleHidesTheClickPromptForAStandingPlayerUnlessTheHorseRests) {
  setUpScript();
  horse().cores[1] = 50;
  player().cores[1] = 100;
  playerDoes(campfireSit);
  stretchFrame();
  ASSERT_TRUE(shown(prompts().horseClickPrompt));

  // Standing, horse not resting: hidden after the resting refill, before the spurs.
  playerDoes(nullptr);
  stretchFrame();
  Lines s = stretch();
  EXPECT_EQ(promptCalls(prompts().horseClickPrompt),
            (Lines{"promptSetEnabled(" + click() + ", 0)", "promptSetVisible(" + click() + ", 0)"}));
  auto hide = std::find(s.begin(), s.end(), "promptSetEnabled(" + click() + ", 0)");
  ASSERT_NE(hide, s.end());
  EXPECT_EQ(*(hide - 1), "characterInScenario(200, WORLD_ANIMAL_HORSE_RESTING)");
  EXPECT_EQ(*(hide + 2), "promptSetEnabled(" + spurs() + ", 0)");
  EXPECT_FALSE(shown(prompts().horseClickPrompt));

  // Shown again, then the horse rests as the player stands: nothing touches the prompt.
  playerDoes(campfireSit);
  stretchFrame();
  ASSERT_TRUE(shown(prompts().horseClickPrompt));
  playerDoes(nullptr);
  horseDoes(restScenario);
  stretchFrame();
  EXPECT_TRUE(promptCalls(prompts().horseClickPrompt).empty());
  EXPECT_TRUE(shown(prompts().horseClickPrompt));

  // Hidden by the enable test while the horse rests, it stays hidden when the player stands.
  playerDoes(campfireSit);
  stretchFrame();
  ASSERT_FALSE(shown(prompts().horseClickPrompt));
  playerDoes(nullptr);
  stretchFrame();
  EXPECT_TRUE(promptCalls(prompts().horseClickPrompt).empty());
  EXPECT_FALSE(shown(prompts().horseClickPrompt));
}

//-----------------------------------------------------------------------------
// Spurs
//-----------------------------------------------------------------------------

TEST_F(HorseTest, SpursAreOfferedOnlyForARestingHorseNearbyAndGroupedOnlyThen) {
  struct Case {
    const char* what;
    float horseX;
    bool resting, playerInWater;
    int32_t op0C3C;
    bool offered;
  };
  const Case cases[] = {
      {"resting 5 away", 5, true, false, 0, true},         {"resting 9.9 away", 9.9f, true, false, 0, true},
      {"resting 10.0 away", 10.0f, true, false, 0, false}, {"not resting", 5, false, false, 0, false},
      {"player in water", 5, true, true, 0, false},        {"op0C3C not 0", 5, true, false, 1, false},
  };
  setUpScript();
  horse().promptGroup = 777;
  horse().cores[1] = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    horse().pos = sim::Pos{c.horseX, 0, 0};
    horseDoes(c.resting ? restScenario : nullptr);
    player().inWater = c.playerInWater;
    world.setOpValue("op0C3C", c.op0C3C);
    stretchFrame();
    Lines want;
    if (c.offered)
      want = {"promptSetGroup(" + spurs() + ", 777, 0)", "promptSetEnabled(" + spurs() + ", 1)",
              "promptSetVisible(" + spurs() + ", 1)"};
    else
      want = {"promptSetEnabled(" + spurs() + ", 0)", "promptSetVisible(" + spurs() + ", 0)"};
    want.push_back("promptCompleted(" + spurs() + ", 0)");
    EXPECT_EQ(promptCalls(prompts().spursPrompt), want);
    EXPECT_EQ(shown(prompts().spursPrompt), c.offered);
  }
}

TEST_F(HorseTest, SpursCompletionSpeaksThenClearsTheHorsesTasksEvenWhenNotOffered) {
  struct Case {
    const char* what;
    float horseX;
    bool resting;
  };
  const Case cases[] = {{"offered", 5, true}, {"resting too far", 20, true}, {"not resting", 5, false}};
  setUpScript();
  horse().cores[1] = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    horse().pos = sim::Pos{c.horseX, 0, 0};
    horseDoes(c.resting ? restScenario : nullptr);
    fs().horseCare.horsePoint = 4242;
    int32_t deadline = fs().horseCare.horseCooldownUntil;
    complete(prompts().spursPrompt);
    stretchFrame();
    // The completion ends the stretch: speech, then the horse's tasks cleared.
    Lines want = {"promptCompleted(" + spurs() + ", 0)"};
    append(want, speechOf("SPURS_HORSE"));
    want.push_back("clearTasks(200, 1, 1)");
    Lines s = stretch();
    ASSERT_GE(s.size(), want.size());
    EXPECT_EQ(Lines(s.end() - (long)want.size(), s.end()), want);
    EXPECT_EQ(world.speech.back().character, world.playerHandle);
    EXPECT_EQ(horse().scenario, 0u);
    EXPECT_EQ(fs().horseCare.horseCooldownUntil, deadline);
    EXPECT_EQ(fs().horseCare.horsePoint, 4242);
    EXPECT_EQ(stretchCount("deleteScenarioPoint"), 0);
  }
}

//-----------------------------------------------------------------------------
// Whole frames
//-----------------------------------------------------------------------------

TEST_F(HorseTest, HitchedHorseDrinksAndIsRefilledOnlyOnceTheCommandDeadlinePasses) {
  horse().inWater = true;
  horse().cores[1] = 50;
  player().cores[1] = 100;
  startPlugin();
  ASSERT_TRUE(shown(prompts().hitchHorsePrompt));
  complete(prompts().hitchHorsePrompt);
  int32_t commandTime = world.gameTimer();
  runFrames();
  ASSERT_EQ(world.count("createScenarioPoint"), 1);
  int32_t point = fs().horseCare.horsePoint;

  // From the next frame the horse drinks at the point: the prompt is hidden, and the
  // first refill comes in the first frame more than 1000 ms after the command.
  int32_t firstRefill = 0;
  for (int i = 0; i < 60 && firstRefill == 0; ++i) {
    size_t m = world.mark();
    runFrames();
    EXPECT_FALSE(shown(prompts().hitchHorsePrompt));
    std::vector<const sim::Call*> refills = world.calls("setCoreValue", m);
    if (!refills.empty()) {
      EXPECT_EQ(refills.front()->text(), "setCoreValue(200, 1, 51)");
      firstRefill = refills.front()->time;
    }
  }
  EXPECT_GT(firstRefill - commandTime, 1000);
  EXPECT_LE(firstRefill - commandTime, 1000 + world.frameMs);
  EXPECT_EQ(horse().scenario, sim::hashName(drinkScenario));
  EXPECT_EQ(fs().horseCare.horsePoint, point);  // kept while the horse performs a scenario
}

TEST_F(HorseTest, ClickedHorseRestsUntilSpurredThenItsPointIsDeleted) {
  playerDoes(campfireSit);
  horse().cores[1] = 50;
  player().cores[1] = 100;
  startPlugin();
  ASSERT_TRUE(shown(prompts().horseClickPrompt));
  complete(prompts().horseClickPrompt);
  runFrames();
  int32_t point = fs().horseCare.horsePoint;
  ASSERT_NE(world.point(point), nullptr);

  // Resting: the click prompt is hidden by its enable test, the spurs are offered, and
  // core 1 rises every frame.
  runFrames(3);
  EXPECT_EQ(horse().scenario, sim::hashName(restScenario));
  EXPECT_FALSE(shown(prompts().horseClickPrompt));
  EXPECT_TRUE(shown(prompts().spursPrompt));
  EXPECT_EQ(prompt(prompts().spursPrompt).group, 300);
  EXPECT_EQ(horse().cores[1], 53);

  complete(prompts().spursPrompt);
  runFrames();
  EXPECT_EQ(world.speech.back().line, "SPURS_HORSE");
  EXPECT_EQ(horse().clearTasksCount, 1);
  // The next frame finds the horse in no scenario: the point goes, the click comes back.
  runFrames();
  EXPECT_EQ(world.point(point)->deleteCount, 1);
  EXPECT_EQ(fs().horseCare.horsePoint, 0);
  EXPECT_FALSE(shown(prompts().spursPrompt));
  EXPECT_TRUE(shown(prompts().horseClickPrompt));
}

}  // namespace
