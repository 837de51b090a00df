// Hearthwood — horse care: the attribute cap, refills while the horse drinks, grazes or
// rests, and the hitching, horse click and spurs commands.
//
// Every condition is tested in its written order and stops at the first failing test, so
// the game operations of later tests are not called. The drinking refills and two of the
// commands share one deadline, horseCooldownUntil; each writer replaces it outright.
//
// Index: constants · upkeep steps · commands · the stretch.
#include "host/game_ops.h"
#include "host/speech.h"
#include "loop/blocks.h"
#include "loop/snapshot.h"
#include "prompts/prompts.h"

static const char horseDrinkScenario[] = "WORLD_ANIMAL_HORSE_DRINK_GROUND";
static const char horseRestScenario[] = "WORLD_ANIMAL_HORSE_RESTING";
static const char hitchLineMale[] = "HITCH_HORSE_POST_LOW_MALE";
static const char hitchLineFemale[] = "HITCH_HORSE_POST_LOW_FEMALE";
static const char horseClickLine[] = "HORSE_CLICK";
static const char spursLine[] = "SPURS_HORSE";

static const float attributeCap = 750.0f;  // attributes 16 and 22 are held at or below this
static const int32_t attributeCapPoints = 750;
static const float fullCore = 100.0f;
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

void capHorseAttributes(FrameState& fs) {
  if (fs.horseAttr16 > attributeCap) setAttributePoints(fs.horse, 16, attributeCapPoints);
  if (fs.horseAttr22 > attributeCap) setAttributePoints(fs.horse, 22, attributeCapPoints);
}

static bool timerPassed(const FrameState& fs) { return timerAfter(gameTimer(), fs.horseCooldownUntil); }
static bool horseDrinkingNow(const FrameState& fs) { return characterInScenario(fs.horse, nameHash(horseDrinkScenario)); }
static bool horseRestingNow(const FrameState& fs) { return characterInScenario(fs.horse, nameHash(horseRestScenario)); }
static void newDeadline(FrameState& fs, int32_t ms) { fs.horseCooldownUntil = timerAdd(gameTimer(), ms); }

static void drinkingStepHorse(FrameState& fs) {
  float c = (float)fs.horseCore1;
  if (c < fullCore) {
    if (timerPassed(fs) && horseDrinkingNow(fs)) {
      setCoreValue(fs.horse, 1, truncToInt(c + 1.5f));
      newDeadline(fs, drinkDeadlineMs);
    }
  } else if (c == fullCore) {
    if (timerPassed(fs) && horseDrinkingNow(fs) && !coreOverpowered(fs.horse, 1))
      overpowerCore(fs.horse, 1, 100.0f, 0);
    if (timerPassed(fs) && horseRestingNow(fs) && !coreOverpowered(fs.horse, 1))
      overpowerCore(fs.horse, 1, 100.0f, 0);
  }
}

// Refills the player while the horse drinks; the horse form claims the deadline first.
static void drinkingStepRider(FrameState& fs) {
  float p = (float)fs.playerCore1;
  if (p < fullCore && timerPassed(fs) && horseDrinkingNow(fs)) {
    setCoreValue(fs.player, 1, truncToInt(p + 1.5f));
    newDeadline(fs, drinkDeadlineMs);
  }
}

// Every matching grazing scenario refills, with no stop at a match and no bound.
static void grazingRefill(FrameState& fs, const ScenarioTables& tables) {
  for (Hash g : tables.horseGrazeScenarioHashes)
    if (characterInScenario(fs.horse, g)) setCoreValue(fs.horse, 0, truncToInt((float)fs.horseCore0 + 1.0f));
}

static void grazingBonus(FrameState& fs, const ScenarioTables& tables) {
  int32_t points = attributePoints(fs.horse, 13);
  if (!fs.grazeBonusActive) {
    for (Hash g : tables.horseGrazeScenarioHashes) {
      if (!characterInScenario(fs.horse, g)) continue;
      fs.grazeBonusActive = true;
      setAttributePoints(fs.horse, 13, points > INT32_MAX - grazeBonusPoints ? INT32_MAX : points + grazeBonusPoints);
      fs.grazeBonusTime = gameTimer();
      break;
    }
  }
  // Checked after the give, so a bonus given this frame is not expired at once.
  if (fs.grazeBonusActive && windowOverNow(fs.grazeBonusTime, grazeBonusWindowMs)) fs.grazeBonusActive = false;
}

static void restingRefill(FrameState& fs) {
  float h = (float)fs.horseCore1;
  if (h < fullCore && gameTimer() > 0 && horseRestingNow(fs)) {
    setCoreValue(fs.horse, 1, truncToInt(h + 1.0f));
    newDeadline(fs, restDeadlineMs);
  }
}

//-----------------------------------------------------------------------------
// Commands
//-----------------------------------------------------------------------------

// The player sits or lies on the ground, or sits at a campfire.
static bool playerOnGroundNow(const FrameState& fs, const ScenarioTables& tables) {
  for (Hash h : tables.groundScenarioHashes)
    if (characterInScenario(fs.player, h)) return true;
  return false;
}

static void hitchingPrompt(FrameState& fs) {
  Handle prompt = promptSet.hitchHorsePrompt;
  bool offered = fs.horseInWater && !fs.horseDrinking && fs.playerEfc4 == 0 && fs.horseStill;
  if (!offered) {
    showPrompt(prompt, false);
    return;
  }
  promptSetGroup(prompt, fs.horsePromptGroup, 0);
  showPrompt(prompt, true);
  if (!promptCompleted(prompt, 0)) return;
  fs.horsePoint = createScenarioPoint(nameHash(horseDrinkScenario), fs.horsePos.x, fs.horsePos.y, fs.horsePos.z,
                                      fs.horseHeading);
  // The line follows the horse's sex, not the player's.
  speakLine(characterIsMale(fs.horse) ? hitchLineMale : hitchLineFemale);
  useScenarioPoint(fs.horse, fs.horsePoint, hitchDrinkDuration);
  newDeadline(fs, commandDeadlineMs);
}

static void horseClickPrompt(FrameState& fs, bool playerOnGround) {
  Handle prompt = promptSet.horseClickPrompt;
  if (!playerOnGround) return;
  if (playerInZoneType1()) return;
  promptSetGroup(prompt, fs.horsePromptGroup, 0);
  bool enabled = fs.horseDistance < commandReach && !fs.horseResting && !fs.playerInWater && fs.horse0C3C == 0;
  showPrompt(prompt, enabled);
  // Acted on whether or not the prompt is enabled this frame.
  if (!promptCompleted(prompt, 0)) return;
  fs.horsePoint = createScenarioPoint(nameHash(horseRestScenario), fs.horsePos.x, fs.horsePos.y, fs.horsePos.z,
                                      fs.horseHeading);
  op5AF1(fs.horsePoint, 10, 0);
  speakLine(horseClickLine);
  useScenarioPoint(fs.horse, fs.horsePoint, -1);
  newDeadline(fs, commandDeadlineMs);
}

static void horseClickHidingRule(FrameState& fs, bool playerOnGround) {
  if (!fs.horseResting && !playerOnGround) showPrompt(promptSet.horseClickPrompt, false);
}

static void spursPrompt(FrameState& fs) {
  Handle prompt = promptSet.spursPrompt;
  bool offered = fs.horseDistance < commandReach && fs.horseResting && !fs.playerInWater && fs.horse0C3C == 0;
  if (offered) {
    promptSetGroup(prompt, fs.horsePromptGroup, 0);
    showPrompt(prompt, true);
  } else {
    showPrompt(prompt, false);
  }
  // Acted on in every frame, offered or not.
  if (promptCompleted(prompt, 0)) {
    speakLine(spursLine);
    clearTasks(fs.horse, 1, 1);
  }
}

//-----------------------------------------------------------------------------
// The stretch
//-----------------------------------------------------------------------------

void runHorseCareStretch(FrameState& fs, const ScenarioTables& tables) {
  drinkingStepHorse(fs);
  grazingRefill(fs, tables);
  grazingBonus(fs, tables);
  bool playerOnGround = playerOnGroundNow(fs, tables);
  hitchingPrompt(fs);
  drinkingStepHorse(fs);
  horseClickPrompt(fs, playerOnGround);
  drinkingStepRider(fs);
  restingRefill(fs);
  horseClickHidingRule(fs, playerOnGround);
  spursPrompt(fs);
}
