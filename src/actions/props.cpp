// Hearthwood — activities of held props: playing the guitar, reading, sweeping, raking, each
// at the player's own spot.
//
// Index: scenario names · prop step.
#include "actions/props.h"

#include "host/game_ops.h"
#include "loop/input.h"
#include "loop/numbers.h"
#include "loop/scenario_points.h"

//-----------------------------------------------------------------------------
// Scenario names
//-----------------------------------------------------------------------------

const char* const guitarNames[guitarCount] = {"WORLD_HUMAN_SIT_GUITAR", "WORLD_HUMAN_SIT_GUITAR_UPBEAT",
                                              "WORLD_HUMAN_SIT_GUITAR_DOWNBEAT"};

const char broomScenario[] = "WORLD_HUMAN_BROOM_WORKING";
const char bookScenario[] = "WORLD_HUMAN_SIT_GROUND_READING";
const char newspaperScenario[] = "WORLD_HUMAN_SIT_GROUND_READ_NEWSPAPER";
const char rakeScenario[] = "WORLD_HUMAN_FARMER_RAKE";

//-----------------------------------------------------------------------------
// Prop step
//-----------------------------------------------------------------------------

// Prop activities start where the player stands, facing the player's heading.
static void startPropActivity(const FrameState& fs, const char* scenario, PropState& own) {
  const Snapshot& snap = fs.snap;
  startOnNewPoint(own.propPoint, scenario, snap.playerPos, snap.playerHeading, snap.player, -1);
  hideActivityPrompts(fs.prompts);
}

void runPropStep(const FrameState& fs, const ScenarioTables& tables, PropState& own) {
  const PromptSet& p = fs.prompts;
  const HeldProps& held = fs.heldProps;
  if (!fs.snap.playerInScenario) {
    showPrompt(p.playGuitarPrompt, held.heldGuitar > 0);
    showPrompt(p.sweepPrompt, held.heldBroom > 0);
    showPrompt(p.readBookPrompt, held.heldBook > 0);
    showPrompt(p.readNewspaperPrompt, held.heldNewspaper > 0);
    showPrompt(p.rakePrompt, held.heldRake > 0);
  }

  // Tested in a different order from the visibility above.
  if (promptCompleted(p.playGuitarPrompt, 0))
    startPropActivity(fs, tables.guitarScenarios[tableIndex(randomInt(0, guitarCount), guitarCount)], own);
  if (promptCompleted(p.readBookPrompt, 0)) startPropActivity(fs, bookScenario, own);
  if (promptCompleted(p.sweepPrompt, 0)) startPropActivity(fs, broomScenario, own);
  if (promptCompleted(p.readNewspaperPrompt, 0)) startPropActivity(fs, newspaperScenario, own);
  if (promptCompleted(p.rakePrompt, 0)) startPropActivity(fs, rakeScenario, own);

  // Movement is asked about whether or not a point is held.
  if (!fs.snap.playerInScenario && anyMovementPressed()) deleteHeldPoint(own.propPoint);
}
