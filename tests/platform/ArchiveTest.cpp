/*
 * Pins the archive's binary format and its refusal of damaged input. Small helpers store or load a
 * single value on a fresh archive, and expected bytes are given as hex. Object records begin with
 * a tag that either introduces a class by schema and name or refers to it by index; writer and
 * reader number classes and objects in the same running order, so records must be read in the
 * order they were written. FailureOf runs a reader on bad bytes and hands back the cause of the
 * exception for comparison.
 */
#include "platform/Archive.h"

#include "platform/Object.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
// Two small serializable classes for the archive's class tags.
class CTestItem : public CObject {
    KESTRANA_DECLARE_SERIAL(CTestItem)
public:
    int32_t m_nValue = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_nValue;
        else
            ar >> m_nValue;
    }
};

// One byte of content against the four of CTestItem, so reading a record as the wrong class would
// also take the wrong number of bytes.
class CTestOther : public CObject {
    KESTRANA_DECLARE_SERIAL(CTestOther)
public:
    uint8_t m_nByte = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_nByte;
        else
            ar >> m_nByte;
    }
};
} // namespace

// Makes the classes creatable by name and gives them schema 256, which appears in a tag as the
// bytes 00 01.
KESTRANA_IMPLEMENT_SERIAL(CTestItem, CObject, 256)
KESTRANA_IMPLEMENT_SERIAL(CTestOther, CObject, 256)

namespace {
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

template <typename T> QByteArray Stored(const T& value) {
    CArchive ar = CArchive::ForStoring();
    ar << value;
    return ar.Buffer();
}

// Checks the remainder as well, so a reader that takes too few bytes fails even when the value is
// right.
template <typename T> T Loaded(const QByteArray& bytes) {
    CArchive ar = CArchive::ForLoading(bytes);
    T value{};
    ar >> value;
    EXPECT_EQ(ar.BytesLeft(), 0);
    return value;
}

QByteArray StoredCount(uint32_t n) {
    CArchive ar = CArchive::ForStoring();
    ar.WriteCount(n);
    return ar.Buffer();
}

CTestItem Item(int32_t v) {
    CTestItem item;
    item.m_nValue = v;
    return item;
}

// The tag for the first CTestItem in an archive: ffff for a new class, the schema, the name's
// length 9 as a word, and the name without a terminator.
QByteArray ItemClassTag() {
    return Hex("ffff0001"
               "0900") +
           QByteArray("CTestItem");
}

// Returns the cause of the exception that the reader throws. If none comes, the failure is
// recorded here and badData is returned only because a value is needed; no test in this file
// expects that cause.
template <typename Read> CArchiveException::Cause FailureOf(const QByteArray& bytes, Read read) {
    CArchive ar = CArchive::ForLoading(bytes);
    try {
        read(ar);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    ADD_FAILURE() << "no exception for " << bytes.toHex().constData();
    return CArchiveException::badData;
}

const auto kReadItem = [](CArchive& ar) { ar.ReadObject(KESTRANA_RUNTIME_CLASS(CTestItem)); };
} // namespace

TEST(Archive, PrimitivesAreLittleEndian) {
    EXPECT_EQ(Stored(int32_t{-2}), Hex("feffffff"));
    EXPECT_EQ(Stored(int32_t{0x12345678}), Hex("78563412"));
    EXPECT_EQ(Stored(uint16_t{0x1234}), Hex("3412"));
    EXPECT_EQ(Stored(uint8_t{0xAB}), Hex("ab"));
    // 1.0 = 0x3FF0000000000000, -2.5 = 0xC004000000000000.
    EXPECT_EQ(Stored(1.0), Hex("000000000000f03f"));
    EXPECT_EQ(Stored(-2.5), Hex("00000000000004c0"));
    // Points and sizes are two signed 32-bit numbers, and a rectangle is left, top, right, bottom.
    // The sides are stored as given, so a top of -2 above a bottom of -4 is not reordered.
    EXPECT_EQ(Stored(CPoint(1, -1)), Hex("01000000"
                                         "ffffffff"));
    EXPECT_EQ(Stored(CSize(256, 2)), Hex("00010000"
                                         "02000000"));
    EXPECT_EQ(Stored(CRect(1, -2, 3, -4)), Hex("01000000"
                                               "feffffff"
                                               "03000000"
                                               "fcffffff"));

    EXPECT_EQ(Loaded<int32_t>(Hex("feffffff")), -2);
    EXPECT_EQ(Loaded<uint16_t>(Hex("3412")), 0x1234);
    EXPECT_EQ(Loaded<double>(Hex("00000000000004c0")), -2.5);
    EXPECT_EQ(Loaded<CRect>(Hex("01000000"
                                "feffffff"
                                "03000000"
                                "fcffffff")),
              CRect(1, -2, 3, -4));
    EXPECT_EQ(Loaded<CPoint>(Hex("01000000"
                                 "ffffffff")),
              CPoint(1, -1));
    EXPECT_EQ(Loaded<CSize>(Hex("00010000"
                                "02000000")),
              CSize(256, 2));
}

TEST(Archive, StringsTakeTheShortestLengthForm) {
    struct Case {
        int length;
        const char* prefix;
    };
    // Up to 254 the length is one byte. From 255 it is ff and a word, and from 65534 it is ff,
    // ffff and four bytes, so a word of fffe is not used as a length. For 70000 = 0x11170 the last
    // four bytes are 70 11 01 00.
    const Case cases[] = {
        {0, "00"},
        {254, "fe"},
        {255, "ffff00"},
        {300, "ff2c01"},
        {65533, "fffdff"},
        {65534, "fffffffeff0000"},
        {70000, "ffffff70110100"},
    };
    for (const Case& c : cases) {
        // The letter x takes one byte in the file, so the size of the record is prefix plus
        // length.
        const QString text(c.length, QLatin1Char('x'));
        const QByteArray prefix = Hex(c.prefix);
        const QByteArray bytes = Stored(text);
        EXPECT_EQ(bytes.left(prefix.size()), prefix) << c.length;
        EXPECT_EQ(bytes.size(), prefix.size() + c.length) << c.length;
        EXPECT_EQ(Loaded<QString>(bytes), text) << c.length;
    }
    // The reader takes a longer form than needed as well.
    EXPECT_EQ(Loaded<QString>(Hex("ff0300") + "abc"), QStringLiteral("abc"));
    EXPECT_EQ(Loaded<QString>(Hex("ffffff03000000") + "abc"), QStringLiteral("abc"));
}

// Counts have no one-byte form, and 65534 still fits the word; only ffff is taken, as the mark
// that four bytes follow. Strings already change to the long form at 65534.
TEST(Archive, CountsUseAWordBelow65535) {
    EXPECT_EQ(StoredCount(0), Hex("0000"));
    EXPECT_EQ(StoredCount(65534), Hex("feff"));
    EXPECT_EQ(StoredCount(65535), Hex("ffffffff0000"));
    EXPECT_EQ(StoredCount(70000), Hex("ffff70110100"));

    // The zeros are there for the second count: ReadCount(1) wants at least one byte behind it for
    // each of the 70000 items. An item size of 0 asks for no data at all.
    CArchive ar = CArchive::ForLoading(Hex("feff") + Hex("ffff70110100") + QByteArray(70000, '\0'));
    EXPECT_EQ(ar.ReadCount(0), 65534u);
    EXPECT_EQ(ar.ReadCount(1), 70000u);
}

TEST(Archive, CountsAndLengthsBeyondTheDataAreRefused) {
    // Three items of four bytes need 12 bytes; 11 are left.
    const auto readCount = [](CArchive& ar) { ar.ReadCount(4); };
    EXPECT_EQ(FailureOf(Hex("0300") + QByteArray(11, '\0'), readCount), CArchiveException::endOfFile);
    CArchive fits = CArchive::ForLoading(Hex("0300") + QByteArray(12, '\0'));
    EXPECT_EQ(fits.ReadCount(4), 3u);
    // The largest counts and lengths a file can state, with almost nothing behind them: refused at once
    // instead of reserving gigabytes.
    EXPECT_EQ(FailureOf(Hex("ffffffffffff") + "abc", readCount), CArchiveException::endOfFile);
    const auto readString = [](CArchive& ar) {
        QString s;
        ar >> s;
    };
    // A length of 0xffffffff would be -1 as a signed 32-bit number, and 0x7fffffff in the next
    // case is the largest positive one; both must be refused as too long.
    EXPECT_EQ(FailureOf(Hex("ffffffffffffff") + "abc", readString), CArchiveException::endOfFile);
    EXPECT_EQ(FailureOf(Hex("ffffffffffff7f") + "abc", readString), CArchiveException::endOfFile);
    // The short form is checked too: four characters stated, three present.
    EXPECT_EQ(FailureOf(Hex("04") + "abc", readString), CArchiveException::endOfFile);
}

TEST(Archive, ClassTagsShareOneIndexWithTheObjects) {
    CArchive ar = CArchive::ForStoring();
    ar.WriteObject(Item(7));
    ar.WriteObject(Item(8));
    ar.WriteObject(Item(9));
    CTestOther other;
    other.m_nByte = 0x42;
    ar.WriteObject(other);
    // Writing the same object again gives a second full record and not a reference to the first.
    ar.WriteObject(other);
    // Index 1 is CTestItem and 2 to 4 its objects, so CTestOther becomes 5.
    const QByteArray expected = ItemClassTag() + Hex("07000000") +
                                Hex("0180"
                                    "08000000") +
                                Hex("0180"
                                    "09000000") +
                                Hex("ffff0001"
                                    "0a00") +
                                QByteArray("CTestOther") + Hex("42") +
                                Hex("0580"
                                    "42");
    EXPECT_EQ(ar.Buffer(), expected);

    CArchive in = CArchive::ForLoading(expected);
    for (const int32_t v : {7, 8, 9}) {
        // CObject as the expected class admits both test classes, so the type is checked before
        // the cast below.
        const auto obj = in.ReadObject(KESTRANA_RUNTIME_CLASS(CObject));
        ASSERT_TRUE(obj->IsKindOf(KESTRANA_RUNTIME_CLASS(CTestItem)));
        EXPECT_EQ(static_cast<CTestItem&>(*obj).m_nValue, v);
    }
    for (int i = 0; i < 2; ++i) {
        const auto obj = in.ReadObject(KESTRANA_RUNTIME_CLASS(CTestOther));
        EXPECT_EQ(static_cast<CTestOther&>(*obj).m_nByte, 0x42);
    }
    EXPECT_EQ(in.BytesLeft(), 0);
}

// In a word tag the index 0x7FFF would give 0xFFFF, the mark for a new class. From there on the
// tag is the word 0x7FFF followed by four bytes, 0x80000000 plus the index; for 0x8000 that is
// 0x80008000, written 00 80 00 80.
TEST(Archive, ClassIndicesFrom0x7FFFTakeTheLongTag) {
    // Class 1 and 32766 objects use indices 1 to 32767; CTestOther gets 32768 = 0x8000.
    CArchive ar = CArchive::ForStoring();
    for (int i = 0; i < 32766; ++i)
        ar.WriteObject(Item(i));
    // Remembers where the items end, so that only the two CTestOther records are compared.
    const qsizetype before = ar.Buffer().size();
    CTestOther other;
    ar.WriteObject(other);
    ar.WriteObject(other);
    const QByteArray tail = ar.Buffer().mid(before);
    EXPECT_EQ(tail, Hex("ffff0001"
                        "0a00") +
                        QByteArray("CTestOther") + Hex("00") +
                        Hex("ff7f"
                            "00800080"
                            "00"));

    CArchive in = CArchive::ForLoading(ar.Buffer());
    // The items have to be read first: only then has the reader counted up to 32767 and gives
    // CTestOther the index that the long tag names.
    for (int i = 0; i < 32766; ++i)
        in.ReadObject(KESTRANA_RUNTIME_CLASS(CTestItem));
    EXPECT_TRUE(
        in.ReadObject(KESTRANA_RUNTIME_CLASS(CTestOther))->IsKindOf(KESTRANA_RUNTIME_CLASS(CTestOther)));
    EXPECT_TRUE(
        in.ReadObject(KESTRANA_RUNTIME_CLASS(CTestOther))->IsKindOf(KESTRANA_RUNTIME_CLASS(CTestOther)));
    EXPECT_EQ(in.BytesLeft(), 0);
}

TEST(Archive, BadObjectRecordsThrow) {
    struct Case {
        const char* what;
        QByteArray bytes;
        CArchiveException::Cause cause;
    };
    // Tags with the top bit set name a class by index, which must have been introduced earlier in
    // the same archive; 02 80 asks for class 2 when none has been. The tag 01 00 lacks that bit
    // and refers to an object, which is refused as well. CTestOther in the last case is
    // registered, but it is not the class that was asked for.
    const Case cases[] = {
        {"unknown class",
         Hex("ffff0001"
             "0500") +
             QByteArray("CNone") + Hex("00000000"),
         CArchiveException::badClass},
        {"schema 257",
         Hex("ffff0101"
             "0900") +
             QByteArray("CTestItem") + Hex("00000000"),
         CArchiveException::badSchema},
        {"name past the end",
         Hex("ffff0001"
             "0900") +
             QByteArray("CTest"),
         CArchiveException::endOfFile},
        {"class index never defined",
         Hex("0280"
             "00000000"),
         CArchiveException::badIndex},
        {"object reference", Hex("0100"), CArchiveException::badIndex},
        {"long tag of an unknown class",
         Hex("ff7f"
             "05000080"),
         CArchiveException::badIndex},
        {"other class than expected",
         Hex("ffff0001"
             "0a00") +
             QByteArray("CTestOther") + Hex("00"),
         CArchiveException::badClass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureOf(c.bytes, kReadItem), c.cause) << c.what;
}

// The whole record is 5 + 2 + 19 + 6 + 8 = 40 bytes: string, count, first item with its class
// name, second item with a short tag, and double. Cutting it at each length from 0 to 39 hits
// every field boundary and the inside of every field.
TEST(Archive, EveryTruncationThrowsEndOfFile) {
    CArchive ar = CArchive::ForStoring();
    ar << QStringLiteral("name");
    ar.WriteCount(2);
    ar.WriteObject(Item(1));
    ar.WriteObject(Item(2));
    ar << 3.5;
    const QByteArray whole = ar.Buffer();
    const auto readAll = [](CArchive& in) {
        QString s;
        double d;
        in >> s;
        // 6 is the least an item can take, a two-byte tag and a four-byte value. A larger figure
        // such as 19 would demand 38 bytes and refuse the complete record, which has only 33 after
        // the count.
        const uint32_t n = in.ReadCount(6);
        for (uint32_t i = 0; i < n; ++i)
            kReadItem(in);
        in >> d;
    };
    for (qsizetype n = 0; n < whole.size(); ++n)
        EXPECT_EQ(FailureOf(whole.left(n), readAll), CArchiveException::endOfFile) << n << " bytes";
    CArchive in = CArchive::ForLoading(whole);
    readAll(in);
    EXPECT_EQ(in.BytesLeft(), 0);
}

TEST(Archive, TextIsWindows1252) {
    // e-acute is E9, the euro sign 80, Y-diaeresis 9F, the left double quote 93.
    const QString text = QStringLiteral("A\u00e9\u20ac\u0178\u201c");
    EXPECT_EQ(Stored(text), Hex("05"
                                "41e9809f93"));
    EXPECT_EQ(Loaded<QString>(Hex("05"
                                  "41e9809f93")),
              text);
    // Characters the code page lacks become one question mark each, also outside the basic plane.
    EXPECT_EQ(Stored(QStringLiteral("\u03a9=\U0001F600!")), Hex("04"
                                                                "3f3d3f21"));
    // The five codes 1252 leaves undefined come back as they were read.
    const QByteArray undefined = Hex("05"
                                     "818d8f909d");
    // Goes through a QString and back, so each of these codes needs a character of its own that
    // maps to the same byte again.
    EXPECT_EQ(Stored(Loaded<QString>(undefined)), undefined);
}
