/*
 * Keeps the window's position and size between runs in a JSON settings file. The constructor reads
 * and checks it, the remembered rectangle is offered only while it fits a display, and a new one
 * is written when it differs. A file that cannot be used is reported on stderr and the run goes on
 * with nothing remembered. Without a data directory nothing is read or written.
 */
#include "app/sdl/WindowPlacement.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/SettingsFile.h"

namespace orchard::app {

namespace {

// In the order of SDL_Rect's members: Parse fills its values by this index.
constexpr const char* kFields[] = {"x", "y", "width", "height"};

std::optional<SDL_Rect> Parse(const std::string& text) {
  // With exceptions turned off, malformed text gives a discarded value, which is_object then
  // refuses.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  int values[4];
  for (int i = 0; i < 4; ++i) {
    const auto field = json.find(kFields[i]);
    if (field == json.end() || !field->is_number_integer()) return std::nullopt;
    const auto value = field->get<long long>();
    // The bound of 1048576 also keeps the sums in Inside at 2097152 at most, well within an int.
    if (value < -(1 << 20) || value > (1 << 20)) return std::nullopt;  // far past any desktop
    values[i] = static_cast<int>(value);
  }
  if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
  return SDL_Rect{values[0], values[1], values[2], values[3]};
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

WindowPlacement::WindowPlacement(const std::optional<std::filesystem::path>& dataDirectory) {
  if (!dataDirectory) return;
  file_ = std::make_unique<engine::SettingsFile>(*dataDirectory, kFileName);
  const engine::StoredSettings stored = file_->Read();
  if (!stored.exists) return;
  if (stored.text) remembered_ = Parse(*stored.text);
  if (remembered_) return;
  const std::string why = stored.text ? "it is not a window placement" : stored.problem;
  std::optional<std::string> kept;
  // The empty string reports no problem, as in Remember; the new name comes out through kept.
  file_->Exclusively([&] {
    kept = file_->SetAside();
    return std::string();
  });
  const std::string outcome = kept ? "kept as " + *kept : "it could not be moved aside";
  std::fprintf(stderr, "orchard: window placement %s cannot be read (%s); %s\n", file_->Name().c_str(), why.c_str(),
               outcome.c_str());
}

WindowPlacement::~WindowPlacement() = default;

std::optional<SDL_Rect> WindowPlacement::Fitting(const std::vector<SDL_Rect>& displays) const {
  if (!remembered_) return std::nullopt;
  // The whole window must lie on a single display: on one 1920 wide at x 0, a window at x 1800 and
  // 400 wide ends at 2200 and does not fit.
  for (const SDL_Rect& display : displays)
    if (Inside(*remembered_, display)) return remembered_;
  return std::nullopt;
}

void WindowPlacement::Remember(const SDL_Rect& placement) {
  if (!file_ || (remembered_ && Same(*remembered_, placement))) return;
  const nlohmann::json json = {{"x", placement.x}, {"y", placement.y}, {"width", placement.w}, {"height", placement.h}};
  const std::string problem = file_->Exclusively([&] { return file_->Write(json.dump() + "\n"); });
  // The new placement is remembered only once written, so after a failure the same one is not
  // skipped as unchanged.
  if (!problem.empty())
    std::fprintf(stderr, "orchard: window placement %s not saved: %s\n", file_->Name().c_str(), problem.c_str());
  else
    remembered_ = placement;
}

std::vector<SDL_Rect> DisplayBounds() {
  std::vector<SDL_Rect> displays;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i)
    if (SDL_Rect bounds; SDL_GetDisplayBounds(i, &bounds) == 0) displays.push_back(bounds);
  return displays;
}

std::optional<SDL_Rect> PlacementOf(SDL_Window* window) {
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so both kinds of full
  // screen are caught.
  if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
    return std::nullopt;
  SDL_Rect placement;
  SDL_GetWindowPosition(window, &placement.x, &placement.y);
  SDL_GetWindowSize(window, &placement.w, &placement.h);
  // SDL's position is that of the contents, inside the frame: with a left border of 4 and a top
  // one of 30, contents at 104, 130 give 100, 100. Where the borders are unknown the position
  // stays as it is.
  if (int top = 0, left = 0; SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
    placement.x -= left;
    placement.y -= top;
  }
  return placement;
}

}  // namespace orchard::app
