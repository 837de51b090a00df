// Hearthwood benchmark — a minimal-cost game and script host.
//
// The eight host functions answer every operation from the flat record below: a switch on
// the hash, no trace, no allocation, no check. The plugin's writes are dropped (only
// addToClock moves the clock), so every frame of a scene meets the same game and makes the
// same calls. It is what a benchmark needs and nothing else: the simulated world in sim/
// is the faithful one.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The game as one scene shows it; fixed while the scene runs.
struct BenchScene {
  int32_t player = 101;
  int32_t horse = 202;
  bool usingKeyboard = true;
  uint32_t heldControl = 0;  // the one control held down (the action key), or 0
  bool playerStill = true;
  bool playerInWater = false;
  bool playerMounted = false;
  uint32_t playerScenario = 0;  // name hash of the scenario the player performs, or 0
  float playerPos[3] = {1200.0f, -640.0f, 42.0f};
  float playerHeading = 90.0f;
  int32_t playerCore[3] = {100, 100, 100};
  uint32_t horseScenario = 0;  // name hash of the horse's scenario, or 0
  bool horseInWater = false;
  bool horseStill = true;
  float horsePos[3] = {1220.0f, -640.0f, 42.0f};
  float horseHeading = 270.0f;
  float horseDistance = 20.0f;
  int32_t horseCore[3] = {100, 100, 100};
  int32_t horseAttributes = 500;  // every attribute's points
  uint32_t seatType = 0;          // the one seat type found near the player, or 0
  int32_t seatPoint = 0;          // its point
  float seatPos[3] = {1201.0f, -641.0f, 42.5f};
  float seatHeading = 180.0f;
  uint32_t completedPrompts = 0;  // bit n: the prompt with handle n + 1 reports completion
  int32_t timerStepMs = 16;       // the game timer moves this much per frame
  int32_t startHour = 8;          // clock at the start of the scene
};

// Host calls counted since the last reset.
struct HostCounts {
  uint64_t inits;
  uint64_t pushes;
  uint64_t calls;
  uint64_t waits;
  uint64_t clockSteps;  // addToClock calls
  uint64_t coreWrites;  // setCoreValue calls
};

extern BenchScene benchScene;
extern HostCounts hostCounts;

// Starts a scene: timer, clock, prompt handles and counts from zero.
void benchHostReset(const BenchScene& scene);

// Hands out prompt handles from 1 again, for a second script set up in the same scene.
void benchHostRestartPrompts();

// The host's name hash (FNV-1a over the bytes); the scenes use it to name their scenarios.
uint32_t benchNameHash(const char* name);

// The prompt's last promptSetVisible value.
bool benchPromptVisible(int32_t prompt);

//-----------------------------------------------------------------------------
// Recording, for the baseline that replays a frame's host calls without the plugin
//-----------------------------------------------------------------------------

// One recorded call: a head word (slot count, or waitMark for a scriptWait), then the hash
// (or the milliseconds), then the slots.
const uint64_t waitMark = 1ull << 63;

// Records every call into buffer until benchStopRecording; false once it overflowed.
void benchStartRecording(uint64_t* buffer, size_t capacity);
// Words written; 0 when the buffer was too small.
size_t benchStopRecording();
