// Hearthwood simulator — fibers over the Windows fiber API, as the real host runs scripts.
// GetCurrentFiber reads the thread block through gs:, which GCC's array-bounds check
// misreads as an access to a zero-length array inside the header's inline function.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
#include <windows.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "sim/fiber.h"

namespace sim {

struct Fiber {
  void* handle;
  void* caller;  // the fiber that resumed this one
  void (*entry)(void*);
  void* arg;
  bool done;
  Fiber* resumedFrom;
};

static thread_local Fiber* runningFiber = nullptr;

// A fiber procedure must never return (that would end the thread), so a finished fiber
// keeps handing control back.
static void WINAPI fiberMain(void* param) {
  Fiber* fiber = (Fiber*)param;
  fiber->entry(fiber->arg);
  fiber->done = true;
  for (;;) SwitchToFiber(fiber->caller);
}

Fiber* fiberCreate(size_t stackBytes, void (*entry)(void*), void* arg) {
  Fiber* fiber = new Fiber();
  fiber->entry = entry;
  fiber->arg = arg;
  fiber->done = false;
  fiber->caller = nullptr;
  fiber->resumedFrom = nullptr;
  fiber->handle = CreateFiberEx(stackBytes, stackBytes, 0, fiberMain, fiber);
  return fiber;
}

void fiberDestroy(Fiber* fiber) {
  if (!fiber) return;
  if (fiber->handle) DeleteFiber(fiber->handle);
  delete fiber;
}

void fiberResume(Fiber* fiber) {
  if (fiber->done || !fiber->handle) return;
  // The driving thread becomes a fiber itself on first use, as the host's main thread is.
  if (!IsThreadAFiber()) ConvertThreadToFiber(nullptr);
  fiber->caller = GetCurrentFiber();
  fiber->resumedFrom = runningFiber;
  runningFiber = fiber;
  SwitchToFiber(fiber->handle);
  runningFiber = fiber->resumedFrom;
}

void fiberYield(Fiber* fiber) { SwitchToFiber(fiber->caller); }

bool fiberDone(const Fiber* fiber) { return fiber->done; }

Fiber* fiberCurrent() { return runningFiber; }

}  // namespace sim
