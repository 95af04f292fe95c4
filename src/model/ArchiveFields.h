#pragma once

#include "model/ElementGeometry.h"
#include "platform/Archive.h"

#include <cstdint>
#include <type_traits>

// One call per field writes it when the archive is storing and reads it when loading, so a record's
// writer and reader are the same list of fields and cannot drift apart.
template <class T> void SerializeField(CArchive& ar, T& value) {
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

// A 16-bit field kept in the file as an unsigned word.
inline void SerializeWord(CArchive& ar, int16_t& value) {
    uint16_t word = static_cast<uint16_t>(value);
    SerializeField(ar, word);
    value = static_cast<int16_t>(word);
}

// A flag kept in the file as a 32-bit 0 or 1; only the value 1 reads back as set.
inline void SerializeFlag(CArchive& ar, bool& flag) {
    int32_t stored = flag ? 1 : 0;
    SerializeField(ar, stored);
    flag = stored == 1;
}

// A position or size read from a file must lie within the logical limit; beyond it the file is refused.
template <class... T> void CheckLogical(T... values) {
    auto within = [](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, CPoint>)
            return ElementGeometry::IsWithinLogicalLimit(v.x) && ElementGeometry::IsWithinLogicalLimit(v.y);
        else
            return ElementGeometry::IsWithinLogicalLimit(v);
    };
    if (!(within(values) && ...))
        throw CArchiveException(CArchiveException::badData,
                                QStringLiteral("it places an element beyond the range of the drawing"));
}
