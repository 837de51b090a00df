// Hearthwood — the invoker sequence: argument slots in, result area out.
//
// Every game operation is nativeInit(hash), one nativePush64 per argument in order, then
// nativeCall(); the result area is read at once, before the next call starts.
#pragma once

#include <stdint.h>
#include <string.h>

#include "host/host_api.h"

typedef int32_t Handle;  // a game handle: character, entity, prompt, group or scenario point
typedef uint32_t Hash;   // a name hash or control hash

// A vector result: x, y and z at bytes 0, 8 and 16 of the result area.
struct Vec3 {
  float x, y, z;
};

//-----------------------------------------------------------------------------
// Argument slots
//-----------------------------------------------------------------------------

// 32-bit values sit in the low half with the high half zero, so -1 is 0x00000000FFFFFFFF.
inline uint64_t slotInt(int32_t v) { return (uint64_t)(uint32_t)v; }
inline uint64_t slotHash(uint32_t v) { return (uint64_t)v; }
inline uint64_t slotBool(bool v) { return v ? 1u : 0u; }
inline uint64_t slotFloat(float f) {
  uint32_t bits;
  memcpy(&bits, &f, sizeof bits);
  return (uint64_t)bits;
}
inline uint64_t slotPtr(const void* p) { return (uint64_t)(uintptr_t)p; }

//-----------------------------------------------------------------------------
// Result reads
//-----------------------------------------------------------------------------

inline int32_t resultInt(const uint64_t* r) {
  int32_t v;
  memcpy(&v, r, sizeof v);
  return v;
}
inline uint32_t resultU32(const uint64_t* r) {
  uint32_t v;
  memcpy(&v, r, sizeof v);
  return v;
}
inline bool resultBool(const uint64_t* r) { return resultU32(r) != 0; }
inline float resultFloat(const uint64_t* r) {
  float v;
  memcpy(&v, r, sizeof v);
  return v;
}
inline uint64_t resultU64(const uint64_t* r) { return r[0]; }
inline Vec3 resultVec3(const uint64_t* r) {
  Vec3 v;
  memcpy(&v.x, (const unsigned char*)r + 0, 4);
  memcpy(&v.y, (const unsigned char*)r + 8, 4);
  memcpy(&v.z, (const unsigned char*)r + 16, 4);
  return v;
}

//-----------------------------------------------------------------------------
// One call
//-----------------------------------------------------------------------------

// Pushes the slots left to right: a comma fold is sequenced in order.
template <typename... Slots>
inline uint64_t* invokeOp(uint64_t hash, Slots... slots) {
  nativeInit(hash);
  (nativePush64(slots), ...);
  return nativeCall();
}
