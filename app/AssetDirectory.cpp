/*
 * Builds an ordered list of candidate folders, from the override alone or else from the
 * executable's location, and keeps the first that is a directory; with no match, found stays empty
 * and looked supplies the message.
 */
#include "app/AssetDirectory.h"

#include <cstdlib>

namespace orchard::app {

namespace fs = std::filesystem;

std::string AssetSearch::Problem() const {
  std::string places;
  for (const fs::path& place : looked) places += (places.empty() ? "" : ", ") + place.string();
  if (fromEnvironment) return "the game's pictures are not in " + places + " (where ORCHARD_ASSETS points)";
  return "cannot find the game's pictures: looked in " + places + "; ORCHARD_ASSETS may name their folder";
}

AssetSearch FindAssetDirectory(const fs::path& executable, const char* fromEnvironment) {
  AssetSearch search;
  if (fromEnvironment && *fromEnvironment) {
    search.fromEnvironment = true;
    search.looked = {fromEnvironment};
  } else {
    std::error_code error;
    // Links are resolved before taking the parent, so a link in /usr/bin to /opt/g/bin/game
    // searches from /opt/g/bin. If resolving fails, the path is used as given.
    const fs::path real = fs::weakly_canonical(executable, error);
    const fs::path directory = (error ? executable : real).parent_path();
    search.looked = {directory / "assets", (directory / ORCHARD_INSTALLED_ASSETS).lexically_normal()};
  }
  for (const fs::path& place : search.looked) {
    std::error_code error;
    // The error_code overload returns false for a missing or unreadable place instead of throwing,
    // so the loop goes on to the next.
    if (fs::is_directory(place, error)) {
      search.found = place;
      break;
    }
  }
  return search;
}

AssetSearch FindAssetDirectory() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  // If the link can't be read, the empty path makes the default places relative to the working
  // directory.
  return FindAssetDirectory(error ? fs::path() : self, std::getenv("ORCHARD_ASSETS"));
}

}  // namespace orchard::app
