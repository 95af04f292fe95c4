#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class CArchive;
class IExtensionSection;

// The block after the file's last element list: the magic word "KEXT", a format version (word), a count
// of sections, then per section a four-character tag, its length (int) and its bytes. Readers that stop
// after the element lists never see it. Sections of other programs are kept as they were read and written
// back on the next save; a file with no data for any section ends after the element lists as before.
//
// A damaged block (wrong magic, a newer version, a section running past the end, bytes after the last
// section, a section that cannot read its bytes) does not stop the file from opening: the whole block is
// dropped, every section is left empty, and Damage() says why.
class CExtensionBlock {
public:
    // The section stays the caller's; it must outlive the block.
    void Register(IExtensionSection& section);

    // Storing writes the block when there is anything to write; loading reads it when bytes are left.
    void Serialize(CArchive& ar);
    // Empties every section and forgets the sections of other programs and the damage.
    void Clear();

    // Why the last block read was dropped; empty when it was read or absent.
    const QString& Damage() const { return m_strDamage; }

    static const QByteArray& Magic();
    static constexpr uint16_t kVersion = 1;

private:
    struct Section {
        QByteArray tag;
        QByteArray bytes;
    };
    IExtensionSection* Registered(const QByteArray& tag) const;
    std::vector<Section> SectionsToStore() const;
    void Load(CArchive& ar);
    std::vector<Section> ReadSections(CArchive& ar) const;

    std::vector<IExtensionSection*> m_sections;
    // The sections in the order they were read; the bytes of registered ones are not kept.
    std::vector<Section> m_read;
    QString m_strDamage;
};
