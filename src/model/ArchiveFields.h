#pragma once

#include "platform/Archive.h"

#include <cstdint>

// One call per field writes it when the archive is storing and reads it when loading, so a record's
// writer and reader are the same list of fields and cannot drift apart.
template <class T> void SerializeField(CArchive& ar, T& value) {
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

// A flag kept in the file as a 32-bit 0 or 1; only the value 1 reads back as set.
inline void SerializeFlag(CArchive& ar, bool& flag) {
    int32_t stored = flag ? 1 : 0;
    SerializeField(ar, stored);
    flag = stored == 1;
}
