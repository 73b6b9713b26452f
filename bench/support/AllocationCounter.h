#pragma once

#include <cstdint>

namespace dw::bench {

/// Heap allocations (global operator new calls) made by this program so far. The benchmark binary
/// replaces the global operator new to count them; tests and the game are not affected.
uint64_t AllocationCount();

}  // namespace dw::bench
