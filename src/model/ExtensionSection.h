#pragma once

#include <QByteArray>

class CArchive;

// Data of the program that the element lists do not hold, kept in one tagged section of the file's
// extension block. A section reads what it knows of its bytes; bytes it does not know at the end of its
// section are left for the program that wrote them.
class IExtensionSection {
public:
    virtual ~IExtensionSection() = default;

    // Four ASCII characters, unique among the sections.
    virtual QByteArray Tag() const = 0;
    // A section without data is not written.
    virtual bool HasData() const = 0;
    virtual void Store(CArchive& ar) const = 0;
    // Throws CArchiveException when the bytes cannot be its data; the section is then cleared by the block.
    virtual void Load(CArchive& ar) = 0;
    virtual void Clear() = 0;
};
