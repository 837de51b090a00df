// Hearthwood — the script's state: loop state that persists, and the per-frame snapshot.
//
// Blocks exchange data only through this record, the prompt handles and the held props.
#pragma once

#include <stdint.h>
#include <string.h>

#include "host/invoker.h"

// Scenario names indexed by randomInt, and scenario hashes computed once at set-up.
struct ScenarioTables {
  const char* const* sitActivityScenarios;  // 7 names
  const char* const* groundSitScenarios;    // 2 names
  const char* const* harmonicaScenarios;    // 3 names
  const char* const* guitarScenarios;       // 3 names
  Hash groundScenarioHashes[16];            // sitting or lying on the ground, or at a fire
  Hash horseGrazeScenarioHashes[3];         // the horse grazing
  Hash sleepScenarioHashes[7];              // the player sleeping
  Hash seatScenarioHashes[16];              // seats the seat scan looks for, best first
};

const int sitActivityCount = 7;
const int groundSitCount = 2;
const int harmonicaCount = 3;
const int guitarCount = 3;

// Everything the main loop carries from frame to frame, then the frame's snapshot.
struct FrameState {
  //--- loop state ---
  uint32_t actionKey;         // control hash of the action key
  bool interruptArmed;        // moving may cancel a scenario started for the player
  Handle groundPoint;         // point of a water or ground action
  Handle horsePoint;          // point created for the horse
  Handle propPoint;           // point of a prop activity
  bool dynamicSeatActive;     // a dynamic seat point exists
  Handle dynamicSeatPoint;    // that seat point; kept after deletion
  Handle chairActivityPoint;  // point of the last chair option; kept after deletion
  bool chairKeyHeld;          // action key as the chair step last read it on a keyboard
  bool sitKeyHeld;            // action key as the ground request last read it on a keyboard
  bool sleepKeyHeld;          // action key as the sleep scan last read it on a keyboard
  bool sleepSettled;          // the settle wait of this stay in bed has run
  bool sleepOptionsShown;     // the sleep options were shown during this stay
  bool sleepChoice2h;         // two hours chosen
  bool sleepChoice4h;         // four hours chosen
  bool sleepChoice6h;         // six hours chosen
  int32_t hoursSlept;         // hours slept towards the fatigue limit
  bool fatigueTimerStarted;   // the rest window is running
  int32_t fatigueStartTime;   // start of the rest window
  int32_t washStartTime;      // start of the last wash or drink
  int32_t sitPromptTime;      // when the gamepad trigger was last shown; 0 = never
  int32_t horseCooldownUntil; // shared deadline of the horse steps
  bool grazeBonusActive;      // grazing bonus window open
  int32_t grazeBonusTime;     // when the grazing bonus was given
  Handle seatPoint;           // last seat the scan accepted; kept when none is accepted
  float seatX, seatY, seatZ;  // position of the last point the scan examined
  float seatHeading;          // heading of that point

  //--- snapshot, recomputed at the top of every frame in this order ---
  Handle player;
  float playerHeading;
  bool playerStill;
  bool playerInCombat;
  bool playerInWater;
  bool playerInScenario;
  Vec3 playerPos;
  Handle horse;
  int32_t playerEfc4;
  bool horseDrinking;
  Vec3 horsePos;
  float horseHeading;
  bool horseInWater;
  Handle horsePromptGroup;
  bool satchelPressed;
  bool horseInScenario;
  bool horseStill;
  bool horseResting;
  float horseDistance;
  int32_t horseCore1;
  int32_t playerCore1;
  int32_t horseCore0;
  int32_t horse0C3C;
  float horseAttr16;
  float horseAttr22;
  bool playerMounted;
  Handle lastSeatSearch;  // result of the seat scan's last lookup

  //--- later in the frame ---
  bool armed;  // the player has a weapon in hand
};

// Loop state at script start; snapshot fields zero.
void initFrameState(FrameState& fs, uint32_t actionKey);

// Game timers are 32-bit and wrap: differences and deadlines are taken modulo 2^32 and
// then read as signed, never through signed overflow.
inline int32_t wrapToSigned(uint32_t v) {
  int32_t r;
  memcpy(&r, &v, sizeof r);
  return r;
}
inline int32_t timerDiff(int32_t now, int32_t then) { return wrapToSigned((uint32_t)now - (uint32_t)then); }
inline int32_t timerAdd(int32_t t, int32_t d) { return wrapToSigned((uint32_t)t + (uint32_t)d); }

// now lies after t on the wrapping timer.
inline bool timerAfter(int32_t now, int32_t t) { return timerDiff(now, t) > 0; }

// A window that started at start (0 = never) is over once more than length has passed.
inline bool windowOver(int32_t now, int32_t start, int32_t length) {
  return start == 0 || timerDiff(now, start) > length;
}
