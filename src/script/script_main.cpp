// Hearthwood — script main: set-up, then the frame loop.
//
// The frame is the whole plugin in order: every block is called here, at its place, with
// the records it may write.
//
// Index: set-up · frame.
#include "script/script_main.h"

#include <utility>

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

// Each step as the frame calls it: the whole FrameState read-only, its own records writable.
static void snapshotStep(FrameState& fs, const ScenarioTables&) { takeSnapshot(fs.snap); }
static void seatScanStep(FrameState& fs, const ScenarioTables& t) { scanForSeat(fs.snap, t, fs.seat); }
static void attributeCapStep(FrameState& fs, const ScenarioTables&) { capHorseAttributes(fs.snap); }
static void heldPropsStep(FrameState& fs, const ScenarioTables&) { runHeldPropsStep(fs, fs.heldProps); }
static void groundPointStep(FrameState& fs, const ScenarioTables&) { releaseGroundPoint(fs.snap, fs.waterGround); }
static void horsePointStep(FrameState& fs, const ScenarioTables&) { releaseHorsePoint(fs.snap, fs.horseCare); }
static void interruptStep(FrameState& fs, const ScenarioTables&) { runMovementInterrupt(fs.snap, fs.movement); }
// The exit ends a stay in bed through the sleep step's owner function, not from below.
static void scenarioExitStep(FrameState& fs, const ScenarioTables&) {
  followScenarioExit(runScenarioExit(fs.snap), fs.prompts, fs.sleep);
}
static void weaponCheckStep(FrameState& fs, const ScenarioTables&) { runWeaponCheck(fs.snap, fs.movement); }
static void waterGroundStep(FrameState& fs, const ScenarioTables& t) {
  runWaterGroundStep(fs, t, fs.waterGround, fs.movement);
}
static void horseCareStep(FrameState& fs, const ScenarioTables& t) { runHorseCareStep(fs, t, fs.horseCare); }
static void gunCleaningStep(FrameState& fs, const ScenarioTables&) { runGunCleaningStep(fs.snap); }
static void sleepStep(FrameState& fs, const ScenarioTables& t) { runSleepStep(fs, t, fs.sleep); }
static void chairStep(FrameState& fs, const ScenarioTables& t) { runChairStep(fs, t, fs.chairs); }
static void propStep(FrameState& fs, const ScenarioTables& t) { runPropStep(fs, t, fs.props); }

// One row per step of the frame.
struct FrameStepRow {
  FrameStep step;
  void (*run)(FrameState& fs, const ScenarioTables& tables);
};

// The frame order: the one list the script and the tests run.
static constexpr FrameStepRow frameSteps[] = {
    {FrameStep::snapshot, snapshotStep},
    {FrameStep::seatScan, seatScanStep},
    {FrameStep::attributeCap, attributeCapStep},
    // What ends an activity: points whose user has left every scenario, movement, the weapon.
    {FrameStep::heldProps, heldPropsStep},
    {FrameStep::groundPointRelease, groundPointStep},
    {FrameStep::horsePointRelease, horsePointStep},
    {FrameStep::movementInterrupt, interruptStep},
    {FrameStep::scenarioExit, scenarioExitStep},
    {FrameStep::weaponCheck, weaponCheckStep},
    // The blocks.
    {FrameStep::waterGround, waterGroundStep},
    {FrameStep::horseCare, horseCareStep},
    {FrameStep::gunCleaning, gunCleaningStep},
    {FrameStep::sleep, sleepStep},
    {FrameStep::chair, chairStep},
    {FrameStep::prop, propStep},
};
static_assert(sizeof frameSteps / sizeof frameSteps[0] == (size_t)FrameStep::count, "a row for every step");

// runFrameStep indexes the table by FrameStep.
static constexpr bool stepsInOrder() {
  for (size_t i = 0; i < sizeof frameSteps / sizeof frameSteps[0]; ++i)
    if ((size_t)frameSteps[i].step != i) return false;
  return true;
}
static_assert(stepsInOrder(), "the rows follow the order of FrameStep");

void runFrameStep(FrameStep step, FrameState& fs, const ScenarioTables& tables) {
  frameSteps[(int)step].run(fs, tables);
}

// Every row in order, each as a direct call: the table is a constant, so the compiler knows
// each step and inlines it into the frame, as a loop over the pointers would not let it.
template <size_t... I>
static void runEveryStep(FrameState& fs, const ScenarioTables& tables, std::index_sequence<I...>) {
  (frameSteps[I].run(fs, tables), ...);
}

void scriptFrame(FrameState& fs, const ScenarioTables& tables) {
  runEveryStep(fs, tables, std::make_index_sequence<sizeof frameSteps / sizeof frameSteps[0]>());
  scriptWait(0);
}

void scriptMain() {
  scriptSetup(frameState, scenarioTables);
  for (;;) scriptFrame(frameState, scenarioTables);
}
