// Hearthwood simulator — the world: state, the invoker, the operations, driving, the trace.
//
// Index: helpers · current world · set-up · invoker and slot checks · operations ·
// driving · trace queries and printing.
#include "sim/world.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "sim/fiber.h"
#include "sim/game_numbers.h"

namespace sim {

// literalText hands out opaque 64-bit tokens; the high bits make a token cut to 32 bits
// unrecognisable, which is exactly what promptSetText must catch.
static const uint64_t textTokenBase = 0x7E47000000000000ull;
// Selects a token's top 16 bits, leaving 48 for a one-based index into literalTexts. The first
// text gets 0x7E47000000000001; cut to 32 bits it is just 1, which no longer matches
// textTokenBase.
static const uint64_t textTokenMask = 0xFFFF000000000000ull;
// What fills the unused high half of a 32-bit result.
static const uint64_t poisonHigh = 0xDEADBEEF00000000ull;

//-----------------------------------------------------------------------------
// Helpers
//-----------------------------------------------------------------------------

uint32_t hashName(const char* name) {
  // The Jenkins one-at-a-time hash over the lower-cased name. Unsigned arithmetic matters
  // throughout: sums wrap at 32 bits and right shifts bring in zeros, and signed arithmetic would
  // give other hashes.
  uint32_t h = 0;
  for (const unsigned char* p = (const unsigned char*)name; *p; ++p) {
    // Read as unsigned, so a byte above 127 adds 128 to 255 instead of a negative number where
    // plain char is signed.
    unsigned char c = *p;
    // Folds ASCII letters alone, whatever the locale, so "Wait" and "WAIT" share one hash while
    // other bytes count as they are.
    if (c >= 'A' && c <= 'Z') c = (unsigned char)(c - 'A' + 'a');
    h += c;
    h += h << 10;
    h ^= h >> 6;
  }
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  return h;
}

// Copies the bits with memcpy because reading a uint32_t through a float pointer would break the
// language's aliasing rules. The value is reinterpreted, not converted: 0x3F800000 becomes 1.0.
static float floatOfBits(uint32_t bits) {
  float f;
  memcpy(&f, &bits, sizeof f);
  return f;
}

static uint32_t bitsOfFloat(float f) {
  uint32_t bits;
  memcpy(&bits, &f, sizeof bits);
  return bits;
}

std::string formatFloat(float f) {
  char buf[64];
  // Whole numbers need their own form: 90 tried with one digit below would give "9e+01", which
  // reads back as 90 and would be accepted. Here it prints as "90". Infinity fails the size test
  // and goes on to the loop.
  if (f == floorf(f) && fabsf(f) < 1e10f) {
    snprintf(buf, sizeof buf, "%.0f", (double)f);
    return buf;
  }
  // The shortest form that reads back as the same float.
  for (int precision = 1; precision <= 9; ++precision) {
    // Nine significant digits tell any two floats apart, so a finite value has found its round
    // trip by the last pass; 0.1f already stops at one digit. NaN equals nothing, so it runs
    // through all passes and keeps the last text.
    snprintf(buf, sizeof buf, "%.*g", precision, (double)f);
    if (strtof(buf, nullptr) == f) break;
  }
  return buf;
}

static std::string hex32(uint32_t v) {
  char buf[16];
  snprintf(buf, sizeof buf, "0x%08X", v);
  return buf;
}

static std::string hex64(uint64_t v) {
  char buf[32];
  snprintf(buf, sizeof buf, "0x%016llX", (unsigned long long)v);
  return buf;
}

float ArgValue::f() const { return floatOfBits((uint32_t)slot); }
// Reads the call's own copy of the result, which writeResult stores without the filler in the high
// half, so traces read the same with or without poisoning.
float Call::resultFloat() const { return floatOfBits((uint32_t)resultSlots[0]); }
// Each component takes a slot of its own, with its float in the low half; the three are not packed
// together.
Pos Call::resultVec() const {
  return Pos{floatOfBits((uint32_t)resultSlots[0]), floatOfBits((uint32_t)resultSlots[1]),
             floatOfBits((uint32_t)resultSlots[2])};
}

//-----------------------------------------------------------------------------
// Current world and error hook
//-----------------------------------------------------------------------------

static World* current = nullptr;
static World* defaultWorld = nullptr;  // made on demand, lives to the end of the process
static ProtocolErrorHook errorHook = nullptr;

// Creates a world when none is current, so host functions can run before any test has made one.
// The constructor sets current, which is what makes the dereference at the end valid.
World& currentWorld() {
  if (!current) {
    defaultWorld = new World();  // becomes current in its constructor
  }
  return *current;
}

// For callers that must not bring a world into being by asking; the answer may be null.
World* currentWorldOrNull() { return current; }

// Stores the pointer without taking ownership. The destructor clears it if that world is still
// current when it dies.
void setCurrentWorld(World* world) { current = world; }

// One hook serves every world in the process. Null means that errors are recorded and nothing else
// happens, which is what ExpectProtocolErrors relies on while it is alive.
void setProtocolErrorHook(ProtocolErrorHook hook) { errorHook = hook; }
ProtocolErrorHook protocolErrorHook() { return errorHook; }

//-----------------------------------------------------------------------------
// Set-up
//-----------------------------------------------------------------------------

World::World() {
  // The newest world takes over as the current one. Nothing remembers the previous world: when
  // this one is destroyed, current becomes null unless setCurrentWorld has chosen another.
  current = this;
  Character& p = character(playerHandle);
  p.male = true;
  Character& h = character(horseHandle);
  h.promptGroup = 300;
  h.pos = Pos{3, 0, 0};
  // nativeInit empties this list for every call, and clear() keeps the capacity, so calls of up to
  // 16 slots need no further allocation.
  callSlots.reserve(16);
}

World::~World() {
  // The fiber goes first because its entry function holds a pointer to this world and its script
  // works on the members that are about to be destroyed.
  fiberDestroy(fiber);
  fiber = nullptr;
  // Conditional because a later world may have become current in the meantime, and that one must
  // stay so.
  if (current == this) current = nullptr;
  if (defaultWorld == this) defaultWorld = nullptr;
}

// Finds or creates: a query about an unknown handle adds a character with default values instead
// of failing. The operations below depend on this when they use the result without a check.
Character& World::character(int32_t handle) {
  Character& c = characters[handle];
  c.handle = handle;
  return c;
}

// Returns null for an unknown handle. The prompt operations test for that and leave the world
// unchanged without reporting an error.
Prompt* World::prompt(int32_t handle) {
  auto it = prompts.find(handle);
  return it == prompts.end() ? nullptr : &it->second;
}

// Prompts that were never given a text are skipped, so an empty label does not match them. When
// several share a label, the first in the map's order is returned, shown or not.
Prompt* World::promptByLabel(const std::string& label) {
  for (auto& entry : prompts)
    if (entry.second.hasText && entry.second.label == label) return &entry.second;
  return nullptr;
}

bool World::promptShown(int32_t handle) const {
  auto it = prompts.find(handle);
  return it != prompts.end() && it->second.enabled && it->second.visible;
}

// Searches from the newest entry back, because ended points stay in the list and a handle can be
// given out again. If point 5 was deleted and a new 5 created, there are two entries and this
// returns the second.
ScenarioPoint* World::point(int32_t handle) {
  for (size_t i = points.size(); i-- > 0;)
    if (points[i].handle == handle) return &points[i];
  return nullptr;
}

int World::livePoints(PointMaker maker) const {
  int n = 0;
  for (const ScenarioPoint& p : points) n += p.exists && p.maker == maker;
  return n;
}

// With reuse on, the handle freed last is given out first: after deleting 5 and then 7, the next
// new points are 7 and 5. With reuse off, or nothing freed, the counter moves on.
int32_t World::newPointHandle() {
  if (reuseFreedHandles && !freedHandles.empty()) {
    int32_t h = freedHandles.back();
    freedHandles.pop_back();
    return h;
  }
  return nextPointHandle++;
}

// Marks the point instead of erasing it, so a later delete of the same handle can still be told
// when and how it ended. Call it once per point: a second call would put the handle on the free
// list twice.
void World::endPoint(ScenarioPoint& p) {
  p.exists = false;
  p.frameEnded = frameNumber;
  if (reuseFreedHandles) freedHandles.push_back(p.handle);
}

static std::string pointName(const ScenarioPoint& p) {
  return std::string(p.maker == PointMaker::plugin ? "the plugin's point " : "the world's point ") +
         std::to_string(p.handle);
}

// Takes down the facts first, then judges them. Each request leaves a PointDelete record, bad
// handles included, and an error is reported for no-point handles and for points that had already
// ended.
void World::deletePoint(int32_t handle, size_t callIndex) {
  ScenarioPoint* p = point(handle);
  PointDelete d;
  d.frame = frameNumber;
  d.call = callIndex;
  d.handle = handle;
  // Must be read before endPoint clears the flag further down, or every delete would look like one
  // of a dead point.
  d.live = p && p->exists;
  for (const auto& entry : characters) {
    const Character& c = entry.second;
    // A pending request outranks the point in use. For a character sitting at point 5 and just
    // told to use 7, deleting 7 counts as in use and deleting 5 does not, since the character is
    // about to leave it.
    if (c.pendingPoint == handle || (c.usingPoint == handle && c.pendingPoint == 0 && c.performing())) d.inUse = true;
  }
  if (p) {
    d.maker = p->maker;
    ++p->deleteCount;
  }
  pointDeletes.push_back(d);
  std::string call = "deleteScenarioPoint(" + std::to_string(handle) + ")";
  // Tested before the lookup result, so these two values are reported even though the list
  // normally has no entry for them. 0 is also what findPoint answers when it finds nothing.
  if (handle == 0 || handle == -1) {
    protocolError(call + ": " + std::to_string(handle) + " is no point's handle");
  } else if (!p) {
    // A number the world never gave a point (a test's own, or a failed creation's): nothing
    // of anyone's is lost, so it is only recorded.
  } else if (!p->exists) {
    protocolError(call + ": " + pointName(*p) + " was already " +
                  (p->removedByGame ? "removed by the game" : "deleted") + " at frame " +
                  std::to_string(p->frameEnded));
  } else {
    endPoint(*p);
  }
}

// Hashes a name and remembers it, so the trace can print the word in place of the number. emplace
// keeps the first spelling: after "Wait", a later "WAIT" with the same hash still prints as
// "Wait".
uint32_t World::name(const char* n) {
  uint32_t h = hashName(n);
  names.emplace(h, n);
  return h;
}

// A null or empty name means no scenario, stored as 0. The separate any-scenario flag is dropped
// in both cases, so the named scenario alone decides from here on.
void World::setScenario(Character& c, const char* scenario) {
  c.scenario = (scenario && *scenario) ? name(scenario) : 0;
  c.inAnyScenario = false;
}

// Keeps the raw number beside the scaled one: coreValue answers from cores, while coresAsked still
// shows what the caller passed.
void World::setCore(Character& c, int32_t index, int32_t asked) {
  c.coresAsked[index] = asked;
  c.cores[index] = onCoreScale(asked);
}

// Leaves the maker at its default, whereas createPoint marks its points as the plugin's;
// livePoints and the error texts tell the two apart by that field.
int32_t World::addSeat(const char* type, Pos pos, float heading) {
  ScenarioPoint p;
  p.handle = newPointHandle();
  p.type = name(type);
  p.pos = pos;
  p.heading = heading;
  p.frameCreated = frameNumber;
  points.push_back(p);
  return p.handle;
}

// Ends a point on the game's behalf. Unknown and already ended points are left alone, which also
// keeps a handle from being freed twice. The flag makes a later delete by the plugin report that
// the game removed it.
void World::removePoint(int32_t handle) {
  ScenarioPoint* p = point(handle);
  if (!p || !p->exists) return;
  endPoint(*p);
  p->removedByGame = true;
}

// Handle 0 asks for a fresh number; any other value is used as given. A prop already held under
// the same attach name is replaced, and the returned handle is what heldProp will answer for that
// name.
int32_t World::holdProp(const char* attachName, int32_t handle) {
  if (handle == 0) handle = nextPropHandle++;
  player().props[attachName] = handle;
  return handle;
}

// Wraps in both directions: 25:00:00 is 90000 seconds and becomes 3600, or 01:00; -1:00:00 is
// -3600, which the remainder leaves negative, and becomes 82800, or 23:00. The 64-bit products
// keep large hours from overflowing.
void World::setClock(int hours, int minutes, int seconds) {
  int64_t s = ((int64_t)hours * 3600 + (int64_t)minutes * 60 + seconds) % 86400;
  clockSeconds = (int32_t)(s < 0 ? s + 86400 : s);
  clockMillis = 0;
}

void World::sendKey(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t flag4, int32_t flag5, int32_t flag6,
                    int32_t flag7) {
  // Recorded before the handlers run, so whatever they call follows the message in the trace. The
  // flags pass through uint32_t so that a negative one does not spread its sign into the high
  // half.
  recordHost(CallKind::keyMessage, "keyMessage",
             {key, repeats, scanCode, (uint32_t)flag4, (uint32_t)flag5, (uint32_t)flag6, (uint32_t)flag7});
  std::vector<KeyHandlerFn> handlers = keyboardHandlers;  // a handler may unregister itself
  for (KeyHandlerFn handler : handlers) handler(key, repeats, scanCode, flag4, flag5, flag6, flag7);
}

// Reports without stopping: control returns to the caller, which decides whether to go on.
// nativeCall compares the length of this list before and after to mark a call as faulty.
void World::protocolError(const std::string& message) {
  protocolErrors.push_back(message);
  if (errorHook) errorHook(message);
}

//-----------------------------------------------------------------------------
// Invoker and slot checks
//-----------------------------------------------------------------------------

bool World::onScriptFiber() const { return fiber && fiberCurrent() == fiber; }

// Covers a script that has been started and has neither returned nor been stopped, wherever it
// stands between two waits.
static bool scriptAlive(ScriptState s) {
  return s == ScriptState::ready || s == ScriptState::suspended || s == ScriptState::running;
}

// Opens a call; nativePush64 then adds its slots and nativeCall closes it. If an earlier call is
// still open, it is reported and abandoned, and its slots are discarded so that they cannot count
// towards this one.
void World::nativeInit(uint64_t hash) {
  if (callOpen) {
    const OpDef* open = findOp(callHash);
    protocolError(std::string("nativeInit while a call of ") + (open ? open->name : hex64(callHash).c_str()) +
                  " was never made");
  }
  callOpen = true;
  callHash = hash;
  callSlots.clear();
}

void World::nativePush64(uint64_t slot) {
  // A stray slot is dropped, so it does not end up among the arguments of the next call.
  if (!callOpen) {
    protocolError("nativePush64 without nativeInit");
    return;
  }
  callSlots.push_back(slot);
}

// Checks the open call, carries it out and records it. The returned area belongs to the world and
// is overwritten by the next call, so results must be copied out first. After an error that
// prevents dispatch it holds zeros, and the pointer can still be read.
uint64_t* World::nativeCall() {
  memset(resultArea, 0, sizeof resultArea);
  if (!callOpen) {
    protocolError("nativeCall without nativeInit");
    return resultArea;
  }
  // Closed before any check, so a call that turns out wrong does not make the next nativeInit
  // report it a second time.
  callOpen = false;

  Call call;
  call.frame = frameNumber;
  call.time = gameTimer();
  call.kind = CallKind::op;
  call.hash = callHash;
  // A copy, because callSlots is emptied and refilled for the next call while the trace keeps this
  // one.
  call.slots = callSlots;
  call.names = &names;

  const OpDef* def = findOp(callHash);
  call.name = def ? def->name : "unknown";
  size_t errorsBefore = protocolErrors.size();
  // Reported but still carried out. This catches, for example, a keyboard handler that calls an
  // operation while the script is suspended in a wait.
  if (scriptAlive(state) && !onScriptFiber())
    protocolError(call.name + " called outside the script while the script runs");

  if (!def) {
    protocolError("unknown operation hash " + hex64(callHash));
  } else if ((int)callSlots.size() != argCount(*def)) {
    // The operation is not dispatched with a wrong count, since the handlers index their arguments
    // without a bounds check. The arguments also stay undecoded, and Call::text falls back to the
    // raw slots.
    protocolError(std::string(def->name) + ": " + std::to_string(callSlots.size()) +
                  " argument slots, the game expects " + std::to_string(argCount(*def)));
  } else {
    std::vector<ArgValue> args = decodeArgs(*def);
    checkFixedArgs(*def, args);
    // Cleared for each call, so an operation that sets no answer yields zero and not the previous
    // operation's result.
    memset(opResult, 0, sizeof opResult);
    dispatch(*def, args);
    // Moved only after dispatch, because playSpeech writes the line name it reads from the record
    // back into its argument for the trace.
    call.args = std::move(args);
    writeResult(*def, call);
  }
  call.faulty = protocolErrors.size() != errorsBefore;
  // The index is the position the call is about to take. deleteScenarioPoint counts on this as
  // well: it notes trace.size() during dispatch, before the call itself is added.
  if (traceEnabled) {
    call.index = trace.size();
    trace.push_back(std::move(call));
  }
  return resultArea;
}

// The call's slots read as the operation's arguments, each slot checked for what its kind
// allows.
std::vector<ArgValue> World::decodeArgs(const OpDef& def) {
  std::vector<ArgValue> args(callSlots.size());
  for (size_t i = 0; i < callSlots.size(); ++i) {
    ArgValue& a = args[i];
    a.kind = argKind(def, (int)i);
    a.slot = callSlots[i];
    std::string where = std::string(def.name) + ": argument " + std::to_string(i + 1);
    switch (a.kind) {
      case Arg::Int:
      case Arg::Hash:
      case Arg::Bool:
      case Arg::Float:
        // 32-bit values must arrive zero-extended. An int of -1 has to be 0x00000000FFFFFFFF; the
        // sign-extended 0xFFFFFFFFFFFFFFFF is reported. The value is still decoded from the low
        // half and the call goes on.
        if (a.slot >> 32) protocolError(where + " has a non-zero high half (" + hex64(a.slot) + ")");
        break;
      case Arg::Text:
        // The characters are copied, so the trace can print them after the caller's buffer has
        // changed or gone.
        if (a.slot == 0)
          protocolError(where + " is a null text");
        else
          a.text = (const char*)(uintptr_t)a.slot;
        break;
      case Arg::OutPtr:
      case Arg::Record:
        if (a.slot == 0) protocolError(where + " is a null pointer");
        break;
      // All 64 bits carry meaning here, as in the tokens of literalText, so there is no half to
      // check.
      case Arg::Wide:
        break;
    }
  }
  return args;
}

// The arguments the game fixes for this operation (sim/ops.h), each as the game expects it.
void World::checkFixedArgs(const OpDef& def, const std::vector<ArgValue>& args) {
  // Goes through the whole table because an operation may have several fixed arguments. Indexing
  // args by the table's index relies on nativeCall having checked the count. A mismatch is
  // reported, and the call is still dispatched.
  for (int f = 0; f < fixedArgCount; ++f) {
    const FixedArg& fixed = fixedArgs[f];
    if (fixed.op != def.op) continue;
    const ArgValue& a = args[(size_t)fixed.index];
    std::string where = std::string(def.name) + ": argument " + std::to_string(fixed.index + 1);
    if (fixed.text) {
      // A null text is passed over here because decodeArgs has already reported it.
      if (a.slot != 0 && a.text != fixed.text)
        protocolError(where + " is \"" + a.text + "\" where the game expects \"" + fixed.text + "\"");
    } else if (a.slot != fixed.slot) {
      protocolError(where + " is " + hex64(a.slot) + " where the game expects " + hex64(fixed.slot));
    }
  }
}

// Writes the answer twice: plain into the call for the trace, and into the caller's area with the
// optional filler. A false Bool then arrives as 0xDEADBEEF00000000, so a caller that tests all 64
// bits and not the low 32 takes it for true.
void World::writeResult(const OpDef& def, Call& call) {
  call.result = def.result;
  uint64_t high = poisonResultHighHalves ? poisonHigh : 0;
  switch (def.result) {
    case Result::None:
      break;
    case Result::Int:
    case Result::Hash:
    case Result::Bool:
    case Result::Float:
      call.resultSlots[0] = opResult[0] & 0xFFFFFFFFull;
      resultArea[0] = call.resultSlots[0] | high;
      break;
    // No filler, since the high half is part of the value.
    case Result::Wide:
      call.resultSlots[0] = opResult[0];
      resultArea[0] = opResult[0];
      break;
    case Result::Vec3:
      for (int i = 0; i < 3; ++i) {
        call.resultSlots[i] = opResult[i] & 0xFFFFFFFFull;
        resultArea[i] = call.resultSlots[i] | high;
      }
      break;
  }
}

// Puts a host event in the same trace as the operations, which keeps their order. With tracing off
// it returns a shared dummy, so callers get a valid reference either way; the next such event
// overwrites the dummy.
Call& World::recordHost(CallKind kind, const char* hostName, std::vector<uint64_t> slots) {
  static Call discarded;
  Call call;
  call.frame = frameNumber;
  call.time = gameTimer();
  call.kind = kind;
  call.name = hostName;
  call.slots = std::move(slots);
  call.names = &names;
  if (!traceEnabled) {
    discarded = call;
    return discarded;
  }
  call.index = trace.size();
  trace.push_back(std::move(call));
  return trace.back();
}

//-----------------------------------------------------------------------------
// Operations
//-----------------------------------------------------------------------------

static void putInt(uint64_t* r, int32_t v) { r[0] = (uint32_t)v; }
static void putFloat(uint64_t* r, float v) { r[0] = bitsOfFloat(v); }
static void putVec(uint64_t* r, Pos p) {
  r[0] = bitsOfFloat(p.x);
  r[1] = bitsOfFloat(p.y);
  r[2] = bitsOfFloat(p.z);
}

// The tolerance applies to one coordinate, both limits included; zoneAt asks for all three axes.
static bool closeTo(float a, float b) { return fabsf(a - b) <= 0.01f; }

// The speech request record: line name address, 0, 0, parameter set hash, 0, 1, 1, 1.
static void readSpeech(World& w, int32_t speaker, ArgValue& record) {
  Speech s;
  s.frame = w.frameNumber;
  s.character = speaker;
  // Copies the slots, so the record can be examined later whatever the caller does with its
  // memory. A null record leaves them at their initial values.
  if (record.slot) memcpy(s.slots, (const void*)(uintptr_t)record.slot, sizeof s.slots);
  if (s.slots[0]) s.line = (const char*)(uintptr_t)s.slots[0];
  s.params = (uint32_t)s.slots[3];
  static const uint64_t expected[8] = {0, 0, 0, 0, 0, 1, 1, 1};
  uint64_t want3 = hashName("SPEECH_PARAMS_STANDARD");
  std::string problem;
  // The loop below stops as soon as a problem is set, so one bad record gives one error, naming
  // the first wrong slot.
  if (record.slot && s.slots[0] == 0) problem = "slot 0 (line name) is null";
  for (int i = 1; i < 8 && problem.empty(); ++i) {
    // Slot 3 is taken from want3 because its value is a computed hash; the 0 in that place of the
    // table is not used.
    uint64_t want = i == 3 ? want3 : expected[i];
    if (s.slots[i] != want)
      problem = "slot " + std::to_string(i) + " is " + hex64(s.slots[i]) + " where the record holds " + hex64(want);
  }
  if (!problem.empty()) {
    s.layoutOk = false;
    w.protocolError("playSpeech: speech request " + problem);
  }
  // Gives the argument its printable form: the trace shows the line name inside braces where it
  // would otherwise have nothing but an address. The speech is listed even when its layout was
  // wrong.
  record.text = s.line;
  w.speech.push_back(s);
}

// Offers the operation to each family in turn until one returns true. A family returns false from
// its default case alone, so an operation added to two families would be answered by the earlier
// one. Those that none claims are reported as errors.
void World::dispatch(const OpDef& def, std::vector<ArgValue>& a) {
  uint64_t* r = opResult;
  bool answered = promptOp(def.op, a, r) || inputOp(def.op, a, r) || placeOp(def, a, r) || characterOp(def.op, a, r) ||
                  pointOp(def.op, a, r) || coreOp(def.op, a, r) || timeAndEffectOp(def.op, a, r);
  if (!answered) protocolError(std::string(def.name) + ": the world has no answer for this operation");
}

//--- prompts
bool World::promptOp(Op op, std::vector<ArgValue>& a, uint64_t* r) {
  switch (op) {
    case Op::promptBegin: {
      Prompt p;
      // Handles come from a counter and are not reused, so a stale prompt handle does not come to
      // mean a newer prompt.
      p.handle = nextPromptHandle++;
      prompts[p.handle] = p;
      putInt(r, p.handle);
      return true;
    }
    case Op::promptSetControl:
      if (Prompt* p = prompt(a[0].i())) p->control = a[1].u();
      return true;
    case Op::literalText:
      literalTexts.push_back(a[2].text);
      // The size after the push is the new text's one-based index, which leaves index 0 free to
      // mean no text. Entries are not removed, so a token stays valid as long as the world does.
      r[0] = textTokenBase | (uint64_t)literalTexts.size();
      return true;
    case Op::promptSetText: {
      uint64_t token = a[1].slot;
      uint64_t index = token & ~textTokenMask;
      // Accepts a token only if its top bits are intact and its index lies between 1 and the
      // number of texts handed out. A raw string address or a truncated token fails the first
      // test.
      if ((token & textTokenMask) != textTokenBase || index == 0 || index > literalTexts.size()) {
        protocolError("promptSetText: text pointer " + hex64(token) + " is not one literalText returned");
      } else if (Prompt* p = prompt(a[0].i())) {
        p->label = literalTexts[(size_t)index - 1];
        p->hasText = true;
      }
      return true;
    }
    case Op::promptSetStandardMode:
      if (Prompt* p = prompt(a[0].i())) p->standardMode = a[1].i();
      return true;
    case Op::promptEnd:
      if (Prompt* p = prompt(a[0].i())) p->ended = true;
      return true;
    case Op::promptSetEnabled:
      if (Prompt* p = prompt(a[0].i())) p->enabled = a[1].u() != 0;
      return true;
    case Op::promptSetVisible:
      if (Prompt* p = prompt(a[0].i())) p->visible = a[1].u() != 0;
      return true;
    case Op::promptSetPriority:
      if (Prompt* p = prompt(a[0].i())) {
        p->priority = a[1].i();
        // Separates a prompt given priority 0 from one whose priority was never set.
        p->hasPriority = true;
      }
      return true;
    case Op::promptCompleted:
      // A completion lasts for one frame: each query before endFrame answers 1, and asking does
      // not use it up.
      putInt(r, completions.count(a[0].i()) ? 1 : 0);
      return true;
    case Op::promptSetGroup:
      if (Prompt* p = prompt(a[0].i())) p->group = a[1].i();
      return true;
    case Op::entityPromptGroup:
      putInt(r, character(a[0].i()).promptGroup);
      return true;
    default:
      return false;
  }
}

//--- input
bool World::inputOp(Op op, std::vector<ArgValue>& a, uint64_t* r) {
  switch (op) {
    case Op::nameHash:
      // Goes through name() and not hashName(), so later arguments with this hash print as the
      // word.
      putInt(r, (int32_t)name(a[0].text.c_str()));
      return true;
    case Op::usingKeyboard:
      putInt(r, keyboard ? 1 : 0);
      return true;
    case Op::controlPressed:
      // Disabling wins over holding. Since endFrame clears the disabled set, the plugin has to
      // disable a control again in each frame it wants it blocked, and a held key shows through as
      // soon as it stops.
      putInt(r, held.count(a[1].u()) && !disabled.count(a[1].u()) ? 1 : 0);
      return true;
    case Op::controlJustPressed:
      putInt(r, justPressed.count(a[1].u()) && !disabled.count(a[1].u()) ? 1 : 0);
      return true;
    case Op::disableControl:
      disabled.insert(a[1].u());
      return true;
    default:
      return false;
  }
}

//--- who and where: the player, the horse, positions, distances, zones, and the operations
//    whose answers a test sets (opValues)
bool World::placeOp(const OpDef& def, std::vector<ArgValue>& a, uint64_t* r) {
  switch (def.op) {
    case Op::playerCharacter:
      putInt(r, playerHandle);
      return true;
    case Op::playerHorse:
      putInt(r, horseHandle);
      return true;
    case Op::entityPosition:
      putVec(r, character(a[0].i()).pos);
      return true;
    case Op::entityHeading:
      putFloat(r, character(a[0].i()).heading);
      return true;
    case Op::distanceBetween: {
      // In double: the distance along one axis comes back exactly as that float.
      double dx = (double)a[3].f() - a[0].f(), dy = (double)a[4].f() - a[1].f(), dz = (double)a[5].f() - a[2].f();
      putFloat(r, (float)sqrt(dx * dx + dy * dy + dz * dz));
      return true;
    }
    case Op::zoneAt:
      putInt(r, zoneAt(a[0].f(), a[1].f(), a[2].f()));
      return true;
    case Op::characterLeadingHorse:
    case Op::characterExitingScenario:
    case Op::missionFlag:
    case Op::characterIsDrunk:
    case Op::characterMovesInStealth:
    case Op::currentWeaponEntity:
    case Op::objectFromEntity: {
      // Looked up by the operation's name; one that the test has not set answers 0.
      auto it = opValues.find(def.name);
      putInt(r, it == opValues.end() ? 0 : it->second);
      return true;
    }
    default:
      return false;
  }
}

// The zone at a spot: the player's own zone at the player's position, else the first box
// around the spot with a zone id.
int32_t World::zoneAt(float x, float y, float z) {
  const Pos& pp = player().pos;
  // A zone id of 0 means that none was set. The player's own zone holds within 0.01 of the player
  // on each axis; elsewhere the boxes decide, with their edges included, and the earlier of two
  // overlapping boxes wins.
  if (playerZone != 0 && closeTo(x, pp.x) && closeTo(y, pp.y) && closeTo(z, pp.z)) return playerZone;
  for (const Zone& b : zones)
    if (b.id != 0 && x >= b.min.x && x <= b.max.x && y >= b.min.y && y <= b.max.y && z >= b.min.z && z <= b.max.z)
      return b.id;
  return 0;
}

//--- what characters are doing, and what they are told to do
bool World::characterOp(Op op, std::vector<ArgValue>& a, uint64_t* r) {
  switch (op) {
    case Op::entityInWater:
      putInt(r, character(a[0].i()).inWater);
      return true;
    case Op::characterIsStill:
      putInt(r, character(a[0].i()).still);
      return true;
    case Op::characterInCombat:
      putInt(r, character(a[0].i()).inCombat);
      return true;
    case Op::characterInAnyScenario:
      putInt(r, character(a[0].i()).performing());
      return true;
    case Op::characterInScenario: {
      const Character& c = character(a[0].i());
      // The test against 0 keeps an idle character from matching when the hash asked for is itself
      // 0.
      putInt(r, c.scenario != 0 && c.scenario == a[1].u());
      return true;
    }
    case Op::characterOnMount:
      putInt(r, character(a[0].i()).mounted);
      return true;
    case Op::characterIsMale:
      putInt(r, character(a[0].i()).male);
      return true;
    case Op::currentWeapon: {
      uint32_t weapon = character(a[0].i()).weapon;
      // Writes exactly four bytes through the caller's pointer. A null pointer was reported by
      // decodeArgs and is skipped here.
      if (a[1].slot) memcpy((void*)(uintptr_t)a[1].slot, &weapon, sizeof weapon);
      putInt(r, 1);
      return true;
    }
    case Op::heldProp: {
      const Character& c = character(a[0].i());
      auto it = c.props.find(a[1].text);
      putInt(r, it == c.props.end() ? 0 : it->second);
      return true;
    }
    case Op::hideWeapons: {
      Character& c = character(a[0].i());
      c.weapon = unarmedWeapon;
      ++c.hideWeaponsCount;
      return true;
    }
    case Op::clearTasks: {
      Character& c = character(a[0].i());
      c.scenario = 0;
      c.inAnyScenario = false;
      // Also cancels a point requested earlier in the same frame, which endFrame would otherwise
      // start.
      c.pendingPoint = 0;
      c.usingPoint = 0;
      ++c.clearTasksCount;
      return true;
    }
    case Op::setLocomotionStyle:
      character(a[0].i()).locomotionStyle = a[1].text;
      return true;
    case Op::clearLocomotionStyle:
      character(a[0].i()).locomotionStyle.clear();
      return true;
    case Op::dropWeaponInHand:
      // The put-away action: the game takes the held props out of the character's hands.
      character(a[0].i()).props.clear();
      return true;
    default:
      return false;
  }
}

//--- scenario points
bool World::pointOp(Op op, std::vector<ArgValue>& a, uint64_t* r) {
  switch (op) {
    case Op::findScenarioPoint:
      putInt(r, findPoint(a));
      return true;
    case Op::scenarioPointPosition: {
      ScenarioPoint* p = point(a[0].i());
      // Ended points are still in the list and keep giving their last position; a handle the world
      // does not know gives the origin.
      putVec(r, p ? p->pos : Pos{0, 0, 0});
      return true;
    }
    case Op::scenarioPointHeading: {
      ScenarioPoint* p = point(a[0].i());
      putFloat(r, p ? p->heading : 0.0f);
      return true;
    }
    case Op::scenarioPointExists: {
      ScenarioPoint* p = point(a[0].i());
      putInt(r, p && p->exists);
      return true;
    }
    case Op::createScenarioPoint:
      putInt(r, createPoint(a));
      return true;
    case Op::useScenarioPoint: {
      Character& c = character(a[0].i());
      // Notes the wish and no more; endFrame makes the character start, so queries later in this
      // frame still show the old scenario. A second request in the same frame replaces the first,
      // and whether the point exists is checked at the end of the frame.
      c.pendingPoint = a[1].i();
      c.useDuration = a[3].i();
      r[0] = 1;
      return true;
    }
    case Op::deleteScenarioPoint:
      deletePoint(a[0].i(), trace.size());
      return true;
    case Op::setScenarioPointFlag:
      return true;
    default:
      return false;
  }
}

// findScenarioPoint(x, y, z, type, radius, ...): a forced answer for the type, else the first
// existing point of the type within the radius, else 0.
int32_t World::findPoint(const std::vector<ArgValue>& a) const {
  uint32_t type = a[3].u();
  auto forced = findOverride.find(type);
  // A forced answer is returned untouched, without a look at distance or existence, so a test can
  // force 0 to hide points that are there.
  if (forced != findOverride.end()) return forced->second;
  double radius = a[4].f();
  for (const ScenarioPoint& p : points) {
    if (!p.exists || p.type != type) continue;
    double dx = (double)p.pos.x - a[0].f(), dy = (double)p.pos.y - a[1].f(), dz = (double)p.pos.z - a[2].f();
    // The radius includes its edge. The first match in creation order is returned, which need not
    // be the nearest.
    if (sqrt(dx * dx + dy * dy + dz * dz) <= radius) return p.handle;
  }
  return 0;
}

// createScenarioPoint(type, x, y, z, heading, ...): a new point of the plugin's, under a forced
// handle when one is queued.
int32_t World::createPoint(const std::vector<ArgValue>& a) {
  int32_t handle;
  if (!createResults.empty()) {
    handle = createResults.front();
    createResults.pop_front();
    // A failed creation, or the handle of a point that exists: no new point.
    ScenarioPoint* same = point(handle);
    // A queued handle whose earlier point has ended passes this test and gets a second entry in
    // the list, which is why point() looks from the newest back.
    if (handle <= 0 || (same && same->exists)) return handle;
  } else {
    handle = newPointHandle();
  }
  ScenarioPoint p;
  p.handle = handle;
  p.type = a[0].u();
  p.pos = Pos{a[1].f(), a[2].f(), a[3].f()};
  p.heading = a[4].f();
  p.maker = PointMaker::plugin;
  p.frameCreated = frameNumber;
  points.push_back(p);
  return handle;
}

//--- cores and attributes
bool World::coreOp(Op op, std::vector<ArgValue>& a, uint64_t* r) {
  switch (op) {
    case Op::coreValue: {
      // An unset core reads as 0, and the lookup does not create it.
      const Character& c = character(a[0].i());
      auto it = c.cores.find(a[1].i());
      putInt(r, it == c.cores.end() ? 0 : it->second);
      return true;
    }
    case Op::setCoreValue:
      setCore(character(a[0].i()), a[1].i(), a[2].i());
      return true;
    case Op::coreOverpowered: {
      const Character& c = character(a[0].i());
      auto it = c.overpowered.find(a[1].i());
      putInt(r, it != c.overpowered.end() && it->second);
      return true;
    }
    case Op::overpowerCore: {
      Character& c = character(a[0].i());
      // When deferred, the pair waits for endFrame, so coreOverpowered still gives the old answer
      // until the script's next wait. The amount below is stored at once in both cases.
      if (overpowerFromNextFrame)
        pendingOverpowers.push_back({a[0].i(), a[1].i()});
      else
        c.overpowered[a[1].i()] = true;
      c.overpowerAmount[a[1].i()] = a[2].f();
      r[0] = 1;
      return true;
    }
    case Op::attributePoints: {
      const Character& c = character(a[0].i());
      auto it = c.attributes.find(a[1].i());
      putInt(r, it == c.attributes.end() ? 0 : it->second);
      return true;
    }
    case Op::setAttributePoints:
      character(a[0].i()).attributes[a[1].i()] = a[2].i();
      return true;
    default:
      return false;
  }
}

//--- time, randomness, clock, effects, speech and appearance
bool World::timeAndEffectOp(Op op, std::vector<ArgValue>& a, uint64_t* r) {
  switch (op) {
    case Op::gameTimer:
      putInt(r, gameTimer());
      return true;
    case Op::randomInt:
      // With nothing queued the answer is the first argument, so a run repeats exactly. Queued
      // values are used in order and are not checked against the range asked for.
      if (randomValues.empty()) {
        putInt(r, a[0].i());
      } else {
        putInt(r, randomValues.front());
        randomValues.pop_front();
      }
      return true;
    case Op::clockHours:
      putInt(r, clockHour());
      return true;
    case Op::addToClock: {
      // Wraps at midnight as setClock does: 23:30 plus one hour is 84600 + 3600 = 88200, which
      // leaves 1800, or 00:30. Amounts may be negative, and the milliseconds carried by endFrame
      // are kept.
      int64_t s = clockSeconds + (int64_t)a[0].i() * 3600 + (int64_t)a[1].i() * 60 + a[2].i();
      s %= 86400;
      clockSeconds = (int32_t)(s < 0 ? s + 86400 : s);
      return true;
    }
    case Op::startScreenEffect:
      screenEffects.insert(a[0].text);
      return true;
    case Op::stopScreenEffect:
      // Removed by name, so a single stop ends an effect however many times it was started.
      screenEffects.erase(a[0].text);
      return true;
    case Op::playSpeech:
      if (a[1].slot) readSpeech(*this, a[0].i(), a[1]);
      return true;
    case Op::clearDamageDecals:
    case Op::clearDirt:
    case Op::cloneCharacterOnto:
    case Op::clearDecorations:
    case Op::restoreStamina:
    case Op::setWeaponDegradation:
      // Accepted without any change to the world; the trace is where a test can see that they were
      // called.
      return true;
    default:
      return false;
  }
}

//-----------------------------------------------------------------------------
// Driving
//-----------------------------------------------------------------------------

void World::fiberEntry(void* param) {
  // Runs on the script's own stack. When the script function returns without another wait, the
  // pending step() finds waited still false and marks the script finished.
  World* w = (World*)param;
  w->script();
}

void World::startScript(ScriptFn fn) {
  // Refused because the next step destroys the fiber, which here would be the stack this code is
  // running on.
  if (onScriptFiber()) {
    protocolError("startScript called from the script");
    return;
  }
  fiberDestroy(fiber);
  script = fn;
  // Replaces any earlier script, wherever it was suspended. The new one does not run yet: the
  // first step() enters it.
  fiber = fiberCreate(scriptStackSize, &World::fiberEntry, this);
  state = ScriptState::ready;
  waited = false;
}

bool World::startRegisteredScript() {
  if (!registeredScript || scriptUnregistered) {
    protocolError("no script is registered");
    return false;
  }
  startScript(registeredScript);
  return true;
}

void World::stopScript() {
  // Changes the state and nothing else; step() then refuses to resume. The fiber and its stack
  // remain until the next startScript or the world's end.
  if (scriptAlive(state)) state = ScriptState::stopped;
}

// Runs the script up to its next wait of any length. Returns false when there is nothing to run or
// the script returned, so the step in which a script finishes also gives false, and no frame is
// ended for it.
bool World::step() {
  if (state != ScriptState::ready && state != ScriptState::suspended) return false;
  if (onScriptFiber()) {
    protocolError("step called from the script");
    return false;
  }
  state = ScriptState::running;
  waited = false;
  fiberResume(fiber);
  // scriptWait sets this flag just before it yields, so it tells a script that waits from one that
  // has returned; fiberResume comes back in both cases.
  if (!waited) {
    state = ScriptState::finished;
    return false;
  }
  state = ScriptState::suspended;
  // Time and per-frame state move on after the script has yielded, so within one step it sees a
  // fixed time and fixed input.
  endFrame(lastWaitMs);
  return true;
}

// Steps on through longer waits until the script waits 0. A script that waits 3000 and then 0
// takes two steps here, so one call can cover many world frames.
bool World::frame() {
  for (;;) {
    if (!step()) return false;
    if (lastWaitMs == 0) return true;
  }
}

bool World::frames(int n) {
  for (int i = 0; i < n; ++i)
    if (!frame()) return false;
  return true;
}

// Acts in three ways: on the script's fiber it yields to step(), elsewhere it is an error while a
// script is alive, and with no live script it ends the frame directly. The event is traced in all
// three.
void World::scriptWait(uint32_t ms) {
  recordHost(CallKind::scriptWait, "scriptWait", {ms});
  if (onScriptFiber()) {
    // Both values must be set before the yield, because step() reads them as soon as it regains
    // control; this function continues only when the script is next resumed.
    lastWaitMs = ms;
    waited = true;
    fiberYield(fiber);
    return;
  }
  if (scriptAlive(state)) {
    protocolError("scriptWait called outside the script while the script runs");
    return;
  }
  // No script: a test drives the plugin's frame function itself, and the wait ends the frame.
  lastWaitMs = ms;
  endFrame(ms);
}

void World::endFrame(uint32_t ms) {
  // The script resumes at the first frame at least ms after the wait began.
  uint64_t frameCount = 1, elapsed = ms;
  if (frameMs > 0) {
    // Rounds up to whole frames: a 100 ms wait with 33 ms frames gives (100 + 32) / 33 = 4 frames
    // and 132 ms. A wait of 0 still takes one frame. Without a frame length, any wait is one frame
    // of exactly ms.
    frameCount = ms == 0 ? 1 : (ms + (uint64_t)frameMs - 1) / (uint64_t)frameMs;
    elapsed = frameCount * (uint64_t)frameMs;
  }
  frameNumber += (int64_t)frameCount;
  timer += (uint32_t)elapsed;
  if (!clockFrozen && clockRate > 0) {
    // Carries the fraction of a second over. At a clock rate of 30, a 33 ms frame adds 990 game
    // milliseconds: the first leaves the seconds unchanged, and the second makes 1980, so one
    // second passes and 980 remain.
    uint64_t gameMs = (uint64_t)clockMillis + elapsed * (uint64_t)clockRate;
    clockSeconds = (int32_t)(((uint64_t)clockSeconds + gameMs / 1000) % 86400);
    clockMillis = (int32_t)(gameMs % 1000);
  }
  for (const auto& p : pendingOverpowers) character(p.first).overpowered[p.second] = true;
  pendingOverpowers.clear();
  // These hold for one frame, so tests set them again before each step that should see them. Held
  // keys are not among them and stay down.
  completions.clear();
  justPressed.clear();
  disabled.clear();
  for (auto& entry : characters) {
    Character& c = entry.second;
    if (c.pendingPoint == 0) continue;
    ScenarioPoint* p = point(c.pendingPoint);
    // The point must still exist at this moment, so one deleted after the request starts nothing.
    // The request is dropped below either way and is not tried again in the next frame.
    if (autoStartScenarios && p && p->exists) {
      c.scenario = p->type;
      c.inAnyScenario = false;
      c.usingPoint = p->handle;
    }
    c.pendingPoint = 0;
  }
}

//-----------------------------------------------------------------------------
// Trace queries and printing
//-----------------------------------------------------------------------------

std::vector<const Call*> World::calls(const char* opName, size_t since) const {
  // Starts at a trace position, usually a trace.size() noted earlier. The results point into the
  // trace and are not copies, so they must not be used after it is cleared.
  std::vector<const Call*> out;
  for (size_t i = since; i < trace.size(); ++i)
    if (trace[i].name == opName) out.push_back(&trace[i]);
  return out;
}

std::vector<const Call*> World::callsSince(size_t since) const {
  std::vector<const Call*> out;
  for (size_t i = since; i < trace.size(); ++i) out.push_back(&trace[i]);
  return out;
}

int World::count(const char* opName, size_t since) const {
  int n = 0;
  for (size_t i = since; i < trace.size(); ++i)
    if (trace[i].name == opName) ++n;
  return n;
}

const Call* World::lastCall(const char* opName) const {
  // Counts down from the size and uses i - 1, because an unsigned index cannot go below zero to
  // end the loop.
  for (size_t i = trace.size(); i > 0; --i)
    if (trace[i - 1].name == opName) return &trace[i - 1];
  return nullptr;
}

std::vector<std::string> World::texts(size_t since, std::initializer_list<const char*> only) const {
  std::vector<std::string> out;
  for (size_t i = since; i < trace.size(); ++i) {
    const Call& c = trace[i];
    // An empty filter means every call, not none.
    bool wanted = only.size() == 0;
    for (const char* n : only)
      if (c.name == n) wanted = true;
    if (wanted) out.push_back(c.text());
  }
  return out;
}

std::string World::traceText(size_t since, bool withResults, bool withTime) const {
  std::string out;
  char prefix[64];
  for (size_t i = since; i < trace.size(); ++i) {
    const Call& c = trace[i];
    if (withTime) {
      snprintf(prefix, sizeof prefix, "[%lld %d] ", (long long)c.frame, (int)c.time);
      out += prefix;
    }
    out += withResults ? c.textWithResult() : c.text();
    out += '\n';
  }
  return out;
}

// Falls back to hexadecimal for a hash whose name has not passed through World::name(), or when
// the call has no name table.
static std::string hashText(uint32_t h, const std::unordered_map<uint32_t, std::string>* names) {
  if (names) {
    auto it = names->find(h);
    if (it != names->end()) return it->second;
  }
  return hex32(h);
}

static std::string argText(const ArgValue& a, const std::unordered_map<uint32_t, std::string>* names) {
  bool narrow = a.kind == Arg::Int || a.kind == Arg::Hash || a.kind == Arg::Bool || a.kind == Arg::Float;
  // Decoding would drop the high half and show a normal-looking value, hiding what the protocol
  // error was about.
  if (narrow && (a.slot >> 32)) return hex64(a.slot);  // a bad slot prints as it came
  switch (a.kind) {
    case Arg::Int:
      return std::to_string(a.i());
    case Arg::Hash:
      return hashText(a.u(), names);
    case Arg::Bool:
      return std::to_string(a.u());
    case Arg::Float:
      return formatFloat(a.f());
    case Arg::Text:
      return a.slot ? "\"" + a.text + "\"" : "null";
    case Arg::Wide:
      if (a.slot == ~0ull) return "-1";
      // Prints the text's index, so the token in a literalText result and the one given to
      // promptSetText can be matched by eye.
      if ((a.slot & textTokenMask) == textTokenBase) return "text#" + std::to_string(a.slot & ~textTokenMask);
      return hex64(a.slot);
    case Arg::OutPtr:
      // The address itself is left out, since it can differ between runs and would make equal
      // traces compare as different.
      return a.slot ? "&out" : "null";
    case Arg::Record:
      return a.slot ? "{\"" + a.text + "\"}" : "null";
  }
  return "?";
}

std::string Call::text() const {
  std::string out = name + "(";
  if (kind == CallKind::op) {
    // This is the case for an unknown operation or a wrong number of slots, where nativeCall has
    // no decoded arguments to offer.
    if (args.empty() && !slots.empty()) {  // not decoded: print the raw slots
      for (size_t i = 0; i < slots.size(); ++i) out += (i ? ", " : "") + hex64(slots[i]);
    }
    for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + argText(args[i], names);
  } else if (kind == CallKind::scriptWait || kind == CallKind::keyMessage) {
    // Narrowed and made signed again, so a key flag of -1 stored as 4294967295 prints as -1. Host
    // events of other kinds print with empty brackets.
    for (size_t i = 0; i < slots.size(); ++i) out += (i ? ", " : "") + std::to_string((int32_t)(uint32_t)slots[i]);
  }
  return out + ")";
}

std::string Call::textWithResult() const {
  std::string out = text();
  switch (result) {
    case Result::None:
      return out;
    case Result::Int:
      return out + " -> " + std::to_string(resultInt());
    case Result::Hash:
      return out + " -> " + hex32((uint32_t)resultSlots[0]);  // the name is in the call
    case Result::Bool:
      return out + " -> " + std::to_string((uint32_t)resultSlots[0]);
    case Result::Float:
      return out + " -> " + formatFloat(resultFloat());
    case Result::Wide:
      // Uses the same form as argText, so a token reads alike where it is returned and where it is
      // passed.
      if ((resultSlots[0] & textTokenMask) == textTokenBase)
        return out + " -> text#" + std::to_string(resultSlots[0] & ~textTokenMask);
      return out + " -> " + std::to_string((unsigned long long)resultSlots[0]);
    case Result::Vec3: {
      Pos p = resultVec();
      return out + " -> (" + formatFloat(p.x) + ", " + formatFloat(p.y) + ", " + formatFloat(p.z) + ")";
    }
  }
  return out;
}

}  // namespace sim
