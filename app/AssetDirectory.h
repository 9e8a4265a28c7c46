#pragma once
// Where the game's pictures are, found from where the executable lives, so a build tree,
// an installed tree moved anywhere and a package all find their own:
// - $ORCHARD_ASSETS when it is set (and then nowhere else: a wrong setting is an error,
//   not a silent fall-back to other pictures);
// - otherwise assets/ beside the executable's real path (a build tree links it there),
//   then ../share/orchard from it (an install; the exact relative path follows the
//   install's directories).
// The first of these that is a directory wins.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orchard::app {

struct AssetSearch {
  std::optional<std::filesystem::path> found;
  std::vector<std::filesystem::path> looked;  // in the order tried
  bool fromEnvironment = false;

  // One line naming every place looked, for when nothing was found.
  std::string Problem() const;
};

// The search for an executable at `executable` (followed through links) with the value of
// $ORCHARD_ASSETS (null or empty: not set).
AssetSearch FindAssetDirectory(const std::filesystem::path& executable, const char* fromEnvironment);
// The search for this process.
AssetSearch FindAssetDirectory();

}  // namespace orchard::app
