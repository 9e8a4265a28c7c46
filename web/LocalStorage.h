#pragma once
// The browser's settings storage: the settings store's JSON text in the page's local
// storage under one key (kKey, web/PageStorage.h). A text the store cannot use is moved
// to kKey + ".corrupt" (a number added when that key is taken), so nothing is lost.
//
// One page runs one step at a time and each step is one synchronous task, so
// Exclusively needs no lock inside a page. Each save reads the stored text again and lays
// its changes over it, the game's merge rule keeping the better record, so two tabs of the
// game keep each other's records unless two saves interleave within one step.

#include <string>

#include "engine/SettingsStorage.h"

namespace orchard::web {

class LocalStorage : public engine::SettingsStorage {
 public:
  static constexpr const char* kKey = "orchard.settings";

  std::string Name() const override { return std::string("local storage \"") + kKey + "\""; }
  engine::StoredSettings Read() override;
  std::string Write(const std::string& text) override;
  std::optional<std::string> SetAside() override;
  std::string Exclusively(const std::function<std::string()>& step) override { return step(); }
  // A page's saves never wait for a lock: what a full storage refused stays in memory and is
  // tried again (orchard.js), and nothing is left for another run.
  bool KeepForNextRun(const std::string&) override { return false; }
  std::vector<std::string> TakeKept() override { return {}; }
};

}  // namespace orchard::web
