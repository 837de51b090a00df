// Hearthwood — water and ground block: washing and drinking, the ground action request
// with its gamepad trigger, and the sit menu.
//
// Index: starting an activity · water prompts · sit menu · effects · the block.
#include "host/game_ops.h"
#include "loop/blocks.h"
#include "loop/snapshot.h"
#include "prompts/prompts.h"

static const char washScenario[] = "WORLD_HUMAN_WASH_FACE_BUCKET_GROUND_NO_BUCKET";
static const char drinkScenario[] = "WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET";
static const char allDecalZones[] = "ALL";

// The gamepad trigger stays up this long after it was shown.
static const int32_t sitPromptWindowMs = 2000;
// Washing and drinking take effect once the character has bent down to the water.
static const int32_t waterEffectDelayMs = 15000;

//-----------------------------------------------------------------------------
// Starting an activity at the player
//-----------------------------------------------------------------------------

static void startActivityAtPlayer(FrameState& fs, const char* scenario) {
  fs.groundPoint = createScenarioPoint(nameHash(scenario), fs.playerPos.x, fs.playerPos.y, fs.playerPos.z,
                                       fs.playerHeading);
  useScenarioPoint(fs.player, fs.groundPoint, -1);
  fs.interruptArmed = true;
}

//-----------------------------------------------------------------------------
// Sit menu
//-----------------------------------------------------------------------------

static void showSitMenu(FrameState& fs) {
  if (fs.sleepOptionsShown || fs.dynamicSeatActive) return;
  showPrompt(promptSet.sitActivityPrompt, true);
  showPrompt(promptSet.cancelPrompt, true);
  showPrompt(promptSet.sitGroundPrompt, true);
}

// The cancel check, then the two sit choices.
static void runSitMenuChoices(FrameState& fs, const ScenarioTables& tables) {
  if (promptCompleted(promptSet.cancelPrompt, 0) || (fs.playerInScenario && !fs.sleepOptionsShown))
    hideActivityPrompts();
  if (promptCompleted(promptSet.sitActivityPrompt, 0)) {
    int i = tableIndex(randomInt(0, sitActivityCount), sitActivityCount);
    startActivityAtPlayer(fs, tables.sitActivityScenarios[i]);
  }
  if (promptCompleted(promptSet.sitGroundPrompt, 0)) {
    int i = tableIndex(randomInt(0, groundSitCount), groundSitCount);
    startActivityAtPlayer(fs, tables.groundSitScenarios[i]);
  }
}

//-----------------------------------------------------------------------------
// Effects
//-----------------------------------------------------------------------------

static void runWashEffect(FrameState& fs) {
  if (!characterInScenario(fs.player, nameHash(washScenario))) return;
  if (!windowOverNow(fs.washStartTime, waterEffectDelayMs)) return;
  opE952(fs.player, fs.player);
  clearDamageDecals(fs.player, 10, allDecalZones);
  op0E51(fs.player);
  clearDirt(fs.player);
}

static void runDrinkEffect(FrameState& fs) {
  if (!characterInScenario(fs.player, nameHash(drinkScenario))) return;
  if (!timerAfter(gameTimer(), fs.washStartTime)) return;
  bool overpowered = coreOverpowered(fs.player, 1);
  int32_t value = coreValue(fs.player, 1);
  bool due = windowOverNow(fs.washStartTime, waterEffectDelayMs);
  // One point per frame up to a full core, then one overpower while it is not overpowered.
  if (value != 100 && due) setCoreValue(fs.player, 1, plusOneSaturated(value));
  if (value == 100 && !overpowered && due) overpowerCore(fs.player, 1, 100.0f, 0);
}

//-----------------------------------------------------------------------------
// The block
//-----------------------------------------------------------------------------

void runWaterGroundBlock(FrameState& fs, const ScenarioTables& tables) {
  // Wash or drink chosen; both in one frame keep the drink's point.
  if (promptCompleted(promptSet.washFacePrompt, 0)) {
    fs.washStartTime = gameTimer();
    startActivityAtPlayer(fs, washScenario);
  }
  if (promptCompleted(promptSet.drinkWaterPrompt, 0)) {
    fs.washStartTime = gameTimer();
    startActivityAtPlayer(fs, drinkScenario);
  }

  // Gamepad trigger: shown on the satchel control, up for at most 2000 ms.
  if (fs.satchelPressed && !usingKeyboard(0) && !fs.dynamicSeatActive && !fs.sleepOptionsShown &&
      !fs.playerMounted) {
    showPrompt(promptSet.sitPrompt, true);
    fs.sitPromptTime = gameTimer();
  }
  // The game reports a completion for the whole frame, so one reading serves the hide and
  // the request.
  bool sitCompleted = promptCompleted(promptSet.sitPrompt, 0);
  if (sitCompleted || fs.sitPromptTime == 0 || timerDiff(gameTimer(), fs.sitPromptTime) > sitPromptWindowMs)
    showPrompt(promptSet.sitPrompt, false);

  // Ground action request; a seat within reach belongs to the chair step instead.
  bool request = false;
  if (fs.lastSeatSearch == 0) {
    refreshKeyHeld(fs.sitKeyHeld, fs.actionKey);
    // Combat blocks only the keyboard path.
    request = (fs.sitKeyHeld && !fs.playerInCombat) || sitCompleted;
  }

  // Routing: in water the water prompts below; on land the sit menu, then the sleep options.
  if (request && !fs.playerInWater && !fs.playerMounted) {
    showSitMenu(fs);
    reopenSleepOptions(fs);
  }

  // Water prompts: hidden while anything rules them out, shown on a request, else kept.
  if (!fs.playerStill || !fs.playerInWater || fs.playerInScenario || fs.playerEfc4 != 0 || fs.armed) {
    showPrompt(promptSet.drinkWaterPrompt, false);
    showPrompt(promptSet.washFacePrompt, false);
  } else if (request && !fs.playerMounted) {
    showPrompt(promptSet.drinkWaterPrompt, true);
    showPrompt(promptSet.washFacePrompt, true);
  }

  runSitMenuChoices(fs, tables);
  runWashEffect(fs);
  runDrinkEffect(fs);
}
