// Hearthwood — the keyboard handler and its key state table.
//
// The table is written on whatever thread the host delivers keyboard messages on and read
// by nothing: no feature depends on it, so it needs no lock.
#pragma once

#include <stdint.h>

#include "host/host_api.h"

// One entry per key code 0 to 254.
struct KeyState {
  uint32_t time;  // tick count of the last message, in milliseconds
  int32_t flag5;  // the handler's fifth argument
  int32_t flag6;  // sixth
  int32_t flag7;  // seventh
};

const int keyStateCount = 255;
extern KeyState KeyStateTable[keyStateCount];

// Stores one message; key codes of 255 and above change nothing.
void recordKeyMessage(uint32_t key, uint32_t tick, int32_t flag5, int32_t flag6, int32_t flag7);

// The handler registered with the host; takes the time from the operating system.
void keyboardHandler(HostDword key, HostWord repeats, HostByte scanCode, HostBool flag4, HostBool flag5, HostBool flag6,
                     HostBool flag7);

// The operating system's millisecond tick counter (GetTickCount on Windows).
uint32_t systemTickCount();
