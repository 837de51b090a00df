// Hearthwood — speaking a line for the player.
#pragma once

#include <stdint.h>

// The record playSpeech reads: eight 8-byte slots, zero-filled before use.
struct SpeechRequest {
  uint64_t slots[8];  // 0: line name address; 3: parameter set hash; 5-7: 1; the rest 0
};

// Fills a request for lineName; asks the game for the parameter set's hash each time.
void buildSpeechRequest(SpeechRequest& request, const char* lineName);

// Builds the request, asks for the player afresh, and plays the line for them.
void speakLine(const char* lineName);
