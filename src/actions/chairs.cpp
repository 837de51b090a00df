// Hearthwood — chairs and benches: the dynamic seat, the three seated activities, and the
// gun-cleaning effect.
//
// Index: scenario names · gun-cleaning step · chair step.
#include "actions/chairs.h"

#include "host/game_ops.h"
#include "loop/input.h"
#include "loop/numbers.h"
#include "loop/scenario_points.h"

//-----------------------------------------------------------------------------
// Scenario names
//-----------------------------------------------------------------------------

const char* const harmonicaNames[harmonicaCount] = {"PROP_HUMAN_SEAT_BENCH_HARMONICA",
                                                    "PROP_HUMAN_SEAT_BENCH_HARMONICA_UPBEAT",
                                                    "PROP_HUMAN_SEAT_BENCH_HARMONICA_DOWNBEAT"};

const char chairSeatScenario[] = "PROP_PLAYER_SEAT_CHAIR_DYNAMIC";
const char chairSmokeScenario[] = "PROP_HUMAN_SEAT_CHAIR_SMOKE_ROLL";
const char chairCleanGunScenario[] = "PROP_CAMP_MICAH_SEAT_CHAIR_CLEAN_GUN";

//-----------------------------------------------------------------------------
// Gun-cleaning step
//-----------------------------------------------------------------------------

void runGunCleaningStep(const Snapshot& snap) {
  // Both lookups run every frame, whether or not the player cleans the gun.
  Handle weapon = currentWeaponEntity(playerCharacter(), primaryHandAttachPoint);
  Handle weaponObject = objectFromEntity(weapon);
  if (characterInScenario(snap.player, nameHash(chairCleanGunScenario))) setWeaponDegradation(weaponObject, 0.0f);
}

//-----------------------------------------------------------------------------
// Chair step
//-----------------------------------------------------------------------------

static void showChairOptions(const PromptSet& p, bool on) {
  showPrompt(p.chairCleanGunPrompt, on);
  showPrompt(p.chairHarmonicaPrompt, on);
  showPrompt(p.chairSmokePrompt, on);
}

// Chair activities sit on the found seat's own spot, not the player's.
static void startChairActivity(const FrameState& fs, const char* scenario, ChairState& own) {
  const SeatScan& seat = fs.seat;
  startOnNewPoint(own.chairActivityPoint, scenario, Vec3{seat.seatX, seat.seatY, seat.seatZ}, seat.seatHeading,
                  fs.snap.player, -1);
  hideActivityPrompts(fs.prompts);
}

void runChairStep(const FrameState& fs, const ScenarioTables& tables, ChairState& own) {
  const Snapshot& snap = fs.snap;
  const SeatScan& seat = fs.seat;
  const PromptSet& p = fs.prompts;
  // No seat accepted yet means seatPoint is -1, which the game reports as no point.
  if (!scenarioPointExists(seat.seatPoint)) return;

  // Seat upkeep: a dynamic seat on the found seat, removed once the player has left it.
  if (!own.dynamicSeatActive && seat.lastSeatSearch != 0) {
    own.dynamicSeatPoint =
        createScenarioPoint(nameHash(chairSeatScenario), seat.seatX, seat.seatY, seat.seatZ, seat.seatHeading);
    own.dynamicSeatActive = true;
  } else if (own.dynamicSeatActive && seat.lastSeatSearch == 0 && !snap.playerInScenario) {
    deleteHeldPoint(own.dynamicSeatPoint);
    own.dynamicSeatActive = false;
  }

  // Visibility: the first matching row wins; nothing hides the options on key release.
  bool sleepOptionsShown = fs.sleep.sleepOptionsShown;
  bool hide = sleepOptionsShown || (!own.dynamicSeatActive && seat.lastSeatSearch == 0);
  bool offer = !sleepOptionsShown && own.dynamicSeatActive && seat.lastSeatSearch != 0;
  if (hide) {
    showChairOptions(p, false);
    if (!snap.playerInScenario) deleteHeldPoint(own.chairActivityPoint);
  } else if (offer) {
    refreshKeyHeld(own.chairKeyHeld, fs.actionKey);
    // The satchel control counts here whether or not a keyboard is in use.
    if (own.chairKeyHeld || snap.satchelPressed) {
      showChairOptions(p, true);
      showPrompt(p.cancelPrompt, true);
    }
  }

  // Options, tested whatever the visibility did; each starts before the next is asked.
  if (promptCompleted(p.chairHarmonicaPrompt, 0))
    startChairActivity(fs, tables.harmonicaScenarios[tableIndex(randomInt(0, harmonicaCount), harmonicaCount)], own);
  if (promptCompleted(p.chairSmokePrompt, 0)) startChairActivity(fs, chairSmokeScenario, own);
  if (promptCompleted(p.chairCleanGunPrompt, 0)) startChairActivity(fs, chairCleanGunScenario, own);
}
