// Hearthwood benchmark — heap allocations counted: the global operator new and delete,
// replaced for the benchmark programs.
#include "allocations.h"

#include <stdlib.h>

#include <new>

//-----------------------------------------------------------------------------
// Allocation count
//-----------------------------------------------------------------------------

uint64_t allocations;

// The count goes up before the attempt, so a failed allocation counts too. A size of zero asks for
// 1 byte: malloc(0) may return null, which the check below would take for failure, while operator
// new must return a real pointer.
static void* countedAlloc(size_t size) {
  ++allocations;
  void* p = malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
static void* countedAlignedAlloc(size_t size, std::align_val_t align) {
  ++allocations;
  // posix_memalign refuses an alignment smaller than a pointer, so smaller ones are raised: with
  // 8-byte pointers, 4 becomes 8 and 64 stays 64.
  size_t a = (size_t)align < sizeof(void*) ? sizeof(void*) : (size_t)align;
  void* p = nullptr;
  if (posix_memalign(&p, a, size ? size : 1) != 0) throw std::bad_alloc();
  return p;
}

void* operator new(size_t size) { return countedAlloc(size); }
void* operator new[](size_t size) { return countedAlloc(size); }
// The nothrow forms report failure by returning null, so they cannot share countedAlloc, which
// throws.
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
// Memory from both malloc and posix_memalign goes back through free, so the size and alignment
// arguments can be ignored.
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete(void* p, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { free(p); }
