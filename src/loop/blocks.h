// Hearthwood — the blocks of the frame, in the order scriptFrame runs them.
#pragma once

#include "loop/frame_state.h"

// Held props, walking style, put-away, point clean-up and movement (src/loop/held_props.cpp).
void runHeldPropsBlock(FrameState& fs);
// Whether the player has a weapon in hand, into fs.armed.
void runWeaponCheck(FrameState& fs);

// Washing and drinking, the ground action request, the sit menu (src/actions/water_ground.cpp).
void runWaterGroundBlock(FrameState& fs, const ScenarioTables& tables);

// Horse attributes held at or below 750 (src/actions/horse_care.cpp).
void capHorseAttributes(FrameState& fs);
// Refills and the hitching, horse click and spurs commands.
void runHorseCareStretch(FrameState& fs, const ScenarioTables& tables);

// The gun-cleaning effect (src/actions/chairs_props.cpp).
void runGunCleaningStep(FrameState& fs);
// Dynamic seat, chair options and their activities.
void runChairStep(FrameState& fs, const ScenarioTables& tables);
// Activities of held props.
void runPropStep(FrameState& fs, const ScenarioTables& tables);

// Sleep options, choices and routines, then the fatigue step (src/actions/sleep.cpp).
void runSleepBlock(FrameState& fs, const ScenarioTables& tables);
// Brings the sleep options back on a land request; called from the ground block.
void reopenSleepOptions(FrameState& fs);
// Shows or hides the three sleep options and cancelPrompt together, in that order.
void showSleepOptions(bool on);
