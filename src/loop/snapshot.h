// Hearthwood — the frame snapshot, the seat scan and the small input and position helpers.
#pragma once

#include "loop/frame_state.h"

// Snapshot fields 1 to 26, in order.
void takeSnapshot(FrameState& fs);

// Looks for a seat within reach, best type first; writes lastSeatSearch and the seat fields.
void scanForSeat(FrameState& fs, const ScenarioTables& tables);

// Any of the four movement controls held; stops at the first held one.
bool anyMovementPressed();

// A keyboard is in use and the control is held.
bool actionKeyHeldOnKeyboard(uint32_t control);

// The player, read afresh, stands in a zone of type 1.
bool playerInZoneType1();

// The remembered key state pattern: refreshed from the action key only on a keyboard.
void refreshKeyHeld(bool& held, uint32_t actionKey);

// A window that started at start (0 = never) is over once more than length has passed;
// the timer is asked only when start is set.
bool windowOverNow(int32_t start, int32_t length);

// An index drawn with randomInt(0, count), kept inside the table it indexes.
int tableIndex(int32_t drawn, int count);

// Float to int, truncating toward zero; out-of-range values saturate instead of being
// undefined.
int32_t truncToInt(float v);

// value + 1 without overflow.
int32_t plusOneSaturated(int32_t value);
