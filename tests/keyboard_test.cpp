// The keyboard handler, its key state table and the tick count it stores.
//
// Index: helpers · key state table · keyboard handler · tick count.
#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#include <string>
#include <vector>

#include "host/keyboard.h"
#include "sim/sim_gtest.h"
#include "sim/world.h"
#include "support/calls.h"

namespace {

//-----------------------------------------------------------------------------
// Helpers
//-----------------------------------------------------------------------------

void clearTable() { memset(KeyStateTable, 0, sizeof KeyStateTable); }

void expectEntry(int key, uint32_t time, int32_t flag5, int32_t flag6, int32_t flag7) {
  SCOPED_TRACE("key " + std::to_string(key));
  EXPECT_EQ(KeyStateTable[key].time, time);
  EXPECT_EQ(KeyStateTable[key].flag5, flag5);
  EXPECT_EQ(KeyStateTable[key].flag6, flag6);
  EXPECT_EQ(KeyStateTable[key].flag7, flag7);
}

// Every entry but one still zero.
void expectOthersZero(int key) {
  for (int k = 0; k < keyStateCount; ++k)
    if (k != key) expectEntry(k, 0, 0, 0, 0);
}

// The tick count `later` lies at or after `earlier`, read on the wrapping 32-bit counter.
bool notBefore(uint32_t later, uint32_t earlier) { return (int32_t)(later - earlier) >= 0; }

//-----------------------------------------------------------------------------
// Key state table
//-----------------------------------------------------------------------------

// The extremes of each field survive, so each is a whole 32-bit field of its own.
TEST(KeyboardKeyStateTable, Key254IsTheLastEntryAndKeysFrom255OnChangeNothing) {
  clearTable();
  recordKeyMessage(254, 0xFFFFFFFFu, -1, INT32_MIN, INT32_MAX);
  expectEntry(254, 0xFFFFFFFFu, -1, INT32_MIN, INT32_MAX);
  expectOthersZero(254);

  KeyState before[keyStateCount];
  memcpy(before, KeyStateTable, sizeof before);
  for (uint32_t key : {255u, 256u, 0x80000000u, 0xFFFFFFFFu}) {
    recordKeyMessage(key, 1234, 5, 6, 7);
    keyboardHandler(key, 1, 0x1E, 4, 5, 6, 7);
  }
  EXPECT_EQ(memcmp(before, KeyStateTable, sizeof before), 0);
}

TEST(KeyboardKeyStateTable, ASecondMessageForTheSameKeyOverwritesTheFirst) {
  clearTable();
  recordKeyMessage(0, 100, 1, 2, 3);
  recordKeyMessage(0, 200, -4, 0, -6);
  expectEntry(0, 200, -4, 0, -6);
}

//-----------------------------------------------------------------------------
// Keyboard handler
//-----------------------------------------------------------------------------

// The entry takes the fifth to seventh arguments and the tick count at the call; repeats,
// scan code and the fourth argument are not kept.
TEST(KeyboardHandler, StoresTheTickCountAndTheLastThreeArguments) {
  clearTable();
  uint32_t before = systemTickCount();
  keyboardHandler(65, 0xFFFF, 0xFF, 0x44444444, -5, INT32_MIN, 7);
  uint32_t after = systemTickCount();
  EXPECT_EQ(KeyStateTable[65].flag5, -5);
  EXPECT_EQ(KeyStateTable[65].flag6, INT32_MIN);
  EXPECT_EQ(KeyStateTable[65].flag7, 7);
  // The stored time lies between the two readings (wrap-safe).
  EXPECT_TRUE(notBefore(KeyStateTable[65].time, before)) << KeyStateTable[65].time << " before " << before;
  EXPECT_TRUE(notBefore(after, KeyStateTable[65].time)) << KeyStateTable[65].time << " after " << after;
  expectOthersZero(65);
}

TEST(KeyboardHandler, MakesNoGameOperationCall) {
  sim::World world;
  keyboardHandler(32, 1, 0x39, 0, 1, 0, 0);
  keyboardHandler(300, 1, 0, 0, 1, 0, 0);
  EXPECT_EQ(world.texts(), Calls{}) << world.traceText();

  // Delivered by the host: the message is the only entry.
  world.keyboardHandlers.push_back(keyboardHandler);
  world.sendKey(87, 2, 0x11, 1, 1, 0, 1);
  EXPECT_EQ(world.texts(), Calls{call("keyMessage", 87, 2, 17, 1, 1, 0, 1)});
  EXPECT_EQ(KeyStateTable[87].flag5, 1);
}

//-----------------------------------------------------------------------------
// Tick count
//-----------------------------------------------------------------------------

// The counter is the system's milliseconds since start, cut to 32 bits: a reading lies
// between two readings of that clock taken around it. Nothing waits, so this holds however
// slowly the machine runs. On Windows the clock is the 64-bit count of the same
// milliseconds; on the native build it is the monotonic clock.
uint32_t monotonicMs() {
#ifdef _WIN32
  return (uint32_t)GetTickCount64();
#else
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (uint32_t)((uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u);
#endif
}

TEST(KeyboardSystemTickCount, CountsMillisecondsOfTheMonotonicClock) {
  uint32_t before = monotonicMs();
  uint32_t tick = systemTickCount();
  uint32_t after = monotonicMs();
  EXPECT_TRUE(notBefore(tick, before)) << tick << " before " << before;
  EXPECT_TRUE(notBefore(after, tick)) << tick << " after " << after;
}

}  // namespace
