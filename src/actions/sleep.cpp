// Hearthwood — sleep options, the clock-advancing sleep routine and the fatigue limit.
//
// The settle wait and the routine block the whole script: no other block runs meanwhile.
// The routine yields one frame per 30-second clock step so the game renders the change.
#include "host/game_ops.h"
#include "host/speech.h"
#include "loop/blocks.h"
#include "loop/snapshot.h"
#include "prompts/prompts.h"

static const char sleepEffect[] = "PhotoMode_FilterGame10";
static const char yawnShort[] = "yawn_short";
static const char yawnLong[] = "yawn_long";

// Disabled during the routine, in this order.
static const char* const sleepDisabledControls[] = {
    "INPUT_MOVE_RIGHT_ONLY", "INPUT_MOVE_LEFT_ONLY", "INPUT_MOVE_UP_ONLY", "INPUT_MOVE_DOWN_ONLY"};

static const uint32_t settleWaitMs = 10000;  // lets the lying-down animation finish first
static const int32_t fatigueLimitHours = 6;
static const int32_t restWindowMs = 600000;
// A clock that never reaches the target would hold the player forever: after one hour of
// steps beyond the longest normal run the routine ends as if the hour had been reached.
static const int stepsPerHour = 120;

//-----------------------------------------------------------------------------
// Options
//-----------------------------------------------------------------------------

void showSleepOptions(bool on) {
  showPrompt(promptSet.sleepTwoHoursPrompt, on);
  showPrompt(promptSet.sleepFourHoursPrompt, on);
  showPrompt(promptSet.sleepSixHoursPrompt, on);
  showPrompt(promptSet.cancelPrompt, on);
}

static void offerSleepOptions(FrameState& fs, const ScenarioTables& tables) {
  if (fs.sleepOptionsShown) return;
  for (Hash entry : tables.sleepScenarioHashes) {
    if (!characterInScenario(fs.player, entry)) continue;
    if (!fs.sleepSettled) {
      scriptWait(settleWaitMs);
      fs.sleepSettled = true;
    }
    if (fs.hoursSlept >= fatigueLimitHours) continue;
    refreshKeyHeld(fs.sleepKeyHeld, fs.actionKey);
    if (fs.sleepKeyHeld || (!usingKeyboard(0) && fs.satchelPressed)) {
      showSleepOptions(true);
      fs.sleepOptionsShown = true;
      return;
    }
  }
}

void reopenSleepOptions(FrameState& fs) {
  if (!fs.sleepOptionsShown) return;
  if (playerInZoneType1()) return;
  if (actionKeyHeldOnKeyboard(fs.actionKey) || (!usingKeyboard(0) && fs.satchelPressed)) showSleepOptions(true);
}

//-----------------------------------------------------------------------------
// Routine
//-----------------------------------------------------------------------------

static void wakeUp(const FrameState& fs, int hours) {
  Handle p = fs.player;
  if (hours == 2) {
    setCoreValue(p, 0, 100);
    setCoreValue(p, 1, 100);
    setCoreValue(p, 2, 100);
  } else if (hours == 4) {
    setCoreValue(p, 0, 100);
    setCoreValue(p, 1, 100);
    setCoreValue(p, 2, 100);
    overpowerCore(p, 1, 500.0f, 1);
  } else {
    overpowerCore(p, 0, 1000.0f, 1);
    overpowerCore(p, 1, 1000.0f, 1);
    overpowerCore(p, 2, 500.0f, 1);
    setCoreValue(p, 2, 100);
    op6756(p, 100.0f);
  }
  // Ends the sleep scenario.
  clearTasks(p, 1, 1);
}

static void sleepRoutine(FrameState& fs, int hours, bool& choice) {
  // The minutes are not carried over: the routine ends at the first step in the target hour.
  int64_t target = ((int64_t)clockHours() + hours) % 24;
  const int maxSteps = hours * stepsPerHour + stepsPerHour;
  int steps = 0;
  int32_t hour;
  do {
    scriptWait(0);
    startScreenEffect(sleepEffect);
    addToClock(0, 0, 30);
    for (const char* name : sleepDisabledControls) disableControl(0, nameHash(name), 1);
    showSleepOptions(false);
    hour = clockHours();
    ++steps;
  } while (hour != target && steps < maxSteps);
  wakeUp(fs, hours);
  speakLine(hours == 2 ? yawnShort : yawnLong);
  fs.sleepOptionsShown = false;
  stopScreenEffect(sleepEffect);
  choice = false;
  // Saturates: a game that never lets the rest window end must not overflow the count.
  fs.hoursSlept = fs.hoursSlept > INT32_MAX - hours ? INT32_MAX : fs.hoursSlept + hours;
}

//-----------------------------------------------------------------------------
// The block
//-----------------------------------------------------------------------------

static void fatigueStep(FrameState& fs) {
  if (fs.hoursSlept >= fatigueLimitHours && !fs.fatigueTimerStarted) {
    fs.fatigueStartTime = gameTimer();
    fs.fatigueTimerStarted = true;
  }
  // Shorter sleeps are cleared in the same frame, so they never add up to the limit.
  if (windowOverNow(fs.fatigueStartTime, restWindowMs)) {
    fs.hoursSlept = 0;
    fs.fatigueTimerStarted = false;
  }
}

void runSleepBlock(FrameState& fs, const ScenarioTables& tables) {
  offerSleepOptions(fs, tables);
  if (promptCompleted(promptSet.sleepTwoHoursPrompt, 0)) fs.sleepChoice2h = true;
  if (promptCompleted(promptSet.sleepFourHoursPrompt, 0)) fs.sleepChoice4h = true;
  if (promptCompleted(promptSet.sleepSixHoursPrompt, 0)) fs.sleepChoice6h = true;
  if (fs.sleepChoice2h) sleepRoutine(fs, 2, fs.sleepChoice2h);
  if (fs.sleepChoice4h) sleepRoutine(fs, 4, fs.sleepChoice4h);
  if (fs.sleepChoice6h) sleepRoutine(fs, 6, fs.sleepChoice6h);
  fatigueStep(fs);
}
