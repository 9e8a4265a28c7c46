#pragma once
// A settings storage in memory for tests: it counts what the store asks of it, can be told
// to fail, and lets a test change the stored text behind the store's back, as another run
// of the game would. The test keeps the shared state after the store owns the storage.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/SettingsStorage.h"

namespace testing_support {

struct FakeSettingsState {
  engine::StoredSettings stored;
  int writes = 0;
  std::string writeProblem;  // a write fails with it when set
  bool setAsideFails = false;
  std::vector<std::string> setAside;  // texts set aside, oldest first
  std::vector<std::string> keptForNextRun;

  void Store(const std::string& text) { stored = {true, text, {}}; }
};

class FakeSettingsStorage : public engine::SettingsStorage {
 public:
  explicit FakeSettingsStorage(std::shared_ptr<FakeSettingsState> state) : state_(std::move(state)) {}

  std::string Name() const override { return "\"fake.json\""; }
  engine::StoredSettings Read() override { return state_->stored; }
  std::string Write(const std::string& text) override {
    if (!state_->writeProblem.empty()) return state_->writeProblem;
    state_->Store(text);
    ++state_->writes;
    return {};
  }
  std::optional<std::string> SetAside() override {
    if (state_->setAsideFails || !state_->stored.text) return std::nullopt;
    state_->setAside.push_back(*state_->stored.text);
    state_->stored = {};
    return "\"fake.json.corrupt\"";
  }
  std::string Exclusively(const std::function<std::string()>& step) override { return step(); }
  bool KeepForNextRun(const std::string& text) override {
    state_->keptForNextRun.push_back(text);
    return true;
  }
  std::vector<std::string> TakeKept() override { return std::exchange(state_->keptForNextRun, {}); }

 private:
  std::shared_ptr<FakeSettingsState> state_;
};

// A store on a fresh fake storage holding `text` (none: no store yet).
inline std::shared_ptr<FakeSettingsState> FakeSettings(std::optional<std::string> text = std::nullopt) {
  auto state = std::make_shared<FakeSettingsState>();
  if (text) state->Store(*text);
  return state;
}

}  // namespace testing_support
