// Hearthwood — activities of held props.
#pragma once

#include "loop/frame_state.h"

// The held guitar picks one of three scenarios with randomInt: their order is part of the
// behaviour.
extern const char* const guitarNames[guitarCount];
// The activities of the broom, the book, the newspaper and the rake.
extern const char broomScenario[];
extern const char bookScenario[];
extern const char newspaperScenario[];
extern const char rakeScenario[];

// Activities of the held props: a prompt for each prop held, the activity at the player's
// spot, its point deleted once the player moves out of the scenario.
void runPropStep(const FrameState& fs, const ScenarioTables& tables, PropState& own);
