// Hearthwood scene player — what the scene parser and the player share: the bounds of a scene
// and how a time is written in messages.
#pragma once

#include <stdint.h>

#include <string>

#include "play/scene.h"

namespace sim {

// A runaway scene (a typo in "until 90000m") is refused instead of running for hours.
const int64_t maxSceneFrames = 1000000;
// The longest duration a scene may write, far past what 1,000,000 frames of the longest
// frame (60 s) take: every sum of frames and milliseconds stays far inside 64 bits.
const int64_t maxSceneMs = 1000000000000;

// A time as messages print it: "frame 12", "1.500s", "+3 frames", "+2.000s", "set-up".
std::string timeText(const SceneTime& t);

}  // namespace sim
