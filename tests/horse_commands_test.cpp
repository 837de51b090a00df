// Horse commands: hitching the horse to drink, the horse click that sets it to rest, and the
// spurs that end its rest; and the horse care stretch's whole order, with the commands acting
// among the refills.
//
// Most tests run the horse care stretch alone, after the frame's snapshot and seat scan, and
// look only at the calls of the behaviour they are about (the expected calls and the fixture
// are in horse_care_test.h); two tests pin the stretch's whole order, built from those
// builders. The longer stories run the whole script frame by frame.
//
// Index: stretch order · hitching · horse click · spurs · whole frames.
#include <stdint.h>

#include <string>
#include <vector>

#include "horse_care_test.h"

namespace {

class HorseCommands : public HorseCareTest {};
class HorseCommandsStretch : public HorseCareStretchTest {};

//-----------------------------------------------------------------------------
// Stretch order
//-----------------------------------------------------------------------------

// A frame in which the overpower, the horse click and the spurs act: the full core is
// overpowered by both horse-form steps, the click's deadline then holds back the rider
// form, and a spurs completion is acted on though the prompt is not offered.
TEST_F(HorseCommandsStretch, RunsItsStepsInOrderOverpowerClickSpurs) {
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
TEST_F(HorseCommandsStretch, RunsItsStepsInOrderGrazingHitchingHiding) {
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
// Hitching
//-----------------------------------------------------------------------------

TEST_F(HorseCommandsStretch, HitchingIsOfferedOnlyForAStillHorseInWaterNotDrinkingWhileThePlayerLeadsNoHorse) {
  struct Case {
    const char* what;
    bool inWater, drinking;
    int32_t leadingHorse;  // what characterLeadingHorse answers
    bool still, offered;
  };
  const Case cases[] = {
      {"offered, however far the horse", true, false, 0, true, true},
      {"horse on land", false, false, 0, true, false},
      {"horse already drinking", true, true, 0, true, false},
      {"the player leads a horse", true, false, 1, true, false},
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
      world.setOpValue("characterLeadingHorse", c.leadingHorse);
      complete(hitch);
      runBlock();
      EXPECT_EQ(promptCalls(hitch), c.offered ? hitchingOffered(hitch, 777) : hide(hitch));
      EXPECT_EQ(shown(hitch), c.offered);
      EXPECT_EQ(blockCalls({"createScenarioPoint"}).size(), c.offered ? 1u : 0u);
      EXPECT_EQ(blockCalls({"playSpeech"}).size(), c.offered ? 1u : 0u);
    }
  }
}

TEST_F(HorseCommandsStretch, HitchingCompletionSetsTheHorseToDrinkWhereItStands) {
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

TEST_F(HorseCommandsStretch, GroundTestTriesTheSixteenScenariosInOrderAndStopsAtTheFirstMatch) {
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

TEST_F(HorseCommandsStretch, InATypeOneZoneTheClickStepLeavesThePromptAsItWasAndIgnoresACompletion) {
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

TEST_F(HorseCommandsStretch, ClickPromptIsEnabledForANearHorseNotRestingNorLeavingAScenarioWithThePlayerDry) {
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

TEST_F(HorseCommandsStretch, ClickCompletionIsActedOnWhetherOrNotEnabledButNotWhenTheStepIsSkipped) {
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

TEST_F(HorseCommandsStretch, ClickCompletionSetsTheHorseToRestWhereItStands) {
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

TEST_F(HorseCommandsStretch, HidingRuleHidesTheClickPromptForAStandingPlayerUnlessTheHorseRests) {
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

TEST_F(HorseCommandsStretch, SpursAreOfferedOnlyForARestingHorseNearbyAndGroupedOnlyThen) {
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

TEST_F(HorseCommandsStretch, SpursCompletionSpeaksThenClearsTheHorsesTasksEvenWhenNotOffered) {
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

TEST_F(HorseCommands, HitchedHorseDrinksAndIsRefilledOnlyOnceTheCommandDeadlinePasses) {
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

TEST_F(HorseCommands, ClickedHorseRestsUntilSpurredThenItsPointIsDeleted) {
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
