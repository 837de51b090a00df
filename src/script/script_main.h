// Hearthwood — the script: set-up, then one frame per pass of an endless loop.
#pragma once

#include "loop/frame_state.h"

// The script registered with the host; never returns.
void scriptMain();

// Set-up of scriptMain: tables, loop state, prompts, action key.
void scriptSetup(FrameState& fs, ScenarioTables& tables);

// One pass of the loop, ending in scriptWait(0).
void scriptFrame(FrameState& fs, const ScenarioTables& tables);

// The script's own records, for tools and tests that look inside.
extern FrameState frameState;
extern ScenarioTables scenarioTables;
