// Hearthwood — the frame snapshot.
//
// The snapshot is read once at the top of every frame; blocks never refresh it. Only the few
// names looked up live are hashed per frame, and only as static texts.
#include "loop/snapshot.h"

#include "host/game_ops.h"

const char horseDrinkScenario[] = "WORLD_ANIMAL_HORSE_DRINK_GROUND";
const char horseRestScenario[] = "WORLD_ANIMAL_HORSE_RESTING";
const char satchelMenuControl[] = "INPUT_OPEN_SATCHEL_MENU";

void takeSnapshot(Snapshot& s) {
  s.player = playerCharacter();
  s.playerHeading = entityHeading(s.player);
  s.playerStill = characterIsStill(s.player);
  s.playerInCombat = characterInCombat(s.player, 0);
  s.playerInWater = entityInWater(s.player);
  s.playerInScenario = characterInAnyScenario(s.player);
  s.playerPos = entityPosition(s.player, 0);
  s.horse = playerHorse(0);
  s.playerLeadingHorse = characterLeadingHorse(s.player);
  s.horseDrinking = characterInScenario(s.horse, nameHash(horseDrinkScenario));
  s.horsePos = entityPosition(s.horse, 0);
  s.horseHeading = entityHeading(s.horse);
  s.horseInWater = entityInWater(s.horse);
  s.horsePromptGroup = entityPromptGroup(s.horse);
  s.satchelPressed = controlJustPressed(0, nameHash(satchelMenuControl));
  s.horseInScenario = characterInAnyScenario(s.horse);
  s.horseStill = characterIsStill(s.horse);
  s.horseResting = characterInScenario(s.horse, nameHash(horseRestScenario));
  s.horseDistance =
      distanceBetween(s.playerPos.x, s.playerPos.y, s.playerPos.z, s.horsePos.x, s.horsePos.y, s.horsePos.z);
  s.horseStamina = coreValue(s.horse, staminaCore);
  s.playerStamina = coreValue(s.player, staminaCore);
  s.horseHealth = coreValue(s.horse, healthCore);
  s.horseExitingScenario = characterExitingScenario(s.horse, 1);
  s.horseDirtiness = (float)attributePoints(s.horse, dirtinessAttribute);
  s.horseSkinDirtiness = (float)attributePoints(s.horse, skinDirtinessAttribute);
  s.playerMounted = characterOnMount(s.player);
}
