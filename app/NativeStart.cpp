#include "app/NativeStart.h"

#include <memory>

#include "engine/SettingsFile.h"
#include "score/BestRecord.h"

namespace orchard::app {

GameStart NativeStart(const Options& options) {
  GameStart start;
  start.scene = options.scene;
  start.seed = options.seed.value_or(SeedFromClock());
  start.fps = options.fps;
  start.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
  start.settings =
      std::make_unique<engine::SettingsStore>(engine::OpenSettingsFile(options.dataDir), KeepBetterRecords);
  return start;
}

}  // namespace orchard::app
