// Hearthwood — chairs and benches, the gun-cleaning effect, and activities of held props.
#pragma once

#include "loop/frame_state.h"

// The harmonica on a chair and the held guitar each pick one of three scenarios with
// randomInt: their order is part of the behaviour.
extern const char* const harmonicaNames[harmonicaCount];
extern const char* const guitarNames[guitarCount];

// The gun-cleaning effect while the player cleans the gun on a chair.
void runGunCleaningStep(const Snapshot& snap);

// The dynamic seat, the chair options and their activities.
void runChairStep(const FrameState& fs, const ScenarioTables& tables, ChairPropState& own);

// Activities of the held props.
void runPropStep(const FrameState& fs, const ScenarioTables& tables, ChairPropState& own);
