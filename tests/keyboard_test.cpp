// The keyboard handler and its key state table.
#include <gtest/gtest.h>
#include <stddef.h>
#include <string.h>

#include <chrono>
#include <thread>

#include "host/keyboard.h"
#include "sim/sim_gtest.h"
#include "sim/world.h"

namespace {

bool tableIsZero() {
  static const KeyState zero[keyStateCount] = {};
  return memcmp(KeyStateTable, zero, sizeof zero) == 0;
}

// Read while this binary's globals are initialised, before any test writes the table.
const bool zeroAtLoad = tableIsZero();

void clearTable() { memset(KeyStateTable, 0, sizeof KeyStateTable); }

void expectEntry(int key, uint32_t time, int32_t flag5, int32_t flag6, int32_t flag7) {
  SCOPED_TRACE("key " + std::to_string(key));
  EXPECT_EQ(KeyStateTable[key].time, time);
  EXPECT_EQ(KeyStateTable[key].flag5, flag5);
  EXPECT_EQ(KeyStateTable[key].flag6, flag6);
  EXPECT_EQ(KeyStateTable[key].flag7, flag7);
}

TEST(KeyStateTable, Has255EntriesOfFour32BitFieldsAllZeroAtLoad) {
  static_assert(keyStateCount == 255, "key codes 0 to 254");
  static_assert(sizeof(KeyState) == 16, "four 32-bit fields");
  static_assert(offsetof(KeyState, time) == 0 && offsetof(KeyState, flag5) == 4 && offsetof(KeyState, flag6) == 8 &&
                    offsetof(KeyState, flag7) == 12,
                "time, then the fifth, sixth and seventh arguments");
  EXPECT_TRUE(zeroAtLoad);
}

TEST(KeyStateTable, Key254IsTheLastEntryAndKeysFrom255OnChangeNothing) {
  clearTable();
  recordKeyMessage(254, 0xFFFFFFFFu, -1, INT32_MIN, INT32_MAX);
  expectEntry(254, 0xFFFFFFFFu, -1, INT32_MIN, INT32_MAX);
  expectEntry(253, 0, 0, 0, 0);

  KeyState before[keyStateCount];
  memcpy(before, KeyStateTable, sizeof before);
  for (uint32_t key : {255u, 256u, 0x80000000u, 0xFFFFFFFFu}) {
    recordKeyMessage(key, 1234, 5, 6, 7);
    keyboardHandler(key, 1, 0x1E, 4, 5, 6, 7);
  }
  EXPECT_EQ(memcmp(before, KeyStateTable, sizeof before), 0);
}

TEST(KeyStateTable, ASecondMessageForTheSameKeyOverwritesTheFirst) {
  clearTable();
  recordKeyMessage(0, 100, 1, 2, 3);
  recordKeyMessage(0, 200, -4, 0, -6);
  expectEntry(0, 200, -4, 0, -6);
}

// Fields 2 to 4 are the fifth to seventh arguments: repeats, scan code and flag4 are not kept.
TEST(KeyboardHandler, StoresTheTickCountAndTheLastThreeFlags) {
  clearTable();
  uint32_t before = systemTickCount();
  keyboardHandler(65, 0xFFFF, 0xFF, 0x44444444, -5, INT32_MIN, 7);
  uint32_t after = systemTickCount();
  expectEntry(65, KeyStateTable[65].time, -5, INT32_MIN, 7);
  // Wrap-safe: the stored time lies between the two readings.
  EXPECT_LE(KeyStateTable[65].time - before, after - before);
  for (int key = 0; key < keyStateCount; ++key)
    if (key != 65) expectEntry(key, 0, 0, 0, 0);
}

TEST(KeyboardHandler, TickCountIsInMilliseconds) {
  auto t0 = std::chrono::steady_clock::now();
  uint32_t tick0 = systemTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  uint32_t tick1 = systemTickCount();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  // The tick readings lie inside the measured span, each rounded down to a millisecond.
  EXPECT_GE(tick1 - tick0, 29u);
  EXPECT_LE((long long)(tick1 - tick0), (long long)ms + 1);
}

TEST(KeyboardHandler, MakesNoGameOperationCall) {
  sim::World world;
  keyboardHandler(32, 1, 0x39, 0, 1, 0, 0);
  keyboardHandler(300, 1, 0, 0, 1, 0, 0);
  EXPECT_TRUE(world.trace.empty()) << world.traceText();

  // Delivered by the host: the message is the only entry.
  world.keyboardHandlers.push_back(keyboardHandler);
  world.sendKey(87, 2, 0x11, 1, 1, 0, 1);
  EXPECT_EQ(world.texts(), (std::vector<std::string>{"keyMessage(87, 2, 17, 1, 1, 0, 1)"}));
  EXPECT_EQ(KeyStateTable[87].flag5, 1);
}

}  // namespace
