// Hearthwood soak — runs the plugin core for many frames against the hostile host.
//
//   hearthwood_soak [--first-seed N] [--seeds K] [--frames F] [--seed N] [--trace-from F]
//                   [--require-all-ops] [--digests] [--digest-file FILE] [--frame-digests]
//
// Seeds N to N + K - 1, F frames each (one scriptFrame per frame, after the script's
// set-up). --seed N runs that seed alone; with --trace-from every call of the frames from F
// on is printed. A failure prints the command that replays it. --require-all-ops also fails
// the run when some of the 71 operations were never reached, so the soak cannot quietly stop
// exercising a block.
//
// --digests prints a line "seed N digest 0x... calls C" per seed, --digest-file writes these
// lines to FILE instead; --frame-digests prints "seed N frame F digest 0x... calls C" after
// every frame, the digest so far (the set-up counts as part of frame 0). A seed's calls do
// not depend on the seeds run before it, so one seed run alone replays its lines.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <string>

#include "script/script_main.h"
#include "settings/settings.h"
#include "soak_host.h"

static uint64_t numberArg(int& i, int argc, char** argv) {
  if (i + 1 >= argc) {
    fprintf(stderr, "%s needs a number\n", argv[i]);
    exit(2);
  }
  char* end = nullptr;
  unsigned long long v = strtoull(argv[++i], &end, 0);
  if (!end || *end) {
    fprintf(stderr, "%s: not a number: %s\n", argv[i - 1], argv[i]);
    exit(2);
  }
  return v;
}

int main(int argc, char** argv) {
  uint64_t firstSeed = 1, seedCount = 10, frames = 5000;
  bool requireAllOps = false, digests = false, frameDigests = false;
  const char* digestFile = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!strcmp(argv[i], "--first-seed"))
      firstSeed = numberArg(i, argc, argv);
    else if (!strcmp(argv[i], "--seeds"))
      seedCount = numberArg(i, argc, argv);
    else if (!strcmp(argv[i], "--frames"))
      frames = numberArg(i, argc, argv);
    else if (!strcmp(argv[i], "--seed"))
      firstSeed = numberArg(i, argc, argv), seedCount = 1;
    else if (!strcmp(argv[i], "--trace-from"))
      soak::traceFrom(numberArg(i, argc, argv));
    else if (!strcmp(argv[i], "--require-all-ops"))
      requireAllOps = true;
    else if (!strcmp(argv[i], "--digests"))
      digests = true;
    else if (!strcmp(argv[i], "--digest-file")) {
      if (++i >= argc) {
        fprintf(stderr, "--digest-file needs a file name\n");
        return 2;
      }
      digestFile = argv[i];
    } else if (!strcmp(argv[i], "--frame-digests"))
      frameDigests = true;
    else {
      fprintf(stderr, "unknown argument %s (see the top of tests/soak/soak_main.cpp)\n", argv[i]);
      return 2;
    }
  }

  FILE* digestOut = digests ? stdout : nullptr;
  if (digestFile) {
    // Binary: the same bytes from the Windows build, no carriage returns.
    digestOut = fopen(digestFile, "wb");
    if (!digestOut) {
      fprintf(stderr, "cannot write %s\n", digestFile);
      return 2;
    }
  }

  clock_t start = clock();
  for (uint64_t seed = firstSeed; seed < firstSeed + seedCount; ++seed) {
    soak::beginSeed(seed);
    // The labels and the key letter come from the seed too; the set-up runs as at script start.
    static std::string labels[settingsLineCount];  // the lines point into these
    for (int line = 0; line < settingsLineCount; ++line) {
      labels[line] = soak::hostileSettingsLine(line);
      SettingsLines[line] = SettingsLine{labels[line].c_str(), labels[line].size()};
    }
    soak::beginFrame(0);
    scriptSetup(frameState, scenarioTables);
    for (uint64_t f = 0; f < frames; ++f) {
      soak::beginFrame(f);
      scriptFrame(frameState, scenarioTables);
      soak::endFrame();
      if (frameDigests)
        printf("seed %llu frame %llu digest 0x%016llx calls %llu\n", (unsigned long long)seed, (unsigned long long)f,
               (unsigned long long)soak::seedDigest(), (unsigned long long)soak::seedCalls());
    }
    if (digestOut) {
      fprintf(digestOut, "seed %llu digest 0x%016llx calls %llu\n", (unsigned long long)seed,
              (unsigned long long)soak::seedDigest(), (unsigned long long)soak::seedCalls());
      fflush(digestOut);
    }
  }
  if (digestFile && fclose(digestOut) != 0) {
    fprintf(stderr, "cannot write %s\n", digestFile);
    return 2;
  }
  double seconds = (double)(clock() - start) / CLOCKS_PER_SEC;

  const soak::Totals& t = soak::totals;
  int reached = 0;
  for (uint64_t n : t.opCalls) reached += n > 0;
  printf(
      "hearthwood_soak: seeds %llu to %llu, %llu frames, %llu waits, %llu game operation calls (at most %llu in a "
      "frame), %llu prompt completions, %d of %d operations reached, %.1f s\n",
      (unsigned long long)firstSeed, (unsigned long long)(firstSeed + seedCount - 1), (unsigned long long)t.frames,
      (unsigned long long)t.waits, (unsigned long long)t.calls, (unsigned long long)t.maxCallsInFrame,
      (unsigned long long)t.completions, reached, soak::operationCount, seconds);
  if (requireAllOps && reached < soak::operationCount) {
    for (int i = 0; i < soak::operationCount; ++i)
      if (!t.opCalls[i]) fprintf(stderr, "hearthwood_soak: never reached: %s\n", soak::operationName(i));
    return 1;
  }
  return 0;
}
