// Hearthwood — the sleep block: the sleep options, the clock-advancing sleep routine and the
// fatigue limit.
//
// Only this block shows or hides the sleep options. Where another step must end or bring
// them back, at its own place in the frame, that step (or the frame order, right after it)
// calls one of the functions below.
#pragma once

#include "loop/frame_state.h"
#include "loop/movement.h"

// The scenarios of a player lying in bed or on a bedroll, in the order the block tests them;
// hashed at set-up into sleepScenarioHashes.
extern const char* const sleepScenarioNames[7];

// The screen effect of the sleep, and the yawns of waking after a short and a long one.
extern const char sleepScreenEffect[];
extern const char yawnShort[];
extern const char yawnLong[];

// The options, the chosen routine, then the fatigue step; once per frame.
void runSleepStep(const FrameState& fs, const ScenarioTables& tables, SleepState& own);

// Brings the options back on a land request (from the water and ground block); only while
// they belong to this stay and the player is not in a town.
void reopenSleepOptions(const FrameState& fs);

// Right after the scenario exit: moving out of the scenario closes the options without hiding
// them; in no scenario, the stay in bed is over however it ended, and its options go with it.
void followScenarioExit(ScenarioExit exit, const PromptSet& prompts, SleepState& own);
