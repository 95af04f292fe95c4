#pragma once

#include <cstddef>

// Bytes held through malloc and its relatives (so operator new, Eigen's own allocations and LAPACK's
// alike), counted by replacing them in this program, and the peak since the last ResetPeak.
namespace HeapCounter {
std::size_t Current();
std::size_t Peak();
void ResetPeak();
} // namespace HeapCounter
