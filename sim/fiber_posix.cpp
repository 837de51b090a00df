// Hearthwood simulator — fibers over ucontext.
#include <stdint.h>
#include <stdlib.h>
#include <ucontext.h>

#include "sim/fiber.h"

// AddressSanitizer must be told about every stack switch, or it reports false errors on
// the script's stack.
#if defined(__SANITIZE_ADDRESS__)
#define SIM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIM_ASAN 1
#endif
#endif
#ifdef SIM_ASAN
#include <sanitizer/common_interface_defs.h>
#define START_SWITCH(save, bottom, size) __sanitizer_start_switch_fiber(save, bottom, size)
#define FINISH_SWITCH(save, bottom, size) __sanitizer_finish_switch_fiber(save, bottom, size)
#else
#define START_SWITCH(save, bottom, size) ((void)(save), (void)(bottom), (void)(size))
#define FINISH_SWITCH(save, bottom, size) ((void)(save), (void)(bottom), (void)(size))
#endif

namespace sim {

struct Fiber {
  ucontext_t context;
  ucontext_t caller;
  void* stack;
  size_t stackSize;
  void (*entry)(void*);
  void* arg;
  bool done;
  Fiber* resumedFrom;  // the fiber running when this one was resumed (null: the thread)
  const void* callerBottom;  // the resumer's stack, for the sanitizer
  size_t callerSize;
  void* fakeStack;
};

static thread_local Fiber* runningFiber = nullptr;

// makecontext passes int arguments only, so the pointer travels in two halves.
static void trampoline(unsigned int low, unsigned int high) {
  Fiber* fiber = (Fiber*)(((uintptr_t)high << 32) | (uintptr_t)low);
  FINISH_SWITCH(nullptr, &fiber->callerBottom, &fiber->callerSize);
  fiber->entry(fiber->arg);
  fiber->done = true;
  START_SWITCH(nullptr, fiber->callerBottom, fiber->callerSize);  // null: this stack is done
  swapcontext(&fiber->context, &fiber->caller);
  abort();  // a finished fiber is never resumed
}

Fiber* fiberCreate(size_t stackBytes, void (*entry)(void*), void* arg) {
  Fiber* fiber = new Fiber();
  fiber->stack = malloc(stackBytes);
  fiber->stackSize = stackBytes;
  fiber->entry = entry;
  fiber->arg = arg;
  fiber->done = false;
  fiber->resumedFrom = nullptr;
  fiber->callerBottom = nullptr;
  fiber->callerSize = 0;
  fiber->fakeStack = nullptr;
  getcontext(&fiber->context);
  fiber->context.uc_stack.ss_sp = fiber->stack;
  fiber->context.uc_stack.ss_size = stackBytes;
  fiber->context.uc_link = nullptr;
  uintptr_t p = (uintptr_t)fiber;
  makecontext(&fiber->context, (void (*)())trampoline, 2, (unsigned int)(p & 0xFFFFFFFFu), (unsigned int)(p >> 32));
  return fiber;
}

void fiberDestroy(Fiber* fiber) {
  if (!fiber) return;
  free(fiber->stack);
  delete fiber;
}

void fiberResume(Fiber* fiber) {
  if (fiber->done) return;
  fiber->resumedFrom = runningFiber;
  runningFiber = fiber;
  void* fake = nullptr;
  START_SWITCH(&fake, fiber->stack, fiber->stackSize);
  swapcontext(&fiber->caller, &fiber->context);
  FINISH_SWITCH(fake, nullptr, nullptr);
  runningFiber = fiber->resumedFrom;
}

void fiberYield(Fiber* fiber) {
  START_SWITCH(&fiber->fakeStack, fiber->callerBottom, fiber->callerSize);
  swapcontext(&fiber->context, &fiber->caller);
  FINISH_SWITCH(fiber->fakeStack, &fiber->callerBottom, &fiber->callerSize);
}

bool fiberDone(const Fiber* fiber) { return fiber->done; }

Fiber* fiberCurrent() { return runningFiber; }

}  // namespace sim
