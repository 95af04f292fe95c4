/*
 * Reads and writes the binary object format in a memory buffer. Storing appends through Put;
 * loading copies through Take or checks BytesLeft itself before moving m_nPos, and throws
 * CArchiveException when the data runs out or makes no sense. Reads must mirror the writes in
 * order and type, since primitives carry no type mark. Classes and objects share one running
 * number, m_nMapCount, which both directions must advance at the same points, because a later
 * object names its class by that number.
 */
#include "platform/Archive.h"

#include "platform/Object.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {
// The first 16 bits of an object record select its form: 0xFFFF introduces a class by name, a set
// top bit refers to a class already numbered, and 0x7FFF says that a 32-bit index follows, with
// its own top bit as the class mark.
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000;

// Windows-1252 characters 0x80..0x9F; 0 marks the five undefined codes.
constexpr std::array<char16_t, 32> k1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

// The text is stored as UTF-8, which is what Description decodes it from.
CArchiveException::CArchiveException(Cause cause, const QString& what)
    : std::runtime_error(what.toStdString()), m_cause(cause) {}

CArchive::CArchive(bool storing, QByteArray data) : m_bStoring(storing), m_buffer(std::move(data)) {}

CArchive CArchive::ForStoring() {
    return CArchive(true, QByteArray());
}
CArchive CArchive::ForLoading(QByteArray data) {
    return CArchive(false, std::move(data));
}

void CArchive::Put(const void* p, qsizetype n) {
    m_buffer.append(static_cast<const char*>(p), n);
}

void CArchive::Take(void* p, qsizetype n) {
    // The test comes before the copy, so a failed read leaves both the target and the position as
    // they were. The negative case matters for ReadBytes, which hands its argument on unchecked.
    if (n < 0 || BytesLeft() < n)
        throw CArchiveException(CArchiveException::endOfFile, QStringLiteral("the file ends unexpectedly"));
    std::memcpy(p, m_buffer.constData() + m_nPos, static_cast<size_t>(n));
    m_nPos += n;
}

CArchive& CArchive::operator<<(int32_t v) {
    const int32_t le = qToLittleEndian(v);
    Put(&le, 4);
    return *this;
}
CArchive& CArchive::operator<<(uint16_t v) {
    const uint16_t le = qToLittleEndian(v);
    Put(&le, 2);
    return *this;
}
CArchive& CArchive::operator<<(uint8_t v) {
    Put(&v, 1);
    return *this;
}
CArchive& CArchive::operator<<(double v) {
    // The bit pattern travels as an integer, so the byte order can be changed without ever holding
    // a swapped double.
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    bits = qToLittleEndian(bits);
    Put(&bits, 8);
    return *this;
}
CArchive& CArchive::operator<<(CPoint v) {
    return *this << v.x << v.y;
}
CArchive& CArchive::operator<<(CSize v) {
    return *this << v.cx << v.cy;
}
CArchive& CArchive::operator<<(const CRect& v) {
    return *this << v.left << v.top << v.right << v.bottom;
}

CArchive& CArchive::operator<<(const QString& v) {
    // The length is counted after conversion, because a surrogate pair shrinks to a single byte.
    const QByteArray bytes = ToCodePage1252(v);
    const auto n = static_cast<uint32_t>(bytes.size());
    // The byte 0xFF is the escape to a longer length, so 254 is the last length that fits in one
    // byte. A text of 300 bytes starts with FF 2C 01, and one of 65534 or more with FF FF FF and
    // four length bytes.
    if (n < 255) {
        *this << static_cast<uint8_t>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(n);
    } else {
        *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFF) << static_cast<int32_t>(n);
    }
    Put(bytes.constData(), bytes.size());
    return *this;
}

CArchive& CArchive::operator>>(int32_t& v) {
    Take(&v, 4);
    v = qFromLittleEndian(v);
    return *this;
}
CArchive& CArchive::operator>>(uint16_t& v) {
    Take(&v, 2);
    v = qFromLittleEndian(v);
    return *this;
}
CArchive& CArchive::operator>>(uint8_t& v) {
    Take(&v, 1);
    return *this;
}
CArchive& CArchive::operator>>(double& v) {
    // The value is stored in v before the check for finiteness, so after the exception v may hold
    // the refused number.
    uint64_t bits;
    Take(&bits, 8);
    bits = qFromLittleEndian(bits);
    std::memcpy(&v, &bits, 8);
    // No value of the format is infinite or undefined; one that is would carry into every result.
    if (!std::isfinite(v))
        throw CArchiveException(CArchiveException::badData,
                                QStringLiteral("it holds a number that is not finite"));
    return *this;
}
CArchive& CArchive::operator>>(CPoint& v) {
    return *this >> v.x >> v.y;
}
CArchive& CArchive::operator>>(CSize& v) {
    return *this >> v.cx >> v.cy;
}
CArchive& CArchive::operator>>(CRect& v) {
    return *this >> v.left >> v.top >> v.right >> v.bottom;
}

CArchive& CArchive::operator>>(QString& v) {
    uint8_t b;
    *this >> b;
    qsizetype n = b;
    if (b == 0xFF) {
        uint16_t w;
        *this >> w;
        n = w;
        if (w == 0xFFFF) {
            int32_t i;
            *this >> i;
            // Going through uint32_t keeps a length above 2^31 positive, so that the check against
            // the bytes left sees its real size instead of a negative number.
            n = static_cast<uint32_t>(i);
        }
    }
    if (n > BytesLeft())
        throw CArchiveException(
            CArchiveException::endOfFile,
            QStringLiteral("a text of %1 characters runs past the end of the file").arg(n));
    v = FromCodePage1252(QByteArrayView(m_buffer.constData() + m_nPos, n));
    m_nPos += n;
    return *this;
}

void CArchive::WriteBytes(QByteArrayView bytes) {
    Put(bytes.data(), bytes.size());
}

QByteArray CArchive::ReadBytes(qsizetype n) {
    // An impossible size allocates nothing; Take still gets the original n and throws, so no short
    // result is returned.
    QByteArray bytes(n < 0 || n > BytesLeft() ? 0 : n, Qt::Uninitialized);
    Take(bytes.data(), n);
    return bytes;
}

void CArchive::WriteCount(uint32_t n) {
    // 65535 itself needs the long form, as its 16-bit pattern is the escape.
    if (n < 0xFFFF) {
        *this << static_cast<uint16_t>(n);
    } else {
        *this << static_cast<uint16_t>(0xFFFF) << static_cast<int32_t>(n);
    }
}

uint32_t CArchive::ReadCount(qsizetype bytesPerItem) {
    uint16_t w;
    *this >> w;
    uint32_t n = w;
    if (w == 0xFFFF) {
        int32_t i;
        *this >> i;
        n = static_cast<uint32_t>(i);
    }
    // Dividing the bytes left avoids the overflow that n * bytesPerItem could cause. With 100
    // bytes left and 8 per item, 12 items pass and 13 are refused. A bytesPerItem of 0 or less
    // turns the check off.
    if (bytesPerItem > 0 && static_cast<qsizetype>(n) > BytesLeft() / bytesPerItem)
        throw CArchiveException(CArchiveException::endOfFile,
                                QStringLiteral("a list of %1 items runs past the end of the file").arg(n));
    return n;
}

// Numbers run through classes and objects alike. Storing two objects of class A and then one of B,
// none with nested objects, gives A the number 1, its objects 2 and 3, B the number 4 and its
// object 5. The second A object is therefore tagged 0x8001. From number 0x7FFF on, the class
// reference takes the 32-bit form.
void CArchive::WriteObject(const CObject& obj) {
    const CRuntimeClass* cls = obj.GetRuntimeClass();
    auto it = m_storedClasses.find(cls);
    if (it == m_storedClasses.end()) {
        const QByteArray name(cls->m_lpszClassName);
        *this << kNewClassTag << cls->m_wSchema << static_cast<uint16_t>(name.size());
        Put(name.constData(), name.size());
        m_storedClasses.emplace(cls, m_nMapCount++);
    } else if (it->second < kBigObjectTag) {
        *this << static_cast<uint16_t>(kClassTag + it->second);
    } else {
        *this << kBigObjectTag << static_cast<int32_t>(kBigClassTag + it->second);
    }
    // The object takes its number before its content is written, so objects nested in it get later
    // ones. ReadObject counts in the same order.
    ++m_nMapCount;
    // Serialize is called through a cast because the same non-const method also fills an object
    // when loading.
    const_cast<CObject&>(obj).Serialize(*this);
}

// Returns the class of the next object record and, for a new class, gives it the number that
// WriteObject gave it. The object's own number is left to ReadObject.
const CRuntimeClass* CArchive::ReadClassTag() {
    uint16_t tag;
    *this >> tag;
    if (tag == kNewClassTag) {
        uint16_t schema, length;
        *this >> schema >> length;
        if (length > BytesLeft())
            throw CArchiveException(CArchiveException::endOfFile,
                                    QStringLiteral("the file ends unexpectedly"));
        const QByteArray name = m_buffer.mid(m_nPos, length);
        m_nPos += length;
        // The class must be registered under this name and have a creation function, since
        // ReadObject goes on to create an instance.
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        if (cls == nullptr || cls->m_pfnCreateObject == nullptr)
            throw CArchiveException(
                CArchiveException::badClass,
                QStringLiteral("it names an unknown class \"%1\"").arg(FromCodePage1252(name)));
        if (schema != cls->m_wSchema)
            throw CArchiveException(
                CArchiveException::badSchema,
                QStringLiteral("class %1 has the unknown schema %2").arg(name).arg(schema));
        m_loadedClasses.emplace(m_nMapCount++, cls);
        return cls;
    }
    // For the tag 0x8001 this gives index 1 with the class mark set. The tag 0x7FFF replaces both
    // values with those of the 32-bit word after it.
    uint32_t index = tag & ~kClassTag;
    bool isClass = (tag & kClassTag) != 0;
    if (tag == kBigObjectTag) {
        int32_t big;
        *this >> big;
        isClass = (static_cast<uint32_t>(big) & kBigClassTag) != 0;
        index = static_cast<uint32_t>(big) & ~kBigClassTag;
    }
    auto it = m_loadedClasses.find(index);
    // References to earlier objects are refused along with unknown class numbers, and so is a tag
    // of 0, which lacks the class mark.
    if (!isClass || it == m_loadedClasses.end())
        throw CArchiveException(
            CArchiveException::badIndex,
            QStringLiteral("it refers to an object or class %1 that it does not hold").arg(index));
    return it->second;
}

std::unique_ptr<CObject> CArchive::ReadObject(const CRuntimeClass* expectedBase) {
    const CRuntimeClass* cls = ReadClassTag();
    // The class is checked before anything is created, so an object of an unexpected kind never
    // reads from the buffer.
    if (!cls->IsDerivedFrom(expectedBase))
        throw CArchiveException(CArchiveException::badClass,
                                QStringLiteral("a %1 stands where a %2 is expected")
                                    .arg(cls->m_lpszClassName, expectedBase->m_lpszClassName));
    ++m_nMapCount;
    // The pointer owns the object while it loads, so an exception from Serialize destroys the
    // half-read object.
    std::unique_ptr<CObject> obj = cls->CreateObject();
    obj->Serialize(*this);
    return obj;
}

// Gives one byte per character, with a question mark for what 1252 lacks. The euro sign U+20AC is
// entry 0 of the table and becomes 0x80, while the code point U+0080 is not in the table and
// becomes a question mark.
QByteArray CArchive::ToCodePage1252(const QString& s) {
    QByteArray out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        // The five codes that 1252 leaves undefined are read as the same code points and go back as they
        // came.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (u < 0xA0 && k1252High[u - 0x80] == 0)) {
            out.append(static_cast<char>(u));
            continue;
        }
        // A character beyond the basic plane is one character, one question mark.
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
        char byte = '?';
        for (size_t k = 0; k < k1252High.size(); ++k) {
            if (k1252High[k] == u && u != 0)
                byte = static_cast<char>(0x80 + k);
        }
        out.append(byte);
    }
    return out;
}

QString CArchive::FromCodePage1252(QByteArrayView bytes) {
    // Most texts are names and numbers, in which 1252 and Latin-1 agree.
    const auto high = [](char c) {
        return static_cast<uint8_t>(c) >= 0x80 && static_cast<uint8_t>(c) < 0xA0;
    };
    // Only bytes 0x80 to 0x9F differ between the two encodings, so a text without them needs no
    // table.
    if (std::none_of(bytes.begin(), bytes.end(), high))
        return QString::fromLatin1(bytes);
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<uint8_t>(ch);
        // A zero in the table keeps the byte as its own code point, which ToCodePage1252 turns
        // back into the same byte.
        if (b >= 0x80 && b < 0xA0 && k1252High[b - 0x80] != 0)
            out.append(QChar(k1252High[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}
