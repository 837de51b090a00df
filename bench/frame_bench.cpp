// Hearthwood benchmark — the plugin's cost per frame, scene by scene, against the bare cost
// of the host calls it makes.
//
// Each scene is a fixed game (bench_host.h) in which every frame makes the same calls. Two
// benchmarks per scene: plugin/<scene> runs scriptFrame; baseline/<scene> replays the host
// calls one plugin frame made (same hashes, same slots, same waits) with no plugin logic.
// Their ratio is what the plugin adds to the calls it must make.
//
// Heap allocations are counted by the replaced global operator new below; the binary exits
// non-zero when a scene allocates during its frames, does not reach its state, or is not
// steady. Times are printed, never checked.
//
// Index: allocation count · scenes · preparing a scene · benchmarks · summary · main.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <new>
#include <string>
#include <vector>

#include "bench_host.h"
#include "prompts/prompts.h"
#include "script/script_main.h"

//-----------------------------------------------------------------------------
// Allocation count
//-----------------------------------------------------------------------------

static uint64_t allocations;

static void* countedAlloc(size_t size) {
  ++allocations;
  void* p = malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
static void* countedAlignedAlloc(size_t size, std::align_val_t align) {
  ++allocations;
  size_t a = (size_t)align < sizeof(void*) ? sizeof(void*) : (size_t)align;
  void* p = nullptr;
  if (posix_memalign(&p, a, size ? size : 1) != 0) throw std::bad_alloc();
  return p;
}

void* operator new(size_t size) { return countedAlloc(size); }
void* operator new[](size_t size) { return countedAlloc(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return malloc(size ? size : 1);
}
void* operator new(size_t size, std::align_val_t align) { return countedAlignedAlloc(size, align); }
void* operator new[](size_t size, std::align_val_t align) { return countedAlignedAlloc(size, align); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete(void* p, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { free(p); }

//-----------------------------------------------------------------------------
// Scenes
//-----------------------------------------------------------------------------

// One scene: how the game looks, and what a frame must show for the scene to be the one
// it claims to be.
struct Scene {
  const char* name;
  const char* title;
  void (*build)(BenchScene& s);
  bool holdsActionKey;
  uint32_t (*completions)();  // prompts reporting completion, once the prompts exist
  bool (*check)(const HostCounts& frame, std::string& why);
  bool perStep;  // the figures are per yield of the frame, not per frame
};

static uint32_t none() { return 0; }
static uint32_t promptBit(int32_t handle) { return 1u << (uint32_t)(handle - 1); }

static bool shown(int32_t prompt) { return benchPromptVisible(prompt); }

// Idle on land: standing on dry ground, horse twenty metres off, nothing near, no key.
static void buildIdle(BenchScene&) {}
static bool checkIdle(const HostCounts&, std::string& why) {
  for (const PromptDef& d : promptDefs)
    if (shown(frameState.prompts.*d.slot)) why = std::string(d.name) + " is shown";
  return why.empty();
}

// Standing still in a river holding the action key: wash and drink are offered.
static void buildWater(BenchScene& s) { s.playerInWater = true; }
static bool checkWater(const HostCounts&, std::string& why) {
  if (!shown(frameState.prompts.washFacePrompt) || !shown(frameState.prompts.drinkWaterPrompt))
    why = "wash and drink are not shown";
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
  if (!frameState.snap.horseDrinking)
    why = "the horse is not drinking";
  else if (f.coreWrites != 1)
    why = "the frame did not refill the horse once";
  return why.empty();
}

// Seated on a bench found within reach, the action key held: the three chair options and
// cancel are up.
static void buildBench(BenchScene& s) {
  s.seatType = benchNameHash("PROP_HUMAN_SEAT_BENCH");
  s.seatPoint = 3001;
  s.playerScenario = benchNameHash("PROP_PLAYER_SEAT_CHAIR_DYNAMIC");
}
static bool checkBench(const HostCounts&, std::string& why) {
  if (!frameState.chairs.dynamicSeatActive)
    why = "no dynamic seat";
  else if (!shown(frameState.prompts.chairCleanGunPrompt) || !shown(frameState.prompts.chairHarmonicaPrompt) ||
           !shown(frameState.prompts.chairSmokePrompt) || !shown(frameState.prompts.cancelPrompt))
    why = "the chair options are not up";
  return why.empty();
}

// Lying on a bedroll with the two-hour option chosen in every frame: each frame runs a
// whole routine of 240 steps (08:00 to 10:00, then 10:00 to 12:00, ...). The game sees each
// step as one frame, so the figures are given per step.
static void buildSleep(BenchScene& s) { s.playerScenario = benchNameHash("WORLD_HUMAN_SLEEP_GROUND_ARM"); }
static uint32_t sleepCompletions() { return promptBit(frameState.prompts.sleepTwoHoursPrompt); }
static bool checkSleep(const HostCounts& f, std::string& why) {
  if (f.clockSteps != 240) why = "the routine did not take 240 clock steps";
  return why.empty();
}

static const Scene scenes[] = {
    {"idle_on_land", "idle on land", buildIdle, false, none, checkIdle, false},
    {"still_in_water", "standing still in water, prompts up", buildWater, true, none, checkWater, false},
    {"horse_drinking", "horse drinking, player near", buildHorseDrinking, false, none, checkHorseDrinking, false},
    {"bench_options", "seated on a bench, chair options up", buildBench, true, none, checkBench, false},
    {"sleep_step", "one step of the sleep routine", buildSleep, false, sleepCompletions, checkSleep, true},
};
const int sceneCount = sizeof scenes / sizeof scenes[0];

//-----------------------------------------------------------------------------
// Preparing a scene
//-----------------------------------------------------------------------------

const int warmupFrames = 4;

static HostCounts countsSince(const HostCounts& a) {
  const HostCounts& b = hostCounts;
  return {b.inits - a.inits, b.pushes - a.pushes,         b.calls - a.calls,
          b.waits - a.waits, b.clockSteps - a.clockSteps, b.coreWrites - a.coreWrites};
}

static void runFrame() { scriptFrame(frameState, scenarioTables); }

// Sets the scene up, runs it into its steady state and records one frame's host calls.
// Returns an empty string or what is wrong with the scene.
static std::string prepareScene(const Scene& scene, std::vector<uint64_t>& recording) {
  BenchScene s;
  scene.build(s);
  benchHostReset(s);
  scriptSetup(frameState, scenarioTables);
  benchScene.heldControl = scene.holdsActionKey ? frameState.actionKey : 0;
  benchScene.completedPrompts = scene.completions();
  for (int i = 0; i < warmupFrames; ++i) runFrame();

  HostCounts before = hostCounts;
  runFrame();
  HostCounts frame = countsSince(before);
  std::string why;
  if (!scene.check(frame, why)) return why;

  // Two consecutive frames must make the same calls, or the replay is not the plugin's frame.
  std::vector<uint64_t> second;
  for (std::vector<uint64_t>* r : {&recording, &second}) {
    r->assign(1 << 20, 0);
    benchStartRecording(r->data(), r->size());
    runFrame();
    r->resize(benchStopRecording());
    if (r->empty()) return "the recording buffer is too small";
  }
  if (recording != second) return "two frames made different calls";
  return "";
}

//-----------------------------------------------------------------------------
// Benchmarks
//-----------------------------------------------------------------------------

// Scenes that failed their preparation; the run then exits non-zero.
static std::vector<std::string> sceneErrors;

static void reportCounts(benchmark::State& state, const HostCounts& c, uint64_t allocs) {
  using benchmark::Counter;
  state.counters["calls"] = Counter((double)c.calls, Counter::kAvgIterations);
  state.counters["inits"] = Counter((double)c.inits, Counter::kAvgIterations);
  state.counters["pushes"] = Counter((double)c.pushes, Counter::kAvgIterations);
  state.counters["steps"] = Counter((double)c.waits, Counter::kAvgIterations);
  state.counters["allocs"] = Counter((double)allocs, Counter::kAvgIterations);
}

static void pluginFrames(benchmark::State& state, const Scene* scene) {
  std::vector<uint64_t> recording;
  std::string why = prepareScene(*scene, recording);
  if (!why.empty()) {
    sceneErrors.push_back(std::string(scene->name) + ": " + why);
    state.SkipWithError(why.c_str());
    return;
  }
  HostCounts before = hostCounts;
  uint64_t allocsBefore = allocations;
  for (auto _ : state) runFrame();
  uint64_t allocs = allocations - allocsBefore;
  reportCounts(state, countsSince(before), allocs);
}

// The same host calls with no plugin logic: the recorded words, pushed back in order.
static void replay(const uint64_t* p, const uint64_t* end) {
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

static void baselineFrames(benchmark::State& state, const Scene* scene) {
  std::vector<uint64_t> recording;
  std::string why = prepareScene(*scene, recording);
  if (!why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  const uint64_t* begin = recording.data();
  const uint64_t* end = begin + recording.size();
  HostCounts before = hostCounts;
  uint64_t allocsBefore = allocations;
  for (auto _ : state) {
    replay(begin, end);
    benchmark::ClobberMemory();
  }
  uint64_t allocs = allocations - allocsBefore;
  reportCounts(state, countsSince(before), allocs);
}

//-----------------------------------------------------------------------------
// Paired ratio
//-----------------------------------------------------------------------------

// Separate benchmarks drift apart on a shared machine by more than the plugin's own share,
// so the ratio is measured in alternating rounds: a few plugin frames, then as many replays
// of the recorded frame, each round giving one ratio; the median of the rounds is reported.
static double pairedRatio(const Scene& scene, int rounds) {
  std::vector<uint64_t> recording;
  if (!prepareScene(scene, recording).empty()) return 0;
  const uint64_t* begin = recording.data();
  const uint64_t* end = begin + recording.size();
  typedef std::chrono::steady_clock Clock;

  // About 20 us of frames per half round: long against the clock's cost, short against drift.
  Clock::time_point t0 = Clock::now();
  runFrame();
  double frameNs = (double)std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count();
  int perRound = std::max(1, (int)(20000.0 / std::max(frameNs, 1.0)));

  std::vector<double> ratios;
  ratios.reserve(rounds);
  for (int r = 0; r < rounds; ++r) {
    Clock::time_point a = Clock::now();
    for (int i = 0; i < perRound; ++i) runFrame();
    Clock::time_point b = Clock::now();
    for (int i = 0; i < perRound; ++i) replay(begin, end);
    Clock::time_point c = Clock::now();
    double plugin = (double)(b - a).count(), base = (double)(c - b).count();
    if (base > 0) ratios.push_back(plugin / base);
  }
  if (ratios.empty()) return 0;
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  return ratios[ratios.size() / 2];
}

static double ratios[sizeof scenes / sizeof scenes[0]];

//-----------------------------------------------------------------------------
// Summary
//-----------------------------------------------------------------------------

// The figures of one benchmark (the median when repeated).
struct Figures {
  bool seen = false;
  bool failed = false;
  double ns = 0, calls = 0, inits = 0, pushes = 0, steps = 0, allocs = 0;
};

static Figures pluginFigures[sizeof scenes / sizeof scenes[0]];
static Figures baselineFigures[sizeof scenes / sizeof scenes[0]];

// Console output as usual, and the figures kept for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) keep(run);
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  static void keep(const Run& run) {
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") return;
    std::string name = run.run_name.function_name;
    for (int i = 0; i < sceneCount; ++i) {
      Figures* f = nullptr;
      if (name == std::string("plugin/") + scenes[i].name) f = &pluginFigures[i];
      if (name == std::string("baseline/") + scenes[i].name) f = &baselineFigures[i];
      if (!f) continue;
      // A median replaces the single repetitions it summarises.
      if (f->seen && run.run_type != Run::RT_Aggregate) continue;
      f->seen = true;
      f->failed = run.error_occurred;
      if (run.error_occurred) continue;
      f->ns = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      auto get = [&](const char* key) {
        auto it = run.counters.find(key);
        return it == run.counters.end() ? 0.0 : it->second.value;
      };
      f->calls = get("calls");
      f->inits = get("inits");
      f->pushes = get("pushes");
      f->steps = get("steps");
      f->allocs = get("allocs");
    }
  }
};

// The table of the figures, in Markdown; false when a scene failed or allocated.
static bool writeSummary(FILE* out) {
  bool ok = sceneErrors.empty();
  fprintf(out,
          "| scene | time per frame | native calls per frame | nativeInit / nativePush64 / nativeCall | "
          "heap allocations per frame | baseline time per frame (same calls, no plugin) | "
          "ratio plugin / baseline (paired rounds) |\n"
          "|---|---:|---:|---:|---:|---:|---:|\n");
  for (int i = 0; i < sceneCount; ++i) {
    const Figures& p = pluginFigures[i];
    const Figures& b = baselineFigures[i];
    if (!p.seen || !b.seen) continue;
    if (p.failed || b.failed) {
      fprintf(out, "| %s | failed | | | | | |\n", scenes[i].title);
      ok = false;
      continue;
    }
    if (p.allocs != 0) ok = false;
    // The sleep routine yields once per clock step: the game's frame there is one step.
    double per = scenes[i].perStep && p.steps > 0 ? p.steps : 1.0;
    fprintf(out, "| %s%s | %.1f ns | %.2f | %.2f / %.2f / %.2f | %g | %.1f ns | %.3f |\n", scenes[i].title,
            per > 1.0 ? " (per step)" : "", p.ns / per, p.calls / per, p.inits / per, p.pushes / per, p.calls / per,
            p.allocs / per, b.ns / per, ratios[i]);
  }
  for (const std::string& e : sceneErrors) fprintf(out, "\nScene not reached: %s\n", e.c_str());
  return ok;
}

//-----------------------------------------------------------------------------
// Main
//-----------------------------------------------------------------------------

int main(int argc, char** argv) {
  // --markdown=FILE writes the summary table to FILE as well; --ratio_rounds=N sets the
  // rounds of the paired ratio.
  const char* markdownPath = nullptr;
  int ratioRounds = 2000;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (strncmp(argv[i], "--markdown=", 11) == 0)
      markdownPath = argv[i] + 11;
    else if (strncmp(argv[i], "--ratio_rounds=", 15) == 0)
      ratioRounds = atoi(argv[i] + 15);
    else
      args.push_back(argv[i]);
  }
  int n = (int)args.size();
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 2;

  for (const Scene& scene : scenes) {
    benchmark::RegisterBenchmark((std::string("plugin/") + scene.name).c_str(), pluginFrames, &scene)
        ->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark((std::string("baseline/") + scene.name).c_str(), baselineFrames, &scene)
        ->Unit(benchmark::kNanosecond);
  }
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (int i = 0; i < sceneCount; ++i)
    if (pluginFigures[i].seen) ratios[i] = pairedRatio(scenes[i], ratioRounds);

  printf("\n");
  bool ok = writeSummary(stdout);
  if (markdownPath) {
    FILE* f = fopen(markdownPath, "w");
    if (!f) {
      perror(markdownPath);
      return 2;
    }
    writeSummary(f);
    fclose(f);
  }
  if (!ok) fprintf(stderr, "frame benchmark: a scene failed or allocated on its frames\n");
  return ok ? 0 : 1;
}
