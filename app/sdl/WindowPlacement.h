#pragma once
// Where the window was and how large when the game last closed, so it opens there again.
// It is kept in window.json in the data directory, beside settings.json and written the
// same atomic way (engine/SettingsFile), as {"x": …, "y": …, "width": …, "height": …}
// in the window's own units: x and y where a new window is put (under a window manager,
// the corner of its frame, outside the title bar), the size of its drawn area.
//
// Contract:
// - A missing file is no placement yet. A file that cannot be read or is not such an
//   object is kept as window.json.corrupt with one line on stderr, and counts as none.
// - A placement is used only when it lies wholly inside one of the displays there are
//   now, so a window left on a display since unplugged opens at its first-run place.
// - A window that is full screen, maximised or minimised when the game closes leaves the
//   earlier placement as it was; an unchanged placement is not written again.
// - Without a data directory nothing is remembered.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class SettingsFile;
}

namespace orchard::app {

class WindowPlacement {
 public:
  explicit WindowPlacement(const std::optional<std::filesystem::path>& dataDirectory);
  ~WindowPlacement();
  WindowPlacement(const WindowPlacement&) = delete;
  WindowPlacement& operator=(const WindowPlacement&) = delete;

  // The remembered placement when it fits inside one of `displays`.
  std::optional<SDL_Rect> Fitting(const std::vector<SDL_Rect>& displays) const;
  // Keeps `placement` for the next run.
  void Remember(const SDL_Rect& placement);

  static constexpr const char* kFileName = "window.json";

 private:
  std::unique_ptr<engine::SettingsFile> file_;
  std::optional<SDL_Rect> remembered_;
};

// The bounds of every display SDL knows.
std::vector<SDL_Rect> DisplayBounds();
// The window's placement, or nothing while it is full screen, maximised or minimised. Its
// place is its frame's corner: a window opened there has its drawn area where it was,
// where the drawn area's own corner would move it down and right by the frame each time.
std::optional<SDL_Rect> PlacementOf(SDL_Window* window);

}  // namespace orchard::app
