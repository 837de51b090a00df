// Hearthwood — the seat scan: a chair or bench within reach of the player.
#pragma once

#include "loop/frame_state.h"

// The seat types the scan looks for, best first; hashed at set-up into seatScenarioHashes.
extern const char* const seatScenarioNames[16];

// Looks for a seat near the snapshot's player position, best type first.
void scanForSeat(const Snapshot& snap, const ScenarioTables& tables, SeatScan& seat);
