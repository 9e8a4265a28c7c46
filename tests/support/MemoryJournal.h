#pragma once
// Journal storages in memory for tests and benchmarks.
// - MemoryJournal acts as a store does: a journal begun, appended and removed; `refuses`
//   stands for a full store, where nothing can be begun.
// - WholeJournal keeps every line it was given, also once the game is over and its journal
//   removed: the whole of a game's journal, to read after the game.

#include <optional>
#include <string>
#include <string_view>

#include "app/JournalStorage.h"

namespace testing_support {

class MemoryJournal : public orchard::app::JournalStorage {
 public:
  std::optional<std::string> text;
  bool refuses = false;
  std::optional<std::string> Load() override { return text; }
  bool Begin(std::string_view t) override { return !refuses && (text = std::string(t)).has_value(); }
  bool Append(std::string_view t) override { return text && (*text += t, true); }
  void Remove() override { text.reset(); }
  std::string SetAside() override { return "aside"; }
};

class WholeJournal : public orchard::app::JournalStorage {
 public:
  std::string text;
  std::optional<std::string> Load() override { return text; }
  bool Begin(std::string_view t) override { return (text = std::string(t), true); }
  bool Append(std::string_view t) override { return (text += t, true); }
  void Remove() override {}
  std::string SetAside() override { return ""; }
};

}  // namespace testing_support
