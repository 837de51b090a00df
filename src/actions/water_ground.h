// Hearthwood — the water and ground block: washing and drinking, the ground action request
// with its gamepad trigger, and the sit menu.
#pragma once

#include "loop/frame_state.h"

// The sit menu's scenarios, indexed by randomInt: their order is part of the behaviour.
extern const char* const sitActivityNames[sitActivityCount];
extern const char* const groundSitNames[groundSitCount];
// Washing the face and drinking, standing in water.
extern const char washFaceScenario[];
extern const char drinkWaterScenario[];

// Deletes the point of a water or ground action once the player is in no scenario.
void releaseGroundPoint(const Snapshot& snap, WaterGroundState& own);

// The step, once per frame; an activity it starts arms the movement interrupt.
void runWaterGroundStep(const FrameState& fs, const ScenarioTables& tables, WaterGroundState& own,
                        MovementState& movement);
