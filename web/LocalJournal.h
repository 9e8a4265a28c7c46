#pragma once
// The browser's game journal: one text in the page's local storage under kKey, kept as
// the desktop keeps its journal file (app/JournalStorage.h); each board's game left for
// the menu under kKey + "." and the board's scene name. A journal set aside goes to its
// key + ".rejected" (a number added when that key is taken). The page flushes the
// journal when it is hidden or closed, since phones discard background tabs.

#include <string>
#include <utility>

#include "app/JournalStorage.h"

namespace orchard::web {

class LocalJournal : public app::JournalStorage {
 public:
  static constexpr const char* kKey = "orchard.journal";

  explicit LocalJournal(std::string key = kKey) : key_(std::move(key)) {}

  std::optional<std::string> Load() override;
  bool Begin(std::string_view text) override;
  bool Append(std::string_view text) override;
  void Remove() override;
  std::string SetAside() override;

 private:
  bool Store(const std::string& text);

  std::string key_;
  std::string text_;  // what is stored, so an append writes without reading it back
  bool reported_ = false;
};

}  // namespace orchard::web
