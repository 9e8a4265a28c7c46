#pragma once
// Counts heap allocations: replaces the global allocator of the one program that includes
// this header (in one source only), which then only counts and asks malloc.

#include <cstdlib>
#include <new>

namespace testing_support {

// Allocations made through operator new since the program began.
inline long allocations = 0;

inline void* CountedAllocation(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace testing_support

void* operator new(std::size_t size) { return testing_support::CountedAllocation(size); }
void* operator new[](std::size_t size) { return testing_support::CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
