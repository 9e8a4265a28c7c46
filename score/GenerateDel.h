#pragma once
#include <functional>

namespace orchard {

// A board's refill of one cell (column c, row r), handed to the win panel, which calls it
// when it closes. An empty one (the drop board's) refills nothing.
using GenerateDel = std::function<void(int c, int r)>;

}  // namespace orchard
