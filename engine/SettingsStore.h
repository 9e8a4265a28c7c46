#pragma once
// The persistent settings store: integers under text keys, kept as one JSON object by a
// storage (engine/SettingsStorage.h) and read once when the game starts.
//
// Contract:
// - Read gives 0 for a key that is absent.
// - Flush saves what was written since the last save, and nothing when nothing changed:
//   writing a value a key already holds is no change. Under the storage's exclusion it
//   reads the stored object again, lays this run's changes over it (the latest value wins)
//   and lets the merge rule the game gave settle the keys it ranks itself, then hands the
//   whole object to the storage, which replaces its text whole. The store then holds the
//   merged object. So two runs saving into one storage keep each other's entries.
// - A save that fails says so in one line on stderr; later failures in the same run stay
//   quiet until a save succeeds again. The unsaved changes are kept and tried again at the
//   next flush, and once more as the store ends; what is still unsaved then is kept by the
//   storage for the next run (one line says so), which takes it as its own changes at start.
// - A stored text that is not a JSON object of 32-bit integers (a NUL byte anywhere makes it
//   so) is set aside by the storage, one line on stderr names it, and the keys that cannot be
//   read count as absent. A text that is not JSON as a whole (a number beyond every range, a
//   torn end) keeps every "key": integer entry that still reads whole.
// - A store that cannot be read, is not to be replaced, or cannot be set aside is left as it
//   is for the whole run: one line at start-up says so, the game plays on the entries it could
//   read, and no flush writes to it.
// - A store without a storage (tests, or no data directory) lives in memory only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SettingsStorage.h"

namespace engine {

using SettingsValues = std::map<std::string, std::int32_t>;

// What a settings text holds: the entries that can be read, and the first problem found.
struct ParsedSettings {
  SettingsValues values;
  std::string problem;  // empty for a well-formed text
};
ParsedSettings ParseSettingsText(std::string_view text);
std::string SettingsText(const SettingsValues& values);

// Settles the keys the game ranks itself when a save meets what another run stored:
// `stored` is the object as the storage held it, `merged` that object with this run's
// changes laid over it; the rule may put entries of `stored` back into `merged`.
using SettingsMerge = std::function<void(const SettingsValues& stored, SettingsValues& merged)>;

class SettingsStore {
 public:
  SettingsStore() = default;  // in memory only
  // Reads the store the storage keeps; a null storage means memory only.
  explicit SettingsStore(std::unique_ptr<SettingsStorage> storage, SettingsMerge merge = {});
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  std::int32_t Read(const std::string& key) const;
  void Write(const std::string& key, std::int32_t value);
  // Counts on: what this run adds is added to what is stored when it saves, so two runs
  // counting at once lose no count. Held within the 32-bit range.
  void Add(const std::string& key, std::int32_t amount);
  // Keeps the last `length` values of a list, "<list>.0" to "<list>.<length-1>" in turn,
  // with "<list>.count" the values ever kept: each value takes its place when it is saved,
  // after what other runs kept meanwhile, so two runs keeping values at once lose none.
  void Keep(const std::string& list, std::int32_t value, std::int32_t length);
  // Saves the changes; false when they are not saved (said on stderr as the contract tells).
  bool Flush();
  // Another run has stored a text (a browser's other tab): the store takes it, keeps this
  // run's unsaved changes over it and, by the merge rule, every entry of its own that ranks
  // above the one stored, and stores the result when it differs from what is stored. So a
  // save that read an older text and wrote over the other run's record is mended.
  bool Refresh();

  const SettingsValues& Values() const { return values_; }

 private:
  void Load();
  void TakeKeptChanges();
  std::string UnsavedText() const;
  std::string Take(const StoredSettings& stored);
  void SetAside(const std::string& problem);
  std::string SaveChanges();
  // The stored values with this run's changes laid over them.
  SettingsValues WithChanges(const SettingsValues& stored) const;
  void KeepAsItIs(const std::string& why);
  bool HasChanges() const { return !changed_.empty() || !added_.empty() || !kept_.empty(); }

  std::unique_ptr<SettingsStorage> storage_;
  SettingsMerge merge_;
  SettingsValues values_;
  std::set<std::string> changed_;              // keys written since the last save
  std::map<std::string, std::int64_t> added_;  // counts added since the last save
  struct Kept {
    std::string list;
    std::int32_t value, length;
  };
  std::vector<Kept> kept_;  // list values kept since the last save
  bool readOnly_ = false;
  bool failureSaid_ = false;
};

}  // namespace engine
