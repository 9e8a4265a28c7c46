#pragma once
// A multicast event: callbacks called in the order they were added.
//
// Contract: raising an event with no subscriber does nothing; a subscriber added
// during a raise is first called by the next raise; a subscriber removed during
// a raise is not called later in that raise. Member handlers are identified by
// (object, member function), so they can be removed the way they were added.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Id = std::uint64_t;

  // Adds a free callback; the id removes it again.
  Id Add(std::function<void(Args...)> fn) { return Push(nullptr, nullptr, std::move(fn)); }

  template <auto Method, class T>
  void Add(T* object) {
    Push(object, Key<Method>(), [object](Args... args) { (object->*Method)(args...); });
  }

  void Remove(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }

  // Removes the most recently added matching handler, as a delegate list does.
  template <auto Method, class T>
  void Remove(T* object) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->object == object && it->method == Key<Method>()) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  void Raise(Args... args) {
    // Entries stay in the order of their ids, so the next one to call is the first after
    // the last called; ids above the last at the start were added during this raise.
    const Id newest = lastId_;
    Id called = 0;
    for (;;) {
      auto it =
          std::upper_bound(entries_.begin(), entries_.end(), called, [](Id id, const Entry& e) { return id < e.id; });
      if (it == entries_.end() || it->id > newest) return;
      called = it->id;
      auto fn = it->fn;  // the callback may remove itself while it runs
      fn(args...);
    }
  }

  bool HasSubscribers() const { return !entries_.empty(); }
  std::size_t Count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Id id;
    const void* object;
    const void* method;
    std::function<void(Args...)> fn;
  };

  template <auto Method>
  static const void* Key() {
    static const char tag = 0;
    return &tag;
  }

  Id Push(const void* object, const void* method, std::function<void(Args...)> fn) {
    entries_.push_back({++lastId_, object, method, std::move(fn)});
    return lastId_;
  }

  std::vector<Entry> entries_;
  Id lastId_ = 0;
};

}  // namespace engine
