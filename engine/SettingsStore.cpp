#include "engine/SettingsStore.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

bool FitsInt32(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
  return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
         value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

ParsedSettings ParseSettingsText(std::string_view text) {
  ParsedSettings parsed;
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return {{}, "it is not valid JSON"};
  if (!doc.is_object()) return {{}, "it is not a JSON object"};
  for (const auto& [key, value] : doc.items()) {
    if (FitsInt32(value))
      parsed.values[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
    else if (parsed.problem.empty())
      parsed.problem = "the value of \"" + key + "\" is not a 32-bit integer";
  }
  return parsed;
}

std::string SettingsText(const SettingsValues& values) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values) doc[key] = value;
  return doc.dump(2) + "\n";
}

SettingsStore::SettingsStore(std::unique_ptr<SettingsStorage> storage) : storage_(std::move(storage)) { Load(); }

std::int32_t SettingsStore::Read(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void SettingsStore::Load() {
  const StoredSettings stored = storage_->Read();
  if (!stored.exists || !stored.text) return;  // no store yet
  ParsedSettings parsed = ParseSettingsText(*stored.text);
  values_ = std::move(parsed.values);
  if (parsed.problem.empty()) return;
  const std::optional<std::string> kept = storage_->SetAside();
  std::fprintf(
      stderr, "orchard: settings file %s cannot be read fully (%s); kept as %s, unreadable entries count as absent\n",
      storage_->Name().c_str(), parsed.problem.c_str(), kept ? kept->c_str() : "(it could not be moved aside)");
}

bool SettingsStore::Flush() {
  if (!storage_) return true;
  const std::string problem = storage_->Write(SettingsText(values_));
  if (problem.empty()) return true;
  std::fprintf(stderr, "orchard: cannot save settings in %s (%s); the game goes on without saving\n",
               storage_->Name().c_str(), problem.c_str());
  return false;
}

}  // namespace engine
