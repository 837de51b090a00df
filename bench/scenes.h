// Hearthwood benchmark — the scenes, and how a plugin core is driven through them.
//
// A core is reached only through its set-up, one frame and its action key (core_entry.cpp),
// and a scene checks only what the host sees, so the same scenes drive this tree's core and
// an older revision's beside it (frame_against.cpp).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "bench_host.h"

// One plugin core: the three entry points of core_entry.cpp under the names it was built with.
struct BenchCore {
  const char* name;
  void (*setup)();
  void (*frame)();
  uint32_t (*actionKey)();
};

// One scene: how the game looks, and what a frame must show for the scene to be the one
// it claims to be.
struct Scene {
  const char* name;
  const char* title;
  void (*build)(BenchScene& s);
  bool holdsActionKey;
  uint32_t completedPrompts;  // bit n: the prompt with handle n + 1 reports completion
  bool (*check)(const HostCounts& frame, std::string& why);
  bool perStep;  // the figures are per yield of the frame, not per frame
};

extern const Scene scenes[];
extern const int sceneCount;

// Frames run before a scene is checked and recorded.
const int warmupFrames = 4;

// Host calls counted since a.
HostCounts countsSince(const HostCounts& a);

// Starts the scene's game and sets the core up in it.
void startScene(const BenchCore& core, const Scene& scene);

// Sets a second core up in the game of startScene, beside the first: it gets the same prompt
// handles, and both then share the host's timer and clock.
void addCore(const BenchCore& core);

// Runs the core's frames into the steady state, checks the scene and records one frame's
// host calls. Returns an empty string or what is wrong with the scene.
std::string settleScene(const BenchCore& core, const Scene& scene, std::vector<uint64_t>& recording);

// Two recordings make the same calls: the same operations and waits in the same order, with
// the same slots, where a slot that holds an address (a name, the speech request, the
// weapon's address) matches any other address: each core has its own.
bool sameCalls(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b);

// The recorded host calls pushed back in order, with no plugin logic.
void replay(const uint64_t* begin, const uint64_t* end);

// Runs frames of the core, or with no core replays of frame, and nothing else: the function
// an instruction count is taken of (valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='*countedFrames*').
void countedFrames(const BenchCore* core, const std::vector<uint64_t>* frame, int frames);
