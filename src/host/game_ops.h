// Hearthwood — the 71 game operations the plugin calls, one typed wrapper each.
//
// A wrapper takes only the arguments that vary between call sites; the values every call
// site passes are pushed by the wrapper itself. Operations whose role the plugin does not
// rely on are named op + the first four hex digits of their hash.
//
// Index: prompts · input · characters and entities · scenario points · cores and
// attributes · time, randomness, clock, effects, speech and appearance.
#pragma once

#include "host/invoker.h"

//-----------------------------------------------------------------------------
// Prompts
//-----------------------------------------------------------------------------
Handle promptBegin();
void promptSetControl(Handle prompt, Hash control);
uint64_t literalText(const char* text);  // pushes 10, "LITERAL_STRING", text
void promptSetText(Handle prompt, uint64_t text);
void promptSetStandardMode(Handle prompt, int32_t mode);
void promptEnd(Handle prompt);
void promptSetEnabled(Handle prompt, bool on);
void promptSetVisible(Handle prompt, bool on);
void promptSetPriority(Handle prompt, int32_t priority);
bool promptCompleted(Handle prompt, int32_t flag);
void promptSetGroup(Handle prompt, Handle group, int32_t flag);
Handle entityPromptGroup(Handle entity);

//-----------------------------------------------------------------------------
// Input
//-----------------------------------------------------------------------------
Hash nameHash(const char* name);
bool usingKeyboard(int32_t pad);
bool controlPressed(int32_t pad, Hash control);
bool controlJustPressed(int32_t pad, Hash control);
void disableControl(int32_t pad, Hash control, int32_t flag);

//-----------------------------------------------------------------------------
// Characters and entities
//-----------------------------------------------------------------------------
Handle playerCharacter();
Handle playerHorse(int32_t flag);
Vec3 entityPosition(Handle entity, int32_t flag);  // pushes entity, 1, flag
float entityHeading(Handle entity);
float distanceBetween(float x1, float y1, float z1, float x2, float y2, float z2);  // + 1
bool entityInWater(Handle entity);
bool characterIsStill(Handle character);
bool characterInCombat(Handle character, int32_t flag);
bool characterInAnyScenario(Handle character);
bool characterInScenario(Handle character, Hash scenario);
bool characterOnMount(Handle character);
bool characterIsMale(Handle character);
void currentWeapon(Handle character, uint32_t* weapon, int32_t a, int32_t b, int32_t c);
void hideWeapons(Handle character, int32_t a, int32_t b);
void clearTasks(Handle character, int32_t a, int32_t b);
Handle heldProp(Handle character, const char* attachName, int32_t flag);
void setLocomotionStyle(Handle character, const char* style);
void clearLocomotionStyle(Handle character);
int32_t zoneAt(float x, float y, float z);  // + 1
int32_t opEFC4(Handle character);
int32_t op0C3C(Handle character, int32_t flag);
bool opB15C();
bool op50F1(Handle character);
bool op7C2A(Handle character);
void opCEF4(Handle character, int32_t a, int32_t b, int32_t c, int32_t d);

//-----------------------------------------------------------------------------
// Scenario points
//-----------------------------------------------------------------------------
Handle findScenarioPoint(float x, float y, float z, Hash type);  // + 2.0, 1, 0
Vec3 scenarioPointPosition(Handle point);                         // + 1
float scenarioPointHeading(Handle point, int32_t flag);
bool scenarioPointExists(Handle point);
Handle createScenarioPoint(Hash scenario, float x, float y, float z, float heading);  // + 0, ~0, 1
void useScenarioPoint(Handle character, Handle point, int32_t duration);
void deleteScenarioPoint(Handle point);
void op5AF1(Handle point, int32_t a, int32_t b);

//-----------------------------------------------------------------------------
// Cores and attributes
//-----------------------------------------------------------------------------
int32_t coreValue(Handle character, int32_t core);
void setCoreValue(Handle character, int32_t core, int32_t value);
bool coreOverpowered(Handle character, int32_t core);
void overpowerCore(Handle character, int32_t core, float amount, int32_t flag);
int32_t attributePoints(Handle character, int32_t attribute);
void setAttributePoints(Handle character, int32_t attribute, int32_t points);

//-----------------------------------------------------------------------------
// Time, randomness, clock, effects, speech and appearance
//-----------------------------------------------------------------------------
int32_t gameTimer();
int32_t randomInt(int32_t min, int32_t max);
int32_t clockHours();
void addToClock(int32_t hours, int32_t minutes, int32_t seconds);
void startScreenEffect(const char* effect);
void stopScreenEffect(const char* effect);
void playSpeech(Handle character, const void* request);
void clearDamageDecals(Handle character, int32_t a, const char* zone);
void clearDirt(Handle character);
void opE952(Handle character, Handle other);
void op0E51(Handle character);
void op6756(Handle character, float amount);
Handle op3B39(Handle character, int32_t flag);
Handle op280B(Handle handle);
void opA7A5(Handle handle, int32_t flag);
