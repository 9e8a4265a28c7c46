/*
 * Take rounds a request up to a size class, then pops a waiting block of that class or, failing
 * that, advances carved_ through the reservation. GiveBack drops the block's whole pages and
 * pushes it on its class's list. The entries of waiting_ move between those lists and the unused
 * one by index, -1 ending each list, so neither call allocates. mutex_ guards the lists and
 * carved_.
 */
#include "app/sdl/RasterMemory.h"

#include <cmath>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace orchard::app {

namespace {

constexpr std::size_t kGrain = 64;  // a block's alignment, and the smallest class

}  // namespace

std::size_t RasterMemory::ReleasePages(Uint8* from, std::size_t bytes) {
#if defined(__linux__)
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(from);
  // Rounded inwards, so that bytes of a neighbour sharing a page survive: with 4096-byte pages,
  // 8192 bytes from 256 past a page boundary release just the one page from 4096 to 8192.
  const std::uintptr_t first = (start + page - 1) / page * page, end = (start + bytes) / page * page;
  if (end > first && madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED) == 0) return end - first;
#else
  (void)from;
  (void)bytes;
#endif
  return 0;
}

RasterMemory* RasterMemory::Process() {
  // Leaked: rasters may be given back by caches that outlive main's objects.
  static RasterMemory* const memory = []() -> RasterMemory* {
#if defined(__linux__)
    void* base =
        mmap(nullptr, kReservedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base != MAP_FAILED) return new RasterMemory(static_cast<Uint8*>(base), kReservedBytes);
#endif
    return nullptr;
  }();
  return memory;
}

RasterMemory::RasterMemory(Uint8* base, std::size_t bytes) : base_(base), reserved_(bytes), waiting_(kMostWaiting) {
  firstWaiting_.fill(-1);
  for (std::size_t i = 0; i < waiting_.size(); ++i)
    waiting_[i] = {nullptr, i + 1 < waiting_.size() ? static_cast<std::int32_t>(i + 1) : -1};
  unusedWaiting_ = 0;
}

std::size_t RasterMemory::ClassBytes(int sizeClass) {
  static const std::array<std::size_t, kClasses> classes = [] {
    std::array<std::size_t, kClasses> bytes{};
    for (int c = 0; c < kClasses; ++c) {
      const double exact = static_cast<double>(kGrain) * std::exp2(c / 4.0);
      // Rounding to the grain keeps carved blocks aligned, but merges small classes: 1 to 4 all
      // come to 128 bytes, and ClassOf picks the first.
      bytes[static_cast<std::size_t>(c)] = (static_cast<std::size_t>(std::ceil(exact)) + kGrain - 1) / kGrain * kGrain;
    }
    return bytes;
  }();
  return classes[static_cast<std::size_t>(sizeClass)];
}

int RasterMemory::ClassOf(std::size_t bytes) {
  int sizeClass = 0;
  while (sizeClass < kClasses && ClassBytes(sizeClass) < bytes) ++sizeClass;
  // kClasses when no class is large enough, which is no valid index: Take checks for it first.
  return sizeClass;
}

RasterMemory::Block RasterMemory::Take(std::size_t bytes) {
  const int sizeClass = ClassOf(bytes);
  if (sizeClass >= kClasses) return {};
  const std::lock_guard lock(mutex_);
  if (const std::int32_t first = firstWaiting_[sizeClass]; first >= 0) {
    Waiting& waiting = waiting_[static_cast<std::size_t>(first)];
    firstWaiting_[sizeClass] = waiting.next;
    waiting.next = unusedWaiting_;
    unusedWaiting_ = first;
    // Not cleared: part pages at the block's ends may still hold old pixels.
    return {waiting.pixels, sizeClass};
  }
  const std::size_t size = ClassBytes(sizeClass);
  if (reserved_ - carved_ < size) return {};
  Uint8* pixels = base_ + carved_;
  carved_ += size;
  return {pixels, sizeClass};
}

void RasterMemory::GiveBack(Block block) {
  if (!block.pixels) return;
  // Before the block is listed: once it is, another thread may take it and write pixels that this
  // would wipe.
  ReleasePages(block.pixels, ClassBytes(block.sizeClass));
  const std::lock_guard lock(mutex_);
  if (unusedWaiting_ < 0) return;  // every entry holds a block: this one's address space stays unused
  const std::int32_t entry = unusedWaiting_;
  Waiting& waiting = waiting_[static_cast<std::size_t>(entry)];
  unusedWaiting_ = waiting.next;
  waiting = {block.pixels, firstWaiting_[block.sizeClass]};
  firstWaiting_[block.sizeClass] = entry;
}

}  // namespace orchard::app
