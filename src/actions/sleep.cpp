// Hearthwood — sleep options, the clock-advancing sleep routine and the fatigue limit.
//
// The settle wait and the routine block the whole script: no other block runs meanwhile.
// The routine yields one frame per 30-second clock step so the game renders the change.
#include "actions/sleep.h"

#include "host/game_ops.h"
#include "host/speech.h"
#include "loop/input.h"
#include "loop/numbers.h"

// Index: scenario names · options · routine · the block.

//-----------------------------------------------------------------------------
// Scenario names
//-----------------------------------------------------------------------------

const char* const sleepScenarioNames[7] = {
    "WORLD_HUMAN_SLEEP_GROUND_ARM",
    "WORLD_HUMAN_SLEEP_GROUND_PILLOW",
    "WORLD_HUMAN_SLEEP_GROUND_PILLOW_NO_PILLOW",
    "PROP_HUMAN_SLEEP_BED_PILLOW_RIGHT",
    "PROP_HUMAN_SLEEP_BED_PILLOW_LEFT",
    "PROP_HUMAN_SLEEP_BED_PILLOW",
    "PROP_HUMAN_SLEEP_BED_PILLOW_HIGH",
};

const char sleepScreenEffect[] = "PhotoMode_FilterGame10";
const char yawnShort[] = "yawn_short";
const char yawnLong[] = "yawn_long";

// Disabled during the routine, in this order.
static const char* const sleepDisabledControls[] = {moveRightControl, moveLeftControl, moveUpControl, moveDownControl};

static const uint32_t settleWaitMs = 10000;  // lets the lying-down animation finish first
static const int32_t fatigueLimitHours = 6;
static const int32_t restWindowMs = 600000;
// A clock that never reaches the target would hold the player forever: after one hour of
// steps beyond the longest normal run the routine ends as if the hour had been reached.
static const int stepsPerHour = 120;

//-----------------------------------------------------------------------------
// Options
//-----------------------------------------------------------------------------

// The three options and cancelPrompt together, in that order.
static void showSleepOptions(const PromptSet& p, bool on) {
  showPrompt(p.sleepTwoHoursPrompt, on);
  showPrompt(p.sleepFourHoursPrompt, on);
  showPrompt(p.sleepSixHoursPrompt, on);
  showPrompt(p.cancelPrompt, on);
}

static void offerSleepOptions(const FrameState& fs, const ScenarioTables& tables, SleepState& own) {
  if (own.sleepOptionsShown) return;
  for (Hash entry : tables.sleepScenarioHashes) {
    if (!characterInScenario(fs.snap.player, entry)) continue;
    if (!own.sleepSettled) {
      scriptWait(settleWaitMs);
      own.sleepSettled = true;
    }
    if (own.hoursSlept >= fatigueLimitHours) continue;
    refreshKeyHeld(own.sleepKeyHeld, fs.actionKey);
    if (own.sleepKeyHeld || (!usingKeyboard(0) && fs.snap.satchelPressed)) {
      showSleepOptions(fs.prompts, true);
      own.sleepOptionsShown = true;
      return;
    }
  }
}

void reopenSleepOptions(const FrameState& fs) {
  if (!fs.sleep.sleepOptionsShown) return;
  if (playerInTown()) return;
  if (actionKeyHeldOnKeyboard(fs.actionKey) || (!usingKeyboard(0) && fs.snap.satchelPressed))
    showSleepOptions(fs.prompts, true);
}

void followScenarioExit(ScenarioExit exit, const PromptSet& prompts, SleepState& own) {
  if (exit == ScenarioExit::movedOut) {
    own.sleepOptionsShown = false;
  } else if (exit == ScenarioExit::inNone) {
    own.sleepSettled = false;
    if (own.sleepOptionsShown) {
      showSleepOptions(prompts, false);
      own.sleepOptionsShown = false;
    }
  }
}

//-----------------------------------------------------------------------------
// Routine
//-----------------------------------------------------------------------------

static void wakeUp(Handle p, int hours) {
  if (hours == 2) {
    setCoreValue(p, healthCore, fullCoreValue);
    setCoreValue(p, staminaCore, fullCoreValue);
    setCoreValue(p, deadEyeCore, fullCoreValue);
  } else if (hours == 4) {
    setCoreValue(p, healthCore, fullCoreValue);
    setCoreValue(p, staminaCore, fullCoreValue);
    setCoreValue(p, deadEyeCore, fullCoreValue);
    overpowerCore(p, staminaCore, 500.0f, true);
  } else {
    overpowerCore(p, healthCore, 1000.0f, true);
    overpowerCore(p, staminaCore, 1000.0f, true);
    overpowerCore(p, deadEyeCore, 500.0f, true);
    setCoreValue(p, deadEyeCore, fullCoreValue);
    restoreStamina(p, 100.0f);
  }
  // Ends the sleep scenario.
  clearTasks(p, 1, 1);
}

static void sleepRoutine(const FrameState& fs, int hours, bool& choice, SleepState& own) {
  // The minutes are not carried over: the routine ends at the first step in the target hour.
  int64_t target = ((int64_t)clockHours() + hours) % 24;
  const int maxSteps = hours * stepsPerHour + stepsPerHour;
  int steps = 0;
  int32_t hour;
  do {
    scriptWait(0);
    startScreenEffect(sleepScreenEffect);
    addToClock(0, 0, 30);
    for (const char* name : sleepDisabledControls) disableControl(0, nameHash(name), 1);
    showSleepOptions(fs.prompts, false);
    hour = clockHours();
    ++steps;
  } while (hour != target && steps < maxSteps);
  wakeUp(fs.snap.player, hours);
  speakLine(hours == 2 ? yawnShort : yawnLong);
  own.sleepOptionsShown = false;
  stopScreenEffect(sleepScreenEffect);
  choice = false;
  // Saturates: a game that never lets the rest window end must not overflow the count.
  own.hoursSlept = plusSaturated(own.hoursSlept, hours);
}

//-----------------------------------------------------------------------------
// The block
//-----------------------------------------------------------------------------

static void fatigueStep(SleepState& own) {
  if (own.hoursSlept >= fatigueLimitHours && !own.fatigueTimerStarted) {
    own.fatigueStartTime = gameTimer();
    own.fatigueTimerStarted = true;
  }
  // Shorter sleeps are cleared in the same frame, so they never add up to the limit.
  if (windowOverNow(own.fatigueStartTime, restWindowMs)) {
    own.hoursSlept = 0;
    own.fatigueTimerStarted = false;
  }
}

void runSleepStep(const FrameState& fs, const ScenarioTables& tables, SleepState& own) {
  const PromptSet& p = fs.prompts;
  offerSleepOptions(fs, tables, own);
  if (promptCompleted(p.sleepTwoHoursPrompt, 0)) own.sleepChoice2h = true;
  if (promptCompleted(p.sleepFourHoursPrompt, 0)) own.sleepChoice4h = true;
  if (promptCompleted(p.sleepSixHoursPrompt, 0)) own.sleepChoice6h = true;
  if (own.sleepChoice2h) sleepRoutine(fs, 2, own.sleepChoice2h, own);
  if (own.sleepChoice4h) sleepRoutine(fs, 4, own.sleepChoice4h, own);
  if (own.sleepChoice6h) sleepRoutine(fs, 6, own.sleepChoice6h, own);
  fatigueStep(own);
}
