#pragma once
// Where the rasters of one SDL renderer are kept. Drawn in memory, a raster takes a block
// of RasterMemory (app/sdl/RasterMemory.h), which keeps the blocks given back; elsewhere
// (or where that memory cannot be reserved) an SDL texture, as follows.
//
// Raster textures that their raster no longer needs are kept a while for the next raster
// of their size and kind: a raster made again (a score a few merges on, a fruit's pop read
// back from disk) then takes one rather than making a texture. Where the renderer draws in
// memory without raster memory, a spare up to kMostSlack larger on each side serves too (a
// copy there reads only the part it names, and the raster lies at the texture's top left),
// so a few spares serve the sizes a fruit grows through; a GPU's filtering would blend the
// rest of the texture into the raster's edge. There too, a spare waits with its whole pages
// given back to the system: it costs address space rather than memory.

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "app/sdl/Texture.h"

namespace orchard::app {

class SpareTextures {
 public:
  // Spares wait `keptFrames` frames at most, kMostSpares of them (the oldest going first
  // past that), and keep `mostBytes` of pages at most (the largest going first past that).
  SpareTextures(SDL_Renderer* renderer, std::size_t mostBytes, long keptFrames);
  ~SpareTextures();
  SpareTextures(const SpareTextures&) = delete;
  SpareTextures& operator=(const SpareTextures&) = delete;

  // A raster of that size and kind, to be filled with Fill: its pixels, or a texture (Take).
  // Nothing to draw when neither can be had.
  Texture Make(int width, int height, bool opaque);
  // Copies the raster's pixels, ARGB rows `stride` bytes apart, into what Make gave.
  void Fill(const Texture& raster, const Uint8* pixels, int stride);
  // Keeps what Make gave for the next raster; Release lets it go for good.
  void GiveBack(const Texture& raster);
  void Release(const Texture& raster);

  // A texture for a raster of that size (CreateRasterTexture, app/sdl/Texture.h): the
  // smallest spare that fits when there is one; null when none can be made.
  SDL_Texture* Take(int width, int height, bool opaque = false);
  // Keeps a texture that Take gave, to be taken again; null is let be.
  void GiveBack(SDL_Texture* texture);
  // Ends a frame: the spares kept for too long go.
  void EndFrame();

  std::size_t Bytes() const { return bytes_; }  // the pages the spares keep
  // The rasters given a texture in this process: a frame that gives one shows something
  // new (a text, a picture at a new size, a tile), which the allocation benchmark tells apart.
  static long RastersMade();
  // The textures made because no spare fitted, in this process.
  static long TexturesMade();
  static constexpr std::size_t kMostSpares = 64;
  static constexpr double kMostSlack = 1.25;

 private:
  struct Spare {
    SDL_Texture* texture;
    int width, height;
    Uint32 format;
    long since;
    std::size_t bytes;  // of pages kept
  };
  std::vector<Spare>::iterator SmallestFitting(int width, int height, Uint32 format);
  void Destroy(std::vector<Spare>::iterator spare);

  SDL_Renderer* renderer_;
  RasterMemory* memory_;  // null: rasters are textures
  bool inMemory_;
  double slack_;  // kMostSlack where the renderer draws in memory, else 1
  std::size_t mostBytes_;
  long keptFrames_;
  long frame_ = 0;
  std::vector<Spare> spares_;  // oldest first
  std::size_t bytes_ = 0;
};

}  // namespace orchard::app
