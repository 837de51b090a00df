// Washing and drinking in water, the ground action request and its gamepad trigger.
//
// Most tests run the water and ground block alone (after the real snapshot and seat scan) and
// look at one stretch of its calls; the block's whole order is pinned once, below.
//
// Index: helpers · the block in order · choosing wash or drink · the gamepad trigger · the
// request and its routing · the water prompts · the wash and drink effects · in the frame.
#include <stdint.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "support/plugin_test.h"

namespace {

//-----------------------------------------------------------------------------
// Helpers
//-----------------------------------------------------------------------------

// The sit menu's cancel and its two choices polled, none completed.
Calls sitChoicesPolled(const PromptSet& p) {
  return {completed(p.cancelPrompt), completed(p.sitActivityPrompt), completed(p.sitGroundPrompt)};
}

const char washScenario[] = "WORLD_HUMAN_WASH_FACE_BUCKET_GROUND_NO_BUCKET";
const char drinkScenario[] = "WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET";
const char satchelControl[] = "INPUT_OPEN_SATCHEL_MENU";
const int32_t startTime = 100000;

// The water prompts shown or hidden: drink, then wash.
Calls waterPrompts(const PromptSet& p, bool on) { return showOrHideEach({p.drinkWaterPrompt, p.washFacePrompt}, on); }

// Wash or drink chosen: its start time taken, then the activity started at the player.
Calls chosen(const char* scenario, sim::Pos at, float heading, Handle point, Handle earlier = noPoint) {
  return call("gameTimer") + activityAt(scenario, at, heading, point, player, earlier);
}
// The block's first step: wash polled, what it started, drink polled, what it started.
Calls choices(const PromptSet& p, const Calls& washStarted, const Calls& drinkStarted) {
  return completed(p.washFacePrompt) + washStarted + completed(p.drinkWaterPrompt) + drinkStarted;
}
// The trigger shown on the satchel control, and the time it was shown.
Calls triggerShown(const PromptSet& p) { return call("usingKeyboard", 0) + show(p.sitPrompt) + call("gameTimer"); }

// The block's last step: the wash effect, then the drink effect, each after asking whether
// the player performs its scenario.
Calls effects(const Calls& wash, const Calls& drink) {
  return performsNow(player, washScenario) + wash + performsNow(player, drinkScenario) + drink;
}
// The wash taking effect on the player.
Calls washCleans() {
  return {call("cloneCharacterOnto", player, player), call("clearDamageDecals", player, 10, Text{"ALL"}),
          call("clearDecorations", player), call("clearDirt", player)};
}
// The drink effect once the timer is past the start: the thirst core read, the timer asked
// again for the wait (only when a start is set), then what is given.
Calls drinkEffect(bool startSet, const Calls& given) {
  Calls out = {call("gameTimer"), call("coreOverpowered", player, 1), call("coreValue", player, 1)};
  if (startSet) out += call("gameTimer");
  return out + given;
}
OneCall coreSetTo(int32_t value) { return call("setCoreValue", player, 1, value); }
OneCall overpowerGiven() { return call("overpowerCore", player, 1, 100.0f, 0); }

// The water and ground block alone, started in SetUp.
class Water : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    startBlock(FrameStep::waterGround);
  }
  void standStillInWater() {
    world.player().inWater = true;
    world.player().still = true;
  }
  void holdActionKey() { world.holdControl(fs().actionKey); }
  void releaseActionKey() { world.releaseControl(fs().actionKey); }
  Calls runBlockAt(int32_t time) {
    world.timer = (uint32_t)time;
    return runBlock();
  }

  // The trigger step of the block's last run: between the drink poll and the trigger's poll.
  Calls triggerStep() {
    return stretch(blockCalls(), completed(prompts().drinkWaterPrompt), completed(prompts().sitPrompt));
  }
  // After the trigger's poll, up to the cancel poll: the trigger hidden or kept, the ground
  // request read, its routing, and the water prompts.
  Calls requestStep() {
    return stretch(blockCalls(), completed(prompts().sitPrompt), completed(prompts().cancelPrompt));
  }
  // The wash and drink effects of the block's last run.
  Calls effectCalls() { return fromLast(blockCalls(), hashOf(washScenario)); }
  // What the block's last run showed or hid of the water prompts, in order.
  Calls waterPromptCalls() { return shownOrHidden({prompts().drinkWaterPrompt, prompts().washFacePrompt}); }
  bool waterPromptsUp() { return shown(prompts().washFacePrompt) && shown(prompts().drinkWaterPrompt); }
  bool sitMenuUp() { return shown(prompts().sitActivityPrompt); }
};

//-----------------------------------------------------------------------------
// The block in order
//-----------------------------------------------------------------------------

TEST_F(Water, IdleBlockInOrder) {
  const PromptSet& p = prompts();
  const Calls expected = choices(p, {}, {})                            // wash and drink polled
                         + completed(p.sitPrompt) + hide(p.sitPrompt)  // the trigger, never shown
                         + keyboardKey(fs().actionKey)                 // the ground request: the key
                         + waterPrompts(p, false)                      // not in water
                         + sitChoicesPolled(p)                         // the sit menu's cancel and choices
                         + effects({}, {});                            // in neither scenario
  EXPECT_EQ(runBlock(), expected);
}

// In water on a gamepad: wash chosen, the satchel pressed and the trigger completed at once.
TEST_F(Water, BusyBlockInOrder) {
  const PromptSet& p = prompts();
  standStillInWater();
  world.useKeyboard(false);
  world.player().pos = {4, 5, 6};
  world.player().heading = 90;
  world.createResults.push_back(4321);
  world.pressControl(satchelControl);
  complete(p.washFacePrompt);
  complete(p.sitPrompt);
  const Calls expected = choices(p, chosen(washScenario, {4, 5, 6}, 90, 4321), {})  // wash started
                         + triggerShown(p)                                          // satchel: trigger up
                         + completed(p.sitPrompt) + hide(p.sitPrompt)               // completed: down, no timer asked
                         + call("usingKeyboard", 0)                                 // no key read on a gamepad
                         + waterPrompts(p, true)                                    // the request, in water
                         + sitChoicesPolled(p)                                      // the sit menu's cancel and choices
                         + effects({}, {});  // the wash is performed from the next frame
  EXPECT_EQ(runBlock(), expected);
}

//-----------------------------------------------------------------------------
// Choosing wash or drink
//-----------------------------------------------------------------------------

struct ChoiceCase {
  const char* name;
  bool wash;  // else drink
  const char* scenario;
};

class WaterChoice : public Water, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(WaterChoice, StartsItsScenarioOnAPointAtThePlayer) {
  const ChoiceCase& c = GetParam();
  const PromptSet& p = prompts();
  standStillInWater();
  world.player().pos = {10, 20.5f, -3};
  world.player().heading = 45.5f;
  world.createResults.push_back(4321);
  complete(c.wash ? p.washFacePrompt : p.drinkWaterPrompt);
  const Calls started = chosen(c.scenario, {10, 20.5f, -3}, 45.5f, 4321);
  EXPECT_EQ(upTo(runBlockAt(startTime), completed(p.sitPrompt)),
            c.wash ? choices(p, started, {}) : choices(p, {}, started));
  EXPECT_EQ(fs().waterGround.groundPoint, 4321);
  EXPECT_EQ(fs().waterGround.washStartTime, startTime);
  EXPECT_TRUE(fs().movement.interruptArmed);

  // From the next frame the player performs it, and the water prompts go.
  runBlock();
  EXPECT_EQ(world.player().scenario, sim::hashName(c.scenario));
  EXPECT_EQ(waterPromptCalls(), waterPrompts(p, false));
}

const ChoiceCase choiceCases[] = {
    {"Wash", true, washScenario},
    {"Drink", false, drinkScenario},
};
INSTANTIATE_TEST_SUITE_P(Water, WaterChoice, ::testing::ValuesIn(choiceCases),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

// A point the game reports as failed is still used as it came.
TEST_F(Water, FailedPointCreationIsUsedAsItComes) {
  standStillInWater();
  world.createResults.push_back(0);
  complete(prompts().washFacePrompt);
  runBlock();
  EXPECT_EQ(blockCalls({"useScenarioPoint"}), Calls{usePoint(player, 0)});
  EXPECT_EQ(fs().waterGround.groundPoint, 0);
  EXPECT_TRUE(fs().movement.interruptArmed);
}

// The wash's point goes once the player has been sent to the drink's.
TEST_F(Water, BothChoicesInOneFrameStartBothAndKeepTheDrinksPoint) {
  const PromptSet& p = prompts();
  standStillInWater();
  world.createResults = {1111, 2222};
  complete(p.washFacePrompt);
  complete(p.drinkWaterPrompt);
  EXPECT_EQ(upTo(runBlockAt(startTime), completed(p.sitPrompt)),
            choices(p, chosen(washScenario, {0, 0, 0}, 0, 1111), chosen(drinkScenario, {0, 0, 0}, 0, 2222, 1111)));
  EXPECT_EQ(fs().waterGround.groundPoint, 2222);
  EXPECT_FALSE(world.point(1111)->exists);
  EXPECT_EQ(fs().waterGround.washStartTime, startTime);
  runBlock();
  EXPECT_EQ(world.player().scenario, sim::hashName(drinkScenario));
}

//-----------------------------------------------------------------------------
// The gamepad trigger
//-----------------------------------------------------------------------------

// Satchel pressed (but in NoSatchel); each case but Shown has one condition that keeps the
// trigger down. The trigger step asks for the keyboard only after the satchel.
enum class TriggerStep { nothingAsked, keyboardAsked, shown };

struct TriggerCase {
  const char* name;
  void (*set)(sim::World&, FrameState&);
  TriggerStep step;
};

class WaterTrigger : public Water, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(WaterTrigger, ShowsOnTheSatchelOnlyOnAFreeGamepad) {
  const TriggerCase& c = GetParam();
  const PromptSet& p = prompts();
  world.useKeyboard(false);
  world.pressControl(satchelControl);
  c.set(world, fs());
  size_t m = world.mark();
  runBlockAt(startTime);
  if (c.step == TriggerStep::shown) {
    EXPECT_EQ(triggerStep(), triggerShown(p));
    EXPECT_EQ(onPrompt(p.sitPrompt, m), show(p.sitPrompt) + completed(p.sitPrompt));  // up for its window
    EXPECT_EQ(fs().waterGround.sitPromptTime, startTime);
  } else {
    EXPECT_EQ(triggerStep(), c.step == TriggerStep::keyboardAsked ? Calls{call("usingKeyboard", 0)} : Calls{});
    EXPECT_EQ(onPrompt(p.sitPrompt, m), completed(p.sitPrompt) + hide(p.sitPrompt));  // never shown: down
    EXPECT_EQ(fs().waterGround.sitPromptTime, 0);
  }
  // Showing the trigger is no request by itself.
  EXPECT_FALSE(sitMenuUp());
}

const TriggerCase triggerCases[] = {
    {"Shown", [](sim::World&, FrameState&) {}, TriggerStep::shown},
    {"NoSatchel", [](sim::World& w, FrameState&) { w.justPressed.clear(); }, TriggerStep::nothingAsked},
    {"KeyboardInUse", [](sim::World& w, FrameState&) { w.useKeyboard(true); }, TriggerStep::keyboardAsked},
    {"DynamicSeatActive", [](sim::World&, FrameState& s) { s.chairs.dynamicSeatActive = true; },
     TriggerStep::keyboardAsked},
    {"SleepOptionsShown", [](sim::World&, FrameState& s) { s.sleep.sleepOptionsShown = true; },
     TriggerStep::keyboardAsked},
    {"Mounted", [](sim::World& w, FrameState&) { w.player().mounted = true; }, TriggerStep::keyboardAsked},
};
INSTANTIATE_TEST_SUITE_P(Water, WaterTrigger, ::testing::ValuesIn(triggerCases),
                         [](const ::testing::TestParamInfo<TriggerCase>& info) { return info.param.name; });

TEST_F(Water, TriggerStaysUpThrough2000Ms) {
  const Handle sit = prompts().sitPrompt;
  world.useKeyboard(false);
  world.pressControl(satchelControl);
  runBlockAt(startTime);
  for (int32_t elapsed : {1000, 1999, 2000}) {
    SCOPED_TRACE(elapsed);
    size_t m = world.mark();
    runBlockAt(startTime + elapsed);
    EXPECT_EQ(onPrompt(sit, m), Calls{completed(sit)});
    EXPECT_TRUE(shown(sit));
  }
  size_t m = world.mark();
  runBlockAt(startTime + 2001);
  EXPECT_EQ(onPrompt(sit, m), completed(sit) + hide(sit));
}

TEST_F(Water, TriggerWindowSpansTheTimerWrap) {
  const int32_t shownAt = INT32_MAX - 1000;
  world.useKeyboard(false);
  world.pressControl(satchelControl);
  runBlockAt(shownAt);
  ASSERT_EQ(fs().waterGround.sitPromptTime, shownAt);
  runBlockAt((int32_t)((uint32_t)shownAt + 2000));  // past INT32_MAX: negative as a signed time
  EXPECT_TRUE(shown(prompts().sitPrompt));
  runBlockAt((int32_t)((uint32_t)shownAt + 2001));
  EXPECT_FALSE(shown(prompts().sitPrompt));
}

// Inside its window the completed trigger goes down at once, and is a request: on land the
// sit menu.
TEST_F(Water, CompletedTriggerHidesAtOnceAndRaisesARequest) {
  const PromptSet& p = prompts();
  world.useKeyboard(false);
  world.pressControl(satchelControl);
  runBlockAt(startTime);
  complete(p.sitPrompt);
  runBlockAt(startTime + 500);
  EXPECT_EQ(requestStep(), hide(p.sitPrompt) + call("usingKeyboard", 0) + sitMenuShown(p) + waterPrompts(p, false));
}

//-----------------------------------------------------------------------------
// The request and its routing
//-----------------------------------------------------------------------------

enum class WaterStep { hidden, shown, kept };

struct RouteCase {
  const char* name;
  bool inWater, still, mounted;
  bool sitMenu;
  WaterStep water;
};

class WaterRouting : public Water, public ::testing::WithParamInterface<RouteCase> {};

// The action key held: in water the water prompts, on land the sit menu, mounted neither.
TEST_P(WaterRouting, RequestGoesToWaterPromptsOrSitMenu) {
  const RouteCase& c = GetParam();
  const PromptSet& p = prompts();
  world.player().inWater = c.inWater;
  world.player().still = c.still;
  world.player().mounted = c.mounted;
  holdActionKey();
  runBlock();
  Calls water = c.water == WaterStep::kept ? Calls{} : waterPrompts(p, c.water == WaterStep::shown);
  EXPECT_EQ(requestStep(),
            hide(p.sitPrompt) + keyboardKey(fs().actionKey) + (c.sitMenu ? sitMenuShown(p) : Calls{}) + water);
}

const RouteCase routeCases[] = {
    {"InWaterStill", true, true, false, false, WaterStep::shown},
    {"InWaterMoving", true, false, false, false, WaterStep::hidden},
    {"InWaterStillMounted", true, true, true, false, WaterStep::kept},
    {"OnLandMounted", false, true, true, false, WaterStep::hidden},
    {"OnLand", false, true, false, true, WaterStep::hidden},
    {"OnLandMoving", false, false, false, true, WaterStep::hidden},
};
INSTANTIATE_TEST_SUITE_P(Water, WaterRouting, ::testing::ValuesIn(routeCases),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

TEST_F(Water, CombatBlocksOnlyTheKeyboardPath) {
  const PromptSet& p = prompts();
  world.player().inCombat = true;
  holdActionKey();
  runBlock();
  EXPECT_TRUE(fs().waterGround.sitKeyHeld);  // read, but combat refuses it
  EXPECT_EQ(requestStep(), hide(p.sitPrompt) + keyboardKey(fs().actionKey) + waterPrompts(p, false));
  standStillInWater();
  runBlock();
  EXPECT_EQ(requestStep(), hide(p.sitPrompt) + keyboardKey(fs().actionKey));
  EXPECT_FALSE(waterPromptsUp());

  // The trigger completed in combat still counts.
  world.player().inWater = false;
  world.useKeyboard(false);
  complete(p.sitPrompt);
  runBlock();
  EXPECT_TRUE(sitMenuUp());
}

TEST_F(Water, SitKeyStateIsReadOnlyOnAKeyboard) {
  const PromptSet& p = prompts();
  world.useKeyboard(false);
  holdActionKey();  // the game would report it held, but no keyboard is in use
  runBlock();
  EXPECT_EQ(requestStep(), hide(p.sitPrompt) + call("usingKeyboard", 0) + waterPrompts(p, false));
  EXPECT_FALSE(fs().waterGround.sitKeyHeld);

  world.useKeyboard(true);
  runBlock();
  EXPECT_TRUE(fs().waterGround.sitKeyHeld);
  // Back on the gamepad the last keyboard reading stays, and still makes a request.
  world.useKeyboard(false);
  releaseActionKey();
  runBlock();
  EXPECT_TRUE(fs().waterGround.sitKeyHeld);
  EXPECT_EQ(requestStep(), hide(p.sitPrompt) + call("usingKeyboard", 0) + sitMenuShown(p) + waterPrompts(p, false));
}

// A seat within reach belongs to the chair step: the key is not even read, and neither the
// held key nor the completed trigger is a request.
struct SeatCase {
  const char* name;
  bool trigger;  // else the action key
};

class WaterSeatNear : public Water, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(WaterSeatNear, NoRequestAndNoKeyRead) {
  const PromptSet& p = prompts();
  world.player().pos = {100, 100, 10};
  world.addSeat("PROP_HUMAN_SEAT_BENCH", {100.5f, 100, 10}, 90);
  if (GetParam().trigger) world.useKeyboard(false);
  for (bool inWater : {false, true}) {
    SCOPED_TRACE(inWater ? "in water" : "on land");
    standStillInWater();
    world.player().inWater = inWater;
    if (GetParam().trigger)
      complete(p.sitPrompt);
    else
      holdActionKey();
    runBlock();
    ASSERT_NE(fs().seat.lastSeatSearch, 0);
    EXPECT_EQ(requestStep(), hide(p.sitPrompt) + (inWater ? Calls{} : waterPrompts(p, false)));
    EXPECT_FALSE(fs().waterGround.sitKeyHeld);
  }
}

const SeatCase seatCases[] = {{"KeyHeld", false}, {"TriggerCompleted", true}};
INSTANTIATE_TEST_SUITE_P(Water, WaterSeatNear, ::testing::ValuesIn(seatCases),
                         [](const ::testing::TestParamInfo<SeatCase>& info) { return info.param.name; });

TEST_F(Water, SitKeyStateIsKeptWhileASeatIsNear) {
  world.player().pos = {100, 100, 10};
  holdActionKey();
  runBlock();
  ASSERT_TRUE(fs().waterGround.sitKeyHeld);

  releaseActionKey();
  int32_t seat = world.addSeat("PROP_HUMAN_SEAT_BENCH", {100.5f, 100, 10}, 90);
  runBlock();
  EXPECT_TRUE(fs().waterGround.sitKeyHeld);  // kept, but no request
  EXPECT_EQ(requestStep(), hide(prompts().sitPrompt) + waterPrompts(prompts(), false));

  world.removePoint(seat);
  runBlock();
  EXPECT_FALSE(fs().waterGround.sitKeyHeld);
}

//-----------------------------------------------------------------------------
// The water prompts
//-----------------------------------------------------------------------------

struct HideCase {
  const char* name;
  void (*set)(sim::World&, FrameState&);
};

class WaterHideRule : public Water, public ::testing::WithParamInterface<HideCase> {};

// The prompts are up; one condition hides them, drink first, even with the key still held.
TEST_P(WaterHideRule, HidesDrinkThenWash) {
  standStillInWater();
  holdActionKey();
  runBlock();
  ASSERT_TRUE(waterPromptsUp());
  GetParam().set(world, fs());
  runBlock();
  EXPECT_EQ(waterPromptCalls(), waterPrompts(prompts(), false));
}

const HideCase hideCases[] = {
    {"NotStill", [](sim::World& w, FrameState&) { w.player().still = false; }},
    {"NotInWater", [](sim::World& w, FrameState&) { w.player().inWater = false; }},
    {"InAScenario", [](sim::World& w, FrameState&) { w.player().inAnyScenario = true; }},
    {"LeadingAHorse", [](sim::World& w, FrameState&) { w.setOpValue("characterLeadingHorse", -2); }},
    // As the weapon check, earlier in the frame, leaves it with a weapon in hand.
    {"Armed", [](sim::World&, FrameState& s) { s.movement.armed = true; }},
};
INSTANTIATE_TEST_SUITE_P(Water, WaterHideRule, ::testing::ValuesIn(hideCases),
                         [](const ::testing::TestParamInfo<HideCase>& info) { return info.param.name; });

TEST_F(Water, ShownOnARequestThenKeptWithoutOne) {
  standStillInWater();
  holdActionKey();
  runBlock();
  EXPECT_EQ(waterPromptCalls(), waterPrompts(prompts(), true));

  releaseActionKey();
  for (int i = 0; i < 5; ++i) {
    runBlock();
    EXPECT_EQ(waterPromptCalls(), Calls{});
  }
  EXPECT_TRUE(waterPromptsUp());
}

//-----------------------------------------------------------------------------
// The wash and drink effects
//-----------------------------------------------------------------------------

TEST_F(Water, WashCleansEveryFrameOnlyAfterMoreThan15000Ms) {
  standStillInWater();
  complete(prompts().washFacePrompt);
  runBlockAt(startTime);
  for (int32_t elapsed : {33, 10000, 15000}) {
    SCOPED_TRACE(elapsed);
    runBlockAt(startTime + elapsed);
    EXPECT_EQ(effectCalls(), effects({call("gameTimer")}, {}));
  }
  for (int32_t elapsed : {15001, 15034, 40000}) {
    SCOPED_TRACE(elapsed);
    runBlockAt(startTime + elapsed);
    EXPECT_EQ(effectCalls(), effects(call("gameTimer") + washCleans(), {}));
  }
  // Out of the scenario, no cleaning.
  world.setScenario(world.player(), nullptr);
  runBlock();
  EXPECT_EQ(effectCalls(), effects({}, {}));
}

// Never chosen here, yet in the wash scenario by other means: a start time of 0 counts as
// long past, and the timer is not asked.
TEST_F(Water, WashScenarioEnteredOtherwiseCleansAtOnce) {
  world.setScenario(world.player(), washScenario);
  runBlock();
  EXPECT_EQ(effectCalls(), effects(washCleans(), {}));
}

TEST_F(Water, DrinkingFrom95FillsOnePointPerFrameThenOverpowersOnce) {
  standStillInWater();
  world.player().cores[1] = 95;
  complete(prompts().drinkWaterPrompt);
  runBlockAt(startTime);
  for (int32_t elapsed : {33, 7000, 15000}) {
    SCOPED_TRACE(elapsed);
    runBlockAt(startTime + elapsed);
    EXPECT_EQ(effectCalls(), effects({}, drinkEffect(true, {})));
  }

  // One point per frame, from the first frame past 15000 ms, up to a full core.
  runBlockAt(startTime + 15001);
  EXPECT_EQ(effectCalls(), effects({}, drinkEffect(true, {coreSetTo(96)})));
  for (int32_t value = 97; value <= 100; ++value) {
    runBlock();
    EXPECT_EQ(blockCalls({"setCoreValue", "overpowerCore"}), Calls{coreSetTo(value)});
  }
  // Then one overpower, and nothing while the game reads the core as overpowered.
  runBlock();
  EXPECT_EQ(effectCalls(), effects({}, drinkEffect(true, {overpowerGiven()})));
  for (int i = 0; i < 3; ++i) {
    runBlock();
    EXPECT_EQ(effectCalls(), effects({}, drinkEffect(true, {})));
  }
  world.player().overpowered[1] = false;
  runBlock();
  EXPECT_EQ(blockCalls({"setCoreValue", "overpowerCore"}), Calls{overpowerGiven()});
}

// "Not 100" is the test, and the point added saturates.
TEST_F(Water, DrinkAddsAPointToAnyValueButAFullCore) {
  const struct { int32_t before, after; } cases[] = {{0, 1}, {-5, -4}, {99, 100}, {101, 102}, {INT32_MAX, INT32_MAX}};
  world.setScenario(world.player(), drinkScenario);  // washStartTime 0: due at once
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    world.player().cores[1] = c.before;
    runBlock();
    EXPECT_EQ(effectCalls(), effects({}, drinkEffect(false, {coreSetTo(c.after)})));
  }
}

// The start is not behind the timer (say after a load): nothing is read or given.
TEST_F(Water, DrinkEffectWaitsUntilTheTimerPassesTheStart) {
  world.setScenario(world.player(), drinkScenario);
  world.player().cores[1] = 50;
  for (int32_t start : {startTime + 5000, startTime}) {
    SCOPED_TRACE(start);
    fs().waterGround.washStartTime = start;
    runBlockAt(startTime);
    EXPECT_EQ(effectCalls(), effects({}, {call("gameTimer")}));
  }
  runBlockAt(startTime + 1);
  EXPECT_EQ(effectCalls(), effects({}, drinkEffect(true, {})));
}

// Started just before the timer turns negative: still behind it afterwards.
TEST_F(Water, DrinkEffectSpansTheTimerWrap) {
  const int32_t start = INT32_MAX - 5000;
  standStillInWater();
  world.player().cores[1] = 50;
  complete(prompts().drinkWaterPrompt);
  runBlockAt(start);
  runBlockAt((int32_t)((uint32_t)start + 15000));
  EXPECT_EQ(effectCalls(), effects({}, drinkEffect(true, {})));
  runBlockAt((int32_t)((uint32_t)start + 15001));
  EXPECT_EQ(effectCalls(), effects({}, drinkEffect(true, {coreSetTo(51)})));
}

// A start of 0 (never chosen here) lets the effect run whatever the timer reads, 0 and below
// included, and makes it due at once; any other start must be behind the wrapping timer,
// and the effect is due more than 15000 ms after it.
TEST_F(Water, DrinkStartOfZeroIsPassedAtEveryTimerReadingOthersOnlyOnceBehindTheTimer) {
  struct Case {
    int32_t start, time;
    bool passed, due;
  };
  const Case cases[] = {
      {0, 0, true, true},
      {0, -1, true, true},
      {0, INT32_MIN, true, true},
      {0, INT32_MIN + 1, true, true},
      {0, 5000, true, true},
      {1000, 0, false, false},
      {1000, 1001, true, false},
      {1000, 16001, true, true},
      {-20000, -1, true, true},
      {-1, -1, false, false},
      {INT32_MAX, INT32_MIN, true, false},
      {INT32_MAX - 15000, INT32_MIN, true, true},
  };
  world.setScenario(world.player(), drinkScenario);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.start << ", timer " << c.time);
    world.player().cores[1] = 50;
    fs().waterGround.washStartTime = c.start;
    runBlockAt(c.time);
    Calls drink =
        c.passed ? drinkEffect(c.start != 0, c.due ? Calls{coreSetTo(51)} : Calls{}) : Calls{call("gameTimer")};
    EXPECT_EQ(effectCalls(), effects({}, drink));
    EXPECT_EQ(world.player().cores[1], c.due ? 51 : 50);
  }
}

TEST_F(Water, DrinkRightAfterWashRestartsTheWait) {
  standStillInWater();
  world.player().cores[1] = 50;
  complete(prompts().washFacePrompt);
  runBlockAt(startTime);
  runBlockAt(startTime + 5000);
  complete(prompts().drinkWaterPrompt);
  runBlockAt(startTime + 10000);
  EXPECT_EQ(fs().waterGround.washStartTime, startTime + 10000);
  for (int32_t elapsed : {16000, 25000}) {
    SCOPED_TRACE(elapsed);
    runBlockAt(startTime + elapsed);
    EXPECT_EQ(world.player().scenario, sim::hashName(drinkScenario));
    EXPECT_EQ(effectCalls(), effects({}, drinkEffect(true, {})));
  }
  runBlockAt(startTime + 25001);
  EXPECT_EQ(world.player().cores[1], 51);
}

//-----------------------------------------------------------------------------
// In the frame
//-----------------------------------------------------------------------------

class WaterInTheFrame : public PluginTest {};

// With every other block running: the request in water, the drink, the thirst filled.
TEST_F(WaterInTheFrame, RequestDrinkAndThirstFilled) {
  world.player().inWater = true;
  world.player().cores[1] = 50;
  startPlugin();
  world.holdControl(fs().actionKey);
  runFrames(1);
  EXPECT_TRUE(shown(prompts().drinkWaterPrompt));
  world.releaseControl(fs().actionKey);
  complete(prompts().drinkWaterPrompt);
  const uint32_t chosenAt = world.timer;
  runFrames(1);
  EXPECT_EQ(fs().waterGround.washStartTime, (int32_t)chosenAt);
  runFrames(1);
  EXPECT_EQ(world.player().scenario, sim::hashName(drinkScenario));
  EXPECT_FALSE(shown(prompts().drinkWaterPrompt));
  world.timer = chosenAt + 15001;
  runFrames(1);
  EXPECT_EQ(world.player().cores[1], 51);
}

}  // namespace
