// Hearthwood — water and ground block: washing and drinking, the ground action request
// with its gamepad trigger, and the sit menu.
//
// Index: scenario names · starting an activity · sit menu · effects · the block.
#include "actions/water_ground.h"

#include "actions/sleep.h"
#include "host/game_ops.h"
#include "loop/input.h"
#include "loop/movement.h"
#include "loop/numbers.h"
#include "loop/scenario_points.h"

//-----------------------------------------------------------------------------
// Scenario names
//-----------------------------------------------------------------------------

const char* const sitActivityNames[sitActivityCount] = {
    "WORLD_HUMAN_SIT_SMOKE",
    "WORLD_HUMAN_SIT_DRINK",
    "WORLD_HUMAN_SIT_GROUND_COFFEE_DRINK",
    "WORLD_HUMAN_SIT_GROUND_DRINK_DRUNK",
    "WORLD_HUMAN_SIT_GROUND_READING",
    "WORLD_HUMAN_SIT_GROUND_READ_NEWSPAPER",
    "WORLD_HUMAN_SIT_GROUND_WHITTLE",
};
const char* const groundSitNames[groundSitCount] = {"GENERIC_SIT_GROUND_SCENARIO", "WORLD_HUMAN_SIT_GROUND"};

const char washFaceScenario[] = "WORLD_HUMAN_WASH_FACE_BUCKET_GROUND_NO_BUCKET";
const char drinkWaterScenario[] = "WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET";
static const char allDecalZones[] = "ALL";
// clearDamageDecals' p1 for a wash, a value the community's database leaves unnamed.
static const int32_t washDecalKind = 10;

// The gamepad trigger stays up this long after it was shown.
static const int32_t sitPromptWindowMs = 2000;
// Washing and drinking take effect once the character has bent down to the water.
static const int32_t waterEffectDelayMs = 15000;

//-----------------------------------------------------------------------------
// Starting an activity at the player
//-----------------------------------------------------------------------------

// The activity takes the player's own spot and heading; moving may cancel it.
static void startActivityAtPlayer(const Snapshot& snap, const char* scenario, WaterGroundState& own,
                                  MovementState& movement) {
  startOnNewPoint(own.groundPoint, scenario, snap.playerPos, snap.playerHeading, snap.player, -1);
  armMovementInterrupt(movement);
}

void releaseGroundPoint(const Snapshot& snap, WaterGroundState& own) {
  if (!snap.playerInScenario) deleteHeldPoint(own.groundPoint);
}

//-----------------------------------------------------------------------------
// Sit menu
//-----------------------------------------------------------------------------

static void showSitMenu(const FrameState& fs) {
  if (fs.sleep.sleepOptionsShown || fs.chairs.dynamicSeatActive) return;
  showPrompt(fs.prompts.sitActivityPrompt, true);
  showPrompt(fs.prompts.cancelPrompt, true);
  showPrompt(fs.prompts.sitGroundPrompt, true);
}

// The cancel check, then the two sit choices.
static void runSitMenuChoices(const FrameState& fs, const ScenarioTables& tables, WaterGroundState& own,
                              MovementState& movement) {
  const PromptSet& p = fs.prompts;
  if (promptCompleted(p.cancelPrompt, 0) || (fs.snap.playerInScenario && !fs.sleep.sleepOptionsShown))
    hideActivityPrompts(p);
  if (promptCompleted(p.sitActivityPrompt, 0)) {
    int i = tableIndex(randomInt(0, sitActivityCount), sitActivityCount);
    startActivityAtPlayer(fs.snap, tables.sitActivityScenarios[i], own, movement);
  }
  if (promptCompleted(p.sitGroundPrompt, 0)) {
    int i = tableIndex(randomInt(0, groundSitCount), groundSitCount);
    startActivityAtPlayer(fs.snap, tables.groundSitScenarios[i], own, movement);
  }
}

//-----------------------------------------------------------------------------
// Effects
//-----------------------------------------------------------------------------

static void runWashEffect(Handle player, const WaterGroundState& own) {
  if (!characterInScenario(player, nameHash(washFaceScenario))) return;
  if (!windowOverNow(own.washStartTime, waterEffectDelayMs)) return;
  // Cloned onto itself, the character loses everything on it, bullet holes included.
  cloneCharacterOnto(player, player);
  clearDamageDecals(player, washDecalKind, allDecalZones);
  clearDecorations(player);
  clearDirt(player);
}

static void runDrinkEffect(Handle player, const WaterGroundState& own) {
  if (!characterInScenario(player, nameHash(drinkWaterScenario))) return;
  if (!pastStoredTime(gameTimer(), own.washStartTime)) return;
  bool overpowered = coreOverpowered(player, staminaCore);
  int32_t value = coreValue(player, staminaCore);
  bool due = windowOverNow(own.washStartTime, waterEffectDelayMs);
  // One point per frame up to a full core, then one overpower while it is not overpowered.
  if (value != fullCoreValue && due) setCoreValue(player, staminaCore, plusOneSaturated(value));
  if (value == fullCoreValue && !overpowered && due) overpowerCore(player, staminaCore, 100.0f, false);
}

//-----------------------------------------------------------------------------
// The block
//-----------------------------------------------------------------------------

void runWaterGroundStep(const FrameState& fs, const ScenarioTables& tables, WaterGroundState& own,
                        MovementState& movement) {
  const Snapshot& snap = fs.snap;
  const PromptSet& p = fs.prompts;

  // Wash or drink chosen; both in one frame keep the drink's point.
  if (promptCompleted(p.washFacePrompt, 0)) {
    own.washStartTime = gameTimer();
    startActivityAtPlayer(snap, washFaceScenario, own, movement);
  }
  if (promptCompleted(p.drinkWaterPrompt, 0)) {
    own.washStartTime = gameTimer();
    startActivityAtPlayer(snap, drinkWaterScenario, own, movement);
  }

  // Gamepad trigger: shown on the satchel control, up for at most 2000 ms.
  if (snap.satchelPressed && !usingKeyboard(0) && !fs.chairs.dynamicSeatActive && !fs.sleep.sleepOptionsShown &&
      !snap.playerMounted) {
    showPrompt(p.sitPrompt, true);
    own.sitPromptTime = gameTimer();
  }
  // The game reports a completion for the whole frame, so one reading serves the hide and
  // the request.
  bool sitCompleted = promptCompleted(p.sitPrompt, 0);
  if (sitCompleted || own.sitPromptTime == 0 || timerDiff(gameTimer(), own.sitPromptTime) > sitPromptWindowMs)
    showPrompt(p.sitPrompt, false);

  // Ground action request; a seat within reach belongs to the chair step instead.
  bool request = false;
  if (fs.seat.lastSeatSearch == 0) {
    refreshKeyHeld(own.sitKeyHeld, fs.actionKey);
    // Combat blocks only the keyboard path.
    request = (own.sitKeyHeld && !snap.playerInCombat) || sitCompleted;
  }

  // Routing: in water the water prompts below; on land the sit menu, then the sleep options.
  if (request && !snap.playerInWater && !snap.playerMounted) {
    showSitMenu(fs);
    reopenSleepOptions(fs);
  }

  // Water prompts: hidden while anything rules them out, shown on a request, else kept.
  if (!snap.playerStill || !snap.playerInWater || snap.playerInScenario || snap.playerLeadingHorse ||
      fs.movement.armed) {
    showPrompt(p.drinkWaterPrompt, false);
    showPrompt(p.washFacePrompt, false);
  } else if (request && !snap.playerMounted) {
    showPrompt(p.drinkWaterPrompt, true);
    showPrompt(p.washFacePrompt, true);
  }

  runSitMenuChoices(fs, tables, own, movement);
  runWashEffect(snap.player, own);
  runDrinkEffect(snap.player, own);
}
