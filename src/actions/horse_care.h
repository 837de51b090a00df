// Hearthwood — horse care: the attribute cap, refills while the horse drinks, grazes or rests,
// and the hitching, horse click and spurs commands.
#pragma once

#include "loop/frame_state.h"

// Sitting or lying on the ground or at a fire, where the horse click is offered; and the
// horse grazing. Hashed at set-up into groundScenarioHashes and horseGrazeScenarioHashes.
extern const char* const groundScenarioNames[16];
extern const char* const horseGrazeScenarioNames[3];

// The lines the player speaks to the horse: hitching it (by the player's sex), the click and
// the spurs.
extern const char hitchLineMale[];
extern const char hitchLineFemale[];
extern const char horseClickLine[];
extern const char spursLine[];

// Dirtiness and skin dirtiness held at or below 750; early in every frame.
void capHorseAttributes(const Snapshot& snap);

// Deletes the horse's point once the horse is in no scenario.
void releaseHorsePoint(const Snapshot& snap, HorseState& own);

// Refills and the three commands, in their fixed order; once per frame.
void runHorseCareStep(const FrameState& fs, const ScenarioTables& tables, HorseState& own);
