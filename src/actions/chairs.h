// Hearthwood — chairs and benches: the dynamic seat, the seated activities, the gun-cleaning
// effect.
#pragma once

#include "loop/frame_state.h"

// The harmonica picks one of three scenarios with randomInt: their order is part of the
// behaviour.
extern const char* const harmonicaNames[harmonicaCount];
// The seat the plugin makes on a chair or bench, and the smoke and the gun cleaning there.
extern const char chairSeatScenario[];
extern const char chairSmokeScenario[];
extern const char chairCleanGunScenario[];

// The gun-cleaning effect while the player cleans the gun on a chair.
void runGunCleaningStep(const Snapshot& snap);

// The dynamic seat, the chair options and their activities.
void runChairStep(const FrameState& fs, const ScenarioTables& tables, ChairState& own);
