#pragma once
// Rasters kept on disk between runs, so that a window's first frame shows its pictures read
// back rather than rasterised anew (a first-ever start still rasterises them).
//
// An entry is a file named after its key: the hash and length of the picture's SVG text,
// the placement and the version of the raster code. It holds a header that repeats the key
// and says what is known of the pixels, a checksum of the pixels, then the pixels: whole for
// an opaque raster, compressed (zstd) for any other, which takes a twentieth of them. A file
// that is short, not a regular file of this user's, made for another key or version, or
// whose pixels do not match its checksum is passed over and written anew: nothing read is
// trusted. The folder is owner-only and not followed through a link, an entry is written to
// a temporary file of a unique name and renamed into place, and the folder keeps at most a
// budget of bytes, the entries used least recently going first. A number known of a picture
// is kept as the one pixel of an entry at a placement no raster has (0 x 0, on a 1 x 1 box).

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <vector>

struct stat;
struct timespec;

namespace orchard::app {

struct RasterKey {
  std::uint64_t contentHash = 0, contentLength = 0;  // of the SVG text
  int width = 0, height = 0, boxWidth = 0, boxHeight = 0;
  double radians = 0;
  bool operator==(const RasterKey&) const = default;
};

// Pixels of a raster, boxWidth x boxHeight, ARGB with straight alpha, rows `stride` bytes apart.
struct RasterPixels {
  const unsigned char* data = nullptr;
  int stride = 0;
  bool opaque = false;
  SDL_Rect visible{};
  std::shared_ptr<const void> owner;  // keeps `data` alive
};

class RasterCache {
 public:
  // Raise it whenever the pixels a placement gives change (the raster code, not the art:
  // a changed picture has another hash).
  static constexpr std::uint32_t kRasterVersion = 2;
  static constexpr std::uint64_t kBudgetBytes = 128ull << 20;  // every scene at a few window sizes

  // $XDG_CACHE_HOME/orchard, or ~/.cache/orchard; none without a home directory.
  static std::optional<std::filesystem::path> DefaultDirectory();
  // The 64-bit FNV-1a hash of a text.
  static std::uint64_t HashOf(const std::string& text);

  // The cache in this folder, made owner-only when missing. It is unusable (every look-up
  // misses and nothing is written) when the folder cannot be made, is a link, or is not this
  // user's alone.
  explicit RasterCache(const std::filesystem::path& directory, std::uint64_t budgetBytes = kBudgetBytes);
  ~RasterCache();  // waits for the writes under way
  RasterCache(const RasterCache&) = delete;
  RasterCache& operator=(const RasterCache&) = delete;

  bool Usable() const { return folder_ >= 0; }
  // The raster stored under this key, when there is one that checks in every respect. An
  // entry this process has checked is not checked again while its file is unchanged (the
  // background is read again for its tiles at every turn of a board).
  std::optional<RasterPixels> Find(const RasterKey& key);
  // Whether an entry of the right size is stored under this key, without reading it.
  bool Has(const RasterKey& key) const;
  // Whether the raster stored under this key is opaque, as its header says (its pixels
  // are not read, so not checked); none when no entry of the right size and key is there.
  std::optional<bool> StoredOpacity(const RasterKey& key) const;
  // Writes the raster under this key on a worker thread, so the game does not wait for the
  // disk; the pixels' owner keeps them until then.
  void Store(const RasterKey& key, RasterPixels pixels);
  // A picture's turn symmetry (app/sdl/SvgRaster.h), kept by the hash and length of its
  // text: working it out takes a parse and nine small rasters.
  std::optional<int> FindTurnSymmetry(std::uint64_t contentHash, std::uint64_t contentLength);
  void StoreTurnSymmetry(std::uint64_t contentHash, std::uint64_t contentLength, int symmetry);
  // Waits for the writes under way.
  void Flush();

 private:
  void Write(const RasterKey& key, const RasterPixels& pixels);
  // The entry's file, open for reading, when it is a regular file of this user's of the
  // key's size; else -1.
  int OpenEntry(const RasterKey& key) const;
  void KeepWithinBudget();
  // Whether the entry's file is one this process checked, unchanged since by the time it set.
  bool Checked(const RasterKey& key, const struct stat& info) const;
  void RememberChecked(const RasterKey& key, const struct stat& info, bool good, const timespec& used);

  // An entry read and checked: its file, and the time it was last used, as set on it here.
  struct CheckedEntry {
    RasterKey key;
    std::uint64_t device, inode;
    std::int64_t usedSeconds, usedNanoseconds;
  };
  static constexpr std::size_t kCheckedKept = 64;  // the most recent
  std::vector<CheckedEntry> checked_;

  int folder_ = -1;
  std::uint64_t budgetBytes_;
  std::shared_future<void> writing_;  // the last write; each waits for the one before
};

}  // namespace orchard::app
