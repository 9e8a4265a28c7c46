/*
 * Keeps a phase's members sorted by scene index and lets latecomers into a running visit.
 */
#include "engine/PhaseList.h"

#include <algorithm>

#include "engine/Behaviour.h"

namespace engine {

PhaseList::Member PhaseList::MemberOf(Behaviour& b) { return {b.orderIndex_, &b}; }

void PhaseList::Append(Behaviour& b) {
  members_.push_back(MemberOf(b));
  KeepRoomToVisit();
}

void PhaseList::Insert(Behaviour& b) {
  const Member member = MemberOf(b);
  members_.insert(std::lower_bound(members_.begin(), members_.end(), member), member);
  KeepRoomToVisit();
}

void PhaseList::Remove(Behaviour& b) {
  const auto it = std::lower_bound(members_.begin(), members_.end(), MemberOf(b));
  // The search matches by index alone, so the pointer is checked before erasing.
  if (it != members_.end() && it->behaviour == &b) members_.erase(it);
}

void PhaseList::Joined(Behaviour& b) {
  const Member member = MemberOf(b);
  // With the visit at index 5, a joiner at 3 is left out and one at 8 goes on.
  if (!inVisit_ || member.index == kUnplaced || member.index <= point_) return;
  // A member of the visit's snapshot that left and rejoined must not be visited twice.
  if (std::binary_search(visiting_.begin(), visiting_.end(), member)) return;
  const auto at = std::lower_bound(late_.begin(), late_.end(), member);
  if (at == late_.end() || at->behaviour != &b) late_.insert(at, member);
}

}  // namespace engine
