// Hearthwood benchmark — the five scenes and the steps that bring a core into one.
//
// Index: prompt handles · scenes · driving a core · comparing calls · replay.
#include "scenes.h"

#include "host/host_api.h"

//-----------------------------------------------------------------------------
// Prompt handles
//-----------------------------------------------------------------------------

// The host hands out prompt handles 1 to 21 in the order the plugin registers its prompts,
// an order the game sees; these are the ones the scenes look at.
enum PromptHandle : int32_t {
  washFacePrompt = 1,
  drinkWaterPrompt = 2,
  cancelPrompt = 5,
  sleepTwoHoursPrompt = 10,
  chairCleanGunPrompt = 13,
  chairHarmonicaPrompt = 14,
  chairSmokePrompt = 15,
};
const int32_t promptHandles = 21;

static constexpr uint32_t promptBit(int32_t handle) { return 1u << (uint32_t)(handle - 1); }

static bool shown(int32_t prompt) { return benchPromptVisible(prompt); }

//-----------------------------------------------------------------------------
// Scenes
//-----------------------------------------------------------------------------

// Idle on land: standing on dry ground, horse twenty metres off, nothing near, no key.
static void buildIdle(BenchScene&) {}
static bool checkIdle(const HostCounts&, std::string& why) {
  for (int32_t prompt = 1; prompt <= promptHandles; ++prompt)
    if (shown(prompt)) why = "prompt " + std::to_string(prompt) + " (in registration order) is shown";
  return why.empty();
}

// Standing still in a river holding the action key: wash and drink are offered.
static void buildWater(BenchScene& s) { s.playerInWater = true; }
static bool checkWater(const HostCounts&, std::string& why) {
  if (!shown(washFacePrompt) || !shown(drinkWaterPrompt)) why = "wash and drink are not shown";
  return why.empty();
}

// The horse drinks at the river three metres from the player, its thirst core low. The
// timer moves 2.5 s a frame so that every frame is a refill frame (the refill deadline is 2 s).
static void buildHorseDrinking(BenchScene& s) {
  s.horseScenario = benchNameHash("WORLD_ANIMAL_HORSE_DRINK_GROUND");
  s.horseInWater = true;
  s.horseDistance = 3.0f;
  s.horseCore[1] = 40;
  s.timerStepMs = 2500;
}
static bool checkHorseDrinking(const HostCounts& f, std::string& why) {
  // The one core write of the frame is the refill, made only while the horse drinks.
  if (f.coreWrites != 1) why = "the frame did not refill the horse once";
  return why.empty();
}

// Seated on a bench found within reach, the action key held: the three chair options and
// cancel are up (they are offered only on the dynamic seat the plugin made there).
static void buildBench(BenchScene& s) {
  s.seatType = benchNameHash("PROP_HUMAN_SEAT_BENCH");
  s.seatPoint = 3001;
  s.playerScenario = benchNameHash("PROP_PLAYER_SEAT_CHAIR_DYNAMIC");
}
static bool checkBench(const HostCounts&, std::string& why) {
  if (!shown(chairCleanGunPrompt) || !shown(chairHarmonicaPrompt) || !shown(chairSmokePrompt) || !shown(cancelPrompt))
    why = "the chair options are not up";
  return why.empty();
}

// Lying on a bedroll with the two-hour option chosen in every frame: each frame runs a
// whole routine of 240 steps (08:00 to 10:00, then 10:00 to 12:00, ...). The game sees each
// step as one frame, so the figures are given per step.
static void buildSleep(BenchScene& s) { s.playerScenario = benchNameHash("WORLD_HUMAN_SLEEP_GROUND_ARM"); }
static bool checkSleep(const HostCounts& f, std::string& why) {
  if (f.clockSteps != 240) why = "the routine did not take 240 clock steps";
  return why.empty();
}

const Scene scenes[] = {
    {"idle_on_land", "idle on land", buildIdle, false, 0, checkIdle, false},
    {"still_in_water", "standing still in water, prompts up", buildWater, true, 0, checkWater, false},
    {"horse_drinking", "horse drinking, player near", buildHorseDrinking, false, 0, checkHorseDrinking, false},
    {"bench_options", "seated on a bench, chair options up", buildBench, true, 0, checkBench, false},
    {"sleep_step", "one step of the sleep routine", buildSleep, false, promptBit(sleepTwoHoursPrompt), checkSleep,
     true},
};
const int sceneCount = sizeof scenes / sizeof scenes[0];

//-----------------------------------------------------------------------------
// Driving a core
//-----------------------------------------------------------------------------

HostCounts countsSince(const HostCounts& a) {
  const HostCounts& b = hostCounts;
  return {b.inits - a.inits, b.pushes - a.pushes,         b.calls - a.calls,
          b.waits - a.waits, b.clockSteps - a.clockSteps, b.coreWrites - a.coreWrites};
}

void startScene(const BenchCore& core, const Scene& scene) {
  BenchScene s;
  scene.build(s);
  s.completedPrompts = scene.completedPrompts;
  benchHostReset(s);
  core.setup();
  // The key the core reads from its settings (X without a settings file).
  benchScene.heldControl = scene.holdsActionKey ? core.actionKey() : 0;
}

void addCore(const BenchCore& core) {
  benchHostRestartPrompts();
  core.setup();
}

std::string settleScene(const BenchCore& core, const Scene& scene, std::vector<uint64_t>& recording) {
  for (int i = 0; i < warmupFrames; ++i) core.frame();

  HostCounts before = hostCounts;
  core.frame();
  HostCounts frame = countsSince(before);
  std::string why;
  if (!scene.check(frame, why)) return why;

  // Two consecutive frames must make the same calls, or the replay is not the plugin's frame.
  std::vector<uint64_t> second;
  for (std::vector<uint64_t>* r : {&recording, &second}) {
    r->assign(1 << 20, 0);
    benchStartRecording(r->data(), r->size());
    core.frame();
    r->resize(benchStopRecording());
    if (r->empty()) return "the recording buffer is too small";
  }
  if (recording != second) return "two frames made different calls";
  return "";
}

//-----------------------------------------------------------------------------
// Comparing calls
//-----------------------------------------------------------------------------

// The program's own image, from the start of its first section to the end of its data.
extern "C" char __executable_start;
extern "C" char _end;

// The plugin's slots hold 32-bit values with the high half zero, the full-slot -1, or
// addresses: in the program's image, or above 4 GB (the cores' shared libraries, the stack).
static bool pointerSlot(uint64_t slot) {
  bool inImage = slot >= (uint64_t)(uintptr_t)&__executable_start && slot < (uint64_t)(uintptr_t)&_end;
  bool userSpaceHigh = (slot >> 32) != 0 && (slot >> 47) == 0;
  return inImage || userSpaceHigh;
}

bool sameCalls(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  if (a.size() != b.size()) return false;
  size_t i = 0;
  while (i < a.size()) {
    uint64_t head = a[i];
    if (b[i] != head || a[i + 1] != b[i + 1]) return false;  // the head, then the hash or the wait
    size_t slots = head & waitMark ? 0 : head;
    for (size_t k = i + 2; k < i + 2 + slots; ++k)
      if (a[k] != b[k] && !(pointerSlot(a[k]) && pointerSlot(b[k]))) return false;
    i += 2 + slots;
  }
  return true;
}

//-----------------------------------------------------------------------------
// Replay
//-----------------------------------------------------------------------------

void replay(const uint64_t* p, const uint64_t* end) {
  while (p != end) {
    uint64_t head = *p++;
    if (head & waitMark) {
      scriptWait((uint32_t)*p++);
      continue;
    }
    nativeInit(*p++);
    for (uint64_t n = head; n; --n) nativePush64(*p++);
    nativeCall();
  }
}

__attribute__((noinline)) void countedFrames(const BenchCore* core, const std::vector<uint64_t>* frame, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (core)
      core->frame();
    else
      replay(frame->data(), frame->data() + frame->size());
  }
}
