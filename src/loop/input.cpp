// Hearthwood — input and position helpers.
#include "loop/input.h"

#include "host/game_ops.h"

// Reads controls and the player's position from the game on each call, not from the frame's
// snapshot, so the answers stay current after a script wait. Nothing is kept here between calls;
// refreshKeyHeld updates a flag its caller owns.
const char moveUpControl[] = "INPUT_MOVE_UP_ONLY";
const char moveDownControl[] = "INPUT_MOVE_DOWN_ONLY";
const char moveLeftControl[] = "INPUT_MOVE_LEFT_ONLY";
const char moveRightControl[] = "INPUT_MOVE_RIGHT_ONLY";

// The order anyMovementPressed asks in.
static const char* const movementControls[] = {moveUpControl, moveDownControl, moveLeftControl, moveRightControl};

bool anyMovementPressed() {
  for (const char* name : movementControls)
    if (controlPressed(0, nameHash(name))) return true;
  return false;
}

bool actionKeyHeldOnKeyboard(uint32_t control) {
  // A gamepad gives false here, where refreshKeyHeld would keep the last keyboard state.
  if (!usingKeyboard(0)) return false;
  return controlPressed(0, control);
}

void refreshKeyHeld(bool& held, uint32_t actionKey) {
  if (usingKeyboard(0)) held = controlPressed(0, actionKey);
}

bool playerInTown() {
  Vec3 pos = entityPosition(playerCharacter(), 1);
  // The town's name hash; 0 where there is none.
  return zoneAt(pos.x, pos.y, pos.z) != 0;
}
