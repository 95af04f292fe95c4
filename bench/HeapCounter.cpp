/*
 * Replaces the C allocation functions for the whole program and keeps a running total of the heap
 * bytes in use and its peak. The replacements forward to glibc's __libc_ entry points and measure
 * blocks by malloc_usable_size, so a free takes off what the allocation added without a size being
 * stored beside the block.
 */
#include "HeapCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <malloc.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* pointer);
}

namespace {
// Constant-initialized, so they are ready for allocations made before main.
std::atomic<std::size_t> g_nCurrent{0};
std::atomic<std::size_t> g_nPeak{0};

void* Counted(void* pointer) {
    if (pointer) {
        const std::size_t now = g_nCurrent.fetch_add(malloc_usable_size(pointer), std::memory_order_relaxed) +
                                malloc_usable_size(pointer);
        std::size_t peak = g_nPeak.load(std::memory_order_relaxed);
        // A failed exchange reloads peak: with now at 300, another thread's 250 causes a retry,
        // its 400 ends the loop.
        while (now > peak && !g_nPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }
    return pointer;
}

void Uncount(void* pointer) {
    if (pointer)
        g_nCurrent.fetch_sub(malloc_usable_size(pointer), std::memory_order_relaxed);
}
} // namespace

namespace HeapCounter {
std::size_t Current() {
    return g_nCurrent.load(std::memory_order_relaxed);
}
std::size_t Peak() {
    return g_nPeak.load(std::memory_order_relaxed);
}
void ResetPeak() {
    g_nPeak.store(Current(), std::memory_order_relaxed);
}
} // namespace HeapCounter

extern "C" {
void* malloc(std::size_t size) {
    return Counted(__libc_malloc(size));
}
void* calloc(std::size_t count, std::size_t size) {
    return Counted(__libc_calloc(count, size));
}
void* realloc(void* pointer, std::size_t size) {
    // Must come before the call, since the old block may be gone afterwards. A null result for
    // size 0 means that glibc freed it, so it is not counted again.
    Uncount(pointer);
    void* moved = __libc_realloc(pointer, size);
    if (!moved && size != 0) {
        // The old block stays valid when realloc fails.
        Counted(pointer);
        return nullptr;
    }
    return Counted(moved);
}
void free(void* pointer) {
    Uncount(pointer);
    __libc_free(pointer);
}
void* memalign(std::size_t alignment, std::size_t size) {
    return Counted(__libc_memalign(alignment, size));
}
void* valloc(std::size_t size) {
    return Counted(__libc_valloc(size));
}
void* pvalloc(std::size_t size) {
    return Counted(__libc_pvalloc(size));
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    // The replaced memalign already counts the block; counting it here too would add it twice.
    return memalign(alignment, size);
}
int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    void* pointer = memalign(alignment, size);
    if (!pointer)
        return ENOMEM;
    *result = pointer;
    return 0;
}
}
