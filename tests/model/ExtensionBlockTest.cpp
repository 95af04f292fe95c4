/*
 * Checks that an extension block survives storing and loading byte for byte, and that bad input
 * empties it. One registered note section and one block share a fixture: the block reaches the
 * section through its interface, so text set on the note shows up in the stored bytes, and loaded
 * bytes show up in the text. Expected bytes are spelled out in hex, with numbers in little-endian
 * order. Input that cannot be parsed leaves a reason in the damage text and nothing to store.
 */
#include "model/ExtensionBlock.h"

#include "model/ExtensionSection.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

namespace {

// A section holding one text.
class CNoteSection : public IExtensionSection {
public:
    // The four ASCII bytes 4e 4f 54 45 that open the section in the file; loading matches a
    // section to its reader by them.
    QByteArray Tag() const override { return "NOTE"; }
    bool HasData() const override { return !text.isEmpty(); }
    // The text goes out as a length byte and its characters, so "hi" takes three bytes: 02 68 69.
    void Store(CArchive& ar) const override { ar << text; }
    void Load(CArchive& ar) override { ar >> text; }
    void Clear() override { text.clear(); }
    QString text;
};

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// "KEXT", version 1, one section.
const QByteArray kHeader = Hex("4b455854"
                               "0100"
                               "0100");
// NOTE, 3 bytes: the text "hi".
const QByteArray kNote = Hex("4e4f5445"
                             "03000000"
                             "026869");
// ZZZZ, 2 bytes that no section of ours knows.
const QByteArray kOther = Hex("5a5a5a5a"
                              "02000000"
                              "abcd");

class ExtensionBlockTest : public ::testing::Test {
protected:
    // The block works on this very note object from here on, so note is declared before block and
    // outlives it on destruction.
    ExtensionBlockTest() { block.Register(note); }

    // Storing and loading share Serialize; the mode of the archive picks the direction.
    QByteArray Stored() {
        CArchive ar = CArchive::ForStoring();
        block.Serialize(ar);
        return ar.Buffer();
    }
    void Load(const QByteArray& bytes) {
        CArchive ar = CArchive::ForLoading(bytes);
        block.Serialize(ar);
    }

    CNoteSection note;
    CExtensionBlock block;
};

TEST_F(ExtensionBlockTest, ASectionIsWrittenAsTagLengthAndBytesAndReadBack) {
    // With an empty text HasData() is false, and without any section to keep even the 8-byte
    // header is left out.
    EXPECT_TRUE(Stored().isEmpty()) << "nothing to keep, no block";
    note.text = "hi";
    EXPECT_EQ(Stored(), kHeader + kNote);
    // Clearing the block clears the registered section too, so the "hi" found after the load must
    // come from the bytes.
    block.Clear();
    EXPECT_TRUE(note.text.isEmpty());
    Load(kHeader + kNote);
    EXPECT_EQ(note.text, "hi");
    EXPECT_TRUE(block.Damage().isEmpty());
}

TEST_F(ExtensionBlockTest, SectionsOfOtherProgramsAreKeptInTheirPlace) {
    const QByteArray two = Hex("4b455854"
                               "0100"
                               "0200") +
                           kOther + kNote;
    // The unknown section stands first, so writing it back in second place would show up in the
    // comparison below.
    Load(two);
    EXPECT_EQ(note.text, "hi");
    EXPECT_EQ(Stored(), two);
    note.text = "ok";
    // Only the bytes of NOTE change; the foreign section keeps its bytes and its position before
    // it.
    EXPECT_EQ(Stored(), Hex("4b455854"
                            "0100"
                            "0200") +
                            kOther +
                            Hex("4e4f5445"
                                "03000000"
                                "026f6b"));
    // Without text the section has no data, so the stored count falls from two to one, which is
    // why plain kHeader fits here.
    note.text.clear();
    EXPECT_EQ(Stored(), kHeader + kOther) << "an emptied section goes, the other stays";
}

TEST_F(ExtensionBlockTest, BytesASectionDoesNotReadAreLeftToIt) {
    // A later program may add fields at the end of a section.
    Load(kHeader + Hex("4e4f5445"
                       "05000000"
                       "026869"
                       "0102"));
    // The length says 5 while Load() takes 3 bytes (02 68 69). The two left over are neither
    // damage nor the start of another section, as the length decides where the section ends.
    EXPECT_TRUE(block.Damage().isEmpty());
    EXPECT_EQ(note.text, "hi");
}

TEST_F(ExtensionBlockTest, ADamagedBlockIsDroppedWholeWithItsReason) {
    // Each row breaks one rule of the layout. The count row promises 3 sections where one follows,
    // the negative length is -1 as a signed 32-bit number, and the unreadable section has a text
    // length of 5 with only 2 characters inside its 3 bytes. A tag that is not printable is
    // reported in hex.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"no magic word", QByteArray("trailing"), "not an extension block"},
        {"short magic word", QByteArray("KE"), "not an extension block"},
        {"newer version",
         Hex("4b455854"
             "0200"
             "0100") +
             kNote,
         "format version 2"},
        {"count beyond the bytes",
         Hex("4b455854"
             "0100"
             "0300") +
             kNote,
         "runs past the end"},
        {"section beyond the bytes",
         kHeader + Hex("4e4f5445"
                       "09000000"
                       "026869"),
         "\"NOTE\" of its extension block runs past"},
        {"negative length",
         kHeader + Hex("4e4f5445"
                       "ffffffff"
                       "026869"),
         "runs past the end"},
        {"bytes after the last section", kHeader + kNote + "x", "bytes follow the last section"},
        {"a section twice",
         Hex("4b455854"
             "0100"
             "0200") +
             kNote + kNote,
         "section \"NOTE\" twice"},
        {"unreadable section",
         kHeader + Hex("4e4f5445"
                       "03000000"
                       "056869"),
         "\"NOTE\" of its extension block cannot be read"},
        {"damaged tag",
         kHeader + Hex("00ff5a5a"
                       "09000000"
                       "abcd"),
         "section 0x00ff5a5a of its extension block"},
    };
    for (const auto& c : cases) {
        // The good block loaded next replaces this with "hi", so each row starts from a filled
        // section and a kept foreign one, whatever the row before left behind.
        note.text = "before";
        Load(Hex("4b455854"
                 "0100"
                 "0200") +
             kOther + kNote);
        Load(c.bytes);
        // The reason is only a part of the message, so the wording around it may change without
        // breaking the test.
        EXPECT_TRUE(block.Damage().contains(c.reason)) << c.name << ": " << block.Damage().toStdString();
        EXPECT_TRUE(note.text.isEmpty()) << c.name;
        EXPECT_TRUE(Stored().isEmpty()) << c.name << ": nothing of the block is kept";
    }
    // The last row left a damage text behind; loading empty input has to reset it as well.
    Load(QByteArray());
    EXPECT_TRUE(block.Damage().isEmpty()) << "a file without a block is not damaged";
}

} // namespace
