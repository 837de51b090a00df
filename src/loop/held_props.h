// Hearthwood — props the player may hold: the walking style while one is held, the put-away
// prompt, and the refresh of the six handles.
#pragma once

#include "loop/frame_state.h"

// One held-prop handle and the attach name the game knows it by.
struct HeldPropRow {
  Handle HeldProps::*handle;
  const char* attachName;
};

// The six props, in the order they are tested and refreshed.
const int heldPropCount = 6;
extern const HeldPropRow heldPropTable[heldPropCount];

// The walking style while a prop is held.
extern const char cowboyStyle[];

// Any of the six held, tested in table order, stopping at the first.
bool holdingAnyProp(const HeldProps& props);

// Walking style and put-away prompt from last frame's handles, then this frame's handles.
void runHeldPropsStep(const FrameState& fs, HeldProps& props);
