#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "app/sdl/RasterCache.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using orchard::app::RasterCache;
using orchard::app::RasterKey;
using orchard::app::RasterPixels;

constexpr RasterKey kKey{0x1234, 500, 4, 3, 4, 3, 0};

// A 4 x 3 raster with rows padded to 20 bytes, as a cairo surface may pad them.
struct Raster {
  // A row holds 4 pixels of 4 bytes, so 16 of its 20 bytes are picture and the last 4 are padding.
  std::vector<unsigned char> bytes = std::vector<unsigned char>(20 * 3);
  Raster() {
    // Since 7 is odd, the 60 values stay distinct modulo 256: a row read at the wrong offset, or
    // padding taken for pixels, cannot compare equal.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  }
  // The pixels are lent, with no owner to keep them alive, so this Raster has to outlive the
  // write. The visible box differs from the full 4 x 3 so that a lost box shows.
  RasterPixels Pixels() const { return {bytes.data(), 20, true, SDL_Rect{1, 0, 2, 3}, nullptr}; }
};

// Copies the rows without their padding, so rasters with different strides compare equal when
// their pixels do.
std::vector<unsigned char> Rows(const RasterPixels& pixels, int width, int height) {
  std::vector<unsigned char> rows;
  for (int y = 0; y < height; ++y)
    rows.insert(rows.end(), pixels.data + y * pixels.stride, pixels.data + y * pixels.stride + width * 4);
  return rows;
}

// Lists whatever is in the folder, in no particular order, so a temporary file left behind would
// raise the count too.
std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
  return entries;
}

class RasterCacheTest : public testing::Test {
 protected:
  // Stores the raster under kKey and returns its file.
  fs::path StoreOne(RasterCache& cache) {
    cache.Store(kKey, raster_.Pixels());
    cache.Flush();
    // The one file found must be the entry, since its name is the cache's own affair. An empty
    // path is returned after a failed count because EXPECT_EQ does not stop the function.
    const auto entries = Entries(folder_);
    EXPECT_EQ(entries.size(), 1u);
    return entries.empty() ? fs::path() : entries.front();
  }

  const testing_support::TempDir dir_{"raster-cache"};
  // Two levels that do not exist yet, so the cache has to make both. It is built from dir_, which
  // must stay declared before it.
  const fs::path folder_ = dir_.path / "cache" / "orchard";
  const Raster raster_;
};

// A window stores one raster after another: none may stay in memory once it is written.
TEST_F(RasterCacheTest, WrittenRastersLetGoOfTheirPixels) {
  RasterCache cache(folder_);
  std::vector<std::weak_ptr<const void>> stored;
  for (std::uint64_t i = 0; i < 3; ++i) {
    const auto owner = std::make_shared<Raster>();
    RasterPixels pixels = owner->Pixels();
    pixels.owner = owner;
    // Only a weak reference outlives the round; the owning one moves into the cache with the
    // pixels.
    stored.push_back(owner);
    RasterKey key = kKey;
    key.contentHash += i;
    cache.Store(key, std::move(pixels));
  }
  cache.Flush();
  // Checked while the cache still lives, so it is the finished write that frees the pixels and not
  // the cache's destruction.
  for (const auto& pixels : stored) EXPECT_TRUE(pixels.expired());
}

TEST_F(RasterCacheTest, AStoredRasterIsFoundWithItsPixelsAndOnlyUnderItsOwnKey) {
  RasterCache cache(folder_);
  ASSERT_TRUE(cache.Usable());
  const fs::path entry = StoreOne(cache);
  for (const fs::path& made : {folder_, folder_.parent_path()})
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(entry).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  EXPECT_TRUE(cache.Has(kKey));
  EXPECT_EQ(cache.StoredOpacity(kKey), true);
  const auto found = cache.Find(kKey);
  ASSERT_TRUE(found);
  EXPECT_EQ(Rows(*found, 4, 3), Rows(raster_.Pixels(), 4, 3));
  EXPECT_TRUE(found->opaque);
  EXPECT_EQ(found->visible.x, 1);
  EXPECT_EQ(found->visible.w, 2);
  EXPECT_EQ(found->visible.h, 3);

  // Each change touches a single field, so a miss shows that this field alone tells two keys
  // apart.
  for (const auto& change : std::vector<std::function<void(RasterKey&)>>{
           [](RasterKey& k) { k.contentHash ^= 1; },
           [](RasterKey& k) { k.contentLength += 1; },
           [](RasterKey& k) { k.width = 5; },
           [](RasterKey& k) { k.radians = 0.5; },
       }) {
    RasterKey other = kKey;
    change(other);
    EXPECT_FALSE(cache.Has(other));
    EXPECT_FALSE(cache.StoredOpacity(other));
    EXPECT_FALSE(cache.Find(other));
  }
}

// A picture's turn symmetry is found by its text alone, beside its rasters and apart
// from them; a number no picture has is not trusted.
TEST_F(RasterCacheTest, ATurnSymmetryIsFoundByItsPicturesTextOnly) {
  RasterCache cache(folder_);
  StoreOne(cache);
  // The raster stored just before has the same hash and length, yet must not pass for a symmetry.
  EXPECT_FALSE(cache.FindTurnSymmetry(kKey.contentHash, kKey.contentLength));
  cache.StoreTurnSymmetry(kKey.contentHash, kKey.contentLength, 12);
  // The 40 goes under a neighbouring hash, so that its refusal below leaves the 12 undisturbed.
  cache.StoreTurnSymmetry(kKey.contentHash ^ 1, kKey.contentLength, 40);
  cache.Flush();
  EXPECT_EQ(cache.FindTurnSymmetry(kKey.contentHash, kKey.contentLength), 12);
  EXPECT_FALSE(cache.FindTurnSymmetry(kKey.contentHash, kKey.contentLength + 1));
  EXPECT_FALSE(cache.FindTurnSymmetry(kKey.contentHash ^ 1, kKey.contentLength));
  EXPECT_TRUE(cache.Find(kKey));
}

// Whatever is at an entry's place that is not the entry, in every respect, is passed over
// and replaced by the next store; a link is neither read through nor written through.
TEST_F(RasterCacheTest, ADamagedOrForeignEntryIsPassedOverAndWrittenAnew) {
  struct Damage {
    const char* what;
    std::function<void(const fs::path& entry, const fs::path& elsewhere)> apply;
    bool headerHolds = false;  // only the pixels are damaged: the header still says what they are
  };
  const auto flipByte = [](const fs::path& file, std::streamoff at) {
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    io.seekg(at);
    const char c = static_cast<char>(io.get() ^ 0x10);
    io.seekp(at);
    io.put(c);
  };
  const std::vector<Damage> damages = {
      {"cut short", [](const fs::path& entry, const fs::path&) { fs::resize_file(entry, fs::file_size(entry) - 1); }},
      {"a pixel changed", [&](const fs::path& entry, const fs::path&) { flipByte(entry, -5 + fs::file_size(entry)); },
       true},
      {"not an entry", [&](const fs::path& entry, const fs::path&) { flipByte(entry, 0); }},
      {"another version", [&](const fs::path& entry, const fs::path&) { flipByte(entry, 8); }},
      {"a visible box past the edge",
       [&](const fs::path& entry, const fs::path&) { flipByte(entry, 56); }},  // the box's x: 1 -> 17
      {"a link to a good entry",
       [](const fs::path& entry, const fs::path& elsewhere) {
         fs::rename(entry, elsewhere);
         fs::create_symlink(elsewhere, entry);
       }},
      {"a pipe",
       [](const fs::path& entry, const fs::path&) {
         fs::remove(entry);
         ::mkfifo(entry.c_str(), 0600);
       }},
  };
  // Read once before it is damaged, an entry is known to this cache: still it is checked again.
  for (const bool readBefore : {false, true})
    for (const Damage& damage : damages) {
      SCOPED_TRACE(::testing::Message() << damage.what << (readBefore ? ", after a read" : ""));
      fs::remove_all(folder_);
      RasterCache cache(folder_);
      const fs::path entry = StoreOne(cache);
      if (readBefore) {
        ASSERT_TRUE(cache.Find(kKey));
      }
      const fs::path elsewhere = dir_.path / "elsewhere";
      fs::remove(elsewhere);
      damage.apply(entry, elsewhere);
      const std::string before = testing_support::TempDir::ReadFile(elsewhere);
      EXPECT_FALSE(cache.Find(kKey));
      EXPECT_EQ(cache.StoredOpacity(kKey).has_value(), damage.headerHolds);

      cache.Store(kKey, raster_.Pixels());
      cache.Flush();
      const auto found = cache.Find(kKey);
      ASSERT_TRUE(found);
      EXPECT_EQ(Rows(*found, 4, 3), Rows(raster_.Pixels(), 4, 3));
      EXPECT_FALSE(fs::is_symlink(entry));
      EXPECT_EQ(testing_support::TempDir::ReadFile(elsewhere), before);
    }
}

// A raster with transparency (a fruit, a panel) is kept compressed and read back whole; its
// compressed pixels damaged, or cut short, it is passed over, as a whole one is.
TEST_F(RasterCacheTest, ATranslucentRasterIsKeptCompressedAndCheckedAsAWholeOneIs) {
  constexpr RasterKey kFlat{0x5678, 900, 64, 64, 64, 64, 0};
  std::vector<unsigned char> flat(64 * 64 * 4, 0x80);
  for (std::size_t i = 0; i < flat.size(); i += 97) flat[i] = 0x20;  // a few specks among the flat colour
  const RasterPixels pixels{flat.data(), 64 * 4, false, SDL_Rect{0, 0, 64, 64}, nullptr};
  const struct {
    const char* what;
    std::function<void(const fs::path&)> apply;
  } damages[] = {
      {"whole", [](const fs::path&) {}},
      {"a byte of the compressed pixels changed",
       [](const fs::path& entry) {
         std::fstream io(entry, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(-3, std::ios::end);
         io.put('\x5a');
       }},
      {"cut short", [](const fs::path& entry) { fs::resize_file(entry, fs::file_size(entry) - 2); }},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.what);
    fs::remove_all(folder_);
    RasterCache cache(folder_);
    cache.Store(kFlat, pixels);
    cache.Flush();
    const auto entries = Entries(folder_);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_LT(fs::file_size(entries.front()), flat.size() / 10);
    damage.apply(entries.front());
    const auto found = cache.Find(kFlat);
    const bool whole = damage.what == std::string("whole");
    ASSERT_EQ(found.has_value(), whole);
    if (whole) {
      EXPECT_EQ(Rows(*found, 64, 64), flat);
    }
  }
}

TEST_F(RasterCacheTest, AnEntryOfAnotherUserIsPassedOver) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
  RasterCache cache(folder_);
  const fs::path entry = StoreOne(cache);
  // The bytes and the name stay the same; only the owner changes, so only that can cause the miss.
  ASSERT_EQ(::chown(entry.c_str(), 65534, 65534), 0);
  EXPECT_FALSE(cache.Find(kKey));
}

// A folder that others may write to, or a link, could hold anyone's pixels: not used.
TEST_F(RasterCacheTest, AFolderOthersMayWriteToOrALinkIsNotUsed) {
  // Made here beforehand, because a folder the cache makes itself is open to its owner alone.
  fs::create_directories(folder_);
  fs::permissions(folder_, fs::perms::all);
  const fs::path link = dir_.path / "link";
  fs::create_directory_symlink(folder_, link);
  for (const fs::path& folder : {folder_, link}) {
    SCOPED_TRACE(folder);
    RasterCache cache(folder);
    EXPECT_FALSE(cache.Usable());
    cache.Store(kKey, raster_.Pixels());
    cache.Flush();
    EXPECT_FALSE(cache.Find(kKey));
    // Looks at the real folder in both rounds, so a store that went through the link would show as
    // well.
    EXPECT_TRUE(fs::is_empty(folder_));
  }
}

TEST_F(RasterCacheTest, TheFolderKeepsToItsBudgetTheLeastRecentlyUsedGoingFirst) {
  // Measures an entry instead of assuming its size, then removes the folder so that the real cache
  // starts empty.
  const std::uintmax_t entryBytes = [&] {
    RasterCache sizing(folder_);
    const auto size = fs::file_size(StoreOne(sizing));
    fs::remove_all(folder_);
    return size;
  }();
  // Room for two and a half entries: at 100 bytes each, 250 hold two, a third makes 300, and
  // dropping one brings it back to 200.
  RasterCache cache(folder_, entryBytes * 5 / 2);
  RasterKey first = kKey, second = kKey, third = kKey;
  second.contentHash = 2;
  third.contentHash = 3;
  for (const RasterKey& key : {first, second}) {
    cache.Store(key, raster_.Pixels());
    // Flushing after each store settles the order: the first is on disk before the second is
    // written.
    cache.Flush();
  }
  // This lookup is a use, not just a check: without it the first would be the older of the two and
  // go in place of the second.
  EXPECT_TRUE(cache.Find(first));  // used after the second was written
  cache.Store(third, raster_.Pixels());
  cache.Flush();
  EXPECT_TRUE(cache.Find(first));
  EXPECT_FALSE(cache.Find(second));
  EXPECT_TRUE(cache.Find(third));
  EXPECT_EQ(Entries(folder_).size(), 2u);
}

}  // namespace
