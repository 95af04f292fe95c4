#pragma once

#include "platform/Rect.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

class CObject;
struct CRuntimeClass;

// Thrown when a file cannot be read as an archive; the document turns it into a message.
class CArchiveException : public std::runtime_error {
public:
    enum Cause { endOfFile, badClass, badSchema, badIndex, badData };
    CArchiveException(Cause cause, const QString& what);
    Cause m_cause;
    QString Description() const { return QString::fromUtf8(what()); }
};

// The binary object archive of ".trs" files: little-endian primitives, length-prefixed
// Windows-1252 strings, counts, and object records with class tags. A storing archive
// fills a memory buffer; a loading archive reads one and never trusts a count or a length
// further than the bytes that are left.
class CArchive {
public:
    static CArchive ForStoring();
    static CArchive ForLoading(QByteArray data);

    bool IsStoring() const { return m_bStoring; }
    bool IsLoading() const { return !m_bStoring; }
    const QByteArray& Buffer() const { return m_buffer; }
    qsizetype BytesLeft() const { return m_buffer.size() - m_nPos; }

    CArchive& operator<<(int32_t v);
    CArchive& operator<<(uint16_t v);
    CArchive& operator<<(uint8_t v);
    CArchive& operator<<(double v);
    CArchive& operator<<(CPoint v);
    CArchive& operator<<(CSize v);
    CArchive& operator<<(const CRect& v);
    CArchive& operator<<(const QString& v);

    CArchive& operator>>(int32_t& v);
    CArchive& operator>>(uint16_t& v);
    CArchive& operator>>(uint8_t& v);
    // Refuses a value that is infinite or not a number.
    CArchive& operator>>(double& v);
    CArchive& operator>>(CPoint& v);
    CArchive& operator>>(CSize& v);
    CArchive& operator>>(CRect& v);
    CArchive& operator>>(QString& v);

    // Bytes as they are, with no length of their own.
    void WriteBytes(QByteArrayView bytes);
    QByteArray ReadBytes(qsizetype n);

    void WriteCount(uint32_t n);
    // bytesPerItem is the least each counted item takes in the file; a count that cannot fit is refused.
    uint32_t ReadCount(qsizetype bytesPerItem);

    // Writes the class tag and then the object's own Serialize.
    void WriteObject(const CObject& obj);
    // Reads a class tag, creates an object of that class and serializes it in; the class must derive from
    // expectedBase.
    std::unique_ptr<CObject> ReadObject(const CRuntimeClass* expectedBase);

    static QByteArray ToCodePage1252(const QString& s);
    static QString FromCodePage1252(QByteArrayView bytes);

private:
    explicit CArchive(bool storing, QByteArray data);
    void Put(const void* p, qsizetype n);
    void Take(void* p, qsizetype n);
    const CRuntimeClass* ReadClassTag();

    bool m_bStoring;
    QByteArray m_buffer;
    qsizetype m_nPos = 0;
    // One index counter for classes and objects, starting at 1.
    uint32_t m_nMapCount = 1;
    std::unordered_map<const CRuntimeClass*, uint32_t> m_storedClasses;
    std::unordered_map<uint32_t, const CRuntimeClass*> m_loadedClasses;
};
