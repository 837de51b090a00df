// Hearthwood — what ends or rules out an activity: the movement interrupt, the scenario exit
// and the weapon check.
#pragma once

#include "loop/frame_state.h"

// Lets the next movement cancel the activity just started for the player.
void armMovementInterrupt(MovementState& movement);

// Moving cancels an activity the plugin started: tasks cleared, a pause so the character can
// stand up, weapons hidden.
void runMovementInterrupt(const Snapshot& snap, MovementState& movement);

// What the scenario exit found, for the sleep block at the frame's next step.
enum class ScenarioExit : uint8_t {
  stayed,    // in a scenario, not moving
  movedOut,  // in a scenario and moving: its tasks are cleared
  inNone,    // in no scenario
};

// Moving ends any scenario the player performs, on the snapshot's word, even after the
// interrupt's pause.
ScenarioExit runScenarioExit(const Snapshot& snap);

// Whether the player has a weapon in hand, into movement.armed.
void runWeaponCheck(const Snapshot& snap, MovementState& movement);
