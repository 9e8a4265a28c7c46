#pragma once
#include <functional>

namespace orchard {

// A board's refill of one cell (column c, row r), handed to the win panel.
using GenerateDel = std::function<void(int c, int r)>;

}  // namespace orchard
