#pragma once

namespace bench {

// Heap allocations made by the whole process so far. Linking this replaces the global operator
// new with a counting one, so a benchmark can show whether a steady frame allocates at all.
long allocationCount();

}  // namespace bench
