// Hearthwood simulator — the game operations the simulated world answers, by hash.
//
// This table is written independently of the plugin's wrappers: it is the simulator's own
// reading of the game operations, so a wrong hash or a wrong argument list in the
// plugin shows up as a protocol error instead of agreeing with itself.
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
  clearLocomotionStyle, zoneAt, opEFC4, op0C3C, opB15C, op50F1, op7C2A, opCEF4,
  // scenario points
  findScenarioPoint, scenarioPointPosition, scenarioPointHeading, scenarioPointExists,
  createScenarioPoint, useScenarioPoint, deleteScenarioPoint, op5AF1,
  // cores and attributes
  coreValue, setCoreValue, coreOverpowered, overpowerCore, attributePoints, setAttributePoints,
  // time, randomness, clock, effects, speech and appearance
  gameTimer, randomInt, clockHours, addToClock, startScreenEffect, stopScreenEffect, playSpeech,
  clearDamageDecals, clearDirt, opE952, op0E51, op6756, op3B39, op280B, opA7A5,
  count
};

const int opCount = (int)Op::count;
const int maxOpArgs = 10;

// One row of the operation table.
struct OpDef {
  Op op;
  uint64_t hash;          // the game's 64-bit hash
  const char* name;       // role name, as the trace prints it
  const char* signature;  // one letter per argument slot (see Arg)
  Result result;
};

// A value the game fixes for one argument; any other value is a protocol error.
struct FixedArg {
  Op op;
  int index;         // 0-based argument slot
  uint64_t slot;     // the exact slot expected (when text is null)
  const char* text;  // the exact text expected, for a text slot
};

extern const OpDef opDefs[opCount];
extern const FixedArg fixedArgs[];
extern const int fixedArgCount;

// The row for a hash, or null when the game knows no such operation.
const OpDef* findOp(uint64_t hash);
const OpDef& opDef(Op op);
// Looks an operation up by its role name; null when there is none.
const OpDef* findOpByName(const char* name);

int argCount(const OpDef& def);
Arg argKind(const OpDef& def, int index);

}  // namespace sim
