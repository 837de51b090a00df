// Hearthwood — script main: set-up, then the frame loop.
//
// The frame is the whole plugin in order: every block is called here, at its place, with
// the records it may write.
//
// Index: set-up · frame.
#include "script/script_main.h"

#include "actions/chairs.h"
#include "actions/horse_care.h"
#include "actions/props.h"
#include "actions/sleep.h"
#include "actions/water_ground.h"
#include "host/game_ops.h"
#include "loop/held_props.h"
#include "loop/movement.h"
#include "loop/seat_scan.h"
#include "loop/snapshot.h"
#include "settings/settings.h"

// Static, not on the script's stack: the host's fiber stack is small.
FrameState frameState;
ScenarioTables scenarioTables;

//-----------------------------------------------------------------------------
// Set-up
//-----------------------------------------------------------------------------

template <int N>
static void hashNames(Hash (&hashes)[N], const char* const (&names)[N]) {
  for (int i = 0; i < N; ++i) hashes[i] = nameHash(names[i]);
}

// Each table's names live with the block that reads them; the hashes are made in this order.
static void buildScenarioTables(ScenarioTables& t) {
  t.sitActivityScenarios = sitActivityNames;
  t.groundSitScenarios = groundSitNames;
  t.harmonicaScenarios = harmonicaNames;
  t.guitarScenarios = guitarNames;
  hashNames(t.groundScenarioHashes, groundScenarioNames);
  hashNames(t.horseGrazeScenarioHashes, horseGrazeScenarioNames);
  hashNames(t.sleepScenarioHashes, sleepScenarioNames);
  hashNames(t.seatScenarioHashes, seatScenarioNames);
}

void scriptSetup(FrameState& fs, ScenarioTables& tables) {
  buildScenarioTables(tables);
  // Every field back to its declared start, whatever the record held before.
  fs = FrameState();
  createPromptSet(fs.prompts);
  fs.actionKey = actionKeyControl(settingsLine(0));
}

//-----------------------------------------------------------------------------
// Frame
//-----------------------------------------------------------------------------

void scriptFrame(FrameState& fs, const ScenarioTables& tables) {
  takeSnapshot(fs.snap);
  scanForSeat(fs.snap, tables, fs.seat);
  capHorseAttributes(fs.snap);

  // Held props, then what ends an activity: points whose user has left every scenario,
  // movement, and the weapon in hand.
  runHeldPropsStep(fs, fs.heldProps);
  releaseGroundPoint(fs.snap, fs.waterGround);
  releaseHorsePoint(fs.snap, fs.horseCare);
  runMovementInterrupt(fs.snap, fs.movement);
  followScenarioExit(runScenarioExit(fs.snap), fs.prompts, fs.sleep);
  runWeaponCheck(fs.snap, fs.movement);

  runWaterGroundBlock(fs, tables, fs.waterGround, fs.movement);
  runHorseCareStretch(fs, tables, fs.horseCare);
  runGunCleaningStep(fs.snap);
  runSleepBlock(fs, tables, fs.sleep);
  runChairStep(fs, tables, fs.chairs);
  runPropStep(fs, tables, fs.props);
  scriptWait(0);
}

void scriptMain() {
  scriptSetup(frameState, scenarioTables);
  for (;;) scriptFrame(frameState, scenarioTables);
}
