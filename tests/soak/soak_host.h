// Hearthwood soak — a hostile game behind the eight host functions.
//
// Every operation is answered with values a broken or malicious game could give: handles
// 0, -1, INT_MIN, INT_MAX and random; ints at both extremes; NaN, infinities, +-3e38 and
// denormals; random booleans; a game timer that freezes, jumps or wraps past 2^31; a clock
// that never advances or jumps; randomInt outside its range; prompts completing at random.
// The answers follow a profile that changes every few hundred frames, all drawn from one
// seed, so that a run is replayed exactly from its seed.
//
// Every call is checked against rules that hold for any game: the operation is one of the
// 71 with its argument count and slot shapes; a prompt is only touched through a handle
// promptBegin gave; a show or hide is promptSetEnabled followed at once by promptSetVisible
// with the same slots; the label text and the speech record are what they must be; waits
// are 0, 3000 or 10000 ms; a frame makes at most maxCallsPerFrame calls; while the handles
// createScenarioPoint gives are distinct, each point is deleted once, never 0 or -1, and at
// most five are alive between frames. A broken rule prints the seed, frame and call, and
// aborts.
//
// Every call and wait is also folded into a digest of the seed, which the Windows build of
// the soak must match (tests/soak/windows_matches_native.sh).
#pragma once

#include <stdint.h>

#include <string>

namespace soak {

const uint64_t maxCallsPerFrame = 200000;
const int operationCount = 71;  // the operations of sim/ops.h

// Figures of a run, over all seeds.
struct Totals {
  uint64_t seeds;
  uint64_t frames;
  uint64_t waits;
  uint64_t calls;
  uint64_t maxCallsInFrame;
  uint64_t completions;              // promptCompleted answered true
  uint64_t opCalls[operationCount];  // by catalogue order
};

extern Totals totals;

// Starts a seed: the host's state and the first profile come from it.
void beginSeed(uint64_t seed);
// Frame boundaries, as the soak's loop sees them (one scriptFrame each).
void beginFrame(uint64_t frame);
void endFrame();

// Prints every call and wait of the frames from this one on (for replaying a failure), in a
// form that is the same in every build: texts and marks, not addresses.
void traceFrom(uint64_t frame);

// The digest of the seed's calls and waits so far, and the number of its calls. Two builds of
// the plugin core that make the same calls with the same arguments give the same digest.
uint64_t seedDigest();
uint64_t seedCalls();

// A label for settings line index, drawn from the seed: empty, plain, long or odd bytes.
std::string hostileSettingsLine(int index);

// Reports a broken rule with the seed, frame and call, and aborts.
[[noreturn]] void fail(const char* format, ...);

// The catalogue's operation name for an index of Totals::opCalls.
const char* operationName(int index);

}  // namespace soak
