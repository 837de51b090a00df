// Hearthwood benchmark — this tree's plugin core against another revision's, side by side.
//
// Both cores are loaded into this one program, each a shared library of its own
// (bench/CMakeLists.txt), and meet the same host and scenes (scenes.cpp). For each scene both
// are set up in one game, then timed in alternating rounds: a slice of new frames, then as
// many old frames, each round giving one ratio new/old, so that drift of a shared machine
// cancels out; the median of the rounds is the run's figure. Where code and data land in
// memory moves a run's figure by a percent or two, the same way for every scene of that run
// and differently in the next, so the figure is the median of many short runs (64 of 250
// rounds), each a fresh process (the program starts itself again) that loads fresh copies of
// the cores, and the runs take turns at which core is loaded, set up and timed first. The
// last line is
//
//   new/old against NAME: R1 R2 R3 R4 R5
//
// with one figure per scene in the order of the results table. The exit status is non-zero
// when a core does not reach a scene, is not steady in it, or allocates on its frames.
//
// --count=SCENE --core=new|old|replay --frames=N runs N frames (or N replays of the new
// core's recorded frame) inside countedFrames, and nothing else there, for an instruction
// count: valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*countedFrames*'.
//
// Index: the two cores · one scene · rounds · counting · one run · runs · main.
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "allocations.h"
#include "bench_host.h"
#include "runs.h"
#include "scenes.h"

//-----------------------------------------------------------------------------
// The two cores
//-----------------------------------------------------------------------------

// Each core is a shared library (BENCH_CORE_NEW_LIBRARY, BENCH_CORE_OLD_LIBRARY, set by
// bench/CMakeLists.txt), loaded at start. The one loaded first lands elsewhere in memory than
// the other, which favours one of them by a percent or so in every run, so the runs take
// turns: every other one loads the old core first.
static BenchCore newCore = {"new", nullptr, nullptr, nullptr};
static BenchCore oldCore = {"old", nullptr, nullptr, nullptr};

// A fresh copy of the library file, which the program then loads and removes: the copy's
// pages are new to the machine, so that no run inherits where the last one's code lay in the
// caches that go by physical address.
static std::string freshCopy(const char* library) {
  const char* dir = getenv("TMPDIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/hearthwood-core-XXXXXX";
  int out = mkstemp(&path[0]);
  FILE* in = fopen(library, "rb");
  bool ok = out >= 0 && in;
  char buffer[65536];
  size_t n;
  while (ok && (n = fread(buffer, 1, sizeof buffer, in)) > 0) ok = write(out, buffer, n) == (ssize_t)n;
  if (in) fclose(in);
  if (out >= 0) close(out);
  if (!ok) {
    if (out >= 0) unlink(path.c_str());
    return "";
  }
  return path;
}

static bool loadCore(BenchCore& core, const char* library, const char* entry) {
  std::string copy = freshCopy(library);
  if (copy.empty()) {
    fprintf(stderr, "frame_against: cannot copy %s to the temporary folder\n", library);
    return false;
  }
  void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  unlink(copy.c_str());
  if (!handle) {
    fprintf(stderr, "frame_against: %s\n", dlerror());
    return false;
  }
  std::string base(entry);
  core.setup = (void (*)())dlsym(handle, (base + "Setup").c_str());
  core.frame = (void (*)())dlsym(handle, (base + "Frame").c_str());
  core.actionKey = (uint32_t(*)())dlsym(handle, (base + "ActionKey").c_str());
  if (!core.setup || !core.frame || !core.actionKey) {
    fprintf(stderr, "frame_against: %s lacks the entry points %s*\n", library, entry);
    return false;
  }
  return true;
}

static bool loadCores(bool oldFirst) {
  if (oldFirst) return loadCore(oldCore, BENCH_CORE_OLD_LIBRARY, "benchCoreOld") &&
                       loadCore(newCore, BENCH_CORE_NEW_LIBRARY, "benchCoreNew");
  return loadCore(newCore, BENCH_CORE_NEW_LIBRARY, "benchCoreNew") &&
         loadCore(oldCore, BENCH_CORE_OLD_LIBRARY, "benchCoreOld");
}

//-----------------------------------------------------------------------------
// One scene
//-----------------------------------------------------------------------------

// Both cores in one game, each steady, with one recorded frame each.
struct Pair {
  std::vector<uint64_t> newFrame, oldFrame;
  HostCounts newCounts{}, oldCounts{};
};

static HostCounts countFrame(const BenchCore& core) {
  HostCounts before = hostCounts;
  core.frame();
  return countsSince(before);
}

// Returns an empty string or what is wrong.
// Which core is set up and settled first (--old-set-up-first); the runs take turns at it.
static bool oldSetUpFirst = false;

static std::string preparePair(const Scene& scene, Pair& pair) {
  const BenchCore& first = oldSetUpFirst ? oldCore : newCore;
  const BenchCore& second = oldSetUpFirst ? newCore : oldCore;
  startScene(first, scene);
  addCore(second);
  for (const BenchCore* core : {&first, &second}) {
    std::string why = settleScene(*core, scene, core == &newCore ? pair.newFrame : pair.oldFrame);
    if (!why.empty()) return std::string(core->name) + " core: " + why;
  }
  // The cores take turns from here on: each must stay as steady as it was alone.
  for (int i = 0; i < 2; ++i) {
    pair.newCounts = countFrame(newCore);
    pair.oldCounts = countFrame(oldCore);
  }
  std::vector<uint64_t> again;
  for (const BenchCore* core : {&newCore, &oldCore}) {
    again.assign(1 << 20, 0);
    benchStartRecording(again.data(), again.size());
    core->frame();
    again.resize(benchStopRecording());
    if (!sameCalls(again, core == &newCore ? pair.newFrame : pair.oldFrame))
      return std::string(core->name) + " core: its frames change once the cores take turns";
  }
  return "";
}

//-----------------------------------------------------------------------------
// Rounds
//-----------------------------------------------------------------------------

typedef std::chrono::steady_clock Clock;

static double nanoseconds(Clock::duration d) { return (double)std::chrono::duration_cast<std::chrono::nanoseconds>(d).count(); }

static double timeFrames(const BenchCore& core, int frames) {
  Clock::time_point a = Clock::now();
  for (int i = 0; i < frames; ++i) core.frame();
  return nanoseconds(Clock::now() - a);
}

static double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// A scene's figures in one run: the median ratio and each core's median time per frame.
struct Figures {
  double ratio = 0, newNs = 0, oldNs = 0;
  uint64_t allocs = 0;
};

static Figures alternate(int rounds, double sliceNs, bool oldSliceFirst) {
  double once = std::max(timeFrames(newCore, 1), timeFrames(oldCore, 1));
  int perSlice = std::max(1, (int)(sliceNs / std::max(once, 1.0)));

  std::vector<double> ratios, newNs, oldNs;
  ratios.reserve(rounds);
  newNs.reserve(rounds);
  oldNs.reserve(rounds);
  uint64_t allocsBefore = allocations;
  for (int r = 0; r < rounds; ++r) {
    // The same order in every round, so that each slice follows one of the other core; the
    // runs take turns at which core goes first.
    double n, o;
    if (oldSliceFirst) {
      o = timeFrames(oldCore, perSlice);
      n = timeFrames(newCore, perSlice);
    } else {
      n = timeFrames(newCore, perSlice);
      o = timeFrames(oldCore, perSlice);
    }
    if (n <= 0 || o <= 0) continue;
    ratios.push_back(n / o);
    newNs.push_back(n / perSlice);
    oldNs.push_back(o / perSlice);
  }
  Figures f;
  f.allocs = allocations - allocsBefore;
  f.ratio = median(ratios);
  f.newNs = median(newNs);
  f.oldNs = median(oldNs);
  return f;
}

//-----------------------------------------------------------------------------
// Counting
//-----------------------------------------------------------------------------

static int count(const char* sceneName, const char* coreName, int frames) {
  const Scene* scene = nullptr;
  for (int i = 0; i < sceneCount; ++i)
    if (strcmp(scenes[i].name, sceneName) == 0) scene = &scenes[i];
  bool replayed = strcmp(coreName, "replay") == 0;
  const BenchCore* core = strcmp(coreName, "new") == 0 ? &newCore : strcmp(coreName, "old") == 0 ? &oldCore : nullptr;
  if (!scene || (!core && !replayed)) {
    fprintf(stderr, "frame_against: --count takes a scene name and --core new, old or replay\n");
    return 2;
  }
  Pair pair;
  std::string why = preparePair(*scene, pair);
  if (!why.empty()) {
    fprintf(stderr, "%s: %s\n", scene->name, why.c_str());
    return 1;
  }
  // A replay is of the new core's frame, the calls the table's baseline makes.
  countedFrames(core, &pair.newFrame, frames);
  HostCounts counts = core == &oldCore ? pair.oldCounts : pair.newCounts;
  printf("%s %s frames=%d waits_per_frame=%llu\n", scene->name, coreName, frames, (unsigned long long)counts.waits);
  return 0;
}

//-----------------------------------------------------------------------------
// One run
//-----------------------------------------------------------------------------

// One line per scene for the runs' parent: "scene I ok RATIO NEW_NS OLD_NS NEW_CALLS OLD_CALLS
// SAME ALLOCS PER" or "scene I failed WHY".
static int singleRun(int rounds, double sliceNs, bool oldSliceFirst) {
  for (int i = 0; i < sceneCount; ++i) {
    const Scene& scene = scenes[i];
    Pair pair;
    std::string why = preparePair(scene, pair);
    if (!why.empty()) {
      printf("scene %d failed %s\n", i, why.c_str());
      continue;
    }
    Figures f = alternate(rounds, sliceNs, oldSliceFirst);
    // The sleep routine yields once per clock step: the game's frame there is one step.
    double per = scene.perStep && pair.newCounts.waits > 0 ? (double)pair.newCounts.waits : 1.0;
    printf("scene %d ok %.6f %.3f %.3f %llu %llu %d %llu %.0f\n", i, f.ratio, f.newNs, f.oldNs,
           (unsigned long long)pair.newCounts.calls, (unsigned long long)pair.oldCounts.calls,
           sameCalls(pair.newFrame, pair.oldFrame) ? 1 : 0, (unsigned long long)f.allocs, per);
  }
  return 0;
}

//-----------------------------------------------------------------------------
// Runs
//-----------------------------------------------------------------------------

// What the runs gave for one scene.
struct SceneRuns {
  std::vector<double> ratios, newNs, oldNs;
  double newCalls = 0, oldCalls = 0, per = 1;
  bool same = true;
  uint64_t allocs = 0;
  std::string failure;
};

static void readRun(const std::string& out, std::vector<SceneRuns>& runs) {
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(start, end - start);
    start = end + 1;
    int i, same, used = 0;
    double ratio, newNs, oldNs, newCalls, oldCalls, per;
    unsigned long long allocs;
    if (sscanf(line.c_str(), "scene %d ok %lf %lf %lf %lf %lf %d %llu %lf", &i, &ratio, &newNs, &oldNs, &newCalls,
               &oldCalls, &same, &allocs, &per) == 9 &&
        i >= 0 && i < sceneCount) {
      SceneRuns& r = runs[i];
      r.ratios.push_back(ratio);
      r.newNs.push_back(newNs);
      r.oldNs.push_back(oldNs);
      r.newCalls = newCalls;
      r.oldCalls = oldCalls;
      r.per = per;
      r.same = r.same && same;
      r.allocs += allocs;
    } else if (sscanf(line.c_str(), "scene %d failed %n", &i, &used) == 1 && used > 0 && i >= 0 && i < sceneCount) {
      runs[i].failure = line.substr(used);
    }
  }
}

//-----------------------------------------------------------------------------
// Main
//-----------------------------------------------------------------------------

static const char* option(const char* arg, const char* name) {
  size_t n = strlen(name);
  return strncmp(arg, name, n) == 0 ? arg + n : nullptr;
}

int main(int argc, char** argv) {
  int rounds = 250;
  int runCount = 64;
  int sliceUs = 200;
  int frames = 1000;
  const char* name = "the other core";
  const char* countScene = nullptr;
  const char* countCore = "new";
  bool requireSameCalls = false;
  bool single = false;
  bool oldFirst = false;
  bool oldSliceFirst = false;
  for (int i = 1; i < argc; ++i) {
    const char* v;
    if ((v = option(argv[i], "--rounds=")))
      rounds = atoi(v);
    else if ((v = option(argv[i], "--runs=")))
      runCount = atoi(v);
    else if ((v = option(argv[i], "--slice-us=")))
      sliceUs = atoi(v);
    else if ((v = option(argv[i], "--against-name=")))
      name = v;
    else if ((v = option(argv[i], "--count=")))
      countScene = v;
    else if ((v = option(argv[i], "--core=")))
      countCore = v;
    else if ((v = option(argv[i], "--frames=")))
      frames = atoi(v);
    else if (strcmp(argv[i], "--same-calls") == 0)
      requireSameCalls = true;
    else if (strcmp(argv[i], "--single-run") == 0)
      single = true;
    else if (strcmp(argv[i], "--old-first") == 0)
      oldFirst = true;
    else if (strcmp(argv[i], "--old-slice-first") == 0)
      oldSliceFirst = true;
    else if (strcmp(argv[i], "--old-set-up-first") == 0)
      oldSetUpFirst = true;
    else {
      fprintf(stderr,
              "usage: %s [--runs=N] [--rounds=N] [--slice-us=N] [--against-name=NAME] [--same-calls]\n"
              "       %s --count=SCENE [--core=new|old|replay] [--frames=N]\n",
              argv[0], argv[0]);
      return 2;
    }
  }
  if (rounds < 10 || runCount < 1 || sliceUs < 1 || frames < 1) {
    fprintf(stderr, "frame_against: --rounds takes 10 or more; --runs, --slice-us and --frames 1 or more\n");
    return 2;
  }
  if (countScene || single) {
    if (!loadCores(oldFirst)) return 1;
    return countScene ? count(countScene, countCore, frames) : singleRun(rounds, sliceUs * 1000.0, oldSliceFirst);
  }

  std::vector<SceneRuns> runs(sceneCount);
  std::vector<std::string> args = {argv[0], "--single-run", "--rounds=" + std::to_string(rounds),
                                   "--slice-us=" + std::to_string(sliceUs)};
  for (int r = 0; r < runCount; ++r) {
    std::string out;
    std::vector<std::string> runArgs = args;
    // The eight ways of loading, setting up and timing in turn, so that neither core is
    // favoured by where it lands or by going first.
    if (r % 2) runArgs.push_back("--old-first");
    if (r / 2 % 2) runArgs.push_back("--old-slice-first");
    if (r / 4 % 2) runArgs.push_back("--old-set-up-first");
    if (!runSelf(runArgs, out)) {
      fprintf(stderr, "frame_against: run %d of %d did not finish\n", r + 1, runCount);
      return 1;
    }
    readRun(out, runs);
  }

  printf("| scene | new per frame | old per frame | calls new / old | same calls | heap allocations | "
         "new/old | lowest and highest run |\n"
         "|---|---:|---:|---:|---|---:|---:|---|\n");
  bool ok = true;
  std::string line = std::string("new/old against ") + name + ":";
  for (int i = 0; i < sceneCount; ++i) {
    const Scene& scene = scenes[i];
    const SceneRuns& r = runs[i];
    if (!r.failure.empty() || r.ratios.size() != (size_t)runCount) {
      printf("| %s | failed: %s | | | | | | |\n", scene.title, r.failure.empty() ? "no figures" : r.failure.c_str());
      ok = false;
      continue;
    }
    if ((requireSameCalls && !r.same) || r.allocs != 0) ok = false;
    double per = r.per;
    double ratio = median(r.ratios);
    printf("| %s%s | %.1f ns | %.1f ns | %.2f / %.2f | %s | %g | %.3f | %.3f to %.3f |\n", scene.title,
           per > 1.0 ? " (per step)" : "", median(r.newNs) / per, median(r.oldNs) / per, r.newCalls / per,
           r.oldCalls / per, r.same ? "yes" : "no", (double)r.allocs, ratio,
           *std::min_element(r.ratios.begin(), r.ratios.end()), *std::max_element(r.ratios.begin(), r.ratios.end()));
    char figure[32];
    snprintf(figure, sizeof figure, " %.3f", ratio);
    line += figure;
  }
  printf("\nEach figure is the median of %d runs, which take turns at loading, setting up and timing the old "
         "core first; a run's is the median of %d rounds of about %d us of frames of each core.\n",
         runCount, rounds, sliceUs);
  if (!ok) {
    fprintf(stderr, "frame_against: a scene failed, allocated on its frames%s\n",
            requireSameCalls ? ", or the cores made different calls" : "");
    return 1;
  }
  printf("\n%s\n", line.c_str());
  return 0;
}
