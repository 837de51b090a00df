// Hearthwood benchmark — the way into one plugin core: its set-up, one frame and its action
// key, as C functions named BENCH_CORE + Setup, Frame and ActionKey, so that the cores of
// two revisions, each compiled with this file, load into one program (frame_against.cpp).
//
// Every revision since the first plugin core has scriptSetup and scriptFrame over the
// script's own records; they lived in src/loop/ until the script moved to src/script/.
#if __has_include("script/script_main.h")
#include "script/script_main.h"
#else
#include "loop/script_main.h"
#endif

#ifndef BENCH_CORE
#define BENCH_CORE benchCore
#endif
#define BENCH_JOIN2(a, b) a##b
#define BENCH_JOIN(a, b) BENCH_JOIN2(a, b)

// The core's one way in: the rest of it is hidden in its shared library (bench/CMakeLists.txt).
#ifdef __GNUC__
#define BENCH_ENTRY __attribute__((visibility("default")))
#else
#define BENCH_ENTRY
#endif

extern "C" {
BENCH_ENTRY void BENCH_JOIN(BENCH_CORE, Setup)() { scriptSetup(frameState, scenarioTables); }
BENCH_ENTRY void BENCH_JOIN(BENCH_CORE, Frame)() { scriptFrame(frameState, scenarioTables); }
BENCH_ENTRY uint32_t BENCH_JOIN(BENCH_CORE, ActionKey)() { return frameState.actionKey; }
}
