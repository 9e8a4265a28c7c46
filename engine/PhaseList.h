#pragma once
// The behaviours one frame phase visits (the start steps, the frame ticks), kept in scene
// order, so a phase touches only the behaviours it may run and not every pooled object.
//
// A visit keeps the meaning of a walk over the whole scene order taken at its start: the
// members at the start are visited in order, and a behaviour that joins during the visit is
// visited too when it stood behind the visit point at the start. The visitor checks whether
// each one still belongs; behaviours added to the scene during the visit are not visited.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace engine {

class Behaviour;

// Room in `v` for `n`, grown by half again at least: a scene grows by a few behaviours at a
// time, and each would otherwise take a new buffer.
template <class T>
void ReserveGrowing(std::vector<T>& v, std::size_t n) {
  if (v.capacity() < n) v.reserve(std::max(n, v.capacity() * 3 / 2));
}

class PhaseList {
 public:
  static constexpr std::size_t kUnplaced = std::numeric_limits<std::size_t>::max();

  void Clear() { members_.clear(); }
  // Room for this many members, so that joining in a later frame allocates nothing.
  void Reserve(std::size_t members) {
    ReserveGrowing(members_, members);
    KeepRoomToVisit();
  }
  // Appends a member during a rebuild, which adds them in scene order.
  void Append(Behaviour& b);
  void Insert(Behaviour& b);
  void Remove(Behaviour& b);
  // A behaviour became a member; seen by a visit in progress when it stood behind its point.
  void Joined(Behaviour& b);
  std::size_t Size() const { return members_.size(); }

  template <class Visitor>
  void Visit(Visitor visit) {
    visiting_.assign(members_.begin(), members_.end());
    late_.clear();
    inVisit_ = true;
    std::size_t i = 0, j = 0;
    for (;;) {
      const Member* next = nullptr;
      if (j < late_.size() && (i == visiting_.size() || late_[j].index < visiting_[i].index))
        next = &late_[j++];
      else if (i < visiting_.size())
        next = &visiting_[i++];
      else
        break;
      point_ = next->index;
      visit(*next->behaviour);
    }
    inVisit_ = false;
  }

 private:
  // A member with its place in scene order, kept beside it so a visit reads no behaviour to order them.
  struct Member {
    std::size_t index;
    Behaviour* behaviour;
    friend bool operator<(const Member& a, const Member& b) { return a.index < b.index; }
  };
  static Member MemberOf(Behaviour& b);
  // A visit copies the members, and notes those joining behind its point: its buffers grow
  // with the members, not in a later frame's visit.
  void KeepRoomToVisit() {
    if (visiting_.capacity() < members_.capacity()) visiting_.reserve(members_.capacity());
    if (late_.capacity() < members_.capacity()) late_.reserve(members_.capacity());
  }

  std::vector<Member> members_;  // in scene order
  std::vector<Member> visiting_;
  std::vector<Member> late_;
  std::size_t point_ = 0;
  bool inVisit_ = false;
};

}  // namespace engine
