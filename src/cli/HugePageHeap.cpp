#include "cli/HugePageHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// The largest threshold the allocator accepts on a 64-bit system; blocks below it come from the heap.
constexpr int kMmapThreshold = 32 << 20;
} // namespace

void ReserveHugePageHeap(std::size_t bytes) {
    if (bytes < kHugePage)
        return;
    const int reserve = static_cast<int>(std::min<std::size_t>(bytes, INT32_MAX / 2));
    const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // The next growth of the heap takes the whole reserve, and freeing keeps it.
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kMmapThreshold + reserve);
    mallopt(M_TOP_PAD, reserve);
    // Kept in a volatile so that the compiler cannot drop the pair.
    void* volatile grown = std::malloc(kHugePage);
    std::free(grown);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (end > first + kHugePage)
        madvise(reinterpret_cast<void*>(first), (end - first) & ~(kHugePage - 1), MADV_HUGEPAGE);
}
