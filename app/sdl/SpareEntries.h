#pragma once
// Entries of a node-based map (std::map, std::unordered_map) made at the start and let go
// of, kept for the next key put in it: a cache whose entries come and go (labels, rasters)
// allocates none while it holds no more than were made.

#include <cstddef>
#include <utility>
#include <vector>

namespace orchard::app {

template <typename Map>
class SpareEntries {
 public:
  // Makes `most` entries for `map` (an unordered one gets buckets for as many), each with
  // the key `keyOf(i)` until it is put.
  template <typename KeyOf>
  SpareEntries(std::size_t most, Map& map, KeyOf keyOf) : most_(most) {
    entries_.reserve(most);
    if constexpr (requires { map.reserve(most); }) map.reserve(map.size() + most);
    for (std::size_t i = 0; i < most; ++i) entries_.push_back(map.extract(map.try_emplace(keyOf(i)).first));
  }

  // Sets the key's value as insert_or_assign does, a new entry taken from the spares.
  typename Map::iterator Put(Map& map, const typename Map::key_type& key, const typename Map::mapped_type& value) {
    if (entries_.empty()) return map.insert_or_assign(key, value).first;
    typename Map::node_type entry = std::move(entries_.back());
    entries_.pop_back();
    entry.key() = key;  // a string key keeps its room
    entry.mapped() = value;
    auto put = map.insert(std::move(entry));
    if (!put.inserted) {
      put.position->second = value;
      entries_.push_back(std::move(put.node));
    }
    return put.position;
  }
  // Erases the entry, kept as a spare while there are fewer than `most` (more are made
  // when the map holds more than were made at the start).
  void Erase(Map& map, typename Map::iterator entry) {
    if (entries_.size() < most_)
      entries_.push_back(map.extract(entry));
    else
      map.erase(entry);
  }

 private:
  std::size_t most_;
  std::vector<typename Map::node_type> entries_;
};

}  // namespace orchard::app
