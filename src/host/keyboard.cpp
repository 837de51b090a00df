// Hearthwood — keyboard handler.
#include "host/keyboard.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

// Keeps the latest message for each key code below 255: keyboardHandler adds the tick count, and
// recordKeyMessage overwrites that key's entry.
KeyState KeyStateTable[keyStateCount];

void recordKeyMessage(uint32_t key, uint32_t tick, int32_t flag5, int32_t flag6, int32_t flag7) {
  if (key >= (uint32_t)keyStateCount) return;
  KeyStateTable[key].time = tick;
  KeyStateTable[key].flag5 = flag5;
  KeyStateTable[key].flag6 = flag6;
  KeyStateTable[key].flag7 = flag7;
}

void keyboardHandler(HostDword key, HostWord, HostByte, HostBool, HostBool flag5, HostBool flag6, HostBool flag7) {
  recordKeyMessage(key, systemTickCount(), flag5, flag6, flag7);
}

uint32_t systemTickCount() {
#ifdef _WIN32
  return (uint32_t)GetTickCount();
#else
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Widened to 64 bits before scaling, then cut to 32, so it wraps after about 49.7 days; 2 s and
  // 5000000 ns give 2005.
  return (uint32_t)((uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u);
#endif
}
