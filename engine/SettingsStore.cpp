#include "engine/SettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Quoted.h"

namespace engine {

namespace {

bool FitsInt32(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
  return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
         value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
}

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
  return at;
}

// The "key": integer entries of a text that is not JSON as a whole (a number beyond every
// range, a torn end): each one that still reads whole, so one damaged spot costs only itself.
// The text is read as a run of strings, so a string's inside never passes for an entry.
SettingsValues ReadableEntries(std::string_view text) {
  SettingsValues values;
  for (std::size_t at = text.find('"'); at != std::string_view::npos;) {
    std::size_t close = at + 1;
    while (close < text.size() && text[close] != '"') close += text[close] == '\\' ? 2 : 1;
    if (close >= text.size()) break;
    const std::size_t colon = SkipSpaces(text, close + 1);
    if (colon < text.size() && text[colon] == ':') {
      const std::size_t number = SkipSpaces(text, colon + 1);
      std::size_t end = number + (number < text.size() && text[number] == '-');
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      const std::size_t after = SkipSpaces(text, end);
      if (after < text.size() && (text[after] == ',' || text[after] == '}')) {
        const nlohmann::json key = nlohmann::json::parse(text.substr(at, close + 1 - at), nullptr, false);
        const nlohmann::json value = nlohmann::json::parse(text.substr(number, end - number), nullptr, false);
        if (key.is_string() && FitsInt32(value)) values[key.get<std::string>()] = value.get<std::int32_t>();
      }
    }
    at = text.find('"', close + 1);
  }
  return values;
}

}  // namespace

ParsedSettings ParseSettingsText(std::string_view text) {
  // The JSON reader stops at a NUL as if the text ended there.
  if (text.find('\0') != std::string_view::npos) return {{}, "it holds a NUL byte"};
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return {ReadableEntries(text), "it is not valid JSON"};
  if (!doc.is_object()) return {{}, "it is not a JSON object"};
  ParsedSettings parsed;
  for (const auto& [key, value] : doc.items()) {
    if (FitsInt32(value))
      parsed.values[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
    else if (parsed.problem.empty())
      parsed.problem = "the value of " + Quoted(key) + " is not a 32-bit integer";
  }
  return parsed;
}

std::string SettingsText(const SettingsValues& values) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values) doc[key] = value;
  return doc.dump(2) + "\n";
}

SettingsStore::SettingsStore(std::unique_ptr<SettingsStorage> storage, SettingsMerge merge)
    : storage_(std::move(storage)), merge_(std::move(merge)) {
  if (storage_) Load();
}

SettingsStore::~SettingsStore() {
  // The last chance for changes a save could not store (another run held the lock); what
  // still cannot be stored is kept for the next start, never dropped.
  if (!HasChanges() || Flush() || readOnly_) return;
  if (storage_->KeepForNextRun(UnsavedText()))
    std::fprintf(stderr, "orchard: the unsaved settings are kept beside %s; the next start stores them\n",
                 storage_->Name().c_str());
}

// This run's unsaved changes as the store makes them again: the keys written, the counts
// added and the list values kept.
std::string SettingsStore::UnsavedText() const {
  nlohmann::json doc = {
      {"set", nlohmann::json::object()}, {"add", nlohmann::json::object()}, {"keep", nlohmann::json::array()}};
  for (const std::string& key : changed_) doc["set"][key] = values_.at(key);
  for (const auto& [key, amount] : added_) doc["add"][key] = amount;
  for (const Kept& k : kept_) doc["keep"].push_back({k.list, k.value, k.length});
  return doc.dump() + "\n";
}

std::int32_t SettingsStore::Read(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void SettingsStore::Write(const std::string& key, std::int32_t value) {
  auto [it, added] = values_.try_emplace(key, value);
  if (!added && it->second == value) return;
  it->second = value;
  changed_.insert(key);
  added_.erase(key);
}

namespace {

std::int32_t Saturated(std::int64_t n) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ValueIn(const SettingsValues& values, const std::string& key) {
  const auto it = values.find(key);
  return it == values.end() ? 0 : it->second;
}

// Puts a value into its list's next place.
void KeepIn(SettingsValues& values, const std::string& list, std::int32_t value, std::int32_t length) {
  const std::int32_t count = ValueIn(values, list + ".count");
  values[list + "." + std::to_string((count < 0 ? 0 : count) % length)] = value;
  values[list + ".count"] = Saturated(static_cast<std::int64_t>(count) + 1);
}

}  // namespace

void SettingsStore::Add(const std::string& key, std::int32_t amount) {
  values_[key] = Saturated(static_cast<std::int64_t>(Read(key)) + amount);
  // A key written this run is saved as written, with the count in it.
  if (storage_ && !changed_.count(key)) added_[key] += amount;
}

void SettingsStore::Keep(const std::string& list, std::int32_t value, std::int32_t length) {
  if (length < 1) return;
  KeepIn(values_, list, value, length);
  if (storage_) kept_.push_back({list, value, length});
}

SettingsValues SettingsStore::WithChanges(const SettingsValues& stored) const {
  SettingsValues merged = stored;
  for (const std::string& key : changed_) merged[key] = values_.at(key);
  for (const auto& [key, amount] : added_) merged[key] = Saturated(ValueIn(stored, key) + amount);
  for (const Kept& k : kept_) KeepIn(merged, k.list, k.value, k.length);
  return merged;
}

void SettingsStore::Load() {
  if (const std::string corruption = Take(storage_->Read()); !corruption.empty()) {
    const std::string lockProblem = storage_->Exclusively([this] {
      // Another run may have set the text aside, or saved a sound one, since the read above.
      if (const std::string still = Take(storage_->Read()); !still.empty()) SetAside(still);
      return std::string();
    });
    if (!lockProblem.empty()) KeepAsItIs(corruption + ", and it cannot be set aside (" + lockProblem + ")");
  }
  TakeKeptChanges();
}

// What an earlier run could not save becomes this run's changes, stored by the merge rule at once.
void SettingsStore::TakeKeptChanges() {
  const std::vector<std::string> texts = storage_->TakeKept();
  for (const std::string& text : texts) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) continue;  // cut short by a stop as it was written: nothing to make again
    const auto part = [&doc](const char* name) { return doc.contains(name) ? doc.at(name) : nlohmann::json(); };
    const nlohmann::json set = part("set"), add = part("add"), keep = part("keep");
    if (set.is_object())
      for (const auto& [key, value] : set.items())
        if (FitsInt32(value)) Write(key, value.get<std::int32_t>());
    if (add.is_object())
      for (const auto& [key, amount] : add.items())
        if (amount.is_number_integer()) Add(key, Saturated(amount.get<std::int64_t>()));
    if (keep.is_array())
      for (const nlohmann::json& k : keep)
        if (k.is_array() && k.size() == 3 && k[0].is_string() && FitsInt32(k[1]) && FitsInt32(k[2]))
          Keep(k[0].get<std::string>(), k[1].get<std::int32_t>(), k[2].get<std::int32_t>());
  }
  if (!texts.empty() && !readOnly_) Flush();
}

// Adopts what a read of the storage found; gives the problem of a text to set aside.
std::string SettingsStore::Take(const StoredSettings& stored) {
  values_.clear();
  if (!stored.exists) return {};
  if (!stored.text) {
    KeepAsItIs("cannot read it, " + stored.problem);
    return {};
  }
  ParsedSettings parsed = ParseSettingsText(*stored.text);
  values_ = std::move(parsed.values);
  if (stored.problem.empty()) return parsed.problem;
  KeepAsItIs(parsed.problem.empty() ? stored.problem : stored.problem + " and " + parsed.problem);
  return {};
}

void SettingsStore::SetAside(const std::string& problem) {
  const std::optional<std::string> kept = storage_->SetAside();
  if (!kept) return KeepAsItIs(problem + ", and it cannot be set aside");
  // Every entry this run knows goes into the next save: the text it came from is aside now.
  for (const auto& entry : values_) changed_.insert(entry.first);
  added_.clear();  // counted and kept in those entries already
  kept_.clear();
  std::fprintf(
      stderr, "orchard: the settings in %s cannot be read fully (%s); kept as %s, unreadable entries count as absent\n",
      storage_->Name().c_str(), problem.c_str(), kept->c_str());
}

void SettingsStore::KeepAsItIs(const std::string& why) {
  readOnly_ = true;
  std::fprintf(stderr, "orchard: the settings in %s are left as they are (%s); records are not saved this run\n",
               storage_->Name().c_str(), why.c_str());
}

bool SettingsStore::Flush() {
  if (!storage_ || !HasChanges()) return true;
  if (readOnly_) return false;  // said at start-up
  const std::string problem = storage_->Exclusively([this] { return SaveChanges(); });
  if (problem.empty()) {
    failureSaid_ = false;
    return true;
  }
  if (!failureSaid_ && !readOnly_)
    std::fprintf(stderr,
                 "orchard: cannot save settings in %s (%s); the game keeps them and tries again at the next save and "
                 "as it ends\n",
                 storage_->Name().c_str(), problem.c_str());
  failureSaid_ = true;
  return false;
}

bool SettingsStore::Refresh() {
  if (!storage_ || readOnly_) return true;
  const std::string problem = storage_->Exclusively([this] {
    const StoredSettings stored = storage_->Read();
    if (!stored.exists || !stored.text || !stored.problem.empty()) return std::string();
    const ParsedSettings parsed = ParseSettingsText(*stored.text);
    if (!parsed.problem.empty()) return std::string();  // the next save sets it aside
    SettingsValues merged = WithChanges(parsed.values);
    // This run's own entries play the stored text's part: the better of each record stays.
    if (merge_) merge_(values_, merged);
    if (merged != parsed.values)
      if (std::string failed = storage_->Write(SettingsText(merged)); !failed.empty()) return failed;
    values_ = std::move(merged);
    changed_.clear();
    added_.clear();
    kept_.clear();
    return std::string();
  });
  return problem.empty();
}

// Inside the storage's exclusion: what is stored now, this run's changes over it, the game's rule.
std::string SettingsStore::SaveChanges() {
  const StoredSettings stored = storage_->Read();
  if (stored.exists && !stored.text) return "cannot read it, " + stored.problem;
  if (!stored.problem.empty()) return stored.problem;
  ParsedSettings parsed = stored.exists ? ParseSettingsText(*stored.text) : ParsedSettings{};
  if (!parsed.problem.empty()) {
    // Spoilt since start-up: kept aside like at start-up, never written over.
    SetAside(parsed.problem);
    if (readOnly_) return "left as it is";
  }
  SettingsValues merged = WithChanges(parsed.values);
  if (merge_) merge_(parsed.values, merged);
  if (std::string problem = storage_->Write(SettingsText(merged)); !problem.empty()) return problem;
  values_ = std::move(merged);
  changed_.clear();
  added_.clear();
  kept_.clear();
  return {};
}

}  // namespace engine
