#pragma once
// Pixel memory for the rasters of a renderer that draws in memory, where only the resampler
// reads them (app/sdl/Resampler.h): blocks carved by size class from address space reserved
// once for the process, so that a raster made in a steady frame takes a block, at whatever
// size, rather than having SDL allocate a texture. A block given back waits for the next
// raster of its class with its whole pages returned to the system: it costs address space.

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace orchard::app {

class RasterMemory {
 public:
  struct Block {
    Uint8* pixels = nullptr;  // null: none
    int sizeClass = 0;
  };
  // The process's, reserved at its first use; null where address space cannot be reserved
  // so (then rasters are SDL textures).
  static RasterMemory* Process();

  // A block of at least `bytes`; none when the reservation is used up.
  Block Take(std::size_t bytes);
  void GiveBack(Block block);

  // Gives the whole pages of [from, from + bytes) back to the system, the range kept
  // mapped: they read as zeros until written again. The bytes that went back.
  static std::size_t ReleasePages(Uint8* from, std::size_t bytes);

  // A class's blocks a quarter octave apart, from 64 bytes up to the whole reservation.
  static std::size_t ClassBytes(int sizeClass);
  static constexpr int kClasses = 4 * 26 + 1;
  static constexpr std::size_t kReservedBytes = std::size_t{1} << 32;
  // Blocks waiting, of every class together; one given back past that is let go, its
  // address space unused.
  static constexpr std::size_t kMostWaiting = 4096;

 private:
  RasterMemory(Uint8* base, std::size_t bytes);
  static int ClassOf(std::size_t bytes);

  // The waiting blocks of each class, a list through `next` in one array made at the start.
  struct Waiting {
    Uint8* pixels;
    std::int32_t next;
  };
  std::mutex mutex_;  // the label and picture caches of every renderer share it
  Uint8* base_;
  std::size_t reserved_, carved_ = 0;
  std::vector<Waiting> waiting_;
  std::int32_t unusedWaiting_ = -1;  // the first entry of waiting_ holding no block
  std::array<std::int32_t, kClasses> firstWaiting_;
};

}  // namespace orchard::app
