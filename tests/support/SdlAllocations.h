#pragma once
// Counts SDL's own heap allocations while an object of this class lives, through memory
// functions SDL is given for that time (they ask the ones it had).

#include <SDL.h>

#include <cstddef>

namespace testing_support {

class SdlAllocations {
 public:
  SdlAllocations() {
    count_ = 0;
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
  }
  ~SdlAllocations() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  SdlAllocations(const SdlAllocations&) = delete;
  SdlAllocations& operator=(const SdlAllocations&) = delete;

  long Count() const { return count_; }

 private:
  static void* Malloc(std::size_t size) { return ++count_, malloc_(size); }
  static void* Calloc(std::size_t count, std::size_t size) { return ++count_, calloc_(count, size); }
  static void* Realloc(void* p, std::size_t size) { return ++count_, realloc_(p, size); }

  static inline long count_ = 0;
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
};

}  // namespace testing_support
