// Hearthwood — the movement interrupt, the scenario exit and the weapon check.
#include "loop/movement.h"

#include "host/game_ops.h"
#include "loop/input.h"

// Pause after a movement cancels a started activity, so the character can stand up.
static const uint32_t interruptWaitMs = 3000;

void armMovementInterrupt(MovementState& movement) { movement.interruptArmed = true; }

void runMovementInterrupt(const Snapshot& snap, MovementState& movement) {
  if (!movement.interruptArmed || !anyMovementPressed()) return;
  clearTasks(snap.player, 1, 1);
  scriptWait(interruptWaitMs);
  movement.interruptArmed = false;
  hideWeapons(playerCharacter(), 0, 1);
}

ScenarioExit runScenarioExit(const Snapshot& snap) {
  if (!snap.playerInScenario) return ScenarioExit::inNone;
  if (!anyMovementPressed()) return ScenarioExit::stayed;
  clearTasks(snap.player, 1, 1);
  return ScenarioExit::movedOut;
}

void runWeaponCheck(const Snapshot& snap, MovementState& movement) {
  currentWeapon(snap.player, &movement.weapon, 1, primaryHandAttachPoint, 1);
  movement.armed = movement.weapon != unarmedWeaponHash;
}
