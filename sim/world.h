// Hearthwood simulator — the simulated game world and script host.
//
// A stateful stand-in for the game and its script host: it answers every game operation the
// plugin calls (by hash, through the invoker of sim/host_binding.cpp), checks the argument
// slots strictly, records every call in a trace, and runs the plugin's script on a fiber of
// its own the way the host does. It is test infrastructure, not a model of the real game:
// each operation does the least that makes its documented results hold, plus switches for
// tests. It does not depend on any test framework (it is also built into a Windows DLL).
//
// Index: names and small types · characters · prompts · scenario points · trace ·
// the world (state, scene set-up, driving, trace queries) · current world and error hook.
//
// One world is current at a time: constructing a World makes it current, destroying it
// clears that. The host functions act on the current world (a default one is made on first
// use when none exists, as in the Windows host double).
//
// Game facts the world settles on, where the operations' documented results leave them open:
// - a new prompt is enabled and visible until the plugin says otherwise;
// - a completion, a just-pressed control and a disabled control last for one frame: set
//   between frames, they hold for the whole of the next one; a disabled control reads as
//   not pressed for the rest of its frame;
// - useScenarioPoint makes the character perform the point's scenario from the next frame;
//   clearTasks ends it; hideWeapons leaves the character unarmed; dropWeaponInHand (the put-away
//   action) empties the character's hands;
// - scriptWait(ms) resumes at the first frame at least ms later: whole frames of frameMs
//   pass (one for a wait of 0), and the clock runs clockRate times as fast unless frozen;
// - a core is kept on the game's 0-100 scale (sim/game_numbers.h): setCoreValue with a value
//   off it holds the nearer end, and the world records the value asked beside it;
// - an unknown character handle reads as a default Character (below); an unknown point or
//   prompt as none: position 0, heading 0, not existing, never completed;
// - a point is deleted once: deleteScenarioPoint with 0, -1, or the handle of a point that
//   was already deleted or removed is a protocol error, since a game that hands freed
//   numbers out again would delete whatever point has the number now.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <deque>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/host_api.h"
#include "sim/ops.h"

namespace sim {

struct Fiber;

//-----------------------------------------------------------------------------
// Names and small types
//-----------------------------------------------------------------------------

// The world's name hash: Jenkins one-at-a-time over the lower-cased bytes.
uint32_t hashName(const char* name);

// A position or any three floats.
struct Pos {
  float x, y, z;
};

typedef void (*ScriptFn)();
typedef KeyboardHandler KeyHandlerFn;  // the host's handler type, with its Windows types on Windows

const uint32_t unarmedWeapon = 0xA2719263u;  // currentWeapon's "nothing in hand"

//-----------------------------------------------------------------------------
// Characters
//-----------------------------------------------------------------------------

// The player, the horse or any other character or entity the plugin passes a handle of.
struct Character {
  int32_t handle = 0;
  Pos pos = {0, 0, 0};
  float heading = 0;
  bool inWater = false;
  bool still = true;
  bool inCombat = false;
  bool mounted = false;
  bool male = true;
  uint32_t scenario = 0;       // hash of the scenario performed; 0 = none
  bool inAnyScenario = false;  // performing some scenario without a hash the world knows
  int32_t promptGroup = 0;     // what entityPromptGroup returns
  uint32_t weapon = unarmedWeapon;
  std::string locomotionStyle;               // empty = none
  std::map<std::string, int32_t> props;      // attach name -> held entity handle
  std::map<int32_t, int32_t> cores;          // core index -> value (0 when unset), as the game holds it
  std::map<int32_t, int32_t> coresAsked;     // core index -> the value setCoreValue last asked for, off the scale or not
  std::map<int32_t, bool> overpowered;       // core index -> overpowered flag
  std::map<int32_t, float> overpowerAmount;  // core index -> last overpowerCore amount
  std::map<int32_t, int32_t> attributes;     // attribute index -> points (0 when unset)
  int32_t pendingPoint = 0;  // point given by useScenarioPoint, performed from the next frame
  int32_t usingPoint = 0;    // point whose scenario is performed now; 0 = none
  int32_t useDuration = 0;   // variable argument of the last useScenarioPoint
  int clearTasksCount = 0;
  int hideWeaponsCount = 0;

  bool performing() const { return scenario != 0 || inAnyScenario; }
};

//-----------------------------------------------------------------------------
// Prompts
//-----------------------------------------------------------------------------

// A prompt registered with promptBegin.
struct Prompt {
  int32_t handle = 0;
  uint32_t control = 0;
  std::string label;  // copied from the literalText the prompt was given
  bool hasText = false;
  int32_t standardMode = -1;  // -1 = never set
  bool ended = false;         // promptEnd seen
  bool enabled = true;        // the game's default for a new prompt
  bool visible = true;
  bool hasPriority = false;
  int32_t priority = 0;
  int32_t group = 0;  // prompt group handle; 0 = none
};

//-----------------------------------------------------------------------------
// Scenario points
//-----------------------------------------------------------------------------

// Who made a scenario point.
enum class PointMaker : uint8_t {
  world,   // placed by a test or a scene: a seat, the game's own point, another script's
  plugin,  // made by the plugin's createScenarioPoint
};

// One entry of the point ledger: a world point or a point the plugin created. A handle
// number denotes one point at a time; with reuseFreedHandles a later entry may carry the
// number of an earlier, dead one.
struct ScenarioPoint {
  int32_t handle = 0;
  uint32_t type = 0;  // scenario hash
  Pos pos = {0, 0, 0};
  float heading = 0;
  bool exists = true;
  PointMaker maker = PointMaker::world;
  int64_t frameCreated = 0;
  int64_t frameEnded = -1;     // frame of the delete (or removePoint) that ended it; -1 while it exists
  bool removedByGame = false;  // ended by removePoint, not by a delete
  int deleteCount = 0;         // deleteScenarioPoint calls on its handle while it was the newest entry
};

// One deleteScenarioPoint call, as the ledger saw it.
struct PointDelete {
  int64_t frame = 0;
  size_t call = 0;  // index of the call in the trace
  int32_t handle = 0;
  bool live = false;                     // the handle denoted a point that existed: this delete ended it
  bool inUse = false;                    // a character was tasked with or performing that point
  PointMaker maker = PointMaker::world;  // who made the point it ended (when live)
};

// A type 1 zone: an axis-aligned box.
struct Zone {
  Pos min, max;
  int32_t id;  // what zoneAt returns inside it
};

// One playSpeech call, read from the record at call time.
struct Speech {
  int64_t frame = 0;
  int32_t character = 0;
  std::string line;  // slot 0
  uint32_t params = 0;  // low half of slot 3
  uint64_t slots[8] = {};
  bool layoutOk = true;
};

//-----------------------------------------------------------------------------
// Trace
//-----------------------------------------------------------------------------

enum class CallKind : uint8_t {
  op,                  // a game operation
  scriptWait,          // host: the script waited
  scriptRegister,      // host calls of the plugin
  scriptUnregister,
  keyboardRegister,
  keyboardUnregister,
  keyMessage,          // the world delivered a keyboard message to the handlers
};

// One decoded argument, as the operation read it.
struct ArgValue {
  Arg kind = Arg::Int;
  uint64_t slot = 0;  // the raw slot
  std::string text;   // Text: the string; Record: the speech line name
  int32_t i() const { return (int32_t)(uint32_t)slot; }
  uint32_t u() const { return (uint32_t)slot; }
  float f() const;
};

// One recorded call.
struct Call {
  size_t index = 0;  // position in the trace
  int64_t frame = 0;
  int32_t time = 0;  // game timer when the call was made
  CallKind kind = CallKind::op;
  std::string name;  // operation name, or the host function's
  uint64_t hash = 0;
  std::vector<uint64_t> slots;
  std::vector<ArgValue> args;
  Result result = Result::None;
  uint64_t resultSlots[3] = {};  // the result area as written (high halves not poisoned)
  bool faulty = false;           // the call raised a protocol error
  const std::unordered_map<uint32_t, std::string>* names = nullptr;  // for hash arguments

  const ArgValue& arg(int i) const { return args.at((size_t)i); }
  int32_t resultInt() const { return (int32_t)(uint32_t)resultSlots[0]; }
  float resultFloat() const;
  Pos resultVec() const;
  // Compact form, e.g. promptSetEnabled(7, 1); hashes of known names print as the name.
  std::string text() const;
  // The same with the result, e.g. promptBegin() -> 3.
  std::string textWithResult() const;
};

//-----------------------------------------------------------------------------
// The world
//-----------------------------------------------------------------------------

enum class ScriptState : uint8_t {
  none,       // no script started
  ready,      // started, not yet run
  suspended,  // waiting in scriptWait
  running,    // on its fiber now
  finished,   // the script function returned
  stopped,    // unregistered: the host no longer runs it
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  //--- characters -----------------------------------------------------------
  int32_t playerHandle = 100;  // the player stands at the origin, the horse 3.0 away on x
  int32_t horseHandle = 200;   // what playerHorse returns; 0 or -1 for "no horse"
  std::map<int32_t, Character> characters;
  Character& player() { return character(playerHandle); }
  Character& horse() { return character(horseHandle); }
  Character& character(int32_t handle);  // made on first use

  //--- prompts --------------------------------------------------------------
  std::map<int32_t, Prompt> prompts;
  int32_t nextPromptHandle = 1;
  std::set<int32_t> completions;  // prompts completed in the coming (or current) frame
  std::vector<std::string> literalTexts;  // texts handed out by literalText, by token index
  Prompt* prompt(int32_t handle);         // null when not registered
  Prompt* promptByLabel(const std::string& label);  // first registered with that label
  bool promptShown(int32_t handle) const;           // enabled and visible

  //--- controls -------------------------------------------------------------
  bool keyboard = true;             // usingKeyboard
  std::set<uint32_t> held;          // controls held; kept across frames
  std::set<uint32_t> justPressed;   // controls that went down this frame
  std::set<uint32_t> disabled;      // disabled this frame; they read as not pressed
  std::vector<KeyHandlerFn> keyboardHandlers;

  //--- scenario points ------------------------------------------------------
  std::vector<ScenarioPoint> points;           // the ledger: every point, in creation order
  std::vector<PointDelete> pointDeletes;       // every deleteScenarioPoint call, in order
  int32_t nextPointHandle = 1000;
  // A game with pooled handles: a new point takes the most recently freed handle number.
  bool reuseFreedHandles = false;
  std::vector<int32_t> freedHandles;           // freed numbers, the most recent last
  std::map<uint32_t, int32_t> findOverride;    // type hash -> findScenarioPoint result
  std::deque<int32_t> createResults;           // forced createScenarioPoint results, in order
  bool autoStartScenarios = true;              // useScenarioPoint starts the scenario next frame
  bool overpowerFromNextFrame = false;         // overpowerCore shows in coreOverpowered from the next frame
  std::vector<std::pair<int32_t, int32_t>> pendingOverpowers;  // character, core: raised at the frame's end
  ScenarioPoint* point(int32_t handle);        // the newest entry with that handle; null when unknown
  int livePoints(PointMaker maker) const;      // points of that maker that exist now

  //--- zones ----------------------------------------------------------------
  std::vector<Zone> zones;
  int32_t playerZone = 0;  // zoneAt at the player's own position returns this when non-zero

  //--- time and clock -------------------------------------------------------
  int64_t frameNumber = 0;  // frames since the world was made
  uint32_t timer = 60000;  // game timer, wraps as int32
  int frameMs = 33;        // game time of one frame
  int32_t clockSeconds = 12 * 3600;  // time of day in seconds, 0 to 86399
  int32_t clockMillis = 0;  // game milliseconds past clockSeconds
  bool clockFrozen = false;
  int clockRate = 30;  // game seconds per second of game timer while not frozen
  int32_t gameTimer() const { return (int32_t)timer; }
  int clockHour() const { return clockSeconds / 3600; }

  //--- other state the operations read or write -----------------------------
  std::deque<int32_t> randomValues;              // randomInt answers; min when empty
  std::map<std::string, int32_t> opValues;       // results of the opXXXX operations; 0 when unset
  std::set<std::string> screenEffects;           // active effects
  std::vector<Speech> speech;                    // lines spoken
  int32_t nextPropHandle = 5000;
  bool poisonResultHighHalves = true;  // garbage above 32-bit results, as a real result area has

  //--- scene set-up ---------------------------------------------------------
  // Names go through hashName and are remembered so the trace prints them.
  uint32_t name(const char* n);  // hashName, remembered
  void useKeyboard(bool on) { keyboard = on; }
  void holdControl(const char* control) { held.insert(name(control)); }
  void holdControl(uint32_t control) { held.insert(control); }
  void releaseControl(const char* control) { held.erase(name(control)); }
  void releaseControl(uint32_t control) { held.erase(control); }
  void pressControl(const char* control) { justPressed.insert(name(control)); }  // this frame only
  void completePrompt(int32_t handle) { completions.insert(handle); }           // the coming frame
  void setScenario(Character& c, const char* scenario);  // null or "" = none
  // A core set as setCoreValue sets it: the value asked recorded, the value on the scale held.
  void setCore(Character& c, int32_t index, int32_t asked);
  int32_t addSeat(const char* type, Pos pos, float heading);  // a world point of that type
  void overrideFind(const char* type, int32_t result) { findOverride[name(type)] = result; }
  void removePoint(int32_t handle);  // the game removed it: it no longer exists
  int32_t holdProp(const char* attachName, int32_t handle = 0);  // by the player; 0 picks one
  void dropProp(const char* attachName) { player().props.erase(attachName); }
  void setClock(int hours, int minutes, int seconds = 0);
  void pushRandom(int32_t value) { randomValues.push_back(value); }
  void setOpValue(const char* op, int32_t value) { opValues[op] = value; }
  void addZone(Pos min, Pos max, int32_t id = 1) { zones.push_back(Zone{min, max, id}); }
  void sendKey(uint32_t key, uint16_t repeats = 1, uint8_t scanCode = 0, int32_t flag4 = 0, int32_t flag5 = 0,
               int32_t flag6 = 0, int32_t flag7 = 0);

  //--- host registration (written by the host functions) --------------------
  void* registeredModule = nullptr;
  ScriptFn registeredScript = nullptr;
  bool scriptUnregistered = false;

  //--- driving --------------------------------------------------------------
  size_t scriptStackSize = 256 * 1024;
  // Starts a script on a fresh fiber; it first runs in the next step().
  void startScript(ScriptFn script);
  // Starts the script given to scriptRegister; false (and a protocol error) when there is none.
  bool startRegisteredScript();
  // Resumes the script until its next scriptWait of any length. False when it cannot run.
  bool step();
  // Steps until the script waits with scriptWait(0); false when it stopped before.
  bool frame();
  bool frames(int count);  // frame() count times
  ScriptState scriptState() const { return state; }
  void stopScript();  // the host no longer runs it (scriptUnregister)
  uint32_t lastWaitMs = 0;  // length of the wait the script is in
  // Ends the frame: advances frame counter, timer and clock by a wait of ms, clears the
  // per-frame inputs and starts the scenarios of points used during the frame.
  void endFrame(uint32_t ms);

  //--- trace and errors -----------------------------------------------------
  std::vector<Call> trace;
  bool traceEnabled = true;  // off for long benchmark runs: nothing is recorded, state still is
  std::vector<std::string> protocolErrors;
  std::unordered_map<uint32_t, std::string> names;  // hash -> name, for printing
  void protocolError(const std::string& message);

  size_t mark() const { return trace.size(); }
  std::vector<const Call*> calls(const char* name, size_t since = 0) const;
  std::vector<const Call*> callsSince(size_t since) const;
  int count(const char* name, size_t since = 0) const;
  const Call* lastCall(const char* name) const;  // null when never called
  // Compact forms of the calls since a mark, optionally only those of the given names.
  std::vector<std::string> texts(size_t since = 0, std::initializer_list<const char*> only = {}) const;
  // The whole trace since a mark, one call per line.
  std::string traceText(size_t since = 0, bool withResults = true, bool withTime = false) const;

  //--- the invoker (used by the host functions) -----------------------------
  void nativeInit(uint64_t hash);
  void nativePush64(uint64_t slot);
  uint64_t* nativeCall();
  void scriptWait(uint32_t ms);
  Call& recordHost(CallKind kind, const char* name, std::vector<uint64_t> slots = {});
  bool onScriptFiber() const;

 private:
  // Answers one decoded call into opResult: each group of operations in a function of its
  // own, which is false for an operation of another group.
  void dispatch(const OpDef& def, std::vector<ArgValue>& args);
  bool promptOp(Op op, std::vector<ArgValue>& a, uint64_t* r);
  bool inputOp(Op op, std::vector<ArgValue>& a, uint64_t* r);
  bool placeOp(const OpDef& def, std::vector<ArgValue>& a, uint64_t* r);
  bool characterOp(Op op, std::vector<ArgValue>& a, uint64_t* r);
  bool pointOp(Op op, std::vector<ArgValue>& a, uint64_t* r);
  bool coreOp(Op op, std::vector<ArgValue>& a, uint64_t* r);
  bool timeAndEffectOp(Op op, std::vector<ArgValue>& a, uint64_t* r);
  int32_t zoneAt(float x, float y, float z);
  int32_t findPoint(const std::vector<ArgValue>& a) const;
  int32_t createPoint(const std::vector<ArgValue>& a);
  std::vector<ArgValue> decodeArgs(const OpDef& def);
  void checkFixedArgs(const OpDef& def, const std::vector<ArgValue>& args);
  void writeResult(const OpDef& def, Call& call);
  static void fiberEntry(void* world);
  int32_t newPointHandle();
  void endPoint(ScenarioPoint& p);
  void deletePoint(int32_t handle, size_t callIndex);

  bool callOpen = false;
  uint64_t callHash = 0;
  std::vector<uint64_t> callSlots;
  uint64_t resultArea[8] = {};
  uint64_t opResult[3] = {};  // filled by dispatch, copied to the area by writeResult

  Fiber* fiber = nullptr;
  ScriptFn script = nullptr;
  ScriptState state = ScriptState::none;
  bool waited = false;  // the last resume ended in scriptWait
};

//-----------------------------------------------------------------------------
// Current world and protocol error hook
//-----------------------------------------------------------------------------

// The world the host functions act on; makes a default one when there is none.
World& currentWorld();
// The current world, or null.
World* currentWorldOrNull();
// Makes a world (or none) current again, e.g. after a scratch world was made and dropped.
void setCurrentWorld(World* world);

// Called with each protocol error as it is recorded (a test framework hook); null for none.
typedef void (*ProtocolErrorHook)(const std::string& message);
void setProtocolErrorHook(ProtocolErrorHook hook);
ProtocolErrorHook protocolErrorHook();

// Prints a float the short way: 2, 1.5, -1082130432.
std::string formatFloat(float f);

}  // namespace sim
