// Hearthwood — speech request record and speakLine.
#include "host/speech.h"

#include <string.h>

#include "host/game_ops.h"

// Speaks a line by filling a request on the stack and passing its address to playSpeech together
// with the current player.
static const char speechParamsStandard[] = "SPEECH_PARAMS_STANDARD";

void buildSpeechRequest(SpeechRequest& request, const char* lineName) {
  memset(&request, 0, sizeof request);
  // Stores the address, not the text, so lineName must outlive the request.
  request.slots[0] = slotPtr(lineName);
  request.slots[1] = 0;
  request.slots[2] = 0;
  request.slots[3] = slotHash(nameHash(speechParamsStandard));
  request.slots[4] = 0;
  request.slots[5] = 1;
  request.slots[6] = 1;
  request.slots[7] = 1;
}

void speakLine(const char* lineName) {
  SpeechRequest request;
  buildSpeechRequest(request, lineName);
  playSpeech(playerCharacter(), &request);
}
