#include "analysis/SparsePool.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
template <class T> T* Resized(T* pointer, std::size_t count) {
    void* moved = std::realloc(pointer, count * sizeof(T));
    if (!moved)
        throw std::bad_alloc();
    return static_cast<T*>(moved);
}
} // namespace

CSparsePool::CSparsePool(const CSparsePool& other) {
    Reserve(other.m_nSize);
    if (other.m_nSize) {
        std::memcpy(m_pValues, other.m_pValues, other.m_nSize * sizeof(double));
        std::memcpy(m_pStored, other.m_pStored, other.m_nSize);
    }
    m_nSize = other.m_nSize;
}

CSparsePool::~CSparsePool() {
    Release();
}

void CSparsePool::Reserve(std::size_t nCapacity) {
    if (nCapacity <= m_nCapacity)
        return;
    // Assign one at a time, so that a failure leaves the pool consistent.
    m_pValues = Resized(m_pValues, nCapacity);
    m_pStored = Resized(m_pStored, nCapacity);
    m_nCapacity = nCapacity;
}

void CSparsePool::Grow(std::size_t nAtLeast) {
    // Half as much again: the pool is most of a matrix's memory, and doubling would waste too much of it.
    Reserve(nAtLeast > m_nCapacity + m_nCapacity / 2 ? nAtLeast : m_nCapacity + m_nCapacity / 2);
}

void CSparsePool::Release() {
    std::free(m_pValues);
    std::free(m_pStored);
    m_pValues = nullptr;
    m_pStored = nullptr;
    m_nSize = 0;
    m_nCapacity = 0;
}
