/*
 * Reads and writes the tagged sections that follow the element lists, passing each registered
 * section its own bytes and carrying unknown ones through unchanged. Loading first splits the
 * whole block, then lets the sections parse, and commits to m_read last; a CArchiveException on
 * the way empties everything and leaves its text in m_strDamage. Storing first builds all sections
 * in memory, then writes them. Sections must be registered before loading, since a tag registered
 * later makes the next save discard the bytes kept for it.
 */
#include "model/ExtensionBlock.h"

#include "model/ExtensionSection.h"
#include "platform/Archive.h"

#include <algorithm>

namespace {

constexpr qsizetype kTagBytes = 4;
// A section is at least its tag and its length.
constexpr qsizetype kMinimumSectionBytes = kTagBytes + 4;

[[noreturn]] void Damaged(const QString& why) {
    throw CArchiveException(CArchiveException::badData, why);
}

// Tags are meant to be four letters; a damaged one is shown in hexadecimal.
QString TagText(const QByteArray& tag) {
    // Bytes from 0x80 up fail one of the two comparisons whether char is signed or not.
    const bool printable = std::all_of(tag.begin(), tag.end(), [](char c) { return c > ' ' && c < 0x7F; });
    return printable ? QLatin1Char('"') + QString::fromLatin1(tag) + QLatin1Char('"')
                     : QStringLiteral("0x") + QString::fromLatin1(tag.toHex());
}

} // namespace

const QByteArray& CExtensionBlock::Magic() {
    static const QByteArray magic("KEXT");
    return magic;
}

// Tags must differ: Registered returns the first match, so a second section with the same tag
// would not be loaded.
void CExtensionBlock::Register(IExtensionSection& section) {
    m_sections.push_back(&section);
}

void CExtensionBlock::Clear() {
    for (IExtensionSection* s : m_sections)
        s->Clear();
    m_read.clear();
    m_strDamage.clear();
}

IExtensionSection* CExtensionBlock::Registered(const QByteArray& tag) const {
    const auto it = std::find_if(m_sections.begin(), m_sections.end(),
                                 [&tag](const IExtensionSection* s) { return s->Tag() == tag; });
    return it == m_sections.end() ? nullptr : *it;
}

// Sections keep the place they were read at; new ones follow in the order they were registered.
std::vector<CExtensionBlock::Section> CExtensionBlock::SectionsToStore() const {
    // A separate archive in memory makes the length known before Serialize writes it ahead of the
    // bytes.
    auto stored = [](const IExtensionSection& s) {
        CArchive ar = CArchive::ForStoring();
        s.Store(ar);
        return Section{s.Tag(), ar.Buffer()};
    };
    std::vector<Section> out;
    for (const Section& read : m_read) {
        if (const IExtensionSection* s = Registered(read.tag)) {
            if (s->HasData())
                out.push_back(stored(*s));
        } else {
            out.push_back(read);
        }
    }
    for (const IExtensionSection* s : m_sections) {
        // A section already handled at its old place must not be appended again, because
        // ReadSections refuses a repeated tag.
        const bool placed = std::any_of(m_read.begin(), m_read.end(),
                                        [s](const Section& read) { return read.tag == s->Tag(); });
        if (!placed && s->HasData())
            out.push_back(stored(*s));
    }
    return out;
}

void CExtensionBlock::Serialize(CArchive& ar) {
    if (ar.IsLoading()) {
        Load(ar);
        return;
    }
    const std::vector<Section> sections = SectionsToStore();
    // Writing nothing leaves no bytes for Load, which takes that as an absent block.
    if (sections.empty())
        return;
    ar.WriteBytes(Magic());
    ar << kVersion;
    ar.WriteCount(static_cast<uint32_t>(sections.size()));
    for (const Section& s : sections) {
        ar.WriteBytes(s.tag);
        ar << static_cast<int32_t>(s.bytes.size());
        ar.WriteBytes(s.bytes);
    }
}

std::vector<CExtensionBlock::Section> CExtensionBlock::ReadSections(CArchive& ar) const {
    // The length test comes first, so a remainder shorter than the magic word is reported with
    // this message too.
    if (ar.BytesLeft() < Magic().size() || ar.ReadBytes(Magic().size()) != Magic())
        Damaged(QStringLiteral("the bytes after the element lists are not an extension block"));
    uint16_t version = 0;
    ar >> version;
    if (version != kVersion)
        Damaged(
            QStringLiteral("its extension block has the format version %1, which this program does not read")
                .arg(version));
    const uint32_t count = ar.ReadCount(kMinimumSectionBytes);
    std::vector<Section> sections;
    for (uint32_t i = 0; i < count; ++i) {
        Section s{ar.ReadBytes(kTagBytes), {}};
        int32_t length = 0;
        ar >> length;
        // Checked before the bytes are read. With 12 bytes left a length of 12 is accepted and 13
        // is damage.
        if (length < 0 || length > ar.BytesLeft())
            Damaged(QStringLiteral("the section %1 of its extension block runs past the end of the file")
                        .arg(TagText(s.tag)));
        s.bytes = ar.ReadBytes(length);
        // A repeated registered tag would be loaded twice and, staying in m_read twice, be stored
        // twice.
        if (std::any_of(sections.begin(), sections.end(), [&s](const Section& o) { return o.tag == s.tag; }))
            Damaged(QStringLiteral("its extension block holds the section %1 twice").arg(TagText(s.tag)));
        sections.push_back(std::move(s));
    }
    // The block must therefore be the last thing in the archive; data stored after it would make
    // the block count as damaged.
    if (ar.BytesLeft() != 0)
        Damaged(QStringLiteral("bytes follow the last section of its extension block"));
    return sections;
}

void CExtensionBlock::Load(CArchive& ar) {
    Clear();
    if (ar.BytesLeft() == 0)
        return;
    try {
        std::vector<Section> sections = ReadSections(ar);
        for (Section& s : sections) {
            if (IExtensionSection* known = Registered(s.tag)) {
                // An archive over these bytes alone keeps a section from reading into the next
                // one.
                CArchive section = CArchive::ForLoading(s.bytes);
                try {
                    known->Load(section);
                } catch (const CArchiveException& e) {
                    // Adds the tag to the message; the new exception leaves the inner try and is
                    // caught by the outer handler.
                    Damaged(QStringLiteral("the section %1 of its extension block cannot be read: %2")
                                .arg(TagText(s.tag), e.Description()));
                }
                // The tag stays to mark the section's place in the next save, where its bytes are
                // produced anew by Store.
                s.bytes.clear();
            }
        }
        m_read = std::move(sections);
    } catch (const CArchiveException& e) {
        // Sections before the failing one may already hold data. Clear also empties m_strDamage,
        // so the message has to be set after it.
        Clear();
        m_strDamage = e.Description();
    }
}
