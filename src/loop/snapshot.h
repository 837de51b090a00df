// Hearthwood — the frame snapshot: what the game reports at the top of every frame.
#pragma once

#include "loop/frame_state.h"

// The horse's two scenarios the snapshot asks about; horse care asks about them again where
// it needs the value afresh.
extern const char horseDrinkScenario[];
extern const char horseRestScenario[];
// The gamepad's satchel control, which opens the ground actions.
extern const char satchelMenuControl[];

// Reads every field of the snapshot, in the order of the record.
void takeSnapshot(Snapshot& snap);
