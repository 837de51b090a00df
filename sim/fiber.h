// Hearthwood simulator — a minimal fiber: run a function on its own stack, switch to it and
// back. Over ucontext on POSIX (fiber_posix.cpp) and over Windows fibers (fiber_win.cpp).
//
// Only the thread that created a fiber resumes it. A fiber that never returns (the plugin's
// script) is simply destroyed while suspended: its stack is freed without unwinding.
#pragma once

#include <stddef.h>

namespace sim {

struct Fiber;

// A fiber that will run entry(arg) on a stack of stackBytes; it starts at the first resume.
Fiber* fiberCreate(size_t stackBytes, void (*entry)(void*), void* arg);
// Frees the fiber; it must not be the one running.
void fiberDestroy(Fiber* fiber);
// From outside: runs the fiber until it yields or its entry returns.
void fiberResume(Fiber* fiber);
// From inside the fiber: back to the code that resumed it.
void fiberYield(Fiber* fiber);
// The entry function has returned.
bool fiberDone(const Fiber* fiber);
// The fiber running on this thread now, or null.
Fiber* fiberCurrent();

}  // namespace sim
