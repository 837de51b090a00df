// Hearthwood — typed wrappers over the game operations.
//
// Each wrapper is exactly one invoker sequence (src/host/invoker.h): no caching, no
// checks, no second call. Results are taken as they come back. Each hash stands beside the
// game's own name for its operation.
#include "host/game_ops.h"

//-----------------------------------------------------------------------------
// Operation hashes, in the order of the header
//-----------------------------------------------------------------------------
namespace opHash {
// The constants share their names with the wrapper functions below, so the namespace keeps the two
// apart: opHash::promptBegin is a number, promptBegin() is a call. Nothing else ties a wrapper to
// its operation. All of these have the same type, so a wrong digit or a swapped constant still
// compiles and simply asks the game for something else.
const uint64_t promptBegin = 0x04F97DE45A519419ull;            // HUD::_UI_PROMPT_REGISTER_BEGIN
const uint64_t promptSetControl = 0xB5352B7494A08258ull;       // HUD::_UI_PROMPT_SET_CONTROL_ACTION
const uint64_t literalText = 0xFA925AC00EB830B9ull;            // MISC::VAR_STRING
const uint64_t promptSetText = 0x5DD02A8318420DD7ull;          // HUD::_UI_PROMPT_SET_TEXT
const uint64_t promptSetStandardMode = 0xCC6656799977741Bull;  // HUD::_UI_PROMPT_SET_STANDARD_MODE
const uint64_t promptEnd = 0xF7AA2696A22AD8B9ull;              // HUD::_UI_PROMPT_REGISTER_END
const uint64_t promptSetEnabled = 0x8A0FB4D03A630D21ull;       // HUD::_UI_PROMPT_SET_ENABLED
const uint64_t promptSetVisible = 0x71215ACCFDE075EEull;       // HUD::_UI_PROMPT_SET_VISIBLE
const uint64_t promptSetPriority = 0xCA24F528D0D16289ull;      // HUD::_UI_PROMPT_SET_PRIORITY
const uint64_t promptCompleted = 0xC92AC953F0A982AEull;        // HUD::_UI_PROMPT_HAS_STANDARD_MODE_COMPLETED
const uint64_t promptSetGroup = 0x2F11D3A254169EA4ull;         // HUD::_UI_PROMPT_SET_GROUP
const uint64_t entityPromptGroup = 0xB796970BD125FCE8ull;      // HUD::_UI_PROMPT_GET_GROUP_ID_FOR_TARGET_ENTITY

// Being const at namespace scope, these have internal linkage: another source file can't refer to
// them and has to go through the wrappers.
const uint64_t nameHash = 0xFD340785ADF8CFB7ull;            // MISC::GET_HASH_KEY
const uint64_t usingKeyboard = 0xA571D46727E2B718ull;       // PAD::IS_USING_KEYBOARD_AND_MOUSE
const uint64_t controlPressed = 0xF3A21BCD95725A4Aull;      // PAD::IS_CONTROL_PRESSED
const uint64_t controlJustPressed = 0x580417101DDB492Full;  // PAD::IS_CONTROL_JUST_PRESSED
const uint64_t disableControl = 0xFE99B66D079CF6BCull;      // PAD::DISABLE_CONTROL_ACTION

const uint64_t playerCharacter = 0x096275889B8E0EE0ull;           // PLAYER::PLAYER_PED_ID
const uint64_t playerHorse = 0xB48050D326E9A2F3ull;               // PLAYER::_GET_SADDLE_HORSE_FOR_PLAYER
const uint64_t entityPosition = 0xA86D5F069399F44Dull;            // ENTITY::GET_ENTITY_COORDS
const uint64_t entityHeading = 0xC230DD956E2F5507ull;             // ENTITY::GET_ENTITY_HEADING
const uint64_t distanceBetween = 0x0BE7F4E3CDBAFB28ull;           // MISC::GET_DISTANCE_BETWEEN_COORDS
const uint64_t entityInWater = 0xDDE5C125AC446723ull;             // ENTITY::IS_ENTITY_IN_WATER
const uint64_t characterIsStill = 0xAC29253EEF8F0180ull;          // TASK::IS_PED_STILL
const uint64_t characterInCombat = 0x4859F1FC66A6278Eull;         // PED::IS_PED_IN_COMBAT
const uint64_t characterInAnyScenario = 0x57AB4A3080F85143ull;    // PED::IS_PED_USING_ANY_SCENARIO
const uint64_t characterInScenario = 0x34D6AC1157C8226Cull;       // PED::IS_PED_USING_SCENARIO_HASH
const uint64_t characterOnMount = 0x460BC76A0E10655Eull;          // PED::IS_PED_ON_MOUNT
const uint64_t characterIsMale = 0x6D9F5FAA7488BA46ull;           // PED::IS_PED_MALE
const uint64_t currentWeapon = 0x3A87E44BB9A01D54ull;             // WEAPON::GET_CURRENT_PED_WEAPON
const uint64_t hideWeapons = 0xFCCC886EDE3C63ECull;               // WEAPON::_HIDE_PED_WEAPONS
const uint64_t clearTasks = 0xE1EF3C1216AFF2CDull;                // TASK::CLEAR_PED_TASKS
const uint64_t heldProp = 0x4D0D2E3D8BC000EBull;                  // PED::_GET_PED_REGISTER_PROP
const uint64_t setLocomotionStyle = 0x923583741DC87BCEull;        // PED::_SET_PED_DESIRED_LOCO_FOR_MODEL
const uint64_t clearLocomotionStyle = 0x4FD80C3DD84B817Bull;      // PED::_CLEAR_PED_DESIRED_LOCO_FOR_MODEL
const uint64_t zoneAt = 0x43AD8FC02B429D33ull;                    // ZONE::_GET_MAP_ZONE_AT_COORDS
const uint64_t characterLeadingHorse = 0xEFC4303DDC6E60D3ull;     // TASK::_IS_PED_LEADING_HORSE
const uint64_t characterExitingScenario = 0x0C3CB2E600C8977Dull;  // TASK::IS_PED_EXITING_SCENARIO
const uint64_t missionFlag = 0xB15CD1CF58771DE1ull;               // MISC::GET_MISSION_FLAG
const uint64_t characterIsDrunk = 0x50F124E6EF188B22ull;          // PED::_IS_PED_DRUNK
const uint64_t characterMovesInStealth = 0x7C2AC9CA66575FBFull;   // PED::GET_PED_STEALTH_MOVEMENT
const uint64_t dropWeaponInHand = 0xCEF4C65DE502D367ull;          // WEAPON::MAKE_PED_DROP_WEAPON

const uint64_t findScenarioPoint = 0xF533D68FF970D190ull;      // TASK::FIND_SCENARIO_OF_TYPE_HASH
const uint64_t scenarioPointPosition = 0xA8452DD321607029ull;  // TASK::_GET_SCENARIO_POINT_COORDS
const uint64_t scenarioPointHeading = 0xB93EA7184BAA85C3ull;   // TASK::_GET_SCENARIO_POINT_HEADING
const uint64_t scenarioPointExists = 0x841475AC96E794D1ull;    // TASK::DOES_SCENARIO_POINT_EXIST
const uint64_t createScenarioPoint = 0x94B745CE41DB58A1ull;    // TASK::CREATE_SCENARIO_POINT_HASH
const uint64_t useScenarioPoint = 0xCCDAE6324B6A821Cull;       // TASK::TASK_USE_SCENARIO_POINT
const uint64_t deleteScenarioPoint = 0x81948DFE4F5A0283ull;    // TASK::_DELETE_SCENARIO_POINT
const uint64_t setScenarioPointFlag = 0x5AF19B6CC2115D34ull;   // TASK::_SET_SCENARIO_POINT_FLAG

// Cores and attribute points are two families of operations with their own index numbers. The
// first two slots look alike in both, so pairing a core hash with an attribute index would not be
// caught by the compiler here; the Core and Attribute parameter types of the wrappers are what
// keeps them apart.
const uint64_t coreValue = 0x36731AC041289BB1ull;           // ATTRIBUTE::_GET_ATTRIBUTE_CORE_VALUE
const uint64_t setCoreValue = 0xC6258F41D86676E0ull;        // ATTRIBUTE::_SET_ATTRIBUTE_CORE_VALUE
const uint64_t coreOverpowered = 0x200373A8DF081F22ull;     // ATTRIBUTE::_IS_ATTRIBUTE_CORE_OVERPOWERED
const uint64_t overpowerCore = 0x4AF5A4C7B9157D14ull;       // ATTRIBUTE::_ENABLE_ATTRIBUTE_CORE_OVERPOWER
const uint64_t attributePoints = 0x219DA04BAA9CB065ull;     // ATTRIBUTE::GET_ATTRIBUTE_POINTS
const uint64_t setAttributePoints = 0x09A59688C26D88DFull;  // ATTRIBUTE::SET_ATTRIBUTE_POINTS

const uint64_t gameTimer = 0x4F67E8ECA7D3F667ull;             // MISC::GET_GAME_TIMER
const uint64_t randomInt = 0xD53343AA4FB7DD28ull;             // MISC::GET_RANDOM_INT_IN_RANGE
const uint64_t clockHours = 0xC82CF208C2B19199ull;            // CLOCK::GET_CLOCK_HOURS
const uint64_t addToClock = 0xAB7C251C7701D336ull;            // CLOCK::ADD_TO_CLOCK_TIME
const uint64_t startScreenEffect = 0x4102732DF6B4005Full;     // GRAPHICS::ANIMPOSTFX_PLAY
const uint64_t stopScreenEffect = 0xB4FD7446BAB2F394ull;      // GRAPHICS::ANIMPOSTFX_STOP
const uint64_t playSpeech = 0x8E04FEDD28D42462ull;            // AUDIO::PLAY_PED_AMBIENT_SPEECH_NATIVE
const uint64_t clearDamageDecals = 0x523C79AEEFCC4A2Aull;     // PED::CLEAR_PED_DAMAGE_DECAL_BY_ZONE
const uint64_t clearDirt = 0x6585D955A68452A5ull;             // PED::CLEAR_PED_ENV_DIRT
const uint64_t cloneCharacterOnto = 0xE952D6431689AD9Aull;    // PED::CLONE_PED_TO_TARGET
const uint64_t clearDecorations = 0x0E5173C163976E38ull;      // PED::CLEAR_PED_DECORATIONS
const uint64_t restoreStamina = 0x675680D089BFA21Full;        // PED::_RESTORE_PED_STAMINA
const uint64_t currentWeaponEntity = 0x3B390A939AF0B5FCull;   // WEAPON::GET_CURRENT_PED_WEAPON_ENTITY_INDEX
const uint64_t objectFromEntity = 0x280BBE5601EAA983ull;      // ENTITY::GET_OBJECT_INDEX_FROM_ENTITY_INDEX
const uint64_t setWeaponDegradation = 0xA7A57E89E965D839ull;  // WEAPON::_SET_WEAPON_DEGRADATION
}  // namespace opHash

// The fixed -1 of createScenarioPoint fills the whole 64-bit slot, unlike every other -1.
static const uint64_t fullSlotMinusOne = ~0ull;
// useScenarioPoint's p8: the float whose bit pattern is 0xCE810000, not -1.0.
static const float useScenarioFloat = -1082130432.0f;
// Static storage keeps this address valid for the whole run, so the pointer pushed by literalText
// can't dangle, whatever the game does with it after the call.
static const char literalStringKind[] = "LITERAL_STRING";
static const int32_t literalStringFlags = 10;

//-----------------------------------------------------------------------------
// Prompts
//-----------------------------------------------------------------------------
Handle promptBegin() { return resultInt(invokeOp(opHash::promptBegin)); }
// The handle comes from promptBegin. The setup calls for control, text and mode belong between
// that call and promptEnd, which closes the registration; the wrappers don't check this order, so
// the caller has to keep it.
void promptSetControl(Handle prompt, Hash action) {
  invokeOp(opHash::promptSetControl, slotInt(prompt), slotHash(action));
}
// Turns a C string into the 64-bit text value that promptSetText expects. The result stays a full
// uint64_t on purpose: squeezing it into a 32-bit Handle would lose its upper half.
uint64_t literalText(const char* text) {
  // The order is fixed: flags first, then the kind string that says how to read what follows, then
  // the text itself.
  return resultU64(
      invokeOp(opHash::literalText, slotInt(literalStringFlags), slotPtr(literalStringKind), slotPtr(text)));
}
// The text goes in without a slot helper because it already is a complete 64-bit slot. A const
// char* doesn't convert to uint64_t, so passing a plain string here fails to compile; it has to go
// through literalText first.
void promptSetText(Handle prompt, uint64_t text) { invokeOp(opHash::promptSetText, slotInt(prompt), text); }
void promptSetStandardMode(Handle prompt, int32_t releaseMode) {
  invokeOp(opHash::promptSetStandardMode, slotInt(prompt), slotInt(releaseMode));
}
void promptEnd(Handle prompt) { invokeOp(opHash::promptEnd, slotInt(prompt)); }
// Enabling and showing are separate operations, and neither wrapper calls the other. A caller who
// wants a prompt both hidden and inert has to make both calls.
void promptSetEnabled(Handle prompt, bool toggle) {
  invokeOp(opHash::promptSetEnabled, slotInt(prompt), slotBool(toggle));
}
void promptSetVisible(Handle prompt, bool toggle) {
  invokeOp(opHash::promptSetVisible, slotInt(prompt), slotBool(toggle));
}
// PromptPriority is an unscoped enum over int32_t, so it turns into an integer without a cast,
// while a caller can't pass a bare number by mistake. lowPromptPriority travels as 0 and
// missionCriticalPromptPriority as 3.
void promptSetPriority(Handle prompt, PromptPriority priority) {
  invokeOp(opHash::promptSetPriority, slotInt(prompt), slotInt(priority));
}
// Asks the game afresh on each call and remembers nothing here, so acting just once per completion
// is up to the caller.
bool promptCompleted(Handle prompt, int32_t p1) {
  return resultBool(invokeOp(opHash::promptCompleted, slotInt(prompt), slotInt(p1)));
}
// To tie a prompt to an entity, get the group from entityPromptGroup and pass it here as groupId;
// the two wrappers meet through that handle alone.
void promptSetGroup(Handle prompt, Handle groupId, int32_t tabIndex) {
  invokeOp(opHash::promptSetGroup, slotInt(prompt), slotInt(groupId), slotInt(tabIndex));
}
Handle entityPromptGroup(Handle entity) { return resultInt(invokeOp(opHash::entityPromptGroup, slotInt(entity))); }

//-----------------------------------------------------------------------------
// Input
//-----------------------------------------------------------------------------
Hash nameHash(const char* string) { return resultU32(invokeOp(opHash::nameHash, slotPtr(string))); }
bool usingKeyboard(int32_t control) { return resultBool(invokeOp(opHash::usingKeyboard, slotInt(control))); }
// True for as long as the control is held, so code that polls it every frame sees many true
// answers for one press. Use controlJustPressed to react once.
bool controlPressed(int32_t control, Hash action) {
  return resultBool(invokeOp(opHash::controlPressed, slotInt(control), slotHash(action)));
}
// True in the frame in which the control goes down. A script that waits longer than one frame
// between polls can miss the press.
bool controlJustPressed(int32_t control, Hash action) {
  return resultBool(invokeOp(opHash::controlJustPressed, slotInt(control), slotHash(action)));
}
// The game disables the control for the current frame, so the call has to be repeated every frame
// for as long as the control should stay blocked.
void disableControl(int32_t control, Hash action, int32_t disableRelatedActions) {
  invokeOp(opHash::disableControl, slotInt(control), slotHash(action), slotInt(disableRelatedActions));
}

//-----------------------------------------------------------------------------
// Characters and entities
//-----------------------------------------------------------------------------
Handle playerCharacter() { return resultInt(invokeOp(opHash::playerCharacter)); }
// The host hands the horse back as a 64-bit value; only its low 32 bits are the handle.
Handle playerHorse(int32_t player) {
  // Reads the whole result slot first, so that the cut to 32 bits happens in one visible place
  // below.
  uint64_t wide = resultU64(invokeOp(opHash::playerHorse, slotInt(player)));
  // Conversion to an unsigned type keeps the value modulo 2^32, whatever the upper half holds:
  // 0x0000000100000005 becomes 5.
  uint32_t low = (uint32_t)wide;
  Handle h;
  // Copies the bits instead of converting the value, so a low half with its top bit set, such as
  // 0x80000001, arrives unchanged. The byte count is the size of h, so Handle must not be wider
  // than the four bytes of low.
  memcpy(&h, &low, sizeof h);
  return h;
}
Vec3 entityPosition(Handle entity, int32_t realCoords) {
  return resultVec3(invokeOp(opHash::entityPosition, slotInt(entity), slotInt(1), slotInt(realCoords)));
}
// In degrees, the same unit createScenarioPoint takes for its heading, so the value can be passed
// on as it is.
float entityHeading(Handle entity) { return resultFloat(invokeOp(opHash::entityHeading, slotInt(entity))); }
// With the last slot fixed at 1, height counts too: from (0, 0, 0) to (3, 4, 12) is 13, where the
// flat distance would be 5. Points on different floors are therefore not close just because they
// lie above each other.
float distanceBetween(float x1, float y1, float z1, float x2, float y2, float z2) {
  return resultFloat(invokeOp(opHash::distanceBetween, slotFloat(x1), slotFloat(y1), slotFloat(z1), slotFloat(x2),
                              slotFloat(y2), slotFloat(z2), slotInt(1)));
}
bool entityInWater(Handle entity) { return resultBool(invokeOp(opHash::entityInWater, slotInt(entity))); }
bool characterIsStill(Handle ped) { return resultBool(invokeOp(opHash::characterIsStill, slotInt(ped))); }
bool characterInCombat(Handle ped, Handle target) {
  return resultBool(invokeOp(opHash::characterInCombat, slotInt(ped), slotInt(target)));
}
bool characterInAnyScenario(Handle ped) { return resultBool(invokeOp(opHash::characterInAnyScenario, slotInt(ped))); }
// The narrower question beside characterInAnyScenario: it holds for one scenario type, named by
// its hash as in createScenarioPoint.
bool characterInScenario(Handle ped, Hash scenarioHash) {
  return resultBool(invokeOp(opHash::characterInScenario, slotInt(ped), slotHash(scenarioHash)));
}
bool characterOnMount(Handle ped) { return resultBool(invokeOp(opHash::characterOnMount, slotInt(ped))); }
bool characterIsMale(Handle ped) { return resultBool(invokeOp(opHash::characterIsMale, slotInt(ped))); }
// The answer arrives through weaponHash, which must point to a live variable for the length of the
// call. The operation's own return value is dropped, so a caller who wants to notice an untouched
// output should set the variable beforehand. Compare the result with unarmedWeaponHash to find an
// empty hand.
void currentWeapon(Handle ped, uint32_t* weaponHash, int32_t p2, int32_t attachPoint, int32_t p4) {
  invokeOp(opHash::currentWeapon, slotInt(ped), slotPtr(weaponHash), slotInt(p2), slotInt(attachPoint), slotInt(p4));
}
// Despite its name, p0 fills the second slot; the character comes first.
void hideWeapons(Handle ped, int32_t p0, int32_t immediately) {
  invokeOp(opHash::hideWeapons, slotInt(ped), slotInt(p0), slotInt(immediately));
}
void clearTasks(Handle ped, int32_t p1, int32_t p2) {
  invokeOp(opHash::clearTasks, slotInt(ped), slotInt(p1), slotInt(p2));
}
Handle heldProp(Handle ped, const char* propName, int32_t detachProp) {
  return resultInt(invokeOp(opHash::heldProp, slotInt(ped), slotPtr(propName), slotInt(detachProp)));
}
void setLocomotionStyle(Handle ped, const char* locomotionArchetype) {
  invokeOp(opHash::setLocomotionStyle, slotInt(ped), slotPtr(locomotionArchetype));
}
// Takes no style name, unlike setLocomotionStyle, so the caller needn't remember which style was
// set.
void clearLocomotionStyle(Handle ped) { invokeOp(opHash::clearLocomotionStyle, slotInt(ped)); }
// The zone type is fixed, so this answers for towns and can't be used to identify other kinds of
// area. The result is read as unsigned, like the other hashes.
Hash zoneAt(float x, float y, float z) {
  return resultU32(invokeOp(opHash::zoneAt, slotFloat(x), slotFloat(y), slotFloat(z), slotInt(townZoneType)));
}
bool characterLeadingHorse(Handle ped) { return resultBool(invokeOp(opHash::characterLeadingHorse, slotInt(ped))); }
bool characterExitingScenario(Handle ped, int32_t p1) {
  return resultBool(invokeOp(opHash::characterExitingScenario, slotInt(ped), slotInt(p1)));
}
bool missionFlag() { return resultBool(invokeOp(opHash::missionFlag)); }
bool characterIsDrunk(Handle ped) { return resultBool(invokeOp(opHash::characterIsDrunk, slotInt(ped))); }
bool characterMovesInStealth(Handle ped) { return resultBool(invokeOp(opHash::characterMovesInStealth, slotInt(ped))); }
// attachPoint sits in the middle slot, between numbers of the same type, so swapped arguments
// compile unnoticed. primaryHandAttachPoint is the value for the main hand.
void dropWeaponInHand(Handle ped, int32_t p1, int32_t attachPoint, int32_t p3, int32_t p4) {
  invokeOp(opHash::dropWeaponInHand, slotInt(ped), slotInt(p1), slotInt(attachPoint), slotInt(p3), slotInt(p4));
}

//-----------------------------------------------------------------------------
// Scenario points
//-----------------------------------------------------------------------------
Handle findScenarioPoint(float xPos, float yPos, float zPos, Hash scenarioType) {
  // The 2.0 is the search radius around the given position, so a point three units away is not
  // found. It must go through slotFloat: the bits of an integer 2 read as a float are about
  // 2.8e-45, which would leave practically no radius.
  return resultInt(invokeOp(opHash::findScenarioPoint, slotFloat(xPos), slotFloat(yPos), slotFloat(zPos),
                            slotHash(scenarioType), slotFloat(2.0f), slotInt(1), slotInt(0)));
}
Vec3 scenarioPointPosition(Handle scenario) {
  return resultVec3(invokeOp(opHash::scenarioPointPosition, slotInt(scenario), slotInt(1)));
}
float scenarioPointHeading(Handle scenario, int32_t p1) {
  return resultFloat(invokeOp(opHash::scenarioPointHeading, slotInt(scenario), slotInt(p1)));
}
// Asks the game about a stored handle, which is useful before reusing one, because a Handle is a
// plain number here and doesn't change when its point goes away.
bool scenarioPointExists(Handle scenario) {
  return resultBool(invokeOp(opHash::scenarioPointExists, slotInt(scenario)));
}
Handle createScenarioPoint(Hash scenarioHash, float x, float y, float z, float heading) {
  // Eight slots, five of them from the caller. fullSlotMinusOne is pushed raw because it already
  // fills a slot; going through the 32-bit slotInt would lose the point of the constant.
  return resultInt(invokeOp(opHash::createScenarioPoint, slotHash(scenarioHash), slotFloat(x), slotFloat(y),
                            slotFloat(z), slotFloat(heading), slotInt(0), fullSlotMinusOne, slotInt(1)));
}
// Sends the character to a point obtained from findScenarioPoint or createScenarioPoint. The
// wrapper returns nothing, so whether the character has settled has to be asked separately, for
// instance with characterInScenario.
void useScenarioPoint(Handle ped, Handle scenario, int32_t p3) {
  // Ten slots, of which the caller fills the first, second and fourth. The ninth must go through
  // slotFloat: as a float, -1082130432 has the bits 0xCE810000, but as a 32-bit integer it has the
  // bits 0xBF800000, which read as a float are -1.0. Swapping the helper would thus change the
  // argument without any warning.
  invokeOp(opHash::useScenarioPoint, slotInt(ped), slotInt(scenario), slotInt(0), slotInt(p3), slotInt(1), slotInt(0),
           slotInt(0), slotInt(1), slotFloat(useScenarioFloat), slotInt(1));
}
// The counterpart of createScenarioPoint. No list of created points is kept here, so the caller
// must hold on to the handle until this call, and drop its copy afterwards, since the handle is
// passed by value and stays as it was.
void deleteScenarioPoint(Handle scenario) { invokeOp(opHash::deleteScenarioPoint, slotInt(scenario)); }
// The flag is sent as its number, not as a bit mask: endScenarioIfPlayerWithinRadiusFlag goes in
// as 10, not as 1 << 10.
void setScenarioPointFlag(Handle scenario, int32_t flag, bool value) {
  invokeOp(opHash::setScenarioPointFlag, slotInt(scenario), slotInt(flag), slotBool(value));
}

//-----------------------------------------------------------------------------
// Cores and attributes
//-----------------------------------------------------------------------------
int32_t coreValue(Handle ped, Core coreIndex) {
  return resultInt(invokeOp(opHash::coreValue, slotInt(ped), slotInt(coreIndex)));
}
// Replaces the value and does no limiting. To add 20 to a core at 90, the caller reads coreValue,
// gets 110 and has to cut it to fullCoreValue before the call.
void setCoreValue(Handle ped, Core coreIndex, int32_t value) {
  invokeOp(opHash::setCoreValue, slotInt(ped), slotInt(coreIndex), slotInt(value));
}
bool coreOverpowered(Handle ped, Core coreIndex) {
  return resultBool(invokeOp(opHash::coreOverpowered, slotInt(ped), slotInt(coreIndex)));
}
// The amount is a float, while setCoreValue takes an integer, so the two need different slot
// helpers although their first two slots match.
void overpowerCore(Handle ped, Core coreIndex, float value, bool makeSound) {
  invokeOp(opHash::overpowerCore, slotInt(ped), slotInt(coreIndex), slotFloat(value), slotBool(makeSound));
}
int32_t attributePoints(Handle ped, Attribute attributeIndex) {
  return resultInt(invokeOp(opHash::attributePoints, slotInt(ped), slotInt(attributeIndex)));
}
// p2 is the new total, not an amount to add. Raising an attribute takes two calls: attributePoints
// returns, say, 40, and the caller sets 45 to add 5.
void setAttributePoints(Handle ped, Attribute attributeIndex, int32_t p2) {
  invokeOp(opHash::setAttributePoints, slotInt(ped), slotInt(attributeIndex), slotInt(p2));
}

//-----------------------------------------------------------------------------
// Time, randomness, clock, effects, speech and appearance
//-----------------------------------------------------------------------------
int32_t gameTimer() { return resultInt(invokeOp(opHash::gameTimer)); }
// The upper bound is exclusive: randomInt(0, 3) gives 0, 1 or 2. To pick an array element, pass
// the element count as endRange.
int32_t randomInt(int32_t startRange, int32_t endRange) {
  return resultInt(invokeOp(opHash::randomInt, slotInt(startRange), slotInt(endRange)));
}
int32_t clockHours() { return resultInt(invokeOp(opHash::clockHours)); }
// Adds to the current time of day instead of setting it. To reach a given hour, work out the
// difference from clockHours first: from 22 to 6 is 8 hours, across midnight.
void addToClock(int32_t hours, int32_t minutes, int32_t seconds) {
  invokeOp(opHash::addToClock, slotInt(hours), slotInt(minutes), slotInt(seconds));
}
void startScreenEffect(const char* effectName) { invokeOp(opHash::startScreenEffect, slotPtr(effectName)); }
// Finds the effect by name, so it needs the same string that startScreenEffect was given.
void stopScreenEffect(const char* effectName) { invokeOp(opHash::stopScreenEffect, slotPtr(effectName)); }
// params is untyped, so the compiler can't check what it points to. The caller must build the
// block in the layout the game expects and keep it alive during the call.
void playSpeech(Handle speaker, const void* params) { invokeOp(opHash::playSpeech, slotInt(speaker), slotPtr(params)); }
void clearDamageDecals(Handle ped, int32_t p1, const char* p2) {
  invokeOp(opHash::clearDamageDecals, slotInt(ped), slotInt(p1), slotPtr(p2));
}
void clearDirt(Handle ped) { invokeOp(opHash::clearDirt, slotInt(ped)); }
void cloneCharacterOnto(Handle ped, Handle targetPed) {
  invokeOp(opHash::cloneCharacterOnto, slotInt(ped), slotInt(targetPed));
}
void clearDecorations(Handle ped) { invokeOp(opHash::clearDecorations, slotInt(ped)); }
// Refills the stamina bar and takes a float; the stamina core is a separate value, set through
// setCoreValue.
void restoreStamina(Handle ped, float stamina) { invokeOp(opHash::restoreStamina, slotInt(ped), slotFloat(stamina)); }
// Returns the weapon as an entity in the world, where currentWeapon gives the hash of its type. It
// is the first step towards changing the weapon's condition: pass the result to objectFromEntity,
// and that result to setWeaponDegradation.
Handle currentWeaponEntity(Handle ped, int32_t attachPoint) {
  return resultInt(invokeOp(opHash::currentWeaponEntity, slotInt(ped), slotInt(attachPoint)));
}
Handle objectFromEntity(Handle entity) { return resultInt(invokeOp(opHash::objectFromEntity, slotInt(entity))); }
// Expects the object handle from objectFromEntity. For levels other than 0 the float helper
// matters: 1.0 is pushed as 0x3F800000, which an integer 1 would not match.
void setWeaponDegradation(Handle weaponObject, float level) {
  invokeOp(opHash::setWeaponDegradation, slotInt(weaponObject), slotFloat(level));
}
