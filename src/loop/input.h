// Hearthwood — input and position helpers several blocks share.
#pragma once

#include <stdint.h>

// The four movement controls, named once; anyMovementPressed and the sleep routine ask about
// them in different orders.
extern const char moveUpControl[];
extern const char moveDownControl[];
extern const char moveLeftControl[];
extern const char moveRightControl[];

// Any of the four movement controls held: up, down, left, right, stopping at the first held.
// The names are hashed again on every call.
bool anyMovementPressed();

// A keyboard is in use and the control is held (not just pressed this frame).
bool actionKeyHeldOnKeyboard(uint32_t control);

// The remembered key state pattern: refreshed from the action key only on a keyboard, so it
// keeps its value while a gamepad is in use.
void refreshKeyHeld(bool& held, uint32_t actionKey);

// The player, read afresh, stands in a town.
bool playerInTown();
