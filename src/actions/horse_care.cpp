// Hearthwood — horse care: the attribute cap, refills while the horse drinks, grazes or
// rests, and the hitching, horse click and spurs commands.
//
// Every condition is tested in its written order and stops at the first failing test, so
// the game operations of later tests are not called. The drinking refills and two of the
// commands share one deadline, horseCooldownUntil; each writer replaces it outright.
//
// Index: scenario names and constants · upkeep steps · commands · the step.
#include "actions/horse_care.h"

#include "host/game_ops.h"
#include "host/speech.h"
#include "loop/input.h"
#include "loop/numbers.h"
#include "loop/scenario_points.h"
#include "loop/snapshot.h"

//-----------------------------------------------------------------------------
// Scenario names and constants
//-----------------------------------------------------------------------------

// The horse click's test runs down this list in order; the first match ends it.
const char* const groundScenarioNames[16] = {
    "GENERIC_SIT_GROUND_SCENARIO",
    "WORLD_HUMAN_SIT_GROUND",
    "WORLD_HUMAN_SIT_GROUND_WHITTLE",
    "WORLD_PLAYER_SLEEP_BEDROLL",
    "WORLD_PLAYER_SLEEP_GROUND",
    "WORLD_HUMAN_SIT_GUITAR",
    "WORLD_HUMAN_SIT_SMOKE",
    "WORLD_HUMAN_SIT_DRINK",
    "WORLD_HUMAN_SIT_GROUND_COFFEE_DRINK",
    "WORLD_HUMAN_SIT_GROUND_DRINK_DRUNK",
    "WORLD_HUMAN_SIT_GROUND_READING",
    "WORLD_HUMAN_SLEEP_GROUND_ARM",
    "WORLD_CAMP_FIRE_SIT_GROUND",
    "WORLD_HUMAN_SIT_GROUND_READ_NEWSPAPER",
    "WORLD_HUMAN_FIRE_SIT",
    "WORLD_PLAYER_CAMP_FIRE_SIT",
};
const char* const horseGrazeScenarioNames[3] = {"WORLD_ANIMAL_HORSE_GRAZING_DOMESTIC", "WORLD_ANIMAL_HORSE_GRAZING",
                                                "WORLD_ANIMAL_HORSE_GRAZING_CAMP"};

const char hitchLineMale[] = "HITCH_HORSE_POST_LOW_MALE";
const char hitchLineFemale[] = "HITCH_HORSE_POST_LOW_FEMALE";
const char horseClickLine[] = "HORSE_CLICK";
const char spursLine[] = "SPURS_HORSE";

static const float attributeCap = 750.0f;  // dirtiness and skin dirtiness are held at or below this
static const int32_t attributeCapPoints = 750;
static const float fullCore = (float)fullCoreValue;
static const int32_t drinkDeadlineMs = 2000;
static const int32_t restDeadlineMs = 3000;
static const int32_t commandDeadlineMs = 1000;
static const int32_t grazeBonusWindowMs = 25000;
static const int32_t grazeBonusPoints = 5;
static const float commandReach = 10.0f;  // the horse must be closer than this
static const int32_t hitchDrinkDuration = 20000;

//-----------------------------------------------------------------------------
// Upkeep steps
//-----------------------------------------------------------------------------

void capHorseAttributes(const Snapshot& snap) {
  if (snap.horseDirtiness > attributeCap) setAttributePoints(snap.horse, dirtinessAttribute, attributeCapPoints);
  if (snap.horseSkinDirtiness > attributeCap)
    setAttributePoints(snap.horse, skinDirtinessAttribute, attributeCapPoints);
}

void releaseHorsePoint(const Snapshot& snap, HorseState& own) {
  if (!snap.horseInScenario) deleteHeldPoint(own.horsePoint);
}

static bool timerPassed(const HorseState& own) { return pastStoredTime(gameTimer(), own.horseCooldownUntil); }
static bool horseDrinkingNow(Handle horse) { return characterInScenario(horse, nameHash(horseDrinkScenario)); }
static bool horseRestingNow(Handle horse) { return characterInScenario(horse, nameHash(horseRestScenario)); }
static void newDeadline(HorseState& own, int32_t ms) { own.horseCooldownUntil = timerAdd(gameTimer(), ms); }

static void drinkingStepHorse(const Snapshot& s, HorseState& own) {
  float c = (float)s.horseStamina;
  if (c < fullCore) {
    if (timerPassed(own) && horseDrinkingNow(s.horse)) {
      setCoreValue(s.horse, staminaCore, truncToInt(c + 1.5f));
      newDeadline(own, drinkDeadlineMs);
    }
  } else if (c == fullCore) {
    if (timerPassed(own) && horseDrinkingNow(s.horse) && !coreOverpowered(s.horse, staminaCore))
      overpowerCore(s.horse, staminaCore, 100.0f, false);
    if (timerPassed(own) && horseRestingNow(s.horse) && !coreOverpowered(s.horse, staminaCore))
      overpowerCore(s.horse, staminaCore, 100.0f, false);
  }
}

// Refills the player while the horse drinks; the horse form claims the deadline first.
static void drinkingStepRider(const Snapshot& s, HorseState& own) {
  float p = (float)s.playerStamina;
  if (p < fullCore && timerPassed(own) && horseDrinkingNow(s.horse)) {
    setCoreValue(s.player, staminaCore, truncToInt(p + 1.5f));
    newDeadline(own, drinkDeadlineMs);
  }
}

// Every matching grazing scenario refills, with no stop at a match and no bound.
static void grazingRefill(const Snapshot& s, const ScenarioTables& tables) {
  for (Hash g : tables.horseGrazeScenarioHashes)
    if (characterInScenario(s.horse, g)) setCoreValue(s.horse, healthCore, truncToInt((float)s.horseHealth + 1.0f));
}

static void grazingBonus(const Snapshot& s, const ScenarioTables& tables, HorseState& own) {
  int32_t points = attributePoints(s.horse, bodyWeightAttribute);
  if (!own.grazeBonusActive) {
    for (Hash g : tables.horseGrazeScenarioHashes) {
      if (!characterInScenario(s.horse, g)) continue;
      own.grazeBonusActive = true;
      setAttributePoints(s.horse, bodyWeightAttribute, plusSaturated(points, grazeBonusPoints));
      own.grazeBonusTime = gameTimer();
      break;
    }
  }
  // Checked after the give, so a bonus given this frame is not expired at once.
  if (own.grazeBonusActive && windowOverNow(own.grazeBonusTime, grazeBonusWindowMs)) own.grazeBonusActive = false;
}

static void restingRefill(const Snapshot& s, HorseState& own) {
  float h = (float)s.horseStamina;
  if (h < fullCore && gameTimer() > 0 && horseRestingNow(s.horse)) {
    setCoreValue(s.horse, staminaCore, truncToInt(h + 1.0f));
    newDeadline(own, restDeadlineMs);
  }
}

//-----------------------------------------------------------------------------
// Commands
//-----------------------------------------------------------------------------

// The player sits or lies on the ground, or sits at a campfire.
static bool playerOnGroundNow(const Snapshot& s, const ScenarioTables& tables) {
  for (Hash h : tables.groundScenarioHashes)
    if (characterInScenario(s.player, h)) return true;
  return false;
}

// The hitching line follows the horse's sex, not the player's.
static void speakHitchLine(Handle, Handle horse) {
  speakLine(characterIsMale(horse) ? hitchLineMale : hitchLineFemale);
}

// Left set, the flag would end the rest as soon as the player comes near the horse.
static void prepareRestPoint(Handle point, Handle) {
  setScenarioPointFlag(point, endScenarioIfPlayerWithinRadiusFlag, false);
  speakLine(horseClickLine);
}

static void hitchingPrompt(const FrameState& fs, HorseState& own) {
  const Snapshot& s = fs.snap;
  Handle prompt = fs.prompts.hitchHorsePrompt;
  bool offered = s.horseInWater && !s.horseDrinking && !s.playerLeadingHorse && s.horseStill;
  if (!offered) {
    showPrompt(prompt, false);
    return;
  }
  promptSetGroup(prompt, s.horsePromptGroup, 0);
  showPrompt(prompt, true);
  if (!promptCompleted(prompt, 0)) return;
  startOnNewPoint(own.horsePoint, horseDrinkScenario, s.horsePos, s.horseHeading, s.horse, hitchDrinkDuration,
                  speakHitchLine);
  newDeadline(own, commandDeadlineMs);
}

static void horseClickPrompt(const FrameState& fs, bool playerOnGround, HorseState& own) {
  const Snapshot& s = fs.snap;
  Handle prompt = fs.prompts.horseClickPrompt;
  if (!playerOnGround) return;
  if (playerInTown()) return;
  promptSetGroup(prompt, s.horsePromptGroup, 0);
  bool enabled = s.horseDistance < commandReach && !s.horseResting && !s.playerInWater && !s.horseExitingScenario;
  showPrompt(prompt, enabled);
  // Acted on whether or not the prompt is enabled this frame.
  if (!promptCompleted(prompt, 0)) return;
  startOnNewPoint(own.horsePoint, horseRestScenario, s.horsePos, s.horseHeading, s.horse, -1, prepareRestPoint);
  newDeadline(own, commandDeadlineMs);
}

static void horseClickHidingRule(const FrameState& fs, bool playerOnGround) {
  if (!fs.snap.horseResting && !playerOnGround) showPrompt(fs.prompts.horseClickPrompt, false);
}

static void spursPrompt(const FrameState& fs) {
  const Snapshot& s = fs.snap;
  Handle prompt = fs.prompts.spursPrompt;
  bool offered = s.horseDistance < commandReach && s.horseResting && !s.playerInWater && !s.horseExitingScenario;
  if (offered) {
    promptSetGroup(prompt, s.horsePromptGroup, 0);
    showPrompt(prompt, true);
  } else {
    showPrompt(prompt, false);
  }
  // Acted on in every frame, offered or not.
  if (promptCompleted(prompt, 0)) {
    speakLine(spursLine);
    clearTasks(s.horse, 1, 1);
  }
}

//-----------------------------------------------------------------------------
// The step
//-----------------------------------------------------------------------------

void runHorseCareStep(const FrameState& fs, const ScenarioTables& tables, HorseState& own) {
  const Snapshot& s = fs.snap;
  drinkingStepHorse(s, own);
  grazingRefill(s, tables);
  grazingBonus(s, tables, own);
  bool playerOnGround = playerOnGroundNow(s, tables);
  hitchingPrompt(fs, own);
  // Again: a full core the game does not yet call overpowered gets a second overpower; a refill never runs twice.
  drinkingStepHorse(s, own);
  horseClickPrompt(fs, playerOnGround, own);
  drinkingStepRider(s, own);
  restingRefill(s, own);
  horseClickHidingRule(fs, playerOnGround);
  spursPrompt(fs);
}
