// Hearthwood test hosts — the 71 game operations by hash, with their argument slots.
//
// Written apart from the plugin's wrappers, so that the soak's host checks the plugin against
// an independent list (the benchmark's host takes its hash constants from it too). Header only:
// both hosts include it.
//
// Argument kinds, one letter per slot:
//   i  int or handle     low half, high half zero
//   b  bool              low half, high half zero
//   h  hash              low half, high half zero
//   f  float             32-bit pattern in the low half, high half zero
//   t  text              address of a zero-terminated string
//   w  wide              a full 64-bit value (text pointer token, all-ones -1)
//   o  out pointer       address of a 32-bit variable the operation writes
//   r  record            address of the 64-byte speech request
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace gameops {

// What the result area holds after the call.
enum Result : uint8_t {
  none,   // nothing the plugin reads
  int32,  // int or handle, bytes 0-3
  boolean,
  hash32,
  float32,
  wide,  // 64-bit value, bytes 0-7
  vec3,  // floats at bytes 0, 8 and 16
};

// name, hash, argument kinds, result
#define HEARTHWOOD_GAME_OPS(OP)                                     \
  /* prompts */                                                     \
  OP(promptBegin, 0x04F97DE45A519419ull, "", int32)                 \
  OP(promptSetControl, 0xB5352B7494A08258ull, "ih", none)           \
  OP(literalText, 0xFA925AC00EB830B9ull, "itt", wide)               \
  OP(promptSetText, 0x5DD02A8318420DD7ull, "iw", none)              \
  OP(promptSetStandardMode, 0xCC6656799977741Bull, "ii", none)      \
  OP(promptEnd, 0xF7AA2696A22AD8B9ull, "i", none)                   \
  OP(promptSetEnabled, 0x8A0FB4D03A630D21ull, "ib", none)           \
  OP(promptSetVisible, 0x71215ACCFDE075EEull, "ib", none)           \
  OP(promptSetPriority, 0xCA24F528D0D16289ull, "ii", none)          \
  OP(promptCompleted, 0xC92AC953F0A982AEull, "ii", boolean)         \
  OP(promptSetGroup, 0x2F11D3A254169EA4ull, "iii", none)            \
  OP(entityPromptGroup, 0xB796970BD125FCE8ull, "i", int32)          \
  /* input */                                                       \
  OP(nameHash, 0xFD340785ADF8CFB7ull, "t", hash32)                  \
  OP(usingKeyboard, 0xA571D46727E2B718ull, "i", boolean)            \
  OP(controlPressed, 0xF3A21BCD95725A4Aull, "ih", boolean)          \
  OP(controlJustPressed, 0x580417101DDB492Full, "ih", boolean)      \
  OP(disableControl, 0xFE99B66D079CF6BCull, "ihi", none)            \
  /* characters and entities */                                     \
  OP(playerCharacter, 0x096275889B8E0EE0ull, "", int32)             \
  OP(playerHorse, 0xB48050D326E9A2F3ull, "i", wide)                 \
  OP(entityPosition, 0xA86D5F069399F44Dull, "iii", vec3)            \
  OP(entityHeading, 0xC230DD956E2F5507ull, "i", float32)            \
  OP(distanceBetween, 0x0BE7F4E3CDBAFB28ull, "ffffffi", float32)    \
  OP(entityInWater, 0xDDE5C125AC446723ull, "i", boolean)            \
  OP(characterIsStill, 0xAC29253EEF8F0180ull, "i", boolean)         \
  OP(characterInCombat, 0x4859F1FC66A6278Eull, "ii", boolean)       \
  OP(characterInAnyScenario, 0x57AB4A3080F85143ull, "i", boolean)   \
  OP(characterInScenario, 0x34D6AC1157C8226Cull, "ih", boolean)     \
  OP(characterOnMount, 0x460BC76A0E10655Eull, "i", boolean)         \
  OP(characterIsMale, 0x6D9F5FAA7488BA46ull, "i", boolean)          \
  OP(currentWeapon, 0x3A87E44BB9A01D54ull, "ioiii", boolean)        \
  OP(hideWeapons, 0xFCCC886EDE3C63ECull, "iii", none)               \
  OP(clearTasks, 0xE1EF3C1216AFF2CDull, "iii", none)                \
  OP(heldProp, 0x4D0D2E3D8BC000EBull, "iti", int32)                 \
  OP(setLocomotionStyle, 0x923583741DC87BCEull, "it", none)         \
  OP(clearLocomotionStyle, 0x4FD80C3DD84B817Bull, "i", none)        \
  OP(zoneAt, 0x43AD8FC02B429D33ull, "fffi", int32)                  \
  OP(opEFC4, 0xEFC4303DDC6E60D3ull, "i", int32)                     \
  OP(op0C3C, 0x0C3CB2E600C8977Dull, "ii", int32)                    \
  OP(opB15C, 0xB15CD1CF58771DE1ull, "", boolean)                    \
  OP(op50F1, 0x50F124E6EF188B22ull, "i", boolean)                   \
  OP(op7C2A, 0x7C2AC9CA66575FBFull, "i", boolean)                   \
  OP(opCEF4, 0xCEF4C65DE502D367ull, "iiiii", none)                  \
  /* scenario points */                                             \
  OP(findScenarioPoint, 0xF533D68FF970D190ull, "fffhfii", int32)    \
  OP(scenarioPointPosition, 0xA8452DD321607029ull, "ii", vec3)      \
  OP(scenarioPointHeading, 0xB93EA7184BAA85C3ull, "ii", float32)    \
  OP(scenarioPointExists, 0x841475AC96E794D1ull, "i", boolean)      \
  OP(createScenarioPoint, 0x94B745CE41DB58A1ull, "hffffiwi", int32) \
  OP(useScenarioPoint, 0xCCDAE6324B6A821Cull, "iiiiiiiifi", wide)   \
  OP(deleteScenarioPoint, 0x81948DFE4F5A0283ull, "i", none)         \
  OP(op5AF1, 0x5AF19B6CC2115D34ull, "iii", none)                    \
  /* cores and attributes */                                        \
  OP(coreValue, 0x36731AC041289BB1ull, "ii", int32)                 \
  OP(setCoreValue, 0xC6258F41D86676E0ull, "iii", none)              \
  OP(coreOverpowered, 0x200373A8DF081F22ull, "ii", boolean)         \
  OP(overpowerCore, 0x4AF5A4C7B9157D14ull, "iifi", wide)            \
  OP(attributePoints, 0x219DA04BAA9CB065ull, "ii", int32)           \
  OP(setAttributePoints, 0x09A59688C26D88DFull, "iii", none)        \
  /* time, randomness, clock, effects, speech and appearance */     \
  OP(gameTimer, 0x4F67E8ECA7D3F667ull, "", int32)                   \
  OP(randomInt, 0xD53343AA4FB7DD28ull, "ii", int32)                 \
  OP(clockHours, 0xC82CF208C2B19199ull, "", int32)                  \
  OP(addToClock, 0xAB7C251C7701D336ull, "iii", none)                \
  OP(startScreenEffect, 0x4102732DF6B4005Full, "t", none)           \
  OP(stopScreenEffect, 0xB4FD7446BAB2F394ull, "t", none)            \
  OP(playSpeech, 0x8E04FEDD28D42462ull, "ir", none)                 \
  OP(clearDamageDecals, 0x523C79AEEFCC4A2Aull, "iit", none)         \
  OP(clearDirt, 0x6585D955A68452A5ull, "i", none)                   \
  OP(opE952, 0xE952D6431689AD9Aull, "ii", none)                     \
  OP(op0E51, 0x0E5173C163976E38ull, "i", none)                      \
  OP(op6756, 0x675680D089BFA21Full, "if", none)                     \
  OP(op3B39, 0x3B390A939AF0B5FCull, "ii", int32)                    \
  OP(op280B, 0x280BBE5601EAA983ull, "i", int32)                     \
  OP(opA7A5, 0xA7A57E89E965D839ull, "ii", none)

// One identifier per operation, in catalogue order.
enum Id : uint8_t {
#define HEARTHWOOD_OP_ID(name, hash, args, result) name,
  HEARTHWOOD_GAME_OPS(HEARTHWOOD_OP_ID)
#undef HEARTHWOOD_OP_ID
      count
};

// The hashes as constants, for switch statements.
namespace hash {
#define HEARTHWOOD_OP_HASH(name, value, args, result) constexpr uint64_t name = value;
HEARTHWOOD_GAME_OPS(HEARTHWOOD_OP_HASH)
#undef HEARTHWOOD_OP_HASH
}  // namespace hash

// One row of the catalogue.
struct Def {
  Id id;
  uint64_t hash;
  const char* name;
  const char* args;  // one kind letter per slot, see the top of the file
  Result result;
};

inline constexpr Def defs[count] = {
#define HEARTHWOOD_OP_DEF(name, hash, args, result) {name, hash, #name, args, result},
    HEARTHWOOD_GAME_OPS(HEARTHWOOD_OP_DEF)
#undef HEARTHWOOD_OP_DEF
};

constexpr int maxArgs = 10;  // useScenarioPoint

constexpr int argCount(const Def& d) {
  int n = 0;
  while (d.args[n]) ++n;
  return n;
}

// The row for a hash, or null for an operation outside the catalogue. Open addressing over
// a table filled on first use; cheap enough for a host that checks every call.
inline const Def* find(uint64_t h) {
  constexpr unsigned size = 256;  // a power of two well above count
  struct Table {
    const Def* slot[size];
    Table() : slot() {
      for (const Def& d : defs) {
        unsigned i = (unsigned)(d.hash * 0x9E3779B97F4A7C15ull >> 56);
        while (slot[i]) i = (i + 1) & (size - 1);
        slot[i] = &d;
      }
    }
  };
  static const Table table;
  for (unsigned i = (unsigned)(h * 0x9E3779B97F4A7C15ull >> 56);; i = (i + 1) & (size - 1)) {
    const Def* d = table.slot[i];
    if (!d || d->hash == h) return d;
  }
}

}  // namespace gameops
