#pragma once

#include <cstddef>

// Reading a large model makes hundreds of thousands of small objects. Backed by 4 KiB pages, the heap they
// come from takes a page fault for every few dozen of them; this grows the heap by the given size at once and
// asks the system to back it with huge pages, which takes a fault for every 2 MiB. Below one huge page it
// does nothing.
void ReserveHugePageHeap(std::size_t bytes);
