// Hearthwood — script main: set-up, then the frame loop.
//
// Index: scenario tables · set-up · frame.
#include "loop/script_main.h"

#include "host/game_ops.h"
#include "loop/blocks.h"
#include "loop/held_props.h"
#include "loop/snapshot.h"
#include "prompts/prompts.h"
#include "settings/settings.h"

// Static, not on the script's stack: the host's fiber stack is small.
FrameState frameState;
// Filled by scriptSetup before the first frame; scriptFrame takes it as const, so the blocks share
// it without changing it.
ScenarioTables scenarioTables;

//-----------------------------------------------------------------------------
// Scenario tables
//-----------------------------------------------------------------------------

// Name tables: indexed by randomInt, so their order is part of the behaviour.
static const char* const sitActivityNames[sitActivityCount] = {
    "WORLD_HUMAN_SIT_SMOKE",          "WORLD_HUMAN_SIT_DRINK",          "WORLD_HUMAN_SIT_GROUND_COFFEE_DRINK",
    "WORLD_HUMAN_SIT_GROUND_DRINK_DRUNK", "WORLD_HUMAN_SIT_GROUND_READING", "WORLD_HUMAN_SIT_GROUND_READ_NEWSPAPER",
    "WORLD_HUMAN_SIT_GROUND_WHITTLE",
};
// Keep the count equal to the number of names: a shorter list still compiles, but its last entries
// are null and a draw could pick one.
static const char* const groundSitNames[groundSitCount] = {"GENERIC_SIT_GROUND_SCENARIO", "WORLD_HUMAN_SIT_GROUND"};
static const char* const harmonicaNames[harmonicaCount] = {
    "PROP_HUMAN_SEAT_BENCH_HARMONICA", "PROP_HUMAN_SEAT_BENCH_HARMONICA_UPBEAT",
    "PROP_HUMAN_SEAT_BENCH_HARMONICA_DOWNBEAT"};
static const char* const guitarNames[guitarCount] = {"WORLD_HUMAN_SIT_GUITAR", "WORLD_HUMAN_SIT_GUITAR_UPBEAT",
                                                     "WORLD_HUMAN_SIT_GUITAR_DOWNBEAT"};

// Hash tables: hashed once at set-up; order decides only which entry is tested first, and
// for seats which seat wins.
static const char* const groundScenarioNames[16] = {
    "GENERIC_SIT_GROUND_SCENARIO",
    "WORLD_HUMAN_SIT_GROUND",
    "WORLD_HUMAN_SIT_GROUND_WHITTLE",
    "WORLD_PLAYER_SLEEP_BEDROLL",
    "WORLD_PLAYER_SLEEP_GROUND",
    "WORLD_HUMAN_SIT_GUITAR",
    "WORLD_HUMAN_SIT_SMOKE",
    "WORLD_HUMAN_SIT_DRINK",
    "WORLD_HUMAN_SIT_GROUND_COFFEE_DRINK",
    "WORLD_HUMAN_SIT_GROUND_DRINK_DRUNK",
    "WORLD_HUMAN_SIT_GROUND_READING",
    "WORLD_HUMAN_SLEEP_GROUND_ARM",
    "WORLD_CAMP_FIRE_SIT_GROUND",
    "WORLD_HUMAN_SIT_GROUND_READ_NEWSPAPER",
    "WORLD_HUMAN_FIRE_SIT",
    "WORLD_PLAYER_CAMP_FIRE_SIT",
};
static const char* const horseGrazeScenarioNames[3] = {
    "WORLD_ANIMAL_HORSE_GRAZING_DOMESTIC", "WORLD_ANIMAL_HORSE_GRAZING", "WORLD_ANIMAL_HORSE_GRAZING_CAMP"};
static const char* const sleepScenarioNames[7] = {
    "WORLD_HUMAN_SLEEP_GROUND_ARM",      "WORLD_HUMAN_SLEEP_GROUND_PILLOW", "WORLD_HUMAN_SLEEP_GROUND_PILLOW_NO_PILLOW",
    "PROP_HUMAN_SLEEP_BED_PILLOW_RIGHT", "PROP_HUMAN_SLEEP_BED_PILLOW_LEFT", "PROP_HUMAN_SLEEP_BED_PILLOW",
    "PROP_HUMAN_SLEEP_BED_PILLOW_HIGH",
};
static const char* const seatScenarioNames[16] = {
    "PROP_HUMAN_SEAT_BENCH",
    "PROP_HUMAN_SEAT_BENCH_BACK",
    "PROP_HUMAN_SEAT_CHAIR_PORCH",
    "PROP_HUMAN_SEAT_CHAIR_GROOMING_GROSS",
    "PROP_HUMAN_SEAT_CHAIR_GROOMING_POSH",
    "PROP_HUMAN_SEAT_CHAIR_READ_NEWSPAPER",
    "PROP_HUMAN_SEAT_CHAIR_READING",
    "PROP_HUMAN_SEAT_BENCH_TIRED",
    "GENERIC_SEAT_CHAIR_SCENARIO",
    "GENERIC_SEAT_BENCH_SCENARIO",
    "PROP_HUMAN_SEAT_CHAIR_KNITTING",
    "PROP_HUMAN_SEAT_NO_BACK_COLLECTION",
    "PROP_HUMAN_SEAT_BENCH_PORCH",
    "PROP_HUMAN_SEAT_CHAIR_SAD",
    "PROP_HUMAN_SEAT_CHAIR_TRAIN",
    "PROP_HUMAN_SEAT_CHAIR_SMOKING",
};

// N is deduced from both arrays, so a hash table and a name list of different declared sizes do
// not compile.
template <int N>
static void hashNames(Hash (&hashes)[N], const char* const (&names)[N]) {
  for (int i = 0; i < N; ++i) hashes[i] = nameHash(names[i]);
}

static void buildScenarioTables(ScenarioTables& t) {
  // The four name tables are passed by address, which holds because the arrays are static; the
  // hash tables below are computed into t itself.
  t.sitActivityScenarios = sitActivityNames;
  t.groundSitScenarios = groundSitNames;
  t.harmonicaScenarios = harmonicaNames;
  t.guitarScenarios = guitarNames;
  hashNames(t.groundScenarioHashes, groundScenarioNames);
  hashNames(t.horseGrazeScenarioHashes, horseGrazeScenarioNames);
  hashNames(t.sleepScenarioHashes, sleepScenarioNames);
  hashNames(t.seatScenarioHashes, seatScenarioNames);
}

//-----------------------------------------------------------------------------
// Set-up
//-----------------------------------------------------------------------------

void initFrameState(FrameState& fs, uint32_t actionKey) {
  // Puts every field back to its declared default, the snapshot included, so a call in mid-run
  // would lose all that is carried between frames.
  fs = FrameState();
  fs.actionKey = actionKey;
  fs.interruptArmed = false;
  fs.groundPoint = 0;
  fs.horsePoint = 0;
  // Both 0 and -1 mean no point to holdsPoint, so the first startOnNewPoint on such a field finds
  // no earlier point to delete.
  fs.propPoint = -1;
  fs.dynamicSeatActive = false;
  fs.dynamicSeatPoint = -1;
  fs.chairActivityPoint = -1;
  fs.chairKeyHeld = false;
  fs.sitKeyHeld = false;
  fs.sleepKeyHeld = false;
  fs.sleepSettled = false;
  fs.sleepOptionsShown = false;
  fs.sleepChoice2h = false;
  fs.sleepChoice4h = false;
  fs.sleepChoice6h = false;
  fs.hoursSlept = 0;
  fs.fatigueTimerStarted = false;
  fs.fatigueStartTime = 0;
  // For pastStoredTime and windowOverNow a stored 0 means never and counts as over at once. With a
  // real start of 5000 and a length of 3000, the window is still open at 8000 and over at 8001.
  fs.washStartTime = 0;
  fs.sitPromptTime = 0;
  fs.horseCooldownUntil = 0;
  fs.grazeBonusActive = false;
  fs.grazeBonusTime = 0;
  fs.seatPoint = -1;
  fs.seatX = -1.0f;
  fs.seatY = -1.0f;
  fs.seatZ = -1.0f;
  fs.seatHeading = -1.0f;
}

void scriptSetup(FrameState& fs, ScenarioTables& tables) {
  buildScenarioTables(tables);
  initFrameState(fs, 0);
  // What a freshly loaded library holds; makes no game call.
  resetHeldProps();
  createPromptSet();
  // Has to follow initFrameState, which overwrites the whole record. The setting is read once, so
  // a changed key takes effect at the next set-up.
  fs.actionKey = actionKeyControl(settingsLine(0));
}

//-----------------------------------------------------------------------------
// Frame
//-----------------------------------------------------------------------------

void scriptFrame(FrameState& fs, const ScenarioTables& tables) {
  // Comes first because the blocks read fs.snap; a step placed above it would act on last frame's
  // player, horse and positions.
  takeSnapshot(fs);
  // Runs before the water block and the chair step, which both read the seat it finds.
  scanForSeat(fs, tables);
  capHorseAttributes(fs);
  // The movement interrupt in this block can pause for 3000 ms, and the snapshot is not retaken
  // afterwards. A later step that needs the present state must ask the game itself.
  runHeldPropsBlock(fs);
  // Follows the movement interrupt, which may hide weapons, so the check sees the hand as that
  // left it.
  runWeaponCheck(fs);
  runWaterGroundBlock(fs, tables);
  runHorseCareStretch(fs, tables);
  runGunCleaningStep(fs);
  // Follows the ground block, which may call reopenSleepOptions, so options brought back there are
  // handled in the same frame.
  runSleepBlock(fs, tables);
  runChairStep(fs, tables);
  runPropStep(fs, tables);
  // Hands control back to the host until the next frame; without it the endless loop in scriptMain
  // could run on without yielding.
  scriptWait(0);
}

// Does not return, so set-up runs once per entry. Entering again starts afresh, since scriptSetup
// rewrites both file-level objects before the first frame.
void scriptMain() {
  scriptSetup(frameState, scenarioTables);
  for (;;) scriptFrame(frameState, scenarioTables);
}
