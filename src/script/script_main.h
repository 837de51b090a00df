// Hearthwood — the script: set-up, then one frame per pass of an endless loop.
#pragma once

#include <stdint.h>

#include "loop/frame_state.h"

// The script registered with the host; never returns.
void scriptMain();

// Set-up of scriptMain: tables, loop state, prompts, action key.
void scriptSetup(FrameState& fs, ScenarioTables& tables);

// The steps of a frame, in the order the frame runs them. Tools and tests run one of them
// alone after the first two, as the frame does.
enum class FrameStep : uint8_t {
  snapshot,            // what the game reports at the top of the frame
  seatScan,            // a chair or bench within reach
  attributeCap,        // the horse's dirtiness held at or below 750
  heldProps,           // walking style, put-away prompt, the props in hand
  groundPointRelease,  // the player's point, once the player is in no scenario
  horsePointRelease,   // the horse's point, once the horse is in no scenario
  movementInterrupt,   // moving cancels an activity the plugin started
  scenarioExit,        // moving ends any scenario; in none, the stay in bed is over
  weaponCheck,         // a weapon in hand rules the water prompts out
  waterGround,         // washing, drinking, the ground request and the sit menu
  horseCare,           // refills and the three horse commands
  gunCleaning,         // a clean gun while the player cleans it on a chair
  sleep,               // the sleep options, the routine and the rest window
  chair,               // the dynamic seat and the chair options
  prop,                // activities of the held props
  count
};

// Runs one step with the records it may write.
void runFrameStep(FrameStep step, FrameState& fs, const ScenarioTables& tables);

// One pass of the loop: every step in order, then scriptWait(0).
void scriptFrame(FrameState& fs, const ScenarioTables& tables);

// The script's own records, for tools and tests that look inside.
extern FrameState frameState;
extern ScenarioTables scenarioTables;
