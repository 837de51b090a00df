// Hearthwood simulator — GoogleTest glue: every protocol error fails the running test.
//
// Including this header installs a hook that reports each protocol error as a test failure
// at the moment the world records it, so a bad slot fails the test that pushed it even when
// the test never looks at the error list. WorldTest gives each test a fresh world.
#pragma once

#include <gtest/gtest.h>

#include "sim/world.h"

namespace sim {

inline void reportProtocolErrorToGTest(const std::string& message) { ADD_FAILURE() << "protocol error: " << message; }

// Installed once per test binary, before main runs.
inline const bool gtestHookInstalled = (setProtocolErrorHook(reportProtocolErrorToGTest), true);

// Lets a test provoke protocol errors on purpose: while alive, errors are only recorded.
struct ExpectProtocolErrors {
  ProtocolErrorHook saved;
  ExpectProtocolErrors() : saved(protocolErrorHook()) { setProtocolErrorHook(nullptr); }
  ~ExpectProtocolErrors() { setProtocolErrorHook(saved); }
};

// A fresh world for each test.
class WorldTest : public ::testing::Test {
 protected:
  World world;
};

}  // namespace sim
