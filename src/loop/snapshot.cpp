// Hearthwood — frame snapshot and seat scan.
//
// The snapshot is read once at the top of every frame; blocks never refresh it. Only the
// few names looked up live are hashed per frame, and only as static texts.
#include "loop/snapshot.h"

#include <math.h>

#include "host/game_ops.h"

static const char satchelControl[] = "INPUT_OPEN_SATCHEL_MENU";
static const char horseDrinkScenario[] = "WORLD_ANIMAL_HORSE_DRINK_GROUND";
static const char horseRestScenario[] = "WORLD_ANIMAL_HORSE_RESTING";

// The movement controls anyMovementPressed asks about, in order.
static const char* const movementControls[] = {
    "INPUT_MOVE_UP_ONLY", "INPUT_MOVE_DOWN_ONLY", "INPUT_MOVE_LEFT_ONLY", "INPUT_MOVE_RIGHT_ONLY"};

//-----------------------------------------------------------------------------
// Snapshot
//-----------------------------------------------------------------------------

void takeSnapshot(FrameState& fs) {
  fs.player = playerCharacter();
  fs.playerHeading = entityHeading(fs.player);
  fs.playerStill = characterIsStill(fs.player);
  fs.playerInCombat = characterInCombat(fs.player, 0);
  fs.playerInWater = entityInWater(fs.player);
  fs.playerInScenario = characterInAnyScenario(fs.player);
  fs.playerPos = entityPosition(fs.player, 0);
  fs.horse = playerHorse(0);
  fs.playerEfc4 = opEFC4(fs.player);
  fs.horseDrinking = characterInScenario(fs.horse, nameHash(horseDrinkScenario));
  fs.horsePos = entityPosition(fs.horse, 0);
  fs.horseHeading = entityHeading(fs.horse);
  fs.horseInWater = entityInWater(fs.horse);
  fs.horsePromptGroup = entityPromptGroup(fs.horse);
  fs.satchelPressed = controlJustPressed(0, nameHash(satchelControl));
  fs.horseInScenario = characterInAnyScenario(fs.horse);
  fs.horseStill = characterIsStill(fs.horse);
  fs.horseResting = characterInScenario(fs.horse, nameHash(horseRestScenario));
  fs.horseDistance = distanceBetween(fs.playerPos.x, fs.playerPos.y, fs.playerPos.z, fs.horsePos.x, fs.horsePos.y,
                                     fs.horsePos.z);
  fs.horseCore1 = coreValue(fs.horse, 1);
  fs.playerCore1 = coreValue(fs.player, 1);
  fs.horseCore0 = coreValue(fs.horse, 0);
  fs.horse0C3C = op0C3C(fs.horse, 1);
  fs.horseAttr16 = (float)attributePoints(fs.horse, 16);
  fs.horseAttr22 = (float)attributePoints(fs.horse, 22);
  fs.playerMounted = characterOnMount(fs.player);
}

//-----------------------------------------------------------------------------
// Seat scan
//-----------------------------------------------------------------------------

// A NaN counts as 0.0: the game gives one for points it cannot place.
static bool nonZero(float v) { return !isnan(v) && v != 0.0f; }

void scanForSeat(FrameState& fs, const ScenarioTables& tables) {
  for (Hash type : tables.seatScenarioHashes) {
    Handle p = findScenarioPoint(fs.playerPos.x, fs.playerPos.y, fs.playerPos.z, type);
    fs.lastSeatSearch = p;
    if (p == -1) continue;
    // 0 is examined too: the game answers for point 0 like for any other.
    Vec3 pos = scenarioPointPosition(p);
    fs.seatX = pos.x;
    fs.seatY = pos.y;
    fs.seatZ = pos.z;
    fs.seatHeading = scenarioPointHeading(p, 1);
    if (nonZero(fs.seatHeading) && nonZero(fs.seatX) && nonZero(fs.seatY) && nonZero(fs.seatZ)) {
      fs.seatPoint = p;
      return;
    }
  }
}

//-----------------------------------------------------------------------------
// Input and position helpers
//-----------------------------------------------------------------------------

bool anyMovementPressed() {
  for (const char* name : movementControls)
    if (controlPressed(0, nameHash(name))) return true;
  return false;
}

bool actionKeyHeldOnKeyboard(uint32_t control) {
  if (!usingKeyboard(0)) return false;
  return controlPressed(0, control);
}

bool playerInZoneType1() {
  Vec3 pos = entityPosition(playerCharacter(), 1);
  return zoneAt(pos.x, pos.y, pos.z) != 0;
}

void refreshKeyHeld(bool& held, uint32_t actionKey) {
  if (usingKeyboard(0)) held = controlPressed(0, actionKey);
}

bool windowOverNow(int32_t start, int32_t length) { return start == 0 || timerDiff(gameTimer(), start) > length; }

// A draw outside the table (a game answering out of its range) takes the nearest entry.
int tableIndex(int32_t drawn, int count) {
  if (drawn < 0) return 0;
  if (drawn >= count) return count - 1;
  return drawn;
}

int32_t truncToInt(float v) {
  if (isnan(v)) return 0;
  if (v >= 2147483648.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return (int32_t)v;
}

int32_t plusOneSaturated(int32_t value) { return value == INT32_MAX ? value : value + 1; }
