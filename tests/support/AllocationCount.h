#pragma once
// Counts heap allocations: replaces the global allocator of the one program that includes
// this header (in one source only), which then only counts and asks malloc.

#include <cstdlib>
#include <new>

namespace testing_support {

// Allocations made through operator new since the program began.
inline long allocations = 0;

inline void* CountedAllocationOrNull(std::size_t size) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}

inline void* CountedAllocation(std::size_t size) {
  if (void* p = CountedAllocationOrNull(size)) return p;
  throw std::bad_alloc();
}

}  // namespace testing_support

void* operator new(std::size_t size) { return testing_support::CountedAllocation(size); }
void* operator new[](std::size_t size) { return testing_support::CountedAllocation(size); }
// The forms that give null rather than throw, so that every delete frees what malloc gave.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return testing_support::CountedAllocationOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return testing_support::CountedAllocationOrNull(size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
