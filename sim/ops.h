// Hearthwood simulator — the game operations, by hash: the test side's one table of them.
//
// This table is written independently of the plugin's wrappers: it is the test side's own
// reading of the game operations, so a wrong hash or a wrong argument list in the plugin
// shows up as a protocol error instead of agreeing with itself. The simulated world, the
// soak's hostile host and the benchmark's host all answer from it; it is header-only and
// constexpr so that a host can switch on opHash(Op::x).
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace sim {

// How one argument slot is decoded.
enum class Arg : uint8_t {
  Int,     // 'i' int32 or handle in the low half, high half zero
  Hash,    // 'h' uint32 hash in the low half, high half zero
  Bool,    // 'b' 32-bit bool in the low half, high half zero
  Float,   // 'f' IEEE float pattern in the low half, high half zero
  Text,    // 't' address of a zero-terminated string, copied at call time
  Wide,    // 'w' a full 64-bit value (text pointer token, all-ones -1)
  OutPtr,  // 'o' address of a caller's 32-bit variable the operation writes
  Record,  // 'r' address of a caller's record the operation reads
};

// What the result area holds after the call.
enum class Result : uint8_t {
  None,   // nothing written
  Int,    // int32 or handle in bytes 0-3
  Hash,   // uint32 in bytes 0-3
  Bool,   // 32-bit bool in bytes 0-3
  Float,  // float in bytes 0-3
  Wide,   // 64-bit value in bytes 0-7
  Vec3,   // floats at bytes 0, 8 and 16
};

// One identifier per operation, grouped as the plugin groups them.
enum class Op : uint8_t {
  // prompts
  promptBegin, promptSetControl, literalText, promptSetText, promptSetStandardMode, promptEnd,
  promptSetEnabled, promptSetVisible, promptSetPriority, promptCompleted, promptSetGroup, entityPromptGroup,
  // input
  nameHash, usingKeyboard, controlPressed, controlJustPressed, disableControl,
  // characters and entities
  playerCharacter, playerHorse, entityPosition, entityHeading, distanceBetween, entityInWater,
  characterIsStill, characterInCombat, characterInAnyScenario, characterInScenario, characterOnMount,
  characterIsMale, currentWeapon, hideWeapons, clearTasks, heldProp, setLocomotionStyle,
  clearLocomotionStyle, zoneAt, characterLeadingHorse, characterExitingScenario, missionFlag, characterIsDrunk, characterMovesInStealth, dropWeaponInHand,
  // scenario points
  findScenarioPoint, scenarioPointPosition, scenarioPointHeading, scenarioPointExists,
  createScenarioPoint, useScenarioPoint, deleteScenarioPoint, setScenarioPointFlag,
  // cores and attributes
  coreValue, setCoreValue, coreOverpowered, overpowerCore, attributePoints, setAttributePoints,
  // time, randomness, clock, effects, speech and appearance
  gameTimer, randomInt, clockHours, addToClock, startScreenEffect, stopScreenEffect, playSpeech,
  clearDamageDecals, clearDirt, cloneCharacterOnto, clearDecorations, restoreStamina, currentWeaponEntity, objectFromEntity, setWeaponDegradation,
  count
};

const int opCount = (int)Op::count;
const int maxOpArgs = 10;

// One row of the operation table.
struct OpDef {
  Op op;
  uint64_t hash;           // the game's 64-bit hash
  const char* name;        // the project's name, as the trace prints it and scenes write it
  const char* nativeName;  // the game's NAMESPACE::NAME, as modders look it up
  const char* signature;   // one letter per argument slot (see Arg)
  Result result;
};

// A value the game fixes for one argument; any other value is a protocol error.
struct FixedArg {
  Op op;
  int index;         // 0-based argument slot
  uint64_t slot;     // the exact slot expected (when text is null)
  const char* text;  // the exact text expected, for a text slot
};

//-----------------------------------------------------------------------------
// The 71 operations, by group
//-----------------------------------------------------------------------------
// Signature letters: i int/handle, h hash, b bool, f float, t text, w full 64-bit slot,
// o out-pointer, r record pointer.
inline constexpr OpDef opDefs[opCount] = {
    // prompts
    {Op::promptBegin, 0x04F97DE45A519419ull, "promptBegin", "HUD::_UI_PROMPT_REGISTER_BEGIN", "", Result::Int},
    {Op::promptSetControl, 0xB5352B7494A08258ull, "promptSetControl", "HUD::_UI_PROMPT_SET_CONTROL_ACTION", "ih", Result::None},
    {Op::literalText, 0xFA925AC00EB830B9ull, "literalText", "MISC::VAR_STRING", "itt", Result::Wide},
    {Op::promptSetText, 0x5DD02A8318420DD7ull, "promptSetText", "HUD::_UI_PROMPT_SET_TEXT", "iw", Result::None},
    {Op::promptSetStandardMode, 0xCC6656799977741Bull, "promptSetStandardMode", "HUD::_UI_PROMPT_SET_STANDARD_MODE", "ii", Result::None},
    {Op::promptEnd, 0xF7AA2696A22AD8B9ull, "promptEnd", "HUD::_UI_PROMPT_REGISTER_END", "i", Result::None},
    {Op::promptSetEnabled, 0x8A0FB4D03A630D21ull, "promptSetEnabled", "HUD::_UI_PROMPT_SET_ENABLED", "ib", Result::None},
    {Op::promptSetVisible, 0x71215ACCFDE075EEull, "promptSetVisible", "HUD::_UI_PROMPT_SET_VISIBLE", "ib", Result::None},
    {Op::promptSetPriority, 0xCA24F528D0D16289ull, "promptSetPriority", "HUD::_UI_PROMPT_SET_PRIORITY", "ii", Result::None},
    {Op::promptCompleted, 0xC92AC953F0A982AEull, "promptCompleted", "HUD::_UI_PROMPT_HAS_STANDARD_MODE_COMPLETED", "ii", Result::Bool},
    {Op::promptSetGroup, 0x2F11D3A254169EA4ull, "promptSetGroup", "HUD::_UI_PROMPT_SET_GROUP", "iii", Result::None},
    {Op::entityPromptGroup, 0xB796970BD125FCE8ull, "entityPromptGroup", "HUD::_UI_PROMPT_GET_GROUP_ID_FOR_TARGET_ENTITY", "i", Result::Int},
    // input
    {Op::nameHash, 0xFD340785ADF8CFB7ull, "nameHash", "MISC::GET_HASH_KEY", "t", Result::Hash},
    {Op::usingKeyboard, 0xA571D46727E2B718ull, "usingKeyboard", "PAD::IS_USING_KEYBOARD_AND_MOUSE", "i", Result::Bool},
    {Op::controlPressed, 0xF3A21BCD95725A4Aull, "controlPressed", "PAD::IS_CONTROL_PRESSED", "ih", Result::Bool},
    {Op::controlJustPressed, 0x580417101DDB492Full, "controlJustPressed", "PAD::IS_CONTROL_JUST_PRESSED", "ih", Result::Bool},
    {Op::disableControl, 0xFE99B66D079CF6BCull, "disableControl", "PAD::DISABLE_CONTROL_ACTION", "ihi", Result::None},
    // characters and entities
    {Op::playerCharacter, 0x096275889B8E0EE0ull, "playerCharacter", "PLAYER::PLAYER_PED_ID", "", Result::Int},
    {Op::playerHorse, 0xB48050D326E9A2F3ull, "playerHorse", "PLAYER::_GET_SADDLE_HORSE_FOR_PLAYER", "i", Result::Int},
    {Op::entityPosition, 0xA86D5F069399F44Dull, "entityPosition", "ENTITY::GET_ENTITY_COORDS", "iii", Result::Vec3},
    {Op::entityHeading, 0xC230DD956E2F5507ull, "entityHeading", "ENTITY::GET_ENTITY_HEADING", "i", Result::Float},
    {Op::distanceBetween, 0x0BE7F4E3CDBAFB28ull, "distanceBetween", "MISC::GET_DISTANCE_BETWEEN_COORDS", "ffffffi", Result::Float},
    {Op::entityInWater, 0xDDE5C125AC446723ull, "entityInWater", "ENTITY::IS_ENTITY_IN_WATER", "i", Result::Bool},
    {Op::characterIsStill, 0xAC29253EEF8F0180ull, "characterIsStill", "TASK::IS_PED_STILL", "i", Result::Bool},
    {Op::characterInCombat, 0x4859F1FC66A6278Eull, "characterInCombat", "PED::IS_PED_IN_COMBAT", "ii", Result::Bool},
    {Op::characterInAnyScenario, 0x57AB4A3080F85143ull, "characterInAnyScenario", "PED::IS_PED_USING_ANY_SCENARIO", "i", Result::Bool},
    {Op::characterInScenario, 0x34D6AC1157C8226Cull, "characterInScenario", "PED::IS_PED_USING_SCENARIO_HASH", "ih", Result::Bool},
    {Op::characterOnMount, 0x460BC76A0E10655Eull, "characterOnMount", "PED::IS_PED_ON_MOUNT", "i", Result::Bool},
    {Op::characterIsMale, 0x6D9F5FAA7488BA46ull, "characterIsMale", "PED::IS_PED_MALE", "i", Result::Bool},
    {Op::currentWeapon, 0x3A87E44BB9A01D54ull, "currentWeapon", "WEAPON::GET_CURRENT_PED_WEAPON", "ioiii", Result::Bool},
    {Op::hideWeapons, 0xFCCC886EDE3C63ECull, "hideWeapons", "WEAPON::_HIDE_PED_WEAPONS", "iii", Result::None},
    {Op::clearTasks, 0xE1EF3C1216AFF2CDull, "clearTasks", "TASK::CLEAR_PED_TASKS", "iii", Result::None},
    {Op::heldProp, 0x4D0D2E3D8BC000EBull, "heldProp", "PED::_GET_PED_REGISTER_PROP", "iti", Result::Int},
    {Op::setLocomotionStyle, 0x923583741DC87BCEull, "setLocomotionStyle", "PED::_SET_PED_DESIRED_LOCO_FOR_MODEL", "it", Result::None},
    {Op::clearLocomotionStyle, 0x4FD80C3DD84B817Bull, "clearLocomotionStyle", "PED::_CLEAR_PED_DESIRED_LOCO_FOR_MODEL", "i", Result::None},
    {Op::zoneAt, 0x43AD8FC02B429D33ull, "zoneAt", "ZONE::_GET_MAP_ZONE_AT_COORDS", "fffi", Result::Int},
    {Op::characterLeadingHorse, 0xEFC4303DDC6E60D3ull, "characterLeadingHorse", "TASK::_IS_PED_LEADING_HORSE", "i", Result::Int},
    {Op::characterExitingScenario, 0x0C3CB2E600C8977Dull, "characterExitingScenario", "TASK::IS_PED_EXITING_SCENARIO", "ii", Result::Int},
    {Op::missionFlag, 0xB15CD1CF58771DE1ull, "missionFlag", "MISC::GET_MISSION_FLAG", "", Result::Bool},
    {Op::characterIsDrunk, 0x50F124E6EF188B22ull, "characterIsDrunk", "PED::_IS_PED_DRUNK", "i", Result::Bool},
    {Op::characterMovesInStealth, 0x7C2AC9CA66575FBFull, "characterMovesInStealth", "PED::GET_PED_STEALTH_MOVEMENT", "i", Result::Bool},
    {Op::dropWeaponInHand, 0xCEF4C65DE502D367ull, "dropWeaponInHand", "WEAPON::MAKE_PED_DROP_WEAPON", "iiiii", Result::None},
    // scenario points
    {Op::findScenarioPoint, 0xF533D68FF970D190ull, "findScenarioPoint", "TASK::FIND_SCENARIO_OF_TYPE_HASH", "fffhfii", Result::Int},
    {Op::scenarioPointPosition, 0xA8452DD321607029ull, "scenarioPointPosition", "TASK::_GET_SCENARIO_POINT_COORDS", "ii", Result::Vec3},
    {Op::scenarioPointHeading, 0xB93EA7184BAA85C3ull, "scenarioPointHeading", "TASK::_GET_SCENARIO_POINT_HEADING", "ii", Result::Float},
    {Op::scenarioPointExists, 0x841475AC96E794D1ull, "scenarioPointExists", "TASK::DOES_SCENARIO_POINT_EXIST", "i", Result::Bool},
    {Op::createScenarioPoint, 0x94B745CE41DB58A1ull, "createScenarioPoint", "TASK::CREATE_SCENARIO_POINT_HASH", "hffffiwi", Result::Int},
    {Op::useScenarioPoint, 0xCCDAE6324B6A821Cull, "useScenarioPoint", "TASK::TASK_USE_SCENARIO_POINT", "iiiiiiiifi", Result::Wide},
    {Op::deleteScenarioPoint, 0x81948DFE4F5A0283ull, "deleteScenarioPoint", "TASK::_DELETE_SCENARIO_POINT", "i", Result::None},
    {Op::setScenarioPointFlag, 0x5AF19B6CC2115D34ull, "setScenarioPointFlag", "TASK::_SET_SCENARIO_POINT_FLAG", "iii", Result::None},
    // cores and attributes
    {Op::coreValue, 0x36731AC041289BB1ull, "coreValue", "ATTRIBUTE::_GET_ATTRIBUTE_CORE_VALUE", "ii", Result::Int},
    {Op::setCoreValue, 0xC6258F41D86676E0ull, "setCoreValue", "ATTRIBUTE::_SET_ATTRIBUTE_CORE_VALUE", "iii", Result::None},
    {Op::coreOverpowered, 0x200373A8DF081F22ull, "coreOverpowered", "ATTRIBUTE::_IS_ATTRIBUTE_CORE_OVERPOWERED", "ii", Result::Bool},
    {Op::overpowerCore, 0x4AF5A4C7B9157D14ull, "overpowerCore", "ATTRIBUTE::_ENABLE_ATTRIBUTE_CORE_OVERPOWER", "iifi", Result::Wide},
    {Op::attributePoints, 0x219DA04BAA9CB065ull, "attributePoints", "ATTRIBUTE::GET_ATTRIBUTE_POINTS", "ii", Result::Int},
    {Op::setAttributePoints, 0x09A59688C26D88DFull, "setAttributePoints", "ATTRIBUTE::SET_ATTRIBUTE_POINTS", "iii", Result::None},
    // time, randomness, clock, effects, speech and appearance
    {Op::gameTimer, 0x4F67E8ECA7D3F667ull, "gameTimer", "MISC::GET_GAME_TIMER", "", Result::Int},
    {Op::randomInt, 0xD53343AA4FB7DD28ull, "randomInt", "MISC::GET_RANDOM_INT_IN_RANGE", "ii", Result::Int},
    {Op::clockHours, 0xC82CF208C2B19199ull, "clockHours", "CLOCK::GET_CLOCK_HOURS", "", Result::Int},
    {Op::addToClock, 0xAB7C251C7701D336ull, "addToClock", "CLOCK::ADD_TO_CLOCK_TIME", "iii", Result::None},
    {Op::startScreenEffect, 0x4102732DF6B4005Full, "startScreenEffect", "GRAPHICS::ANIMPOSTFX_PLAY", "t", Result::None},
    {Op::stopScreenEffect, 0xB4FD7446BAB2F394ull, "stopScreenEffect", "GRAPHICS::ANIMPOSTFX_STOP", "t", Result::None},
    {Op::playSpeech, 0x8E04FEDD28D42462ull, "playSpeech", "AUDIO::PLAY_PED_AMBIENT_SPEECH_NATIVE", "ir", Result::None},
    {Op::clearDamageDecals, 0x523C79AEEFCC4A2Aull, "clearDamageDecals", "PED::CLEAR_PED_DAMAGE_DECAL_BY_ZONE", "iit", Result::None},
    {Op::clearDirt, 0x6585D955A68452A5ull, "clearDirt", "PED::CLEAR_PED_ENV_DIRT", "i", Result::None},
    {Op::cloneCharacterOnto, 0xE952D6431689AD9Aull, "cloneCharacterOnto", "PED::CLONE_PED_TO_TARGET", "ii", Result::None},
    {Op::clearDecorations, 0x0E5173C163976E38ull, "clearDecorations", "PED::CLEAR_PED_DECORATIONS", "i", Result::None},
    {Op::restoreStamina, 0x675680D089BFA21Full, "restoreStamina", "PED::_RESTORE_PED_STAMINA", "if", Result::None},
    {Op::currentWeaponEntity, 0x3B390A939AF0B5FCull, "currentWeaponEntity", "WEAPON::GET_CURRENT_PED_WEAPON_ENTITY_INDEX", "ii", Result::Int},
    {Op::objectFromEntity, 0x280BBE5601EAA983ull, "objectFromEntity", "ENTITY::GET_OBJECT_INDEX_FROM_ENTITY_INDEX", "i", Result::Int},
    {Op::setWeaponDegradation, 0xA7A57E89E965D839ull, "setWeaponDegradation", "WEAPON::_SET_WEAPON_DEGRADATION", "ii", Result::None},
};

// opDef and opHash index the table by Op.
constexpr bool rowsInOpOrder() {
  for (int i = 0; i < opCount; ++i)
    if ((int)opDefs[i].op != i) return false;
  return true;
}
static_assert(rowsInOpOrder(), "the rows of opDefs follow the order of Op");

constexpr const OpDef& opDef(Op op) { return opDefs[(int)op]; }
// The hash of an operation, usable as a case label.
constexpr uint64_t opHash(Op op) { return opDefs[(int)op].hash; }

constexpr int argCount(const OpDef& def) {
  int n = 0;
  while (def.signature[n]) ++n;
  return n;
}

inline Arg argKind(const OpDef& def, int index) {
  switch (def.signature[index]) {
    case 'h': return Arg::Hash;
    case 'b': return Arg::Bool;
    case 'f': return Arg::Float;
    case 't': return Arg::Text;
    case 'w': return Arg::Wide;
    case 'o': return Arg::OutPtr;
    case 'r': return Arg::Record;
    default: return Arg::Int;
  }
}

// The row for a hash, or null when the game knows no such operation. Open addressing over a
// table filled on first use: the hosts look up every call.
inline const OpDef* findOp(uint64_t hash) {
  constexpr unsigned size = 256;  // a power of two well above opCount
  struct Index {
    const OpDef* slot[size];
    Index() : slot() {
      for (const OpDef& d : opDefs) {
        unsigned i = (unsigned)(d.hash * 0x9E3779B97F4A7C15ull >> 56);
        while (slot[i]) i = (i + 1) & (size - 1);
        slot[i] = &d;
      }
    }
  };
  static const Index index;
  for (unsigned i = (unsigned)(hash * 0x9E3779B97F4A7C15ull >> 56);; i = (i + 1) & (size - 1)) {
    const OpDef* d = index.slot[i];
    if (!d || d->hash == hash) return d;
  }
}

// Looks an operation up by the project's name or the game's (TASK::TASK_USE_SCENARIO_POINT);
// null when there is none.
const OpDef* findOpByName(const char* name);

// Values the game fixes for some arguments (the simulated world checks them).
extern const FixedArg fixedArgs[];
extern const int fixedArgCount;

}  // namespace sim
