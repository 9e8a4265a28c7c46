#include "engine/PhaseList.h"

#include <algorithm>

#include "engine/Behaviour.h"

namespace engine {

std::size_t PhaseList::IndexOf(const Behaviour& b) { return b.orderIndex_; }

void PhaseList::Insert(Behaviour& b) {
  members_.insert(std::lower_bound(members_.begin(), members_.end(), &b, Before), &b);
}

void PhaseList::Remove(Behaviour& b) {
  const auto it = std::lower_bound(members_.begin(), members_.end(), &b, Before);
  if (it != members_.end() && *it == &b) members_.erase(it);
}

void PhaseList::Joined(Behaviour& b) {
  if (!inVisit_ || b.orderIndex_ == kUnplaced || b.orderIndex_ <= point_) return;
  if (std::binary_search(visiting_.begin(), visiting_.end(), &b, Before)) return;
  const auto at = std::lower_bound(late_.begin(), late_.end(), &b, Before);
  if (at == late_.end() || *at != &b) late_.insert(at, &b);
}

}  // namespace engine
