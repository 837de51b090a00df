// Hearthwood — what ends or rules out an activity: the movement interrupt, the scenario exit
// and the weapon check.
#pragma once

#include "loop/frame_state.h"

// Lets the next movement cancel the activity just started for the player.
void armMovementInterrupt(MovementState& movement);

// Moving cancels an activity the plugin started: tasks cleared, a pause so the character can
// stand up, weapons hidden.
void runMovementInterrupt(const Snapshot& snap, MovementState& movement);

// Moving ends any scenario the player performs, and leaving every scenario ends a stay in
// bed; the sleep block closes its own options for either.
void runScenarioExit(const FrameState& fs, SleepState& sleep);

// Whether the player has a weapon in hand, into movement.armed.
void runWeaponCheck(const Snapshot& snap, MovementState& movement);
