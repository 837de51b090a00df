// Hearthwood tests — the horse care tests' expected calls and fixture, shared by
// horse_upkeep_test.cpp and horse_commands_test.cpp.
//
// Index: expected calls · fixture.
#pragma once

#include <stdint.h>

#include "support/expected_tables.h"
#include "support/plugin_test.h"

//-----------------------------------------------------------------------------
// Expected calls
//-----------------------------------------------------------------------------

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

inline int32_t plus(int32_t t, int32_t d) { return (int32_t)((uint32_t)t + (uint32_t)d); }

// The deadline found passed and the horse asked whether it drinks (rests), the scenario
// hashed on the spot.
inline Calls drinkingAsked() { return timerAsked() + performsNow(horse, drinkScenario); }
inline Calls restingAsked() { return timerAsked() + performsNow(horse, restScenario); }

// The horse's core 1 asked whether it is overpowered, and made overpowered; both, when the
// game reports it not yet overpowered.
inline OneCall overpowerAsked() { return call("coreOverpowered", horse, 1); }
inline OneCall overpowerWritten() { return call("overpowerCore", horse, 1, 100.0f, 0); }
inline Calls overpowered() { return {overpowerAsked(), overpowerWritten()}; }

// The horse form of the drinking step for a full core, the deadline passed: the drinking
// test, then the resting test, the overpower after the one that matches.
inline Calls fullCoreStepDrinking() { return drinkingAsked() + overpowered() + restingAsked(); }
inline Calls fullCoreStepResting() { return drinkingAsked() + restingAsked() + overpowered(); }

// The horse asked for the grazing scenarios, the first count of them in table order.
inline Calls grazingAsked(int count = 3) { return performsEach(horse, expected::horseGrazeScenarios, count); }
inline OneCall grazingAskedFor(int index) { return performs(horse, expected::horseGrazeScenarios[index]); }

// The player asked down the ground scenarios until one matches (all of them for null).
inline Calls groundAsked(const char* match) { return performsUntil(player, expected::groundScenarios, 16, match); }
// Where the grazing bonus step ends, the ground test begins with this.
inline OneCall groundTestBegins() { return performs(player, expected::groundScenarios[0]); }

// The grazing bonus: the points read, given (the time of the give read), the window checked.
inline OneCall bonusPointsRead() { return call("attributePoints", horse, 13); }
inline OneCall bonusPointsSet(int32_t points) { return call("setAttributePoints", horse, 13, points); }
inline Calls bonusGiven(int32_t points) { return {bonusPointsSet(points), timerAsked()}; }
inline OneCall bonusWindowChecked() { return timerAsked(); }

// The attribute cap written.
inline OneCall capped(int attribute) { return call("setAttributePoints", horse, attribute, 750); }

// The commands' prompt steps: the hitching offered (it is hidden otherwise), the horse click
// with its enable test, the spurs offered or hidden; each in the horse's group when shown
// and asked for a completion last.
inline Calls hitchingOffered(Handle prompt, Handle group = horseGroup) {
  return toHorseGroup(prompt, group) + show(prompt) + completed(prompt);
}
inline Calls clickStep(Handle prompt, bool enabled, Handle group = horseGroup) {
  return toHorseGroup(prompt, group) + showOrHide(prompt, enabled) + completed(prompt);
}
inline Calls spursStep(Handle prompt, bool offered, Handle group = horseGroup) {
  return (offered ? toHorseGroup(prompt, group) + show(prompt) : hide(prompt)) + completed(prompt);
}

// The hitching command acts: a drinking point where the horse stands, the line for the
// horse's sex, the horse sent to the point for a while, its earlier point let go of, the
// deadline set.
inline Calls hitchActs(sim::Pos at, float heading, Handle point, bool maleHorse = true, Handle earlier = noPoint) {
  return createPoint(drinkScenario, at, heading) + call("characterIsMale", horse) +
         speak(maleHorse ? "HITCH_HORSE_POST_LOW_MALE" : "HITCH_HORSE_POST_LOW_FEMALE") +
         usePoint(horse, point, hitchDrinkMs) + earlierLetGo(earlier) + timerAsked();
}
// The horse click acts: a resting point where the horse stands (setScenarioPointFlag on it), the line, the
// horse sent to the point until it is ended, its earlier point let go of, the deadline set.
inline Calls clickActs(sim::Pos at, float heading, Handle point, Handle earlier = noPoint) {
  return createPoint(restScenario, at, heading) + call("setScenarioPointFlag", point, 10, 0) + speak("HORSE_CLICK") +
         usePoint(horse, point) + earlierLetGo(earlier) + timerAsked();
}
// The spurs act: the line, then the horse's tasks cleared.
inline Calls spursAct() { return speak("SPURS_HORSE") + tasksCleared(horse); }

//-----------------------------------------------------------------------------
// Fixture
//-----------------------------------------------------------------------------

class HorseCareTest : public PluginTest {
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
};

// The horse care stretch alone, its set-up run.
class HorseCareStretchTest : public HorseCareTest {
 protected:
  void SetUp() override {
    HorseCareTest::SetUp();
    startBlock(FrameStep::horseCare);
  }
};
