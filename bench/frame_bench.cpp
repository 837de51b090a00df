// Hearthwood benchmark — the plugin's cost per frame, scene by scene, against the bare cost
// of the host calls it makes.
//
// Each scene is a fixed game (bench_host.h) in which every frame makes the same calls. Two
// benchmarks per scene: plugin/<scene> runs scriptFrame; baseline/<scene> replays the host
// calls one plugin frame made (same hashes, same slots, same waits) with no plugin logic.
// Their ratio is what the plugin adds to the calls it must make.
//
// Heap allocations are counted by the replaced global operator new (allocations.cpp); the binary exits
// non-zero when a scene allocates during its frames, does not reach its state, or is not
// steady. Times are printed, never checked.
//
// Index: the core · benchmarks · paired ratio · summary · main.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <new>
#include <string>
#include <vector>

#include "allocations.h"
#include "bench_host.h"
#include "runs.h"
#include "scenes.h"

//-----------------------------------------------------------------------------
// The core
//-----------------------------------------------------------------------------

// This tree's core, through core_entry.cpp as frame_against.cpp drives it.
extern "C" void benchCoreSetup();
extern "C" void benchCoreFrame();
extern "C" uint32_t benchCoreActionKey();
static const BenchCore core = {"this tree", benchCoreSetup, benchCoreFrame, benchCoreActionKey};

static void runFrame() { core.frame(); }

// Sets the scene up, runs it into its steady state and records one frame's host calls.
// Returns an empty string or what is wrong with the scene.
static std::string prepareScene(const Scene& scene, std::vector<uint64_t>& recording) {
  startScene(core, scene);
  return settleScene(core, scene, recording);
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

static std::vector<double> ratios;

// The ratio of each scene as the median of runs processes, each measuring it afresh
// (--ratio_only); 0 for a scene whose runs gave none.
static bool ratiosOfRuns(const char* self, int runs, int rounds) {
  std::vector<std::vector<double>> byScene(sceneCount);
  std::vector<std::string> args = {self, "--ratio_only", "--ratio_rounds=" + std::to_string(rounds)};
  for (int r = 0; r < runs; ++r) {
    std::string out;
    if (!runSelf(args, out)) {
      fprintf(stderr, "frame benchmark: ratio run %d of %d did not finish\n", r + 1, runs);
      return false;
    }
    size_t at = 0;
    int i;
    double ratio;
    int used;
    while (sscanf(out.c_str() + at, "ratio %d %lf\n%n", &i, &ratio, &used) == 2) {
      if (i >= 0 && i < sceneCount && ratio > 0) byScene[i].push_back(ratio);
      at += (size_t)used;
    }
  }
  for (int i = 0; i < sceneCount; ++i) {
    std::vector<double>& v = byScene[i];
    if (v.empty()) continue;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    ratios[i] = v[v.size() / 2];
  }
  return true;
}

//-----------------------------------------------------------------------------
// Summary
//-----------------------------------------------------------------------------

// The figures of one benchmark (the median when repeated).
struct Figures {
  bool seen = false;
  bool failed = false;
  double ns = 0, calls = 0, inits = 0, pushes = 0, steps = 0, allocs = 0;
};

static std::vector<Figures> pluginFigures(sceneCount);
static std::vector<Figures> baselineFigures(sceneCount);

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

// --count=SCENE: frames of the plugin (or with --replay, replays of its recorded frame) in
// countedFrames and nothing else, for an instruction count.
static int count(const char* sceneName, bool replayed, int frames) {
  for (int i = 0; i < sceneCount; ++i) {
    if (strcmp(scenes[i].name, sceneName) != 0) continue;
    std::vector<uint64_t> recording;
    std::string why = prepareScene(scenes[i], recording);
    if (!why.empty()) {
      fprintf(stderr, "%s: %s\n", sceneName, why.c_str());
      return 1;
    }
    countedFrames(replayed ? nullptr : &core, &recording, frames);
    return 0;
  }
  fprintf(stderr, "frame benchmark: no scene %s\n", sceneName);
  return 2;
}

int main(int argc, char** argv) {
  // --markdown=FILE writes the summary table to FILE as well; --ratio_rounds=N sets the
  // rounds of the paired ratio, --ratio_runs=N takes it as the median of N processes (a
  // process's figure moves by a percent or more with where its code lands); --count=SCENE
  // [--replay] [--frames=N] runs frames for an instruction count instead.
  const char* markdownPath = nullptr;
  const char* countScene = nullptr;
  bool replayed = false;
  int frames = 1000;
  int ratioRounds = 2000;
  int ratioRuns = 1;
  bool ratioOnly = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (strncmp(argv[i], "--markdown=", 11) == 0)
      markdownPath = argv[i] + 11;
    else if (strncmp(argv[i], "--ratio_rounds=", 15) == 0)
      ratioRounds = atoi(argv[i] + 15);
    else if (strncmp(argv[i], "--ratio_runs=", 13) == 0)
      ratioRuns = atoi(argv[i] + 13);
    else if (strcmp(argv[i], "--ratio_only") == 0)
      ratioOnly = true;
    else if (strncmp(argv[i], "--count=", 8) == 0)
      countScene = argv[i] + 8;
    else if (strncmp(argv[i], "--frames=", 9) == 0)
      frames = atoi(argv[i] + 9);
    else if (strcmp(argv[i], "--replay") == 0)
      replayed = true;
    else
      args.push_back(argv[i]);
  }
  if (countScene) return count(countScene, replayed, frames < 1 ? 1 : frames);
  if (ratioOnly) {
    for (int i = 0; i < sceneCount; ++i) printf("ratio %d %.6f\n", i, pairedRatio(scenes[i], ratioRounds));
    return 0;
  }
  int n = (int)args.size();
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 2;

  for (int i = 0; i < sceneCount; ++i) {
    const Scene& scene = scenes[i];
    benchmark::RegisterBenchmark((std::string("plugin/") + scene.name).c_str(), pluginFrames, &scene)
        ->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark((std::string("baseline/") + scene.name).c_str(), baselineFrames, &scene)
        ->Unit(benchmark::kNanosecond);
  }
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  ratios.assign(sceneCount, 0.0);
  if (ratioRuns > 1) {
    if (!ratiosOfRuns(argv[0], ratioRuns, ratioRounds)) return 1;
  } else {
    for (int i = 0; i < sceneCount; ++i)
      if (pluginFigures[i].seen) ratios[i] = pairedRatio(scenes[i], ratioRounds);
  }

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
