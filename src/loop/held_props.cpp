// Hearthwood — held props, walking style, put-away, point clean-up, movement interrupt and
// the weapon check.
#include "loop/held_props.h"

#include "host/game_ops.h"
#include "loop/blocks.h"
#include "loop/snapshot.h"
#include "prompts/prompts.h"

HeldProps heldProps = {-1, -1, -1, -1, -1, -1};

// One held-prop handle and the attach name the game knows it by.
struct HeldPropRow {
  Handle HeldProps::*handle;
  const char* attachName;
};

static const HeldPropRow heldPropTable[] = {
    {&HeldProps::heldGuitar, "p_guitar01x_PH_R_HAND"},
    {&HeldProps::heldBroom, "p_broom02x_PH_R_HAND"},
    {&HeldProps::heldBook, "p_cs_book04x_PH_R_HAND"},
    {&HeldProps::heldNewspaper, "p_cs_newspaper_03x_PH_R_HAND"},
    {&HeldProps::heldRake, "p_rake03x_PH_R_HAND"},
    {&HeldProps::heldCigarette, "p_cigarette_cs01x_PH_R_HAND"},
};

static const char cowboyStyle[] = "cowboy";
// The game's weapon hash for an empty hand.
static const uint32_t unarmedWeapon = 0xA2719263u;
// Pause after a movement cancels a started activity, so the character can stand up.
static const uint32_t interruptWaitMs = 3000;

// Written by currentWeapon on every call; lives as long as the script.
static uint32_t weapon;

void resetHeldProps() {
  for (const HeldPropRow& row : heldPropTable) heldProps.*row.handle = -1;
}

bool holdingAnyProp() {
  for (const HeldPropRow& row : heldPropTable)
    if (heldProps.*row.handle > 0) return true;
  return false;
}

void runHeldPropsBlock(FrameState& fs) {
  // 1. Walking style, from the previous frame's handles.
  if (holdingAnyProp()) {
    setLocomotionStyle(fs.player, cowboyStyle);
  } else if (!opB15C() && !op50F1(fs.player) && !op7C2A(fs.player)) {
    clearLocomotionStyle(fs.player);
  }

  // 2. Put-away prompt.
  showPrompt(promptSet.putAwayPrompt, holdingAnyProp() && !fs.playerInScenario);
  if (promptCompleted(promptSet.putAwayPrompt, 0)) opCEF4(fs.player, 0, 0, 0, 0);

  // 3. This frame's held props.
  for (const HeldPropRow& row : heldPropTable) heldProps.*row.handle = heldProp(fs.player, row.attachName, 0);

  // 4. Points whose user has left every scenario.
  if (!fs.playerInScenario && fs.groundPoint > 0) {
    deleteScenarioPoint(fs.groundPoint);
    fs.groundPoint = 0;
  }
  if (!fs.horseInScenario && fs.horsePoint > 0) {
    deleteScenarioPoint(fs.horsePoint);
    fs.horsePoint = 0;
  }

  // 5.1 Movement interrupt of an activity the plugin started.
  if (fs.interruptArmed && anyMovementPressed()) {
    clearTasks(fs.player, 1, 1);
    scriptWait(interruptWaitMs);
    fs.interruptArmed = false;
    hideWeapons(playerCharacter(), 0, 1);
  }

  // 5.2 Scenario exit, on the snapshot's value even after the wait above.
  if (fs.playerInScenario) {
    if (anyMovementPressed()) {
      clearTasks(fs.player, 1, 1);
      fs.sleepOptionsShown = false;
    }
  } else {
    fs.sleepSettled = false;
    // The stay in bed is over, however it ended: its options go with it.
    if (fs.sleepOptionsShown) {
      showSleepOptions(false);
      fs.sleepOptionsShown = false;
    }
  }
}

void runWeaponCheck(FrameState& fs) {
  currentWeapon(fs.player, &weapon, 1, 0, 1);
  fs.armed = weapon != unarmedWeapon;
}
