#include "app/sdl/RasterCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "app/Fnv1a.h"
#include "engine/SettingsFile.h"

namespace orchard::app {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'O', 'R', 'C', 'H', 'R', 'S', 'T', '\n'};
// Temporary files carry this suffix too, so one left behind by an interrupted run is counted and
// removed by KeepWithinBudget like an entry.
constexpr char kSuffix[] = ".raster";
constexpr char kTemporary[] = "tmp-";

struct Header {
  char magic[8];
  std::uint32_t version;
  std::uint32_t opaque;
  std::uint64_t contentHash, contentLength;
  std::int32_t width, height, boxWidth, boxHeight;
  double radians;
  std::int32_t visible[4];
  std::uint64_t checksum;     // of the pixels
  std::uint64_t storedBytes;  // the pixels' bytes in the file: all of them, or fewer compressed
};

// The 64-bit FNV-1a hash's start and prime (app/Fnv1a.h), which the checksum and the names mix by too.
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull, kFnvPrime = 0x100000001b3ull;

// Widens before multiplying, since a large box would overflow int. The sides must be at least 1: a
// negative one would turn into a huge unsigned number, which is why look-ups test them first.
std::uint64_t PixelBytes(const RasterKey& key) {
  return static_cast<std::uint64_t>(key.boxWidth) * static_cast<std::uint64_t>(key.boxHeight) * 4;
}

// A regular file of this user's, of a size the key's entry may have.
bool FitsEntry(const struct stat& info, const RasterKey& key) {
  const auto size = static_cast<std::uint64_t>(info.st_size);
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && size > sizeof(Header) &&
         size <= sizeof(Header) + PixelBytes(key);
}

// A raster with any transparency (a fruit, a panel, a text's frame) is kept compressed: its
// wide flat areas take a twentieth of their pixels' bytes, so every board's rasters fit the
// budget together. An opaque one (a background) is kept whole, mapped as it is, since its
// tiles are read back from it whenever a panel uncovers them.
constexpr int kCompressionLevel = 1;  // the fastest: written on a worker thread, read in a frame

// Four interleaved multiply-xor lanes over 64-bit words: fast enough to check a large
// raster as it is read back, and no stray bit flip goes unseen.
std::uint64_t Checksum(const unsigned char* data, std::uint64_t bytes) {
  // Different starting values keep the lanes apart. Bytes past the last full 32 go to lane 0
  // alone: 100 bytes make three rounds and leave 4, and the single pixel of a turn symmetry skips
  // the rounds altogether.
  std::array<std::uint64_t, 4> lane{kFnvOffset, 1, 2, 3};
  std::uint64_t i = 0;
  for (; i + 32 <= bytes; i += 32)
    for (int k = 0; k < 4; ++k) {
      std::uint64_t word;
      std::memcpy(&word, data + i + 8 * k, 8);
      lane[k] = (lane[k] ^ word) * kFnvPrime;
    }
  for (; i < bytes; ++i) lane[0] = (lane[0] ^ data[i]) * kFnvPrime;
  return lane[0] ^ (lane[1] * 3) ^ (lane[2] * 5) ^ (lane[3] * 7) ^ bytes;
}

// An entry's file name, held whole: looking an entry up builds no string.
using EntryName = std::array<char, 32>;

EntryName NameOf(const RasterKey& key) {
  std::uint64_t mixed = key.contentHash;
  for (const std::int64_t part :
       {static_cast<std::int64_t>(key.contentLength), std::int64_t{key.width}, std::int64_t{key.height},
        std::int64_t{key.boxWidth}, std::int64_t{key.boxHeight}, static_cast<std::int64_t>(key.radians * 1e9)})
    mixed = (mixed ^ static_cast<std::uint64_t>(part)) * kFnvPrime;
  EntryName name{};
  std::snprintf(name.data(), name.size(), "%016llx%s", static_cast<unsigned long long>(mixed), kSuffix);
  return name;
}

bool Valid(const Header& header, const RasterKey& key, std::uint64_t fileBytes) {
  const auto [x, y, w, h] = header.visible;
  return std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.version == RasterCache::kRasterVersion &&
         header.storedBytes == fileBytes - sizeof(Header) && header.opaque <= 1 &&
         header.contentHash == key.contentHash && header.contentLength == key.contentLength &&
         header.width == key.width && header.height == key.height && header.boxWidth == key.boxWidth &&
         header.boxHeight == key.boxHeight && header.radians == key.radians && x >= 0 && y >= 0 && w >= 1 && h >= 1 &&
         x <= key.boxWidth - w && y <= key.boxHeight - h;
}

// A folder of this user's that no one else may write to, opened without following a link.
int OpenOwnFolder(const fs::path& directory) {
  // Missing folders on the way are made owner-only too, as a user's cache folders are.
  fs::path made;
  // Failures are ignored, as most of these folders usually exist; the open and the checks below
  // decide.
  for (const fs::path& part : directory) ::mkdir((made /= part).c_str(), 0700);
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 022) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<fs::path> RasterCache::DefaultDirectory() { return engine::UserDirectory("XDG_CACHE_HOME", ".cache"); }

std::uint64_t RasterCache::HashOf(const std::string& text) { return Fnv1a64(text); }

RasterCache::RasterCache(const fs::path& directory, std::uint64_t budgetBytes)
    : folder_(OpenOwnFolder(directory)), budgetBytes_(budgetBytes) {
  checked_.reserve(kCheckedKept);
}

// Waits before closing, because queued tasks still use this object and its folder descriptor.
RasterCache::~RasterCache() {
  Flush();
  if (folder_ >= 0) ::close(folder_);
}

void RasterCache::Flush() {
  // Waiting for the last task is enough, as each one first waits for its predecessor. The future
  // is invalid until something has been stored.
  if (writing_.valid()) writing_.wait();
}

bool RasterCache::Has(const RasterKey& key) const {
  struct stat info {};
  return folder_ >= 0 && key.boxWidth >= 1 && key.boxHeight >= 1 &&
         ::fstatat(folder_, NameOf(key).data(), &info, AT_SYMLINK_NOFOLLOW) == 0 && FitsEntry(info, key);
}

int RasterCache::OpenEntry(const RasterKey& key) const {
  if (folder_ < 0 || key.boxWidth < 1 || key.boxHeight < 1) return -1;
  const int fd = ::openat(folder_, NameOf(key).data(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && FitsEntry(info, key)) return fd;
  ::close(fd);
  return -1;
}

std::optional<bool> RasterCache::StoredOpacity(const RasterKey& key) const {
  const int fd = OpenEntry(key);
  if (fd < 0) return std::nullopt;
  Header header;
  struct stat info {};
  const bool read =
      ::pread(fd, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header) && ::fstat(fd, &info) == 0;
  ::close(fd);
  if (!read || !Valid(header, key, static_cast<std::uint64_t>(info.st_size))) return std::nullopt;
  return header.opaque == 1;
}

std::optional<RasterPixels> RasterCache::Find(const RasterKey& key) {
  const int fd = OpenEntry(key);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0 && Checked(key, info);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // Used now: the last to go. The time set is remembered with the file, so a change made to
  // it since shows.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const timespec times[2] = {now, now};
  const bool touched = mapped != MAP_FAILED && ::futimens(fd, times) == 0;
  ::close(fd);
  if (mapped == MAP_FAILED) return std::nullopt;
  std::shared_ptr<const void> owner(mapped, [size](const void* at) { ::munmap(const_cast<void*>(at), size); });
  Header header;
  std::memcpy(&header, mapped, sizeof header);
  const auto* stored = static_cast<const unsigned char*>(mapped) + sizeof(Header);
  const unsigned char* pixels = stored;
  bool good = Valid(header, key, size);
  if (good && header.storedBytes < PixelBytes(key)) {
    auto unpacked = std::shared_ptr<unsigned char[]>(new unsigned char[PixelBytes(key)]);
    good = ZSTD_decompress(unpacked.get(), PixelBytes(key), stored, header.storedBytes) == PixelBytes(key);
    pixels = unpacked.get();
    owner = std::move(unpacked);
  }
  good = good && (known || Checksum(pixels, PixelBytes(key)) == header.checksum);
  RememberChecked(key, info, good && touched, now);
  if (!good) return std::nullopt;
  const auto [x, y, w, h] = header.visible;
  return RasterPixels{pixels, key.boxWidth * 4, header.opaque == 1, SDL_Rect{x, y, w, h}, std::move(owner)};
}

bool RasterCache::Checked(const RasterKey& key, const struct stat& info) const {
  return std::any_of(checked_.begin(), checked_.end(), [&](const CheckedEntry& e) {
    return e.key == key && e.device == info.st_dev && e.inode == info.st_ino && e.usedSeconds == info.st_mtim.tv_sec &&
           e.usedNanoseconds == info.st_mtim.tv_nsec;
  });
}

void RasterCache::RememberChecked(const RasterKey& key, const struct stat& info, bool good, const timespec& used) {
  std::erase_if(checked_, [&](const CheckedEntry& e) { return e.key == key; });
  if (!good) return;
  if (checked_.size() == kCheckedKept) checked_.erase(checked_.begin());
  checked_.push_back({key, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                      static_cast<std::int64_t>(used.tv_sec), static_cast<std::int64_t>(used.tv_nsec)});
}

void RasterCache::Store(const RasterKey& key, RasterPixels pixels) {
  if (folder_ < 0) return;
  std::shared_future<void> before = writing_;
  // The task stays in its future's state, which the next write holds: once done it lets go of
  // the pixels and of the write before, or every raster ever stored would stay in memory.
  writing_ = std::async(std::launch::async, [this, key, pixels = std::move(pixels), before]() mutable {
               // Waiting first makes writes and trims run one at a time in the order of the Store
               // calls, so the last raster stored under a key is the one that stays.
               if (before.valid()) before.wait();
               before = {};
               Write(key, pixels);
               pixels = {};
               KeepWithinBudget();
             }).share();
}

namespace {

RasterKey TurnSymmetryKey(std::uint64_t contentHash, std::uint64_t contentLength) {
  return {contentHash, contentLength, 0, 0, 1, 1, 0};
}

}  // namespace

std::optional<int> RasterCache::FindTurnSymmetry(std::uint64_t contentHash, std::uint64_t contentLength) {
  const std::optional<RasterPixels> found = Find(TurnSymmetryKey(contentHash, contentLength));
  if (!found) return std::nullopt;
  std::uint32_t symmetry;
  std::memcpy(&symmetry, found->data, sizeof symmetry);
  // A number out of range counts as not stored.
  if (symmetry < 1 || symmetry > 12) return std::nullopt;
  return static_cast<int>(symmetry);
}

void RasterCache::StoreTurnSymmetry(std::uint64_t contentHash, std::uint64_t contentLength, int symmetry) {
  auto pixel = std::make_shared<const std::uint32_t>(static_cast<std::uint32_t>(symmetry));
  // The address stays good after the pointer is moved below, since moving a shared_ptr leaves its
  // object in place. The 1 x 1 visible part is what Valid requires.
  const auto* data = reinterpret_cast<const unsigned char*>(pixel.get());
  Store(TurnSymmetryKey(contentHash, contentLength), {data, 4, false, SDL_Rect{0, 0, 1, 1}, std::move(pixel)});
}

void RasterCache::Write(const RasterKey& key, const RasterPixels& pixels) {
  static std::atomic<unsigned> written{0};
  const std::string temporary =
      kTemporary + std::to_string(::getpid()) + "-" + std::to_string(written.fetch_add(1)) + kSuffix;
  const int fd = ::openat(folder_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.version = kRasterVersion;
  header.opaque = pixels.opaque ? 1 : 0;
  header.contentHash = key.contentHash;
  header.contentLength = key.contentLength;
  header.width = key.width;
  header.height = key.height;
  header.boxWidth = key.boxWidth;
  header.boxHeight = key.boxHeight;
  header.radians = key.radians;
  header.visible[0] = pixels.visible.x;
  header.visible[1] = pixels.visible.y;
  header.visible[2] = pixels.visible.w;
  header.visible[3] = pixels.visible.h;
  // Rows without their padding, as Find reads them back (cairo pads none of these).
  const std::size_t row = static_cast<std::size_t>(key.boxWidth) * 4;
  std::vector<unsigned char> unpadded;
  const unsigned char* body = pixels.data;
  if (static_cast<std::size_t>(pixels.stride) != row) {
    unpadded.resize(PixelBytes(key));
    for (int y = 0; y < key.boxHeight; ++y)
      std::memcpy(unpadded.data() + y * row, pixels.data + static_cast<std::ptrdiff_t>(y) * pixels.stride, row);
    body = unpadded.data();
  }
  header.checksum = Checksum(body, PixelBytes(key));
  header.storedBytes = PixelBytes(key);
  std::vector<unsigned char> packed;
  if (!pixels.opaque) {
    packed.resize(ZSTD_compressBound(PixelBytes(key)));
    const std::size_t made = ZSTD_compress(packed.data(), packed.size(), body, PixelBytes(key), kCompressionLevel);
    if (!ZSTD_isError(made) && made < PixelBytes(key)) {
      header.storedBytes = made;
      body = packed.data();
    }
  }
  const bool ok = engine::WriteAll(fd, {reinterpret_cast<const char*>(&header), sizeof header}) &&
                  engine::WriteAll(fd, {reinterpret_cast<const char*>(body), header.storedBytes});
  ::close(fd);
  if (!ok || ::renameat(folder_, temporary.c_str(), folder_, NameOf(key).data()) != 0)
    ::unlinkat(folder_, temporary.c_str(), 0);
}

void RasterCache::KeepWithinBudget() {
  // A fresh descriptor, because closedir closes the one it was given and folder_ must stay open.
  const int listing = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* folder = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (!folder) {
    if (listing >= 0) ::close(listing);
    return;
  }
  struct Entry {
    timespec used;
    std::string name;
    std::uint64_t bytes;
  };
  std::vector<Entry> entries;
  std::uint64_t total = 0;
  while (const dirent* found = ::readdir(folder)) {
    const std::string name = found->d_name;
    if (!name.ends_with(kSuffix)) continue;
    struct stat info {};
    if (::fstatat(folder_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    entries.push_back({info.st_mtim, name, static_cast<std::uint64_t>(info.st_size)});
    total += static_cast<std::uint64_t>(info.st_size);
  }
  ::closedir(folder);
  // Oldest first by modification time, which Write sets by creating the file and Find renews on
  // use.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::pair(a.used.tv_sec, a.used.tv_nsec) < std::pair(b.used.tv_sec, b.used.tv_nsec);
  });
  // With a budget of 100 and entries of 50, 40 and 30, oldest first, the total of 120 drops to 70
  // after one removal and the loop stops. A file that cannot be removed still counts, so the next
  // one is tried. A raster larger than the whole budget goes too, even if just written.
  for (const Entry& entry : entries) {
    if (total <= budgetBytes_) break;
    if (::unlinkat(folder_, entry.name.c_str(), 0) == 0) total -= entry.bytes;
  }
}

}  // namespace orchard::app
