// Hearthwood — the script's state: the frame's snapshot, and the loop state of each block.
//
// Index: scenario tables · snapshot · seat scan · held props · movement · water and ground ·
// horse care · sleep · chairs · props · FrameState.
//
// Each record below has one owner, named in its comment, and only the owner writes it: a
// block is handed the whole FrameState read-only and its own record writable, so a block's
// signature says what it may change. Every field's starting value is written where it is
// declared: a default-constructed FrameState is the state the script starts with.
#pragma once

#include <stdint.h>

#include "loop/scenario_points.h"
#include "prompts/prompts.h"

//-----------------------------------------------------------------------------
// Scenario tables
//-----------------------------------------------------------------------------

const int sitActivityCount = 7;
const int groundSitCount = 2;
const int harmonicaCount = 3;
const int guitarCount = 3;

// Scenario names indexed by randomInt, and scenario hashes computed once at set-up. The names
// are defined by the blocks that use them; set-up gathers them here.
struct ScenarioTables {
  const char* const* sitActivityScenarios;  // sit menu: 7 names
  const char* const* groundSitScenarios;    // sit menu: 2 names
  const char* const* harmonicaScenarios;    // chair step: 3 names
  const char* const* guitarScenarios;       // prop step: 3 names
  Hash groundScenarioHashes[16];            // horse click: sitting or lying on the ground, or at a fire
  Hash horseGrazeScenarioHashes[3];         // horse care: the horse grazing
  Hash sleepScenarioHashes[7];              // sleep block: the player sleeping
  Hash seatScenarioHashes[16];              // seat scan: seats it looks for, best first
};

//-----------------------------------------------------------------------------
// Snapshot (owner: takeSnapshot, loop/snapshot.cpp)
//-----------------------------------------------------------------------------

// What the game reports at the top of the frame, in the order it is asked. Blocks only read
// it; where one needs a fresh value it asks the game itself.
struct Snapshot {
  Handle player = 0;
  float playerHeading = 0;
  bool playerStill = false;
  bool playerInCombat = false;
  bool playerInWater = false;
  bool playerInScenario = false;
  Vec3 playerPos = {0, 0, 0};
  Handle horse = 0;
  bool playerLeadingHorse = false;  // the player leads a horse by the reins
  bool horseDrinking = false;
  Vec3 horsePos = {0, 0, 0};
  float horseHeading = 0;
  bool horseInWater = false;
  Handle horsePromptGroup = 0;
  bool satchelPressed = false;  // the gamepad's satchel control went down this frame
  bool horseInScenario = false;
  bool horseStill = false;
  bool horseResting = false;
  float horseDistance = 0;
  int32_t horseStamina = 0;  // cores, on the game's 0-100 scale
  int32_t playerStamina = 0;
  int32_t horseHealth = 0;
  bool horseExitingScenario = false;  // the horse is getting up out of a scenario
  float horseDirtiness = 0;           // attribute points
  float horseSkinDirtiness = 0;
  bool playerMounted = false;
};

//-----------------------------------------------------------------------------
// Seat scan (owner: scanForSeat, loop/seat_scan.cpp)
//-----------------------------------------------------------------------------

// A seat within reach, as the scan last saw it. Read by the water block and the chair step.
struct SeatScan {
  Handle lastSeatSearch = 0;  // result of the scan's last lookup; 0 = nothing there
  Handle seatPoint = -1;      // last seat the scan accepted; kept while it accepts none
  float seatX = -1.0f;        // position of the last point the scan examined
  float seatY = -1.0f;
  float seatZ = -1.0f;
  float seatHeading = -1.0f;  // heading of that point
};

//-----------------------------------------------------------------------------
// Held props (owner: the held props step, loop/held_props.cpp)
//-----------------------------------------------------------------------------

// Six entity handles; a prop counts as held when its handle is above zero. Until the step
// refreshes them they are last frame's (-1 before the first frame).
struct HeldProps {
  Handle heldGuitar = -1;
  Handle heldBroom = -1;
  Handle heldBook = -1;
  Handle heldNewspaper = -1;
  Handle heldRake = -1;
  Handle heldCigarette = -1;
};

//-----------------------------------------------------------------------------
// Movement (owner: loop/movement.cpp)
//-----------------------------------------------------------------------------

// The movement interrupt of activities the plugin started, and the weapon in hand.
struct MovementState {
  bool interruptArmed = false;  // moving may cancel a scenario started for the player
  uint32_t weapon = 0;          // written by the game through its address, every frame
  bool armed = false;           // the player has a weapon in hand this frame
};

//-----------------------------------------------------------------------------
// Water and ground (owner: actions/water_ground.cpp)
//-----------------------------------------------------------------------------

// Washing, drinking, the ground action request and the sit menu.
struct WaterGroundState {
  Handle groundPoint = noPoint;  // point of a water or ground action
  int32_t washStartTime = 0;     // start of the last wash or drink
  int32_t sitPromptTime = 0;     // when the gamepad trigger was last shown; 0 = never
  bool sitKeyHeld = false;       // action key as the ground request last read it on a keyboard
};

//-----------------------------------------------------------------------------
// Horse care (owner: actions/horse_care.cpp)
//-----------------------------------------------------------------------------

// The horse's point, the deadline its steps share, and the grazing bonus window.
struct HorseState {
  Handle horsePoint = noPoint;     // point created for the horse
  int32_t horseCooldownUntil = 0;  // shared deadline of the horse steps
  bool grazeBonusActive = false;   // grazing bonus window open
  int32_t grazeBonusTime = 0;      // when the grazing bonus was given
};

//-----------------------------------------------------------------------------
// Sleep (owner: actions/sleep.cpp)
//-----------------------------------------------------------------------------

// One stay in bed, the chosen length, and the fatigue limit.
struct SleepState {
  bool sleepKeyHeld = false;         // action key as the sleep scan last read it on a keyboard
  bool sleepSettled = false;         // the settle wait of this stay in bed has run
  bool sleepOptionsShown = false;    // the sleep options were shown during this stay
  bool sleepChoice2h = false;        // two hours chosen
  bool sleepChoice4h = false;        // four hours chosen
  bool sleepChoice6h = false;        // six hours chosen
  int32_t hoursSlept = 0;            // hours slept towards the fatigue limit
  bool fatigueTimerStarted = false;  // the rest window is running
  int32_t fatigueStartTime = 0;      // start of the rest window
};

//-----------------------------------------------------------------------------
// Chairs (owner: actions/chairs.cpp)
//-----------------------------------------------------------------------------

// The dynamic seat and the point of a chair activity. A point's handle is forgotten (noPoint)
// once the point is deleted (loop/scenario_points.h).
struct ChairState {
  bool dynamicSeatActive = false;       // a dynamic seat point was created and not yet let go of
  Handle dynamicSeatPoint = noPoint;    // that seat point
  Handle chairActivityPoint = noPoint;  // point of the last chair option
  bool chairKeyHeld = false;            // action key as the chair step last read it on a keyboard
};

//-----------------------------------------------------------------------------
// Props (owner: actions/props.cpp)
//-----------------------------------------------------------------------------

// The point of a prop activity, forgotten (noPoint) once it is deleted.
struct PropState {
  Handle propPoint = noPoint;  // point of a prop activity
};

//-----------------------------------------------------------------------------
// FrameState (owner: the script, script/script_main.cpp)
//-----------------------------------------------------------------------------

// Everything the script carries from frame to frame. Set-up writes actionKey and prompts;
// afterwards each record is written only by its owner.
struct FrameState {
  uint32_t actionKey = 0;  // control hash of the action key
  PromptSet prompts;       // the 21 prompt handles, registered at set-up
  Snapshot snap;
  SeatScan seat;
  HeldProps heldProps;
  MovementState movement;
  WaterGroundState waterGround;
  HorseState horseCare;
  SleepState sleep;
  ChairState chairs;
  PropState props;
};
