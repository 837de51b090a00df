// Washing and drinking in water, the ground action request and its gamepad trigger.
//
// Index: helpers · choosing wash or drink · the gamepad trigger · the request and its
// routing · the water prompts · the wash and drink effects.
#include <stdint.h>

#include <string>
#include <vector>

#include "support/plugin_test.h"

namespace {

//-----------------------------------------------------------------------------
// Helpers
//-----------------------------------------------------------------------------

const char washScenario[] = "WORLD_HUMAN_WASH_FACE_BUCKET_GROUND_NO_BUCKET";
const char drinkScenario[] = "WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET";
const uint32_t startTime = 100000;

class Water : public PluginTest {
 protected:
  void standStillInWater() {
    world.player().inWater = true;
    world.player().still = true;
  }
  void holdActionKey() { world.holdControl(fs().actionKey); }
  void releaseActionKey() { world.releaseControl(fs().actionKey); }
  void runFrameAt(uint32_t time) {
    world.timer = time;
    runFrames(1);
  }

  // "1" or "0" for each show or hide pair of one prompt since m; a pair whose two calls
  // disagree, or an unpaired call, shows as "?".
  std::string pairsOf(size_t m, Handle prompt) {
    std::string out;
    const std::vector<const sim::Call*> calls = world.callsSince(m);
    for (size_t i = 0; i < calls.size(); ++i) {
      const sim::Call& c = *calls[i];
      if (c.name != "promptSetEnabled" || c.arg(0).i() != prompt) continue;
      bool paired = i + 1 < calls.size() && calls[i + 1]->name == "promptSetVisible" &&
                    calls[i + 1]->arg(0).i() == prompt && calls[i + 1]->arg(1).u() == c.arg(1).u();
      out += paired ? (c.arg(1).u() ? '1' : '0') : '?';
    }
    return out;
  }
  // The water prompts' calls since m, drink and wash together in trace order.
  std::vector<std::string> waterPromptCalls(size_t m) {
    std::vector<std::string> out;
    for (const sim::Call* c : world.callsSince(m))
      if ((c->name == "promptSetEnabled" || c->name == "promptSetVisible") &&
          (c->arg(0).i() == prompts().washFacePrompt || c->arg(0).i() == prompts().drinkWaterPrompt))
        out.push_back(c->text());
    return out;
  }
  std::vector<std::string> pairTexts(Handle prompt, bool on) {
    std::string tail = ", " + std::string(on ? "1" : "0") + ")";
    return {"promptSetEnabled(" + std::to_string(prompt) + tail, "promptSetVisible(" + std::to_string(prompt) + tail};
  }
  bool waterPromptsShown() { return shown(prompts().washFacePrompt) && shown(prompts().drinkWaterPrompt); }
  bool sitMenuShown() { return shown(prompts().sitActivityPrompt); }
  // The texts of the n calls that follow the first call since m with this text.
  std::vector<std::string> callsAfter(size_t m, const std::string& text, size_t n) {
    std::vector<std::string> all = world.texts(m);
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == text) {
        size_t end = std::min(all.size(), i + 1 + n);
        return std::vector<std::string>(all.begin() + (long)i + 1, all.begin() + (long)end);
      }
    return {"<" + text + " not called>"};
  }
  int playerCoreSets(size_t m) {
    int n = 0;
    for (const sim::Call* c : world.calls("setCoreValue", m)) n += c->arg(0).i() == world.playerHandle;
    return n;
  }
  int washEffectCalls(size_t m) { return world.count("clearDirt", m); }
};

//-----------------------------------------------------------------------------
// Choosing wash or drink
//-----------------------------------------------------------------------------

struct ChoiceCase {
  const char* what;
  Handle PromptSet::*prompt;
  const char* scenario;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.what; }

class Choice : public Water, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choice, StartsItsScenarioOnAPointAtThePlayer) {
  const ChoiceCase& c = GetParam();
  standStillInWater();
  world.player().pos = {10, 20.5f, -3};
  world.player().heading = 45.5f;
  startPlugin();
  const Handle prompt = prompts().*c.prompt;
  complete(prompt);
  size_t m = world.mark();
  runFrameAt(startTime);

  const Handle point = fs().waterGround.groundPoint;
  EXPECT_EQ(callsAfter(m, "promptCompleted(" + std::to_string(prompt) + ", 0)", 4),
            (std::vector<std::string>{
                "gameTimer()",
                std::string("nameHash(\"") + c.scenario + "\")",
                std::string("createScenarioPoint(") + c.scenario + ", 10, 20.5, -3, 45.5, 0, -1, 1)",
                "useScenarioPoint(100, " + std::to_string(point) + ", 0, -1, 1, 0, 0, 1, -1082130432, 1)",
            }));
  EXPECT_EQ(fs().waterGround.washStartTime, (int32_t)startTime);
  EXPECT_TRUE(fs().movement.interruptArmed);
  sim::ScenarioPoint* p = world.point(point);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->type, sim::hashName(c.scenario));
  EXPECT_EQ(p->pos.y, 20.5f);
  EXPECT_EQ(p->heading, 45.5f);

  // From the next frame the player performs it, and the prompts go.
  size_t next = world.mark();
  runFrames(1);
  EXPECT_EQ(world.player().scenario, sim::hashName(c.scenario));
  EXPECT_FALSE(shown(prompts().washFacePrompt));
  EXPECT_EQ(pairsOf(next, prompts().drinkWaterPrompt), "0");
}

const ChoiceCase choiceCases[] = {
    {"Wash", &PromptSet::washFacePrompt, washScenario},
    {"Drink", &PromptSet::drinkWaterPrompt, drinkScenario},
};
INSTANTIATE_TEST_SUITE_P(Cases, Choice, ::testing::ValuesIn(choiceCases),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.what; });

// A point created with a handle the game reports as failed is still used as it came.
TEST_F(Water, FailedPointCreationIsUsedAsItComes) {
  standStillInWater();
  startPlugin();
  world.createResults.push_back(0);
  complete(prompts().washFacePrompt);
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(world.texts(m, {"useScenarioPoint"}),
            std::vector<std::string>{"useScenarioPoint(100, 0, 0, -1, 1, 0, 0, 1, -1082130432, 1)"});
  EXPECT_EQ(fs().waterGround.groundPoint, 0);
  EXPECT_TRUE(fs().movement.interruptArmed);
}

TEST_F(Water, BothChoicesInOneFrameStartBothAndKeepTheDrinksPoint) {
  standStillInWater();
  startPlugin();
  complete(prompts().washFacePrompt);
  complete(prompts().drinkWaterPrompt);
  size_t m = world.mark();
  runFrameAt(startTime);
  std::vector<const sim::Call*> created = world.calls("createScenarioPoint", m);
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0]->arg(0).u(), sim::hashName(washScenario));
  EXPECT_EQ(created[1]->arg(0).u(), sim::hashName(drinkScenario));
  EXPECT_EQ(world.count("useScenarioPoint", m), 2);
  EXPECT_EQ(fs().waterGround.groundPoint, created[1]->resultInt());
  EXPECT_EQ(fs().waterGround.washStartTime, (int32_t)startTime);
  runFrames(1);
  EXPECT_EQ(world.player().scenario, sim::hashName(drinkScenario));
}

//-----------------------------------------------------------------------------
// The gamepad trigger
//-----------------------------------------------------------------------------

TEST_F(Water, TriggerShowsOnSatchelAndStaysThrough2000Ms) {
  world.useKeyboard(false);
  startPlugin();
  const Handle sit = prompts().sitPrompt;
  // Never shown yet: hidden again every frame.
  size_t m = world.mark();
  runFrames(2);
  EXPECT_EQ(pairsOf(m, sit), "00");

  world.pressControl("INPUT_OPEN_SATCHEL_MENU");
  m = world.mark();
  runFrameAt(startTime);
  EXPECT_EQ(pairsOf(m, sit), "1");
  EXPECT_EQ(fs().waterGround.sitPromptTime, (int32_t)startTime);
  // Showing the trigger is no request by itself.
  EXPECT_FALSE(sitMenuShown());

  for (uint32_t elapsed : {1000u, 1999u, 2000u}) {
    SCOPED_TRACE(elapsed);
    m = world.mark();
    runFrameAt(startTime + elapsed);
    EXPECT_EQ(pairsOf(m, sit), "");
    EXPECT_TRUE(shown(sit));
  }
  m = world.mark();
  runFrameAt(startTime + 2001);
  EXPECT_EQ(pairsOf(m, sit), "0");
  EXPECT_FALSE(shown(sit));
}

TEST_F(Water, TriggerWindowSpansTheTimerWrap) {
  world.useKeyboard(false);
  startPlugin();
  const uint32_t shownAt = 0x7FFFFFFFu - 1000;
  world.pressControl("INPUT_OPEN_SATCHEL_MENU");
  runFrameAt(shownAt);
  ASSERT_EQ(fs().waterGround.sitPromptTime, (int32_t)shownAt);
  runFrameAt(shownAt + 2000);  // past INT32_MAX: negative as a signed time
  EXPECT_TRUE(shown(prompts().sitPrompt));
  runFrameAt(shownAt + 2001);
  EXPECT_FALSE(shown(prompts().sitPrompt));
}

TEST_F(Water, CompletedTriggerHidesAtOnceAndRaisesARequest) {
  world.useKeyboard(false);
  startPlugin();
  world.pressControl("INPUT_OPEN_SATCHEL_MENU");
  runFrameAt(startTime);
  complete(prompts().sitPrompt);
  size_t m = world.mark();
  runFrameAt(startTime + 500);
  EXPECT_EQ(pairsOf(m, prompts().sitPrompt), "0");
  EXPECT_TRUE(sitMenuShown());
}

// Satchel pressed each time; one condition keeps the trigger down.
TEST_F(Water, TriggerNeedsGamepadNoSeatNoSleepOptionsAndNoMount) {
  struct Case {
    const char* what;
    void (*set)(sim::World&, FrameState&, bool on);
  };
  const Case cases[] = {
      {"keyboard in use", [](sim::World& w, FrameState&, bool on) { w.useKeyboard(on); }},
      {"dynamic seat active", [](sim::World&, FrameState& s, bool on) { s.chairsProps.dynamicSeatActive = on; }},
      // In a scenario, so that the held-props block does not close the options first.
      {"sleep options shown",
       [](sim::World& w, FrameState& s, bool on) {
         s.sleep.sleepOptionsShown = on;
         w.player().inAnyScenario = on;
       }},
      {"mounted", [](sim::World& w, FrameState&, bool on) { w.player().mounted = on; }},
  };
  world.useKeyboard(false);
  startPlugin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(world, fs(), true);
    world.pressControl("INPUT_OPEN_SATCHEL_MENU");
    size_t m = world.mark();
    runFrames(1);
    EXPECT_EQ(pairsOf(m, prompts().sitPrompt), "0");
    EXPECT_EQ(fs().waterGround.sitPromptTime, 0);
    c.set(world, fs(), false);
    runFrames(1);
  }
}

// The satchel test comes first: without it the trigger step asks the game nothing.
TEST_F(Water, TriggerStepAsksForTheKeyboardOnlyAfterTheSatchel) {
  startPlugin();
  const std::string drinkPolled = "promptCompleted(" + std::to_string(prompts().drinkWaterPrompt) + ", 0)";
  const std::string sitPolled = "promptCompleted(" + std::to_string(prompts().sitPrompt) + ", 0)";
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(callsAfter(m, drinkPolled, 1), std::vector<std::string>{sitPolled});

  world.pressControl("INPUT_OPEN_SATCHEL_MENU");
  m = world.mark();
  runFrames(1);
  EXPECT_EQ(callsAfter(m, drinkPolled, 2), (std::vector<std::string>{"usingKeyboard(0)", sitPolled}));
}

//-----------------------------------------------------------------------------
// The request and its routing
//-----------------------------------------------------------------------------

struct RouteCase {
  const char* what;
  bool inWater, still, mounted;
  bool waterPrompts, sitMenu;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.what; }

class Routing : public Water, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Routing, RequestGoesToWaterPromptsOrSitMenu) {
  const RouteCase& c = GetParam();
  world.player().inWater = c.inWater;
  world.player().still = c.still;
  world.player().mounted = c.mounted;
  startPlugin();
  holdActionKey();
  runFrames(1);
  EXPECT_EQ(waterPromptsShown(), c.waterPrompts);
  EXPECT_EQ(sitMenuShown(), c.sitMenu);
}

const RouteCase routeCases[] = {
    {"InWaterStill", true, true, false, true, false},
    {"InWaterMoving", true, false, false, false, false},
    {"InWaterStillMounted", true, true, true, false, false},
    {"OnLandMounted", false, true, true, false, false},
    {"OnLand", false, true, false, false, true},
    {"OnLandMoving", false, false, false, false, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, Routing, ::testing::ValuesIn(routeCases),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return info.param.what; });

TEST_F(Water, CombatBlocksOnlyTheKeyboardPath) {
  world.player().inCombat = true;
  startPlugin();
  holdActionKey();
  runFrames(1);
  EXPECT_TRUE(fs().waterGround.sitKeyHeld);  // read, but combat refuses it
  EXPECT_FALSE(sitMenuShown());
  standStillInWater();
  runFrames(1);
  EXPECT_FALSE(waterPromptsShown());

  // The trigger completed in combat still counts.
  world.player().inWater = false;
  world.useKeyboard(false);
  complete(prompts().sitPrompt);
  runFrames(1);
  EXPECT_TRUE(sitMenuShown());
}

TEST_F(Water, SitKeyStateIsReadOnlyOnAKeyboard) {
  world.useKeyboard(false);
  startPlugin();
  holdActionKey();  // the game would report it held, but no keyboard is in use
  runFrames(2);
  EXPECT_FALSE(fs().waterGround.sitKeyHeld);
  EXPECT_FALSE(sitMenuShown());

  world.useKeyboard(true);
  runFrames(1);
  EXPECT_TRUE(fs().waterGround.sitKeyHeld);
  // Back on the gamepad the last keyboard reading stays, and still makes a request.
  world.useKeyboard(false);
  releaseActionKey();
  size_t m = world.mark();
  runFrames(1);
  EXPECT_TRUE(fs().waterGround.sitKeyHeld);
  EXPECT_EQ(pairsOf(m, prompts().sitActivityPrompt), "1");
}

TEST_F(Water, RequestWithASeatNearDoesNothingHere) {
  world.player().pos = {100, 100, 10};
  world.addSeat("PROP_HUMAN_SEAT_BENCH", {100.5f, 100, 10}, 90);
  // Held from the first frame, the one on which the seat is first seen.
  world.holdControl(defaultActionKeyControl);
  startPlugin();
  ASSERT_EQ(fs().actionKey, defaultActionKeyControl);
  EXPECT_NE(fs().seat.lastSeatSearch, 0);
  // The key is not even read into sitKeyHeld.
  EXPECT_FALSE(fs().waterGround.sitKeyHeld);
  EXPECT_FALSE(shown(prompts().sitActivityPrompt));
  EXPECT_FALSE(shown(prompts().sitGroundPrompt));

  // In water: no water prompts either.
  standStillInWater();
  runFrames(1);
  EXPECT_FALSE(waterPromptsShown());
}

TEST_F(Water, SitKeyStateIsKeptWhileASeatIsNear) {
  world.player().pos = {100, 100, 10};
  startPlugin();
  holdActionKey();
  runFrames(1);
  ASSERT_TRUE(fs().waterGround.sitKeyHeld);

  releaseActionKey();
  int32_t seat = world.addSeat("PROP_HUMAN_SEAT_BENCH", {100.5f, 100, 10}, 90);
  size_t m = world.mark();
  runFrames(1);
  EXPECT_TRUE(fs().waterGround.sitKeyHeld);
  EXPECT_EQ(pairsOf(m, prompts().sitActivityPrompt).find('1'), std::string::npos);  // kept, but no request

  world.removePoint(seat);
  runFrames(1);
  EXPECT_FALSE(fs().waterGround.sitKeyHeld);
}

TEST_F(Water, CompletedTriggerWithASeatNearIsNoRequest) {
  world.useKeyboard(false);
  world.player().pos = {100, 100, 10};
  world.addSeat("PROP_HUMAN_SEAT_BENCH", {100.5f, 100, 10}, 90);
  startPlugin();
  fs().chairsProps.dynamicSeatActive = false;  // as on the frame a seat is first seen: only the seat stops it
  complete(prompts().sitPrompt);
  runFrames(1);
  EXPECT_FALSE(sitMenuShown());
}

//-----------------------------------------------------------------------------
// The water prompts
//-----------------------------------------------------------------------------

struct HideCase {
  const char* what;
  void (*set)(sim::World&);
};

void PrintTo(const HideCase& c, std::ostream* os) { *os << c.what; }

class HideRule : public Water, public ::testing::WithParamInterface<HideCase> {};

// The prompts are up; one condition hides them, drink first, even with the key still held.
TEST_P(HideRule, HidesDrinkThenWash) {
  standStillInWater();
  startPlugin();
  holdActionKey();
  runFrames(1);
  ASSERT_TRUE(waterPromptsShown());
  GetParam().set(world);
  size_t m = world.mark();
  runFrames(1);
  std::vector<std::string> expected = pairTexts(prompts().drinkWaterPrompt, false);
  for (const std::string& t : pairTexts(prompts().washFacePrompt, false)) expected.push_back(t);
  EXPECT_EQ(waterPromptCalls(m), expected);
  EXPECT_FALSE(shown(prompts().washFacePrompt));
  EXPECT_FALSE(shown(prompts().drinkWaterPrompt));
}

const HideCase hideCases[] = {
    {"NotStill", [](sim::World& w) { w.player().still = false; }},
    {"NotInWater", [](sim::World& w) { w.player().inWater = false; }},
    {"InAScenario", [](sim::World& w) { w.player().inAnyScenario = true; }},
    {"OpEFC4NonZero", [](sim::World& w) { w.setOpValue("opEFC4", -2); }},
    {"Armed", [](sim::World& w) { w.player().weapon = 0x1234u; }},
};
INSTANTIATE_TEST_SUITE_P(Cases, HideRule, ::testing::ValuesIn(hideCases),
                         [](const ::testing::TestParamInfo<HideCase>& info) { return info.param.what; });

TEST_F(Water, ShowsDrinkThenWashAndKeepsThemUpWithoutARequest) {
  standStillInWater();
  startPlugin();
  holdActionKey();
  size_t m = world.mark();
  runFrames(1);
  std::vector<std::string> expected = pairTexts(prompts().drinkWaterPrompt, true);
  for (const std::string& t : pairTexts(prompts().washFacePrompt, true)) expected.push_back(t);
  EXPECT_EQ(waterPromptCalls(m), expected);

  releaseActionKey();
  m = world.mark();
  runFrames(5);
  EXPECT_TRUE(waterPromptsShown());
  EXPECT_EQ(waterPromptCalls(m), std::vector<std::string>{});
}

//-----------------------------------------------------------------------------
// The wash and drink effects
//-----------------------------------------------------------------------------

TEST_F(Water, WashCleansEveryFrameOnlyAfterMoreThan15000Ms) {
  standStillInWater();
  startPlugin();
  complete(prompts().washFacePrompt);
  runFrameAt(startTime);
  const std::string inWash = std::string("characterInScenario(100, ") + washScenario + ")";

  for (uint32_t elapsed : {33u, 10000u, 15000u}) {
    SCOPED_TRACE(elapsed);
    size_t m = world.mark();
    runFrameAt(startTime + elapsed);
    EXPECT_EQ(washEffectCalls(m), 0);
  }
  for (uint32_t elapsed : {15001u, 15034u, 40000u}) {
    SCOPED_TRACE(elapsed);
    size_t m = world.mark();
    runFrameAt(startTime + elapsed);
    EXPECT_EQ(callsAfter(m, inWash, 5),
              (std::vector<std::string>{"gameTimer()", "opE952(100, 100)", "clearDamageDecals(100, 10, \"ALL\")",
                                        "op0E51(100)", "clearDirt(100)"}));
  }
  // Out of the scenario, no cleaning.
  world.setScenario(world.player(), nullptr);
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(washEffectCalls(m), 0);
}

// Never chosen here, yet in the wash scenario by other means: a start time of 0 counts as
// long past, and the timer is not asked.
TEST_F(Water, WashScenarioEnteredOtherwiseCleansAtOnce) {
  startPlugin();
  world.setScenario(world.player(), washScenario);
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(callsAfter(m, std::string("characterInScenario(100, ") + washScenario + ")", 1),
            std::vector<std::string>{"opE952(100, 100)"});
  EXPECT_EQ(washEffectCalls(m), 1);
}

TEST_F(Water, DrinkingFrom95FillsOnePointPerFrameThenOverpowersOnce) {
  standStillInWater();
  world.player().cores[1] = 95;
  startPlugin();
  complete(prompts().drinkWaterPrompt);
  runFrameAt(startTime);
  size_t m = world.mark();
  for (uint32_t elapsed : {33u, 7000u, 15000u}) runFrameAt(startTime + elapsed);
  EXPECT_EQ(playerCoreSets(m), 0);
  EXPECT_EQ(world.player().cores[1], 95);

  // One point per frame, from the first frame past 15000 ms.
  world.timer = startTime + 15001;
  m = world.mark();
  runFrames(1);
  const std::string inDrink = std::string("characterInScenario(100, ") + drinkScenario + ")";
  EXPECT_EQ(callsAfter(m, inDrink, 5),
            (std::vector<std::string>{"gameTimer()", "coreOverpowered(100, 1)", "coreValue(100, 1)", "gameTimer()",
                                      "setCoreValue(100, 1, 96)"}));
  for (int expected = 97; expected <= 100; ++expected) {
    runFrames(1);
    EXPECT_EQ(world.player().cores[1], expected);
  }
  EXPECT_EQ(world.count("overpowerCore", m), 0);

  m = world.mark();
  runFrames(4);
  EXPECT_EQ(world.texts(m, {"overpowerCore"}), std::vector<std::string>{"overpowerCore(100, 1, 100, 0)"});
  EXPECT_EQ(playerCoreSets(m), 0);

  // Only while the game reads the core as not overpowered.
  world.player().overpowered[1] = false;
  m = world.mark();
  runFrames(2);
  EXPECT_EQ(world.count("overpowerCore", m), 1);
}

// "Not 100" is the test, and the point added saturates.
TEST_F(Water, DrinkAddsAPointToAnyValueButAFullCore) {
  const struct { int32_t before, after; } cases[] = {{0, 1}, {-5, -4}, {150, 151}, {INT32_MAX, INT32_MAX}};
  startPlugin();
  world.setScenario(world.player(), drinkScenario);  // washStartTime 0: due at once
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    world.player().cores[1] = c.before;
    size_t m = world.mark();
    runFrames(1);
    EXPECT_EQ(world.texts(m, {"setCoreValue"}),
              std::vector<std::string>{"setCoreValue(100, 1, " + std::to_string(c.after) + ")"});
    EXPECT_EQ(world.count("overpowerCore", m), 0);
  }
}

// The start lies ahead on the timer (say after a load): nothing is read or given.
TEST_F(Water, DrinkEffectWaitsUntilTheTimerPassesTheStart) {
  startPlugin();
  world.setScenario(world.player(), drinkScenario);
  world.player().cores[1] = 50;
  fs().waterGround.washStartTime = (int32_t)(startTime + 5000);
  size_t m = world.mark();
  runFrameAt(startTime);
  EXPECT_EQ(world.count("coreOverpowered", m), 0);
  EXPECT_EQ(playerCoreSets(m), 0);
}

TEST_F(Water, DrinkRightAfterWashRestartsTheWait) {
  standStillInWater();
  world.player().cores[1] = 50;
  startPlugin();
  complete(prompts().washFacePrompt);
  runFrameAt(startTime);
  runFrameAt(startTime + 5000);
  complete(prompts().drinkWaterPrompt);
  runFrameAt(startTime + 10000);
  EXPECT_EQ(fs().waterGround.washStartTime, (int32_t)(startTime + 10000));
  size_t m = world.mark();
  runFrameAt(startTime + 16000);
  runFrameAt(startTime + 25000);
  EXPECT_EQ(world.player().scenario, sim::hashName(drinkScenario));
  EXPECT_EQ(playerCoreSets(m), 0);
  EXPECT_EQ(washEffectCalls(m), 0);
  runFrameAt(startTime + 25001);
  EXPECT_EQ(world.player().cores[1], 51);
}

}  // namespace
