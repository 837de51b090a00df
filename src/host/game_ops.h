// Hearthwood — the 71 game operations the plugin calls, one typed wrapper each, and the
// numbers the game gives a meaning to.
//
// Each wrapper is named for what it does in the game, with the game's own name for it (the
// NAMESPACE::NAME modders know from the community's database of script functions) beside
// it; its parameters carry the database's names. A wrapper takes only the arguments that
// vary between call sites; the values every call site passes are pushed by the wrapper
// itself, and its comment names them.
//
// Index: the game's numbers · prompts · input · characters and entities · scenario points ·
// cores and attributes · time, randomness, clock, effects, speech and appearance.
#pragma once

#include "host/invoker.h"

//-----------------------------------------------------------------------------
// The game's numbers
//-----------------------------------------------------------------------------

// The attribute cores (eAttributeCore), each on the game's 0-100 scale.
enum Core : int32_t {
  healthCore = 0,
  staminaCore = 1,
  deadEyeCore = 2,
};
const int32_t fullCoreValue = 100;

// The attributes the plugin reads or sets (ePedAttribute), in points.
enum Attribute : int32_t {
  bodyWeightAttribute = 13,     // SA_BodyWeight: grazing adds to it
  dirtinessAttribute = 16,      // SA_Dirtiness
  skinDirtinessAttribute = 22,  // SA_DirtinessSkin
};

// ePromptPriority: the chair and sleep options outrank the game's own prompts.
enum PromptPriority : int32_t {
  lowPromptPriority = 0,
  missionCriticalPromptPriority = 3,
};

// CMapZone::Type of the zone asked for: the horse click is not offered in towns.
const int32_t townZoneType = 1;

// WEAPON_ATTACH_POINT_HAND_PRIMARY: the hand a weapon or prop is held in.
const int32_t primaryHandAttachPoint = 0;

// The scenario point flag EndScenarioIfPlayerWithinRadius: set, it ends the scenario when
// the player comes close. The horse's rest point clears it, so the horse keeps resting.
const int32_t endScenarioIfPlayerWithinRadiusFlag = 10;

// The game's hash of "weapon_unarmed": the hand holds no weapon.
const uint32_t unarmedWeaponHash = 0xA2719263u;

//-----------------------------------------------------------------------------
// Prompts
//-----------------------------------------------------------------------------
Handle promptBegin();                                                  // HUD::_UI_PROMPT_REGISTER_BEGIN
void promptSetControl(Handle prompt, Hash action);                     // HUD::_UI_PROMPT_SET_CONTROL_ACTION
uint64_t literalText(const char* text);                                // MISC::VAR_STRING: + flags 10, "LITERAL_STRING"
void promptSetText(Handle prompt, uint64_t text);                      // HUD::_UI_PROMPT_SET_TEXT
void promptSetStandardMode(Handle prompt, int32_t releaseMode);        // HUD::_UI_PROMPT_SET_STANDARD_MODE
void promptEnd(Handle prompt);                                         // HUD::_UI_PROMPT_REGISTER_END
void promptSetEnabled(Handle prompt, bool toggle);                     // HUD::_UI_PROMPT_SET_ENABLED
void promptSetVisible(Handle prompt, bool toggle);                     // HUD::_UI_PROMPT_SET_VISIBLE
void promptSetPriority(Handle prompt, PromptPriority priority);        // HUD::_UI_PROMPT_SET_PRIORITY
bool promptCompleted(Handle prompt, int32_t p1);                       // HUD::_UI_PROMPT_HAS_STANDARD_MODE_COMPLETED
void promptSetGroup(Handle prompt, Handle groupId, int32_t tabIndex);  // HUD::_UI_PROMPT_SET_GROUP
Handle entityPromptGroup(Handle entity);                               // HUD::_UI_PROMPT_GET_GROUP_ID_FOR_TARGET_ENTITY

//-----------------------------------------------------------------------------
// Input
//-----------------------------------------------------------------------------
// The database calls the pad index "control" and the control's hash "action".
Hash nameHash(const char* string);                                                 // MISC::GET_HASH_KEY
bool usingKeyboard(int32_t control);                                               // PAD::IS_USING_KEYBOARD_AND_MOUSE
bool controlPressed(int32_t control, Hash action);                                 // PAD::IS_CONTROL_PRESSED
bool controlJustPressed(int32_t control, Hash action);                             // PAD::IS_CONTROL_JUST_PRESSED
void disableControl(int32_t control, Hash action, int32_t disableRelatedActions);  // PAD::DISABLE_CONTROL_ACTION

//-----------------------------------------------------------------------------
// Characters and entities
//-----------------------------------------------------------------------------
Handle playerCharacter();                                // PLAYER::PLAYER_PED_ID
Handle playerHorse(int32_t player);                      // PLAYER::_GET_SADDLE_HORSE_FOR_PLAYER
Vec3 entityPosition(Handle entity, int32_t realCoords);  // ENTITY::GET_ENTITY_COORDS: + alive 1
float entityHeading(Handle entity);                      // ENTITY::GET_ENTITY_HEADING
// MISC::GET_DISTANCE_BETWEEN_COORDS: + useZ 1.
float distanceBetween(float x1, float y1, float z1, float x2, float y2, float z2);
bool entityInWater(Handle entity);                        // ENTITY::IS_ENTITY_IN_WATER
bool characterIsStill(Handle ped);                        // TASK::IS_PED_STILL
bool characterInCombat(Handle ped, Handle target);        // PED::IS_PED_IN_COMBAT
bool characterInAnyScenario(Handle ped);                  // PED::IS_PED_USING_ANY_SCENARIO
bool characterInScenario(Handle ped, Hash scenarioHash);  // PED::IS_PED_USING_SCENARIO_HASH
bool characterOnMount(Handle ped);                        // PED::IS_PED_ON_MOUNT
bool characterIsMale(Handle ped);                         // PED::IS_PED_MALE
// WEAPON::GET_CURRENT_PED_WEAPON
void currentWeapon(Handle ped, uint32_t* weaponHash, int32_t p2, int32_t attachPoint, int32_t p4);
void hideWeapons(Handle ped, int32_t p0, int32_t immediately);          // WEAPON::_HIDE_PED_WEAPONS
void clearTasks(Handle ped, int32_t p1, int32_t p2);                    // TASK::CLEAR_PED_TASKS
Handle heldProp(Handle ped, const char* propName, int32_t detachProp);  // PED::_GET_PED_REGISTER_PROP
void setLocomotionStyle(Handle ped, const char* locomotionArchetype);   // PED::_SET_PED_DESIRED_LOCO_FOR_MODEL
void clearLocomotionStyle(Handle ped);                                  // PED::_CLEAR_PED_DESIRED_LOCO_FOR_MODEL
Hash zoneAt(float x, float y, float z);                 // ZONE::_GET_MAP_ZONE_AT_COORDS: + type townZoneType
bool characterLeadingHorse(Handle ped);                 // TASK::_IS_PED_LEADING_HORSE
bool characterExitingScenario(Handle ped, int32_t p1);  // TASK::IS_PED_EXITING_SCENARIO
bool missionFlag();                                     // MISC::GET_MISSION_FLAG: a mission is running
bool characterIsDrunk(Handle ped);                      // PED::_IS_PED_DRUNK
bool characterMovesInStealth(Handle ped);               // PED::GET_PED_STEALTH_MOVEMENT
// WEAPON::MAKE_PED_DROP_WEAPON
void dropWeaponInHand(Handle ped, int32_t p1, int32_t attachPoint, int32_t p3, int32_t p4);

//-----------------------------------------------------------------------------
// Scenario points
//-----------------------------------------------------------------------------
// TASK::FIND_SCENARIO_OF_TYPE_HASH: + distance 2.0, p5 1, p6 0.
Handle findScenarioPoint(float xPos, float yPos, float zPos, Hash scenarioType);
Vec3 scenarioPointPosition(Handle scenario);              // TASK::_GET_SCENARIO_POINT_COORDS: + p1 1
float scenarioPointHeading(Handle scenario, int32_t p1);  // TASK::_GET_SCENARIO_POINT_HEADING
bool scenarioPointExists(Handle scenario);                // TASK::DOES_SCENARIO_POINT_EXIST
// TASK::CREATE_SCENARIO_POINT_HASH: + p5 0, p6 -1 (filling the whole slot), p7 1.
Handle createScenarioPoint(Hash scenarioHash, float x, float y, float z, float heading);
// TASK::TASK_USE_SCENARIO_POINT: + conditionalAnim null, p4 1, p5 0, p6 0, p7 1,
// p8 -1082130432.0, p9 1. p3 is how long the character stays, in ms; -1 until told otherwise.
void useScenarioPoint(Handle ped, Handle scenario, int32_t p3);
void deleteScenarioPoint(Handle scenario);                             // TASK::_DELETE_SCENARIO_POINT
void setScenarioPointFlag(Handle scenario, int32_t flag, bool value);  // TASK::_SET_SCENARIO_POINT_FLAG

//-----------------------------------------------------------------------------
// Cores and attributes
//-----------------------------------------------------------------------------
int32_t coreValue(Handle ped, Core coreIndex);                 // ATTRIBUTE::_GET_ATTRIBUTE_CORE_VALUE
void setCoreValue(Handle ped, Core coreIndex, int32_t value);  // ATTRIBUTE::_SET_ATTRIBUTE_CORE_VALUE
bool coreOverpowered(Handle ped, Core coreIndex);              // ATTRIBUTE::_IS_ATTRIBUTE_CORE_OVERPOWERED
// ATTRIBUTE::_ENABLE_ATTRIBUTE_CORE_OVERPOWER
void overpowerCore(Handle ped, Core coreIndex, float value, bool makeSound);
int32_t attributePoints(Handle ped, Attribute attributeIndex);              // ATTRIBUTE::GET_ATTRIBUTE_POINTS
void setAttributePoints(Handle ped, Attribute attributeIndex, int32_t p2);  // ATTRIBUTE::SET_ATTRIBUTE_POINTS

//-----------------------------------------------------------------------------
// Time, randomness, clock, effects, speech and appearance
//-----------------------------------------------------------------------------
int32_t gameTimer();                                               // MISC::GET_GAME_TIMER
int32_t randomInt(int32_t startRange, int32_t endRange);           // MISC::GET_RANDOM_INT_IN_RANGE
int32_t clockHours();                                              // CLOCK::GET_CLOCK_HOURS
void addToClock(int32_t hours, int32_t minutes, int32_t seconds);  // CLOCK::ADD_TO_CLOCK_TIME
void startScreenEffect(const char* effectName);                    // GRAPHICS::ANIMPOSTFX_PLAY
void stopScreenEffect(const char* effectName);                     // GRAPHICS::ANIMPOSTFX_STOP
void playSpeech(Handle speaker, const void* params);               // AUDIO::PLAY_PED_AMBIENT_SPEECH_NATIVE
void clearDamageDecals(Handle ped, int32_t p1, const char* p2);    // PED::CLEAR_PED_DAMAGE_DECAL_BY_ZONE
void clearDirt(Handle ped);                                        // PED::CLEAR_PED_ENV_DIRT
// PED::CLONE_PED_TO_TARGET: onto itself, it clears everything from the character, bullet
// holes included.
void cloneCharacterOnto(Handle ped, Handle targetPed);
void clearDecorations(Handle ped);                            // PED::CLEAR_PED_DECORATIONS
void restoreStamina(Handle ped, float stamina);               // PED::_RESTORE_PED_STAMINA: 0-100
Handle currentWeaponEntity(Handle ped, int32_t attachPoint);  // WEAPON::GET_CURRENT_PED_WEAPON_ENTITY_INDEX
Handle objectFromEntity(Handle entity);                       // ENTITY::GET_OBJECT_INDEX_FROM_ENTITY_INDEX
// WEAPON::_SET_WEAPON_DEGRADATION: 0 is a clean gun. Pushed as the float's bits, which for 0
// are the integer 0's.
void setWeaponDegradation(Handle weaponObject, float level);
