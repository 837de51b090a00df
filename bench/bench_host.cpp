// Hearthwood benchmark — the minimal-cost host: the eight host functions over BenchScene.
//
// Index: state · names · the eight host functions · recording.
#include "bench_host.h"

#include <string.h>

#include "host/host_api.h"
#include "sim/ops.h"

//-----------------------------------------------------------------------------
// State
//-----------------------------------------------------------------------------

BenchScene benchScene;
HostCounts hostCounts;

// The call being built: nativeInit sets the hash and empties the slot count, nativePush64 fills
// the slots, and nativeCall reads them. Old slot values are not cleared, so a case may read only
// slots its caller pushed.
static uint64_t callHash;
static uint64_t slots[16];
static unsigned slotCount;
// One buffer serves every call, so an answer must be read before the next nativeCall. A 4-byte
// answer leaves the other bytes as an earlier call set them.
static uint64_t result[3];  // a vector fills bytes 0 to 19

static int32_t timer;
static int64_t clockSeconds;
static int32_t nextPrompt;
static int32_t nextPoint;
static bool promptVisible[64];

// A non-null recordBuffer is also the switch that turns recording on. The memory belongs to the
// caller and must last until benchStopRecording.
static uint64_t* recordBuffer;
static size_t recordCapacity;
static size_t recordSize;
static bool recordOverflow;

// Recording and the name cache are left alone here. The clock is kept in seconds, so a start hour
// of 8 gives 28800, and the first created scenario point gets handle 5001.
void benchHostReset(const BenchScene& scene) {
  benchScene = scene;
  hostCounts = HostCounts();
  timer = 100000;
  clockSeconds = (int64_t)scene.startHour * 3600;
  nextPrompt = 0;
  nextPoint = 5000;
  memset(promptVisible, 0, sizeof promptVisible);
}

// Only the counter goes back. The visibility flags stay, so scripts that hold the same handle
// share one flag.
void benchHostRestartPrompts() { nextPrompt = 0; }

// The unsigned cast and the mask keep every handle inside the 64 flags; handles 1 and 65 share a
// flag.
bool benchPromptVisible(int32_t prompt) { return promptVisible[(uint32_t)prompt & 63]; }

//-----------------------------------------------------------------------------
// Names
//-----------------------------------------------------------------------------

uint32_t benchNameHash(const char* name) {
  uint32_t h = 2166136261u;
  for (const unsigned char* p = (const unsigned char*)name; *p; ++p) h = (h ^ *p) * 16777619u;
  return h;
}

// The plugin hashes the same few dozen static texts again and again: a direct table keyed
// on the address keeps the host's own cost out of the figures. It is kept sparse, so that
// its cost does not hang on where a core's texts happen to lie: two cores side by side
// (frame_against.cpp) must meet the same host.
struct NameCacheEntry {
  const char* name;
  uint32_t hash;
};
const unsigned nameCacheSize = 4096;
static NameCacheEntry nameCache[nameCacheSize];

// The key is the address, not the text, and entries are never replaced: a buffer whose text
// changes in place would keep getting its first hash. Linear probing from the start index ends at
// the matching entry or at an empty one, which is then filled.
static uint32_t cachedNameHash(const char* name) {
  // Shifting the 64-bit product right by 52 leaves its top 12 bits, an index from 0 to 4095. The
  // shift must change together with nameCacheSize, which has to stay a power of two for the
  // wrapping mask.
  unsigned i = (unsigned)((uintptr_t)name * 0x9E3779B97F4A7C15ull >> 52);
  for (unsigned probes = 0; probes < nameCacheSize; ++probes, i = (i + 1) & (nameCacheSize - 1)) {
    NameCacheEntry& e = nameCache[i];
    if (e.name == name) return e.hash;
    if (!e.name) {
      e.name = name;
      e.hash = benchNameHash(name);
      return e.hash;
    }
  }
  // Reached only when the table is full of other addresses; the name is then hashed afresh on each
  // call.
  return benchNameHash(name);
}

//-----------------------------------------------------------------------------
// The eight host functions
//-----------------------------------------------------------------------------

static int32_t argInt(unsigned i) { return (int32_t)(uint32_t)slots[i]; }
static uint32_t argU32(unsigned i) { return (uint32_t)slots[i]; }
static void answerInt(int32_t v) { memcpy(result, &v, 4); }
static void answerBool(bool v) { answerInt(v ? 1 : 0); }
static void answerFloat(float v) { memcpy(result, &v, 4); }
// Each component takes the low 4 bytes of its own 8-byte word, hence the offsets 0, 8 and 16.
static void answerVec(const float* v) {
  memcpy((char*)result + 0, &v[0], 4);
  memcpy((char*)result + 8, &v[1], 4);
  memcpy((char*)result + 16, &v[2], 4);
}

static const float origin[3] = {0.0f, 0.0f, 0.0f};
static const uint32_t unarmed = 0xA2719263u;

static void recordCall();

extern "C" {

void scriptRegister(HostModule, void (*)()) {}
void scriptUnregister(HostModule) {}
void keyboardHandlerRegister(KeyboardHandler) {}
void keyboardHandlerUnregister(KeyboardHandler) {}

// Returns at once; waiting only moves the timer. A wait of 0 stands for one frame and adds
// timerStepMs, 16 by default, while a wait of 250 adds 250. The sum is made unsigned so that it
// wraps instead of overflowing a signed value.
void scriptWait(uint32_t milliseconds) {
  ++hostCounts.waits;
  if (recordBuffer) {
    if (recordSize + 2 <= recordCapacity) {
      recordBuffer[recordSize++] = waitMark;
      recordBuffer[recordSize++] = milliseconds;
    } else {
      recordOverflow = true;
    }
  }
  uint32_t step = milliseconds ? milliseconds : (uint32_t)benchScene.timerStepMs;
  timer = (int32_t)((uint32_t)timer + step);
}

void nativeInit(uint64_t hash) {
  ++hostCounts.inits;
  callHash = hash;
  slotCount = 0;
}

// The mask keeps writes inside the 16 slots: a 17th push overwrites slot 0, while slotCount goes
// on to 17.
void nativePush64(uint64_t slot) {
  ++hostCounts.pushes;
  slots[slotCount & 15] = slot;
  ++slotCount;
}

uint64_t* nativeCall() {
  ++hostCounts.calls;
  // Recorded before the switch runs, so the entry holds the call exactly as it was pushed.
  if (recordBuffer) recordCall();
  const BenchScene& s = benchScene;
  using sim::Op;
  using sim::opHash;
  switch (callHash) {
    // prompts
    case opHash(Op::promptBegin):
      answerInt(++nextPrompt);
      break;
    case opHash(Op::promptSetVisible):
      promptVisible[argU32(0) & 63] = argU32(1) != 0;
      break;
    case opHash(Op::promptCompleted): {
      // Handle 1 maps to bit 0. Handle 0 wraps to the largest unsigned value and fails the bit <
      // 32 test, which also keeps the shift within the 32-bit mask.
      uint32_t bit = argU32(0) - 1;
      answerBool(bit < 32 && ((s.completedPrompts >> bit) & 1));
      break;
    }
    case opHash(Op::entityPromptGroup):
      answerInt(7);
      break;
    case opHash(Op::literalText):
      result[0] = slots[2];
      break;
    // input
    case opHash(Op::nameHash):
      answerInt((int32_t)cachedNameHash((const char*)(uintptr_t)slots[0]));
      break;
    case opHash(Op::usingKeyboard):
      answerBool(s.usingKeyboard);
      break;
    case opHash(Op::controlPressed):
      // Without the test for 0, asking about control 0 would answer true while nothing is held.
      answerBool(s.heldControl != 0 && argU32(1) == s.heldControl);
      break;
    case opHash(Op::controlJustPressed):
      answerBool(false);
      break;
    // characters and entities
    case opHash(Op::playerCharacter):
      answerInt(s.player);
      break;
    case opHash(Op::playerHorse):
      // Assigning the whole word clears its upper half, which answerInt would leave as it was.
      result[0] = (uint32_t)s.horse;
      break;
    case opHash(Op::entityPosition): {
      int32_t e = argInt(0);
      answerVec(e == s.player ? s.playerPos : e == s.horse ? s.horsePos : origin);
      break;
    }
    case opHash(Op::entityHeading): {
      int32_t e = argInt(0);
      answerFloat(e == s.player ? s.playerHeading : e == s.horse ? s.horseHeading : 0.0f);
      break;
    }
    case opHash(Op::distanceBetween):
      answerFloat(s.horseDistance);
      break;
    case opHash(Op::entityInWater): {
      int32_t e = argInt(0);
      answerBool(e == s.player ? s.playerInWater : e == s.horse && s.horseInWater);
      break;
    }
    case opHash(Op::characterIsStill): {
      int32_t e = argInt(0);
      answerBool(e == s.player ? s.playerStill : e == s.horse && s.horseStill);
      break;
    }
    case opHash(Op::characterInAnyScenario): {
      int32_t e = argInt(0);
      answerBool(e == s.player ? s.playerScenario != 0 : e == s.horse && s.horseScenario != 0);
      break;
    }
    case opHash(Op::characterInScenario): {
      int32_t e = argInt(0);
      uint32_t h = argU32(1);
      answerBool(e == s.player ? h == s.playerScenario : e == s.horse && h == s.horseScenario);
      break;
    }
    case opHash(Op::characterOnMount):
      answerBool(argInt(0) == s.player && s.playerMounted);
      break;
    case opHash(Op::currentWeapon): {
      // Slot 1 carries the address of the caller's variable, so it must point to 4 writable bytes.
      uint32_t* weapon = (uint32_t*)(uintptr_t)slots[1];
      *weapon = unarmed;
      answerBool(true);
      break;
    }
    case opHash(Op::characterInCombat):
    case opHash(Op::characterIsMale):
    case opHash(Op::missionFlag):
    case opHash(Op::characterIsDrunk):
    case opHash(Op::characterMovesInStealth):
    case opHash(Op::coreOverpowered):
      answerBool(false);
      break;
    case opHash(Op::heldProp):
    case opHash(Op::zoneAt):
    case opHash(Op::characterLeadingHorse):
    case opHash(Op::characterExitingScenario):
    case opHash(Op::currentWeaponEntity):
    case opHash(Op::objectFromEntity):
      answerInt(0);
      break;
    // scenario points
    case opHash(Op::findScenarioPoint):
      // A seatType of 0 means the scene has no seat, so a search for type 0 must not match it.
      answerInt(s.seatType != 0 && argU32(3) == s.seatType ? s.seatPoint : 0);
      break;
    case opHash(Op::scenarioPointPosition):
      answerVec(s.seatPoint != 0 && argInt(0) == s.seatPoint ? s.seatPos : origin);
      break;
    case opHash(Op::scenarioPointHeading):
      answerFloat(s.seatPoint != 0 && argInt(0) == s.seatPoint ? s.seatHeading : 0.0f);
      break;
    case opHash(Op::scenarioPointExists):
      answerBool(s.seatPoint != 0 && argInt(0) == s.seatPoint);
      break;
    case opHash(Op::createScenarioPoint):
      answerInt(++nextPoint);
      break;
    // cores and attributes
    case opHash(Op::coreValue): {
      int32_t e = argInt(0);
      uint32_t core = argU32(1);
      // The core index is unsigned, so a negative one becomes large and answers 0 instead of
      // reading outside the three values.
      answerInt(core > 2 ? 0 : e == s.player ? s.playerCore[core] : e == s.horse ? s.horseCore[core] : 0);
      break;
    }
    case opHash(Op::setCoreValue):
      ++hostCounts.coreWrites;
      break;
    case opHash(Op::attributePoints):
      answerInt(s.horseAttributes);
      break;
    // time and clock
    case opHash(Op::gameTimer):
      answerInt(timer);
      break;
    case opHash(Op::randomInt):
      // Answering with the first argument in place of a random number keeps frames repeatable.
      answerInt(argInt(0));
      break;
    case opHash(Op::clockHours):
      // The seconds run on past midnight and only this answer wraps: 90000 seconds is hour 25,
      // reported as 1.
      answerInt((int32_t)(clockSeconds / 3600 % 24));
      break;
    case opHash(Op::addToClock):
      ++hostCounts.clockSteps;
      // Slots 0 to 2 are hours, minutes and seconds; 0, 1, 30 adds 90. Widening to 64 bits comes
      // before the multiplication so that large arguments do not overflow.
      clockSeconds += (int64_t)argInt(0) * 3600 + (int64_t)argInt(1) * 60 + argInt(2);
      break;
    default:
      break;  // operations with no result the plugin reads
  }
  return result;
}

}  // extern "C"

//-----------------------------------------------------------------------------
// Recording
//-----------------------------------------------------------------------------

static void recordCall() {
  // An entry is written whole or not at all: two slots need 4 words. The count is capped at 16,
  // the number of slots kept, so a head word can never equal waitMark.
  unsigned n = slotCount < 16 ? slotCount : 16;
  if (recordSize + 2 + n > recordCapacity) {
    recordOverflow = true;
    return;
  }
  recordBuffer[recordSize++] = n;
  recordBuffer[recordSize++] = callHash;
  for (unsigned i = 0; i < n; ++i) recordBuffer[recordSize++] = slots[i];
}

void benchStartRecording(uint64_t* buffer, size_t capacity) {
  recordBuffer = buffer;
  recordCapacity = capacity;
  recordSize = 0;
  recordOverflow = false;
}

size_t benchStopRecording() {
  recordBuffer = nullptr;
  // One dropped entry makes the whole recording count as empty, even if shorter entries still
  // fitted after it.
  return recordOverflow ? 0 : recordSize;
}
