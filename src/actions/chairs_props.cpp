// Hearthwood — chairs and benches, the gun-cleaning effect, and activities of held props.
//
// Index: gun-cleaning step · chair step · prop step.
#include "host/game_ops.h"
#include "loop/blocks.h"
#include "loop/held_props.h"
#include "loop/snapshot.h"
#include "prompts/prompts.h"

static const char dynamicSeatScenario[] = "PROP_PLAYER_SEAT_CHAIR_DYNAMIC";
static const char chairSmokeScenario[] = "PROP_HUMAN_SEAT_CHAIR_SMOKE_ROLL";
static const char chairCleanGunScenario[] = "PROP_CAMP_MICAH_SEAT_CHAIR_CLEAN_GUN";
static const char broomScenario[] = "WORLD_HUMAN_BROOM_WORKING";
static const char bookScenario[] = "WORLD_HUMAN_SIT_GROUND_READING";
static const char newspaperScenario[] = "WORLD_HUMAN_SIT_GROUND_READ_NEWSPAPER";
static const char rakeScenario[] = "WORLD_HUMAN_FARMER_RAKE";

//-----------------------------------------------------------------------------
// Gun-cleaning step
//-----------------------------------------------------------------------------

void runGunCleaningStep(FrameState& fs) {
  // Both lookups run every frame, whether or not the player cleans the gun.
  Handle a = op3B39(playerCharacter(), 0);
  Handle b = op280B(a);
  if (characterInScenario(fs.player, nameHash(chairCleanGunScenario))) opA7A5(b, 0);
}

//-----------------------------------------------------------------------------
// Chair step
//-----------------------------------------------------------------------------

static void showChairOptions(bool on) {
  showPrompt(promptSet.chairCleanGunPrompt, on);
  showPrompt(promptSet.chairHarmonicaPrompt, on);
  showPrompt(promptSet.chairSmokePrompt, on);
}

// Chair activities sit on the found seat's own spot, not the player's.
static void startChairActivity(FrameState& fs, const char* scenario) {
  fs.chairActivityPoint = createScenarioPoint(nameHash(scenario), fs.seatX, fs.seatY, fs.seatZ, fs.seatHeading);
  useScenarioPoint(fs.player, fs.chairActivityPoint, -1);
  hideActivityPrompts();
}

void runChairStep(FrameState& fs, const ScenarioTables& tables) {
  // No seat accepted yet means seatPoint is -1, which the game reports as no point.
  if (!scenarioPointExists(fs.seatPoint)) return;

  // Seat upkeep: a dynamic seat on the found seat, removed once the player has left it.
  if (!fs.dynamicSeatActive && fs.lastSeatSearch != 0) {
    fs.dynamicSeatPoint =
        createScenarioPoint(nameHash(dynamicSeatScenario), fs.seatX, fs.seatY, fs.seatZ, fs.seatHeading);
    fs.dynamicSeatActive = true;
  } else if (fs.dynamicSeatActive && fs.lastSeatSearch == 0 && !fs.playerInScenario) {
    deleteScenarioPoint(fs.dynamicSeatPoint);
    fs.dynamicSeatActive = false;
  }

  // Visibility: the first matching row wins; nothing hides the options on key release.
  bool hide = fs.sleepOptionsShown || (!fs.dynamicSeatActive && fs.lastSeatSearch == 0);
  bool offer = !fs.sleepOptionsShown && fs.dynamicSeatActive && fs.lastSeatSearch != 0;
  if (hide) {
    showChairOptions(false);
    if (!fs.playerInScenario) deleteScenarioPoint(fs.chairActivityPoint);
  } else if (offer) {
    refreshKeyHeld(fs.chairKeyHeld, fs.actionKey);
    // The satchel control counts here whether or not a keyboard is in use.
    if (fs.chairKeyHeld || fs.satchelPressed) {
      showChairOptions(true);
      showPrompt(promptSet.cancelPrompt, true);
    }
  }

  // Options, tested whatever the visibility did; each starts before the next is asked.
  if (promptCompleted(promptSet.chairHarmonicaPrompt, 0))
    startChairActivity(fs, tables.harmonicaScenarios[tableIndex(randomInt(0, harmonicaCount), harmonicaCount)]);
  if (promptCompleted(promptSet.chairSmokePrompt, 0)) startChairActivity(fs, chairSmokeScenario);
  if (promptCompleted(promptSet.chairCleanGunPrompt, 0)) startChairActivity(fs, chairCleanGunScenario);
}

//-----------------------------------------------------------------------------
// Prop step
//-----------------------------------------------------------------------------

// Prop activities start where the player stands, facing the player's heading.
static void startPropActivity(FrameState& fs, const char* scenario) {
  fs.propPoint = createScenarioPoint(nameHash(scenario), fs.playerPos.x, fs.playerPos.y, fs.playerPos.z,
                                     fs.playerHeading);
  useScenarioPoint(fs.player, fs.propPoint, -1);
  hideActivityPrompts();
}

void runPropStep(FrameState& fs, const ScenarioTables& tables) {
  if (!fs.playerInScenario) {
    showPrompt(promptSet.playGuitarPrompt, heldProps.heldGuitar > 0);
    showPrompt(promptSet.sweepPrompt, heldProps.heldBroom > 0);
    showPrompt(promptSet.readBookPrompt, heldProps.heldBook > 0);
    showPrompt(promptSet.readNewspaperPrompt, heldProps.heldNewspaper > 0);
    showPrompt(promptSet.rakePrompt, heldProps.heldRake > 0);
  }

  // Tested in a different order from the visibility above.
  if (promptCompleted(promptSet.playGuitarPrompt, 0))
    startPropActivity(fs, tables.guitarScenarios[tableIndex(randomInt(0, guitarCount), guitarCount)]);
  if (promptCompleted(promptSet.readBookPrompt, 0)) startPropActivity(fs, bookScenario);
  if (promptCompleted(promptSet.sweepPrompt, 0)) startPropActivity(fs, broomScenario);
  if (promptCompleted(promptSet.readNewspaperPrompt, 0)) startPropActivity(fs, newspaperScenario);
  if (promptCompleted(promptSet.rakePrompt, 0)) startPropActivity(fs, rakeScenario);

  // The handle is kept, so the same point (or -1) is passed again on later such frames.
  if (!fs.playerInScenario && anyMovementPressed()) deleteScenarioPoint(fs.propPoint);
}
