// Hearthwood soak — the hostile host: answers, profiles and the per-call checks.
//
// Index: random numbers · profiles · hostile values · run state and failure · checks ·
// point ledger · answers · digest and trace · the eight host functions · settings lines.
//
// The same seed gives the same calls in every build of the plugin core, natively and on
// Windows: the host uses no type whose size differs between them (no long), draws each random
// number in a statement of its own, and computes floats in single precision with SSE (x86-64
// on both; no fused multiply-add), so a digest that differs is a difference of the core.
#include "soak_host.h"

#include <float.h>
#include <limits.h>
#include <math.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <limits>
#include <unordered_map>

#ifdef _WIN32
#include <atomic>  // the watchdog thread; windows.h comes with host_api.h
#else
#include <unistd.h>
#endif

#include "host/host_api.h"
#include "sim/ops.h"

namespace soak {

Totals totals;

//-----------------------------------------------------------------------------
// Random numbers
//-----------------------------------------------------------------------------

// splitmix64: small, fast, and the whole state is one word, so a seed is a replay.
static uint64_t rngState;

static uint64_t next64() {
  uint64_t z = (rngState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
static uint32_t next32() { return (uint32_t)(next64() >> 32); }
static uint32_t below(uint32_t n) { return (uint32_t)(((uint64_t)next32() * n) >> 32); }
// True with the given chance out of 65536.
static bool chance(uint32_t outOf65536) { return (next32() & 0xFFFF) < outOf65536; }
template <typename T, size_t N>
static T pick(const T (&table)[N]) {
  return table[below((uint32_t)N)];
}
static int32_t asInt(uint32_t v) {
  int32_t r;
  memcpy(&r, &v, 4);
  return r;
}

//-----------------------------------------------------------------------------
// Profiles
//-----------------------------------------------------------------------------

enum TimerMode : uint8_t {
  timerSteady,    // 16 ms a frame and the length of every wait
  timerWrapping,  // steady, from just below 2^31, so it wraps to INT_MIN within the epoch
  timerFrozen,    // never moves
  timerJumping,   // a random jump at every wait
  timerChaotic,   // any int at every call
  timerModeCount
};

enum ClockMode : uint8_t {
  clockAdvancing,  // addToClock moves it; reads 0 to 23
  clockFrozen,     // one hour, which may be outside 0 to 23, whatever addToClock does
  clockJumping,    // a random hour 0 to 23 at every call
  clockChaotic,    // any int at every call
  clockModeCount
};

// How the game misbehaves for one epoch of frames.
struct Profile {
  uint32_t trueChance;      // out of 65536: a boolean answer is non-zero
  uint32_t completeChance;  // out of 65536: promptCompleted answers true
  uint32_t extremeChance;   // out of 65536: a value is drawn from the extremes, not the plausible
  TimerMode timer;
  ClockMode clock;
  int32_t player;  // the usual handles of the epoch
  int32_t horse;
};

const uint64_t epochFrames = 256;

static const uint32_t trueChances[] = {1311, 16384, 32768, 49152, 64225};  // 2% to 98%
static const uint32_t completeChances[] = {0, 66, 655, 3277};              // 0 to 5%
static const uint32_t extremeChances[] = {3277, 19661, 65536};             // 5%, 30%, always

static Profile profile;

//-----------------------------------------------------------------------------
// Hostile values
//-----------------------------------------------------------------------------

static const int32_t extremeInts[] = {0,   -1,  1,   INT32_MIN, INT32_MAX, INT32_MIN + 1, INT32_MAX - 1, 2, 99, 100,
                                      101, 750, 751, 23,        24,        -24,           0x10000};
static const int32_t extremeHandles[] = {0, -1, INT32_MIN, INT32_MAX, 1};

static float floatFromBits(uint32_t bits) {
  float f;
  memcpy(&f, &bits, 4);
  return f;
}
static const uint32_t nanPatterns[] = {0x7FC00000u /* quiet */, 0xFFC00000u /* negative */,
                                       0x7F800001u /* signalling */};
// Infinity from numeric_limits: MSVC's INFINITY macro is an overflowing constant it warns about.
const float floatInfinity = std::numeric_limits<float>::infinity();
static const float extremeFloats[] = {
    floatInfinity, -floatInfinity, 3e38f,   -3e38f,
    FLT_MAX,       -FLT_MAX,       FLT_MIN, 1e-45f /* smallest denormal */,
    -1e-45f,       1e-40f,         0.0f,    -0.0f,
    2147483648.0f, -2147483904.0f, 1.0f,    100.0f,
    750.5f,        9.99f,          10.0f,
};

static int32_t hostileInt() {
  switch (below(3)) {
    case 0:
      return pick(extremeInts);
    case 1:
      return asInt(next32());
    default: {
      uint32_t shift = below(32);
      return asInt(next32() >> shift);  // small and mid-sized values too
    }
  }
}

// A handle: mostly the epoch's usual one when not extreme, else 0, -1, INT_MIN, INT_MAX or random.
static int32_t hostileHandle(int32_t usual) {
  if (!chance(profile.extremeChance)) return usual;
  return below(3) ? pick(extremeHandles) : asInt(next32());
}

static float hostileFloat() {
  if (chance(profile.extremeChance)) {
    switch (below(4)) {
      case 0:
        return floatFromBits(pick(nanPatterns));
      case 1:
        return floatFromBits(next32());  // any bit pattern, NaNs and denormals included
      default:
        return pick(extremeFloats);
    }
  }
  // One draw per statement: operands of one expression are evaluated in no fixed order, and
  // a seed must replay the same on every compiler.
  float whole = (float)(int32_t)(next32() % 4001) - 2000.0f;
  float fraction = (float)below(1000) / 1000.0f;
  return whole + fraction;
}

static int32_t plausibleOrExtreme(int32_t lo, int32_t hi) {
  if (chance(profile.extremeChance)) return hostileInt();
  return lo + (int32_t)below((uint32_t)(hi - lo + 1));
}

// A 32-bit boolean: zero, or one of the many non-zero patterns.
static uint32_t hostileBool(uint32_t trueChance) {
  if (!chance(trueChance)) return 0;
  static const uint32_t patterns[] = {1u, 0xFFFFFFFFu, 0x80000000u, 0x100u, 2u};
  return below(2) ? pick(patterns) : (next32() | 1u);
}

//-----------------------------------------------------------------------------
// Run state and failure
//-----------------------------------------------------------------------------

static uint64_t seed;
static uint64_t frame;
static uint64_t callsInFrame;
static uint64_t traceFirstFrame = UINT64_MAX;

// The digest of the seed's calls and waits so far (see "Digest and trace").
const uint64_t digestStart = 0xCBF29CE484222325ull;
static uint64_t digest;
static uint64_t seedCallCount;

static int32_t timer;
static int64_t clockSeconds;
static int32_t frozenHour;

// The call being made.
static bool callOpen;
static uint64_t callHash;
static uint64_t slots[16];
static unsigned slotCount;
static uint64_t result[4];

// Prompt handles given by promptBegin during set-up.
static int32_t promptHandles[64];
static int promptHandleCount;

// The point ledger (below): each handle createScenarioPoint gave, and how many are alive.
enum PointState : uint8_t {
  pointLive,     // given by createScenarioPoint, not yet deleted
  pointDeleted,  // deleted once
  pointShared,   // given twice while alive: not checked
};
struct PointEntry {
  PointState state;
  uint64_t frame;  // when it was given or deleted
};
static std::unordered_map<int32_t, PointEntry> pointLedger;
static int livePointCount;
// Ground, horse, prop, chair activity and dynamic seat.
const int maxLivePoints = 5;

static bool enablePending;  // the last call was promptSetEnabled
static uint64_t enableSlots[2];
static uint64_t lastLiteralText;
static bool literalTextFresh;
static uint32_t speechParamsHash;
static bool speechParamsKnown;

static void printWhere(FILE* out) {
  fprintf(out, "hearthwood_soak: seed %llu frame %llu call %llu\n", (unsigned long long)seed, (unsigned long long)frame,
          (unsigned long long)callsInFrame);
  fprintf(out, "  replay: hearthwood_soak --seed %llu --frames %llu --trace-from %llu\n", (unsigned long long)seed,
          (unsigned long long)frame + 1, (unsigned long long)frame);
}

void fail(const char* format, ...) {
  fflush(stdout);
  va_list ap;
  va_start(ap, format);
  fprintf(stderr, "hearthwood_soak: FAILED: ");
  vfprintf(stderr, format, ap);
  fprintf(stderr, "\n");
  va_end(ap);
  abort();
}

// Every way the run ends on an error passes through abort (the sanitizers are set to abort
// below), so this is where the seed and frame are printed.
static void onAbort(int) {
  printWhere(stderr);  // stdio in a signal handler: acceptable, the process is ending
  signal(SIGABRT, SIG_DFL);
  raise(SIGABRT);
}

#ifdef _WIN32
// Without AddressSanitizer a bad access reaches the C runtime as a signal; through abort it
// prints the seed and frame too.
static void onFault(int signalNumber) {
  fprintf(stderr, "hearthwood_soak: FAILED: %s\n",
          signalNumber == SIGSEGV  ? "invalid memory access"
          : signalNumber == SIGFPE ? "arithmetic exception"
                                   : "illegal instruction");
  abort();
}
#endif

// A frame that never comes back makes no calls for the call bound to catch.
static const char watchdogMessage[] = "hearthwood_soak: FAILED: a frame ran for over 60 s\n";
const unsigned watchdogSeconds = 60;

#ifdef _WIN32
// Windows has no alarm(): a thread of the soak's own looks once a second whether the frame it
// saw begin is still running.
static std::atomic<uint64_t> framesBegun;
static std::atomic<bool> frameRunning;

static DWORD WINAPI watchdogThread(void*) {
  uint64_t seen = 0;
  ULONGLONG since = GetTickCount64();
  for (;;) {
    Sleep(1000);
    uint64_t begun = framesBegun.load();
    if (begun != seen || !frameRunning.load()) {
      seen = begun;
      since = GetTickCount64();
    } else if (GetTickCount64() - since > watchdogSeconds * 1000ull) {
      fputs(watchdogMessage, stderr);
      abort();
    }
  }
}

static void startWatchdog() { CloseHandle(CreateThread(nullptr, 0, watchdogThread, nullptr, 0, nullptr)); }
static void armWatchdog() {
  ++framesBegun;
  frameRunning = true;
}
static void disarmWatchdog() { frameRunning = false; }
#else
static void onWatchdog(int) {
  ssize_t ignored = write(2, watchdogMessage, sizeof watchdogMessage - 1);
  (void)ignored;
  abort();
}

static void startWatchdog() { signal(SIGALRM, onWatchdog); }
static void armWatchdog() { alarm(watchdogSeconds); }
static void disarmWatchdog() { alarm(0); }
#endif

static const char* opName(uint64_t hash) {
  const sim::OpDef* d = sim::findOp(hash);
  return d ? d->name : "unknown";
}

const char* operationName(int index) { return sim::opDefs[index].name; }

void traceFrom(uint64_t f) { traceFirstFrame = f; }

//-----------------------------------------------------------------------------
// Profiles and frames
//-----------------------------------------------------------------------------

static void newProfile() {
  profile.trueChance = pick(trueChances);
  profile.completeChance = pick(completeChances);
  profile.extremeChance = pick(extremeChances);
  profile.timer = (TimerMode)below(timerModeCount);
  profile.clock = (ClockMode)below(clockModeCount);
  profile.player = below(4) ? (int32_t)(1 + below(100000)) : pick(extremeHandles);
  profile.horse = below(4) ? (int32_t)(1 + below(100000)) : pick(extremeHandles);
  if (profile.timer == timerWrapping) timer = INT32_MAX - (int32_t)below(3000);  // 16 ms a frame: wraps in the epoch
  if (profile.timer == timerFrozen) timer = below(2) ? 0 : hostileInt();
  frozenHour = below(2) ? (int32_t)below(24) : hostileInt();
}

void beginSeed(uint64_t s) {
  seed = s;
  rngState = s;
  frame = 0;
  callsInFrame = 0;
  callOpen = false;
  enablePending = false;
  literalTextFresh = false;
  speechParamsKnown = false;
  promptHandleCount = 0;
  pointLedger.clear();
  livePointCount = 0;
  digest = digestStart;
  seedCallCount = 0;
  timer = asInt(next32());
  clockSeconds = below(86400);
  newProfile();
  ++totals.seeds;
  static bool hooked = false;
  if (!hooked) {
    signal(SIGABRT, onAbort);
#ifdef _WIN32
    signal(SIGSEGV, onFault);
    signal(SIGFPE, onFault);
    signal(SIGILL, onFault);
#endif
    startWatchdog();
    hooked = true;
  }
}

void beginFrame(uint64_t f) {
  frame = f;
  callsInFrame = 0;
  if (f > 0 && f % epochFrames == 0) newProfile();
  armWatchdog();
}

void endFrame() {
  disarmWatchdog();
  if (enablePending) fail("the frame ended right after promptSetEnabled");
  if (livePointCount > maxLivePoints) fail("the plugin holds %d live scenario points after the frame", livePointCount);
  ++totals.frames;
  if (callsInFrame > totals.maxCallsInFrame) totals.maxCallsInFrame = callsInFrame;
}

//-----------------------------------------------------------------------------
// Checks
//-----------------------------------------------------------------------------

static bool isPromptHandle(int32_t h) {
  for (int i = 0; i < promptHandleCount; ++i)
    if (promptHandles[i] == h) return true;
  return false;
}

// A text argument: strlen reads it whole, so a bad address is an AddressSanitizer report.
static const char* textArg(unsigned i) {
  const char* text = (const char*)(uintptr_t)slots[i];
  if (!text) fail("%s: text argument %u is null", opName(callHash), i);
  (void)strlen(text);
  return text;
}

static void checkSlots(const sim::OpDef& d) {
  int n = sim::argCount(d);
  if ((int)slotCount != n) fail("%s: %u argument slots, the operation takes %d", d.name, slotCount, n);
  for (int i = 0; i < n; ++i) {
    uint64_t s = slots[i];
    switch (d.signature[i]) {
      case 'i':
      case 'b':
      case 'h':
      case 'f':
        if (s >> 32) fail("%s: argument %d is 0x%016llx, its high half must be zero", d.name, i, (unsigned long long)s);
        break;
      case 't':
        textArg(i);
        break;
      case 'o':
        if (!s) fail("%s: out pointer %d is null", d.name, i);
        break;
      case 'r': {
        if (!s) fail("%s: record pointer %d is null", d.name, i);
        break;
      }
      default:
        break;  // 'w': any 64-bit value
    }
  }
}

// Rules that tie one call to the calls before it.
static void checkSequence(const sim::OpDef& d) {
  using sim::Op;
  if (enablePending) {
    if (d.op != Op::promptSetVisible || slots[0] != enableSlots[0] || slots[1] != enableSlots[1])
      fail("promptSetEnabled(%d, %llu) is followed by %s(%d, %llu), not by promptSetVisible with the same slots",
           asInt((uint32_t)enableSlots[0]), (unsigned long long)enableSlots[1], d.name, asInt((uint32_t)slots[0]),
           (unsigned long long)slots[1]);
    enablePending = false;
  } else if (d.op == Op::promptSetVisible) {
    fail("promptSetVisible(%d, %llu) without promptSetEnabled right before it", asInt((uint32_t)slots[0]),
         (unsigned long long)slots[1]);
  }
  if (d.op == Op::promptSetEnabled) {
    enablePending = true;
    enableSlots[0] = slots[0];
    enableSlots[1] = slots[1];
  }

  switch (d.op) {
    case Op::promptSetControl:
    case Op::promptSetText:
    case Op::promptSetStandardMode:
    case Op::promptEnd:
    case Op::promptSetEnabled:
    case Op::promptSetVisible:
    case Op::promptSetPriority:
    case Op::promptCompleted:
    case Op::promptSetGroup:
      if (!isPromptHandle(asInt((uint32_t)slots[0])))
        fail("%s on %d, a handle promptBegin never gave", d.name, asInt((uint32_t)slots[0]));
      break;
    default:
      break;
  }

  if (d.op == Op::promptSetText) {
    if (!literalTextFresh || slots[1] != lastLiteralText)
      fail("promptSetText passes 0x%016llx, not the text literalText gave (0x%016llx)", (unsigned long long)slots[1],
           (unsigned long long)lastLiteralText);
    literalTextFresh = false;
  }

  if (d.op == Op::playSpeech) {
    // The record: line name, 0, 0, the parameter set's hash, 0, 1, 1, 1.
    uint64_t record[8];
    memcpy(record, (const void*)(uintptr_t)slots[1], sizeof record);
    (void)strlen((const char*)(uintptr_t)record[0]);
    static const uint64_t fixed[8] = {0, 0, 0, 0, 0, 1, 1, 1};
    bool ok = speechParamsKnown && record[3] == speechParamsHash;
    for (int i : {1, 2, 4, 5, 6, 7}) ok = ok && record[i] == fixed[i];
    if (!ok)
      fail("playSpeech record %llx %llx %llx %llx %llx %llx %llx (parameter hash %x)", (unsigned long long)record[1],
           (unsigned long long)record[2], (unsigned long long)record[3], (unsigned long long)record[4],
           (unsigned long long)record[5], (unsigned long long)record[6], (unsigned long long)record[7],
           speechParamsHash);
  }
}

//-----------------------------------------------------------------------------
// Point ledger
//-----------------------------------------------------------------------------
// The handles createScenarioPoint gave, as long as they are distinct: the plugin deletes each
// point once, never 0 or -1, and holds at most one live point per field between frames. A
// handle given again while its point lives denotes two points, so it is no longer checked;
// one given again after its point was deleted denotes the new point, as pooled handles do.

static void pointGiven(int32_t h) {
  if (h == 0 || h == -1) return;  // a failed creation
  auto it = pointLedger.find(h);
  if (it == pointLedger.end() || it->second.state == pointDeleted) {
    pointLedger[h] = PointEntry{pointLive, frame};
    ++livePointCount;
  } else if (it->second.state == pointLive) {
    it->second.state = pointShared;
    --livePointCount;
  }
}

static void pointDeletedNow(int32_t h) {
  if (h == 0 || h == -1) fail("deleteScenarioPoint(%d): no point has that handle", h);
  auto it = pointLedger.find(h);
  if (it == pointLedger.end()) fail("deleteScenarioPoint(%d): createScenarioPoint never gave that handle", h);
  if (it->second.state == pointDeleted)
    fail("deleteScenarioPoint(%d): that point was already deleted at frame %llu", h,
         (unsigned long long)it->second.frame);
  if (it->second.state == pointLive) {
    it->second = PointEntry{pointDeleted, frame};
    --livePointCount;
  }
}

static void trackPoints(const sim::OpDef& d) {
  int32_t h;
  if (d.op == sim::Op::createScenarioPoint) {
    memcpy(&h, result, 4);
    pointGiven(h);
  } else if (d.op == sim::Op::deleteScenarioPoint) {
    pointDeletedNow(asInt((uint32_t)slots[0]));
  }
}

//-----------------------------------------------------------------------------
// Answers
//-----------------------------------------------------------------------------

static void putInt(int32_t v) { memcpy(result, &v, 4); }
static void putU32(uint32_t v) { memcpy(result, &v, 4); }
static void putFloat(float v) { memcpy(result, &v, 4); }

static int32_t timerNow() {
  switch (profile.timer) {
    case timerChaotic:
      return hostileInt();
    default:
      return timer;
  }
}

static int32_t clockNow() {
  switch (profile.clock) {
    case clockAdvancing:
      return (int32_t)(clockSeconds / 3600 % 24);
    case clockFrozen:
      return frozenHour;
    case clockJumping:
      return (int32_t)below(24);
    default:
      return hostileInt();
  }
}

static int32_t randomIntAnswer(int32_t lo, int32_t hi) {
  switch (below(8)) {
    case 0:
      return asInt((uint32_t)lo - 1u);
    case 1:
      return hi;
    case 2:
      return asInt((uint32_t)hi + 1u);
    case 3:
      return -1;
    case 4:
      return INT32_MIN;
    case 5:
      return INT32_MAX;
    case 6:
      return asInt(next32());
    default:
      // In unsigned arithmetic: the width of any range the plugin may pass fits in 32 bits.
      return hi > lo ? asInt((uint32_t)lo + below((uint32_t)hi - (uint32_t)lo)) : lo;
  }
}

static uint32_t fnv(const char* s) {
  uint32_t h = 2166136261u;
  for (; *s; ++s) h = (h ^ (unsigned char)*s) * 16777619u;
  return h;
}

static void answer(const sim::OpDef& d) {
  using sim::Op;
  // Garbage first: the plugin must read only the bytes its result type covers.
  for (uint64_t& r : result) r = next64();
  switch (d.op) {
    case Op::promptBegin: {
      int32_t h = hostileHandle((int32_t)(1 + below(5000)));
      putInt(h);
      if (promptHandleCount < 64) promptHandles[promptHandleCount++] = h;
      return;
    }
    case Op::literalText:
      // The label must reach promptSetText unchanged, whatever token the game makes of it.
      lastLiteralText = next64();
      literalTextFresh = true;
      result[0] = lastLiteralText;
      return;
    case Op::nameHash: {
      const char* name = (const char*)(uintptr_t)slots[0];
      static const uint32_t oddHashes[] = {0u, 0xFFFFFFFFu};
      uint32_t h = chance(profile.extremeChance) ? (below(2) ? next32() : pick(oddHashes)) : fnv(name);
      if (strcmp(name, "SPEECH_PARAMS_STANDARD") == 0) {
        speechParamsHash = h;
        speechParamsKnown = true;
      }
      putU32(h);
      return;
    }
    case Op::promptCompleted: {
      uint32_t v = hostileBool(profile.completeChance);
      if (v) ++totals.completions;
      putU32(v);
      return;
    }
    case Op::currentWeapon: {
      static const uint32_t weapons[] = {0xA2719263u, 0xA2719263u, 0u, 0xFFFFFFFFu};
      uint32_t w = below(2) ? pick(weapons) : next32();
      memcpy((void*)(uintptr_t)slots[1], &w, 4);
      putU32(hostileBool(profile.trueChance));
      return;
    }
    case Op::playerCharacter:
      putInt(hostileHandle(profile.player));
      return;
    case Op::playerHorse: {
      // A 64-bit slot whose low half is the handle: the high half is left as garbage.
      int32_t h = hostileHandle(profile.horse);
      memcpy(result, &h, 4);
      return;
    }
    case Op::entityPromptGroup:
    case Op::heldProp:
    case Op::findScenarioPoint:
    case Op::createScenarioPoint:
    case Op::currentWeaponEntity:
    case Op::objectFromEntity:
      putInt(hostileHandle((int32_t)(1 + below(100000))));
      return;
    case Op::coreValue:
      putInt(plausibleOrExtreme(0, 110));
      return;
    case Op::attributePoints:
      putInt(plausibleOrExtreme(0, 1000));
      return;
    case Op::zoneAt:
    case Op::characterLeadingHorse:
    case Op::characterExitingScenario:
      putInt(plausibleOrExtreme(0, 1));
      return;
    case Op::gameTimer:
      putInt(timerNow());
      return;
    case Op::randomInt:
      putInt(randomIntAnswer(asInt((uint32_t)slots[0]), asInt((uint32_t)slots[1])));
      return;
    case Op::clockHours:
      putInt(clockNow());
      return;
    case Op::addToClock: {
      int64_t add = (int64_t)asInt((uint32_t)slots[0]) * 3600 + (int64_t)asInt((uint32_t)slots[1]) * 60 +
                    asInt((uint32_t)slots[2]);
      clockSeconds = ((clockSeconds + add) % 86400 + 86400) % 86400;
      return;
    }
    default:
      break;
  }
  switch (d.result) {
    case sim::Result::Bool:
      putU32(hostileBool(profile.trueChance));
      return;
    case sim::Result::Int:
      putInt(hostileInt());
      return;
    case sim::Result::Float:
      putFloat(hostileFloat());
      return;
    case sim::Result::Vec3: {
      float v[3] = {hostileFloat(), hostileFloat(), hostileFloat()};
      memcpy((char*)result + 0, &v[0], 4);
      memcpy((char*)result + 8, &v[1], 4);
      memcpy((char*)result + 16, &v[2], 4);
      return;
    }
    default:
      return;  // none, wide, hash32: the garbage stands
  }
}

//-----------------------------------------------------------------------------
// Digest and trace
//-----------------------------------------------------------------------------
// The digest folds every call in order: the operation's hash, its slot count, each argument
// slot, the four result slots; and every wait with its milliseconds. It folds 64-bit numbers
// one at a time, never memory, so byte order and record layout play no part. Slots that hold
// addresses are folded by what is build-independent about them, as the trace prints them: a
// text by its bytes, an out pointer by a mark, the speech record by its words with the line
// name as text.

const uint64_t waitMark = 0x57414954ull;        // "WAIT"
const uint64_t outPointerMark = 0x4F555450ull;  // "OUTP"
const uint64_t recordMark = 0x5245434Full;      // "RECO"
const unsigned speechRecordWords = 8;

// A bijective step (xor, odd multiply, rotate): a single differing number always changes the
// digest, and high bits reach the low ones.
static uint64_t mix(uint64_t h, uint64_t v) {
  h = (h ^ v) * 0x9E3779B97F4A7C15ull;
  return h << 27 | h >> 37;
}

// A text: its length, then its bytes eight to a number, the first in the lowest bits.
static uint64_t mixText(uint64_t h, const char* text) {
  size_t n = strlen(text);
  h = mix(h, (uint64_t)n);
  for (size_t i = 0; i < n; i += 8) {
    uint64_t word = 0;
    for (size_t k = 0; k < 8 && i + k < n; ++k) word |= (uint64_t)(unsigned char)text[i + k] << (8 * k);
    h = mix(h, word);
  }
  return h;
}

static void foldCall(const sim::OpDef& d) {
  uint64_t h = mix(mix(digest, d.hash), slotCount);
  for (unsigned i = 0; i < slotCount; ++i) {
    switch (d.signature[i]) {
      case 't':
        h = mixText(h, (const char*)(uintptr_t)slots[i]);
        break;
      case 'o':
        h = mix(h, outPointerMark);
        break;
      case 'r': {
        const uint64_t* record = (const uint64_t*)(uintptr_t)slots[i];
        h = mixText(mix(h, recordMark), (const char*)(uintptr_t)record[0]);
        for (unsigned k = 1; k < speechRecordWords; ++k) h = mix(h, record[k]);
        break;
      }
      default:
        h = mix(h, slots[i]);
    }
  }
  for (uint64_t r : result) h = mix(h, r);
  digest = h;
  ++seedCallCount;
}

static void foldWait(HostDword milliseconds) { digest = mix(mix(digest, waitMark), milliseconds); }

uint64_t seedDigest() { return digest; }
uint64_t seedCalls() { return seedCallCount; }

// A text as the trace shows it: printable ASCII as it is, other bytes as \xNN; past 60 bytes
// cut short, with its length and FNV-1a so that texts differing further on still differ here.
static void traceText(const char* text) {
  const size_t shown = 60;
  size_t n = strlen(text);
  fputc('"', stderr);
  for (size_t i = 0; i < n && i < shown; ++i) {
    unsigned char c = (unsigned char)text[i];
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
      fputc(c, stderr);
    else
      fprintf(stderr, "\\x%02X", c);
  }
  fputc('"', stderr);
  if (n > shown) fprintf(stderr, "...(%llu bytes, fnv 0x%08x)", (unsigned long long)n, fnv(text));
}

// One line per call, the same in every build: addresses are shown as what the digest folds.
static void trace(const sim::OpDef& d) {
  fprintf(stderr, "  frame %llu call %llu: %s(", (unsigned long long)frame, (unsigned long long)callsInFrame, d.name);
  for (unsigned i = 0; i < slotCount; ++i) {
    if (i) fputs(", ", stderr);
    switch (d.signature[i]) {
      case 't':
        traceText((const char*)(uintptr_t)slots[i]);
        break;
      case 'o':
        fputs("out", stderr);
        break;
      case 'r': {
        const uint64_t* record = (const uint64_t*)(uintptr_t)slots[i];
        fputs("record{", stderr);
        traceText((const char*)(uintptr_t)record[0]);
        for (unsigned k = 1; k < speechRecordWords; ++k) fprintf(stderr, ", 0x%llx", (unsigned long long)record[k]);
        fputc('}', stderr);
        break;
      }
      default:
        fprintf(stderr, "0x%llx", (unsigned long long)slots[i]);
    }
  }
  fprintf(stderr, ") -> 0x%016llx 0x%016llx 0x%016llx 0x%016llx\n", (unsigned long long)result[0],
          (unsigned long long)result[1], (unsigned long long)result[2], (unsigned long long)result[3]);
}

static void traceWait(HostDword milliseconds) {
  fprintf(stderr, "  frame %llu after call %llu: scriptWait(%u)\n", (unsigned long long)frame,
          (unsigned long long)callsInFrame, (unsigned)milliseconds);
}

}  // namespace soak

#ifdef HEARTHWOOD_SOAK_SANITIZED
// Halt at the first report, through abort, whatever the environment says.
extern "C" const char* __asan_default_options() { return "abort_on_error=1:detect_leaks=1:strict_string_checks=1"; }
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:abort_on_error=1:print_stacktrace=1"; }
#endif

//-----------------------------------------------------------------------------
// The eight host functions
//-----------------------------------------------------------------------------

using namespace soak;

// Declared as host_api.h declares them: plain C names but with MSVC, whose core calls them by
// their decorated C++ names.
#ifndef _MSC_VER
extern "C" {
#endif

void scriptRegister(HostModule, void (*)()) { fail("scriptRegister from the script core"); }
void scriptUnregister(HostModule) { fail("scriptUnregister from the script core"); }
void keyboardHandlerRegister(KeyboardHandler) { fail("keyboardHandlerRegister from the script core"); }
void keyboardHandlerUnregister(KeyboardHandler) { fail("keyboardHandlerUnregister from the script core"); }

void scriptWait(HostDword milliseconds) {
  if (callOpen) fail("scriptWait inside a game operation call");
  if (enablePending) fail("scriptWait right after promptSetEnabled");
  if (milliseconds != 0 && milliseconds != 3000 && milliseconds != 10000)
    fail("scriptWait(%u)", (unsigned)milliseconds);
  ++totals.waits;
  foldWait(milliseconds);
  if (frame >= traceFirstFrame) traceWait(milliseconds);
  switch (profile.timer) {
    case timerSteady:
    case timerWrapping:
      timer = asInt((uint32_t)timer + (milliseconds ? milliseconds : 16u));
      break;
    case timerJumping:
      timer = asInt((uint32_t)timer + next32());
      break;
    default:
      break;
  }
}

void nativeInit(HostU64 hash) {
  if (callOpen) fail("nativeInit(0x%016llx) while %s is still open", (unsigned long long)hash, opName(callHash));
  callOpen = true;
  callHash = hash;
  slotCount = 0;
}

void nativePush64(HostU64 slot) {
  if (!callOpen) fail("nativePush64 with no call started");
  if (slotCount >= 16) fail("%s: more than 16 argument slots", opName(callHash));
  slots[slotCount++] = slot;
}

HostU64* nativeCall() {
  if (!callOpen) fail("nativeCall with no call started");
  callOpen = false;
  ++totals.calls;
  if (++callsInFrame > maxCallsPerFrame)
    fail("more than %llu calls in one frame", (unsigned long long)maxCallsPerFrame);
  const sim::OpDef* d = sim::findOp(callHash);
  if (!d) fail("operation 0x%016llx is not one of the 71", (unsigned long long)callHash);
  ++totals.opCalls[(int)d->op];
  checkSlots(*d);
  checkSequence(*d);
  answer(*d);
  trackPoints(*d);
  foldCall(*d);
  if (frame >= traceFirstFrame) trace(*d);
  return result;
}

#ifndef _MSC_VER
}  // extern "C"
#endif

//-----------------------------------------------------------------------------
// Settings lines
//-----------------------------------------------------------------------------

std::string soak::hostileSettingsLine(int index) {
  if (index == 0) {
    static const char* const keys[] = {"T", "X", "F", "t", " T", "", "TT", "\xEF\xBB\xBFT", "T\r"};
    return pick(keys);
  }
  switch (below(6)) {
    case 0:
      return "";
    case 1:
      return "Wash face";
    case 2:
      return std::string(1 + below(5000), 'W');
    case 3:
      return "%s%n%x\t\"quoted\" \xC3\xA9t\xC3\xA9";
    case 4: {
      std::string s;
      for (uint32_t i = 0, n = below(64); i < n; ++i) s += (char)(1 + below(255));  // any byte but NUL
      return s;
    }
    default:
      return "Sleep 2 hours";
  }
}
