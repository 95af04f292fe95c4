#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The value slots of a band storage with a stored flag for each, grown with realloc: a large pool then
// grows by remapping its pages instead of copying them into a second block, which keeps both the time and
// the peak memory of growth low.
class CSparsePool {
public:
    CSparsePool() = default;
    CSparsePool(const CSparsePool& other);
    CSparsePool& operator=(const CSparsePool&) = delete;
    ~CSparsePool();

    std::size_t Size() const { return m_nSize; }
    double* Values() { return m_pValues; }
    const double* Values() const { return m_pValues; }
    std::uint8_t* Stored() { return m_pStored; }
    const std::uint8_t* Stored() const { return m_pStored; }

    // Appends nSlots slots with clear flags and zero values (the factorization's survey reads every slot)
    // and returns the first.
    std::size_t Append(std::size_t nSlots) {
        const std::size_t at = m_nSize;
        if (at + nSlots > m_nCapacity)
            Grow(at + nSlots);
        if (nSlots != 0) { // an empty pool has no block yet, and memset must not get null
            std::memset(m_pStored + at, 0, nSlots);
            std::memset(m_pValues + at, 0, nSlots * sizeof(double));
        }
        m_nSize = at + nSlots;
        return at;
    }
    void Truncate(std::size_t nSize) { m_nSize = nSize; }
    void Reserve(std::size_t nCapacity);
    void Release();

private:
    void Grow(std::size_t nAtLeast);

    double* m_pValues = nullptr;
    std::uint8_t* m_pStored = nullptr;
    std::size_t m_nSize = 0;
    std::size_t m_nCapacity = 0;
};
