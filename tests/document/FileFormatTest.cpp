/*
 * Pins down the truss file byte by byte and checks how the reader treats files that are damaged,
 * odd or extreme. Most tests follow one path: build a document, take SavedBytes(), patch some
 * bytes at a known offset, write them to a temporary folder, open that file and look at the
 * result, the document and a second save. The settings fill the first 200 bytes and the element
 * lists follow, so offsets above 200 depend on how many neighbours, joints and names come earlier.
 * Data that can be derived is worked out again from the rest, while broken references and unusable
 * numbers refuse the file.
 */
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"
#include "model/Units.h"
#include "support/DocFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

namespace {

// Numbers in these strings are little-endian: "401f0000" is 0x1f40, or 8000.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

class FileFormat : public DocFixture {
protected:
    QString PathOf(const QString& name) const { return dir.filePath(name); }

    // Copies the double as it lies in memory, which matches the file on a little-endian machine:
    // 80.0 gives 0000000000005440.
    static QByteArray DoubleBytes(double v) { return QByteArray(reinterpret_cast<const char*>(&v), 8); }
    // Takes the array by value, so the caller's bytes stay unchanged and calls can be nested to
    // change several numbers. Eight bytes replace eight, so all later offsets hold.
    static QByteArray WithDouble(QByteArray bytes, qsizetype at, double v) {
        return bytes.replace(at, 8, DoubleBytes(v));
    }

    // The destructor of `f` flushes and closes the file on return, so it is complete when the test
    // opens it. A failed ASSERT leaves only this function, not the test that called it.
    void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A small bridge with every kind of element.
    void BuildTruss() {
        // Gives joints A (0,0), B (10,0), C (20,0) and D (10,10), named in the order they appear.
        // Five members, two supports and two forces make the nine entries of the draw list that a
        // later test counts.
        CTrussBuilder b(doc);
        b.AddMember(0, 0, 10, 0);
        b.AddMember(10, 0, 20, 0);
        b.AddMember(0, 0, 10, 10);
        b.AddMember(10, 10, 20, 0);
        b.AddMember(10, 0, 10, 10);
        b.AddHinge(0, 0);
        b.AddRoller(20, 0, 0.0);
        b.AddForce(10, 0, 0, -1000);
        b.AddForce(10, 10, 250, 0, true);
    }

    QTemporaryDir dir;
};

TEST_F(FileFormat, AnEmptyDocumentHoldsTheSettingsAndFiveEmptyLists) {
    const QByteArray bytes = SavedBytes();
    // 200 bytes of settings and a count of two bytes for each of the five lists.
    ASSERT_EQ(bytes.size(), 210);
    // extent 8000 x 8000, add kind 1010, grid spacing 20, mode 1080
    EXPECT_EQ(bytes.left(16), Hex("401f0000401f0000f203140000003804"));
    // drawing units 6010, length unit 6000, grid shown, snap, next name 0, unit system 4000, family 3000
    EXPECT_EQ(bytes.mid(16, 28), Hex("7a17000070170000010000000100000000000000a00f0000b80b0000"));
    EXPECT_EQ(bytes.mid(44, 8), Hex("0000000000005440")); // horizontal limit 80.0
    // label font: charset, clip precision, escapement, "Arial", height -16
    EXPECT_EQ(bytes.mid(108, 16), Hex("00000000000005417269616cf0ffffff"));
    // the student record
    EXPECT_EQ(bytes.mid(142, 58),
              Hex("0b3132332d34352d363738397b0000002d000000851a00000e596f7572204e616d6520486572"
                  "65115a454c4b20323030332053746174696373"
                  "00"));
    EXPECT_EQ(bytes.right(10), QByteArray(10, '\0'));
}

TEST_F(FileFormat, ASettingsFlagIsSetOnlyByTheStoredValueOne) {
    const QByteArray good = SavedBytes();
    ASSERT_EQ(good.mid(24, 8), Hex("0100000001000000")); // grid shown, snap to grid
    // The values are 0, 1, 2, 256 and -1. With 256 the lowest byte is zero and with -1 every byte
    // is set, so neither a test for nonzero nor a look at the lowest bit would pass all the cases.
    const std::pair<const char*, bool> cases[] = {{"00000000", false},
                                                  {"01000000", true},
                                                  {"02000000", false},
                                                  {"00010000", false},
                                                  {"ffffffff", false}};
    for (const auto& [stored, set] : cases) {
        QByteArray bytes = good;
        bytes.replace(24, 4, Hex(stored));
        bytes.replace(28, 4, Hex(stored));
        Write(PathOf("flags.trs"), bytes);
        ASSERT_TRUE(doc.OnOpenDocument(PathOf("flags.trs")).ok) << stored;
        EXPECT_EQ(doc.Model().Settings().bShowGrid, set) << stored;
        EXPECT_EQ(doc.Model().Settings().bSnapToGrid, set) << stored;
    }
}

TEST_F(FileFormat, TwoJointsAndAMemberCarryTheirClassTagsAndNumbers) {
    auto m = std::make_unique<CMember>(100, -100, 300, -100, 7);
    // Adding a member between free points also creates its two end joints, which come first in the
    // file and take the numbers 1 and 2.
    doc.AddElement(std::move(m));
    const QByteArray bytes = SavedBytes();
    // After the count 2, the first object of a class carries a full tag: ffff, schema 256 (bytes
    // 00 01), the name's length 6 and "CJoint" (0x43 is 'C'). That is 12 bytes, and the joint's
    // own number 1 follows at 214.
    EXPECT_EQ(bytes.mid(200, 2 + 12 + 4), Hex("0200ffff0001060043").append("Joint").append(Hex("01000000")));
    // adjacent joints: one, numbered 2
    EXPECT_EQ(bytes.mid(218, 6), Hex("010002000000"));
    // A joint with one neighbour fills 98 bytes after its tag, and each further neighbour adds
    // four. Here the second joint's tag lies at 200 + 2 + 12 + 98 = 312.
    const qsizetype second = 200 + 2 + 12 + 98;
    // The second joint has the short tag 0x8001, which points back to the first class instead of
    // repeating its name.
    EXPECT_EQ(bytes.mid(second, 6), Hex("018002000000"));
    const qsizetype members = second + 2 + 98;
    // The members follow the joints directly. Their tag is 13 bytes, as "CMember" has seven
    // letters, and numbering runs on across the lists, so the member is 3.
    EXPECT_EQ(bytes.mid(members, 2 + 13 + 4),
              Hex("0100ffff00010700").append("CMember").append(Hex("03000000")));
}

TEST_F(FileFormat, ALongNameTakesTheWordLengthForm) {
    doc.AddElement(std::make_unique<CMember>(100, -100, 300, -100, 7));
    doc.Model().Joints()[0]->SetName(QString(300, QLatin1Char('X')));
    const QByteArray bytes = SavedBytes();
    // A length below 255 fits in one byte. A longer one is written as ff and a 16-bit length: 300
    // is 0x012c, stored as 2c01.
    EXPECT_TRUE(bytes.contains(Hex("ff2c01") + QByteArray(300, 'X')));
}

TEST_F(FileFormat, SavingAnOpenedFileAgainGivesTheSameBytes) {
    BuildTruss();
    doc.OnViewShowLabels();
    // The draw list of a.trs is in the order of editing, and opening puts it in the reader's
    // order. The comparison is therefore between b.trs and c.trs, both saved after an opening, and
    // not with a.trs.
    ASSERT_TRUE(doc.OnSaveDocument(PathOf("a.trs")).ok);
    ASSERT_TRUE(doc.OnOpenDocument(PathOf("a.trs")).ok);
    // Opening a file turns the labels off, whatever the view showed when it was saved.
    EXPECT_FALSE(doc.AreLabelsShown());
    EXPECT_EQ(doc.GetTitle(), "a.trs");
    ASSERT_TRUE(doc.OnSaveDocument(PathOf("b.trs")).ok);
    ASSERT_TRUE(doc.OnOpenDocument(PathOf("b.trs")).ok);
    ASSERT_TRUE(doc.OnSaveDocument(PathOf("c.trs")).ok);
    QFile b(PathOf("b.trs")), c(PathOf("c.trs"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), c.readAll());

    EXPECT_EQ(JointNames(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(doc.Model().Members().size(), 5u);
    EXPECT_EQ(JointNamed("B")->GetAdjacentJoints().size(), 3u);
    EXPECT_NE(JointNamed("A")->GetHinge(), nullptr);
    EXPECT_NE(JointNamed("C")->GetRoller(), nullptr);
    EXPECT_EQ(JointNamed("B")->GetForce()->GetFy(), -1000.0);
    EXPECT_EQ(MemberNamed("B-D")->GetJoint1()->GetName(), "B");
    EXPECT_DOUBLE_EQ(JointNamed("D")->GetX(), 10.0);
    EXPECT_EQ(doc.DrawList().size(), 9u);
    // After reading, the last hinge is at the front and the first member at the back.
    EXPECT_EQ(doc.DrawList().front(), doc.Model().Hinges().back().get());
    EXPECT_EQ(doc.DrawList().back(), doc.Model().Members().front().get());
    // The new member lies clear of the others and brings two joints, which become E and F after
    // the file's A to D. A counter that started again would reuse names already taken.
    doc.AddElement(std::make_unique<CMember>(900, -900, 1100, -900, 7));
    EXPECT_EQ(JointNames().last(), "F"); // the counter came back with the file
}

TEST_F(FileFormat, AJointWithBothSupportsReadsBackWithBoth) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddHinge(0, 0);
    b.AddRoller(0, 0, 0.0);
    ASSERT_TRUE(doc.OnSaveDocument(PathOf("both.trs")).ok);
    ASSERT_TRUE(doc.OnOpenDocument(PathOf("both.trs")).ok);
    ASSERT_EQ(doc.Model().Hinges().size(), 1u);
    ASSERT_EQ(doc.Model().Rollers().size(), 1u);
    EXPECT_EQ(JointNamed("A")->GetRoller(), doc.Model().Rollers()[0].get());
    EXPECT_EQ(JointNamed("A")->GetHinge(), doc.Model().Hinges()[0].get());
    int16_t kind = 0;
    double nx = 0.0, ny = 0.0;
    // When a joint has both supports, GetSupport reports the hinge.
    ASSERT_TRUE(JointNamed("A")->GetSupport(kind, nx, ny));
    EXPECT_EQ(kind, KIND_HINGE);
}

TEST_F(FileFormat, EveryTruncationAndEveryFlippedByteEndsInADocumentOrAMessage) {
    BuildTruss();
    const QByteArray good = SavedBytes();
    const QString path = PathOf("damaged.trs");
    // Counts refusals over both loops. Equal to the file's size after the first, it proves that
    // every cut was refused; greater after the second, it proves that at least one flipped byte
    // was refused too.
    int rejected = 0;
    // A file that opens must also stand editing, solving and saving.
    auto exercise = [&]() {
        doc.SolveTruss();
        // RemoveElement takes the front member out of the list, which ends the loop. The joints
        // must go with their last member, and the next solve then meets an empty truss.
        while (!doc.Model().Members().empty())
            doc.RemoveElement(doc.Model().Members().front().get());
        doc.SolveTruss();
        EXPECT_TRUE(doc.Model().Joints().empty());
        EXPECT_TRUE(doc.OnSaveDocument(PathOf("again.trs")).ok);
    };
    const QString goodPath = PathOf("good.trs");
    Write(goodPath, good);
    // A file that does not open leaves the document as it was, whatever was read before the fault.
    auto open = [&](const QByteArray& bytes, const char* what, qsizetype at) {
        Write(path, bytes);
        // The snapshot and the size of the draw list are taken before each attempt, since the
        // document may hold a freshly opened truss by then. A refused file must leave both
        // unchanged, even if the fault is in its last byte.
        const QByteArray before = doc.TakeSnapshot().bytes;
        const size_t drawn = doc.DrawList().size();
        const CFileResult r = doc.OnOpenDocument(path);
        if (r.ok) {
            exercise();
            // The truss again, for the next file to fail over.
            EXPECT_TRUE(doc.OnOpenDocument(goodPath).ok);
            return;
        }
        ++rejected;
        EXPECT_TRUE(r.message.contains(path)) << what << at;
        EXPECT_FALSE(r.cleared) << what << at;
        EXPECT_EQ(doc.TakeSnapshot().bytes, before) << what << at;
        EXPECT_EQ(doc.DrawList().size(), drawn) << what << at;
    };
    // Runs from the empty file to one that lacks only its last byte; the complete file is left out
    // because it would open.
    for (qsizetype n = 0; n < good.size(); ++n)
        open(good.left(n), "cut at ", n);
    EXPECT_EQ(rejected, good.size());
    for (qsizetype i = 0; i < good.size(); ++i) {
        QByteArray bytes = good;
        // XOR with a nonzero value changes the byte whatever it held, so no round tests the good
        // file by accident.
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        open(bytes, "flipped at ", i);
    }
    EXPECT_GT(rejected, good.size());
}

TEST_F(FileFormat, BadFilesAreRejectedWithWhatIsWrong) {
    BuildTruss();
    const QByteArray good = SavedBytes();
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    QByteArray unknownClass = good;
    // The new name also has six letters, so the length before it still fits and the reader gets as
    // far as looking up the class.
    unknownClass.replace("CJoint", "CJunk!");
    QByteArray badSchema = good;
    // Schema bytes 00 02 are 0x0200, the 512 in the message. The 06 is the low byte of the name's
    // length and keeps the match to tags of classes with six letters.
    badSchema.replace(Hex("ffff000106"), Hex("ffff000206"));
    // Cuts the file where the joint count begins. There ffff announces a 32-bit count and ffffff7f
    // is 2147483647, far more joints than the file has bytes for.
    QByteArray hugeCount = good.left(200) + Hex("ffffffffff7f");
    const Case cases[] = {
        {"not a truss", QByteArray("hello, world"), "ends unexpectedly"},
        {"unknown class", unknownClass, "unknown class \"CJunk!\""},
        {"bad schema", badSchema, "unknown schema 512"},
        {"huge count", hugeCount, "runs past the end"},
    };
    for (const Case& c : cases) {
        Write(PathOf("bad.trs"), c.bytes);
        const CFileResult r = doc.OnOpenDocument(PathOf("bad.trs"));
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(r.message.contains(c.reason)) << c.name << ": " << r.message.toStdString();
        EXPECT_TRUE(r.message.startsWith(PathOf("bad.trs"))) << c.name;
    }
    EXPECT_FALSE(doc.OnOpenDocument(PathOf("missing.trs")).ok);
}

TEST_F(FileFormat, AReferenceToAMissingElementIsRejected) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    QByteArray bytes = SavedBytes();
    // The member names its second joint by number 2; make it 9.
    const qsizetype members = 200 + 2 + 12 + 98 + 2 + 98 + 2 + 13;
    // Steps over the member's number (4), 8 bytes, its bound (16), end 2 (8), 8 more bytes and the
    // number of joint 1 (4): 427 + 48 = 475. The check below stops the test if the layout has
    // moved.
    const qsizetype joint2 = members + 4 + 8 + 16 + 8 + 8 + 4;
    ASSERT_EQ(bytes.mid(joint2, 4), Hex("02000000"));
    bytes.replace(joint2, 4, Hex("09000000"));
    Write(PathOf("ref.trs"), bytes);
    const CFileResult r = doc.OnOpenDocument(PathOf("ref.trs"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("joint numbered 9")) << r.message.toStdString();
}

TEST_F(FileFormat, AForceThatTwoJointsNameIsRejected) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    const CForce* onA = b.AddForce(0, 0, 0, -100);
    const CForce* onB = b.AddForce(10, 0, 0, -200);
    QByteArray bytes = SavedBytes();
    // After its position a joint holds the numbers of its force, hinge and roller (-1: none).
    const auto fields = [](CPoint pos, int32_t force) {
        // Five 32-bit values make the 20 bytes replaced below. QByteArray copies them, so the
        // result outlives the local array.
        const int32_t values[] = {pos.x, pos.y, force, -1, -1};
        return QByteArray(reinterpret_cast<const char*>(values), sizeof values);
    };
    const CPoint b2 = doc.Model().Joints()[1]->GetPos();
    const qsizetype at = bytes.indexOf(fields(b2, onB->GetIndex()));
    ASSERT_GE(at, 0);
    // A second match would leave it unclear which bytes are joint B's, so the pattern must occur
    // once.
    ASSERT_EQ(bytes.indexOf(fields(b2, onB->GetIndex()), at + 1), -1);
    // Joint B keeps its position but now names A's force, so that one force has two joints.
    bytes.replace(at, 20, fields(b2, onA->GetIndex()));
    Write(PathOf("twice.trs"), bytes);
    const CFileResult r = doc.OnOpenDocument(PathOf("twice.trs"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("attached to two joints")) << r.message.toStdString();
}

TEST_F(FileFormat, AdjacencyIsRebuiltFromTheMembersAndTrailingBytesAreDropped) {
    doc.AddElement(std::make_unique<CMember>(100, -100, 300, -100, 7));
    const QByteArray good = SavedBytes();
    ASSERT_EQ(good.mid(218, 6), Hex("010002000000")); // joint A names joint 2 as its neighbour
    QByteArray itself = good, unknown = good, forgotten = good;
    itself.replace(220, 4, Hex("01000000"));
    unknown.replace(220, 4, Hex("09000000"));
    forgotten.replace(218, 6, Hex("0000")); // no neighbour at all: the file is four bytes shorter
    // A wrong neighbour list is replaced by what the members say, whereas a wrong joint number in
    // a member refuses the file. The text "trailing" does not begin with "KEXT", so it is not kept
    // as an extension block. All four files save as the same good bytes.
    for (const QByteArray& bytes : {itself, unknown, forgotten, good + "trailing"}) {
        Write(PathOf("adj.trs"), bytes);
        ASSERT_TRUE(doc.OnOpenDocument(PathOf("adj.trs")).ok);
        EXPECT_EQ(doc.Model().Joints()[0]->GetAdjacentJoints(),
                  std::vector<CJoint*>{doc.Model().Joints()[1].get()});
        EXPECT_EQ(SavedBytes(), good);
    }
}

TEST_F(FileFormat, AMemberWhoseEndsAreOneJointIsDroppedAndTheRestOpens) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddMember(10, 0, 20, 0);
    QByteArray bytes = SavedBytes();
    // The second member (B-C) names joints 3 and 2; make both ends joint 2.
    const qsizetype ends = bytes.indexOf(Hex("0300000002000000"));
    ASSERT_GT(ends, 0);
    // Changes only the first number of the pair, 3, so the member would run from joint 2 to itself
    // and have no length or direction.
    bytes.replace(ends, 4, Hex("02000000"));
    Write(PathOf("self.trs"), bytes);
    ASSERT_TRUE(doc.OnOpenDocument(PathOf("self.trs")).ok);
    EXPECT_EQ(MemberNames(), QStringList({"A-B"}));
    EXPECT_EQ(doc.DrawList().size(), 1u);
    // Joint C stays in the document although its only member is gone. The adjacency of B and C is
    // taken from the members that were kept.
    EXPECT_TRUE(JointNamed("C")->GetAdjacentJoints().empty());
    EXPECT_EQ(JointNamed("B")->GetAdjacentJoints(), std::vector<CJoint*>{JointNamed("A")});
    doc.SolveTruss();
    EXPECT_TRUE(ui.solutionErrors.size() == 1 && ui.messages.isEmpty()) << "unsupported, but solvable";
    EXPECT_TRUE(doc.OnSaveDocument(PathOf("again.trs")).ok);
}

TEST_F(FileFormat, SettingsOutsideTheOptionsRangesOpenSolveAndSaveAsStored) {
    BuildTruss();
    // Once opened, the draw list has the order of a file, and the element numbers stay as they are.
    ASSERT_TRUE(doc.OnSaveDocument(PathOf("first.trs")).ok);
    ASSERT_TRUE(doc.OnOpenDocument(PathOf("first.trs")).ok);
    const QByteArray good = SavedBytes();
    // horizontal limit at 44, vertical at 52, grid resolution at 60, grid scale at 68, default area at 84,
    // default modulus at 92
    const std::vector<std::vector<std::pair<qsizetype, double>>> cases = {
        {{44, 10.0}, {52, 10.0}},   // the worked example in a drawing of 10 by 10
        {{44, 2008.0}},             // a long bridge
        {{84, 3000.0}, {92, 2e5}},  // a default area in square millimetres and modulus in MPa
        {{60, 0.01}, {68, 5000.0}}, // a fine grid at a coarse scale
        {{84, -1.0}, {92, 0.0}},    // defaults only seed new members
    };
    // Each round starts from `good`, so changes do not add up from one case to the next.
    for (const auto& changes : cases) {
        QByteArray bytes = good;
        for (const auto& [at, value] : changes)
            bytes = WithDouble(bytes, at, value);
        Write(PathOf("range.trs"), bytes);
        const CFileResult r = doc.OnOpenDocument(PathOf("range.trs"));
        ASSERT_TRUE(r.ok) << changes[0].first << ": " << r.message.toStdString();
        // All but the drawing extent and the grid spacing, which are worked out from the settings again.
        EXPECT_EQ(SavedBytes().mid(14), bytes.mid(14)) << changes[0].first;
        // The solve must work from the members' own area and modulus: the defaults of -1 and 0 in
        // the last case give no error.
        doc.SolveTruss();
        EXPECT_TRUE(ui.solutionErrors.isEmpty() && ui.messages.isEmpty()) << changes[0].first;
        EXPECT_TRUE(doc.OnSaveDocument(PathOf("again.trs")).ok);
    }
}

TEST_F(FileFormat, SettingsTheDrawingCannotBeLaidOutWithAreRefused) {
    const QByteArray good = SavedBytes();
    // The offsets are those of the test above: a limit of zero, a negative one and one that is too
    // large, then a grid resolution of zero and a scale of zero and below.
    const std::pair<qsizetype, double> cases[] = {{44, 0.0}, {52, -80.0}, {44, 1e7},
                                                  {60, 0.0}, {68, 0.0},   {68, -1.0}};
    for (const auto& [at, value] : cases) {
        Write(PathOf("range.trs"), WithDouble(good, at, value));
        const CFileResult r = doc.OnOpenDocument(PathOf("range.trs"));
        EXPECT_FALSE(r.ok) << at << " " << value;
        EXPECT_TRUE(r.message.contains("drawing limits or grid cannot be laid out"))
            << r.message.toStdString();
    }
    // Limits of 2000 in with a grid of 0.01 in: more points than the view should keep.
    Write(PathOf("fine.trs"), WithDouble(WithDouble(WithDouble(good, 44, 2000.0), 52, 2000.0), 60, 0.01));
    // Each limit and the resolution are acceptable alone, but 2000 / 0.01 is 200,000 steps along
    // each side. The product is what is refused, with its own message.
    const CFileResult r = doc.OnOpenDocument(PathOf("fine.trs"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("too fine")) << r.message.toStdString();
}

TEST_F(FileFormat, ANumberThatIsNotFiniteIsRefusedWherever) {
    BuildTruss();
    const QByteArray good = SavedBytes();
    const qsizetype fy = good.indexOf(DoubleBytes(-1000.0)); // the vertical load at joint B
    // With one neighbour x would be at 248. Joint A has B and D here, so the second number moves
    // it to 252, and the check of the count below guards that.
    const qsizetype jointX = 218 + 2 + 4 * 2 + 4 + 16 + 4;   // joint A has two neighbours
    ASSERT_GT(fy, 0);
    ASSERT_EQ(good.mid(218, 2), Hex("0200"));
    // Covers settings, a joint and a force, with NaN and both infinities. Every comparison with
    // NaN is false, so a plain range check can let it through, and it needs a test of its own.
    const std::pair<qsizetype, double> cases[] = {
        {60, std::nan("")}, {92, HUGE_VAL}, {jointX, std::nan("")}, {fy, -HUGE_VAL}, {fy, std::nan("")}};
    for (const auto& [at, value] : cases) {
        Write(PathOf("nan.trs"), WithDouble(good, at, value));
        const CFileResult r = doc.OnOpenDocument(PathOf("nan.trs"));
        EXPECT_FALSE(r.ok) << at;
        EXPECT_TRUE(r.message.contains("a number that is not finite")) << r.message.toStdString();
    }
}

TEST_F(FileFormat, PositionsBeyondTheDrawingsRangeAreRefused) {
    doc.AddElement(std::make_unique<CMember>(100, -100, 300, -100, 7));
    const QByteArray good = SavedBytes();
    // joint A's position at 280 and its label offset's y at 308; the member's end 2 at 455, half width at 483
    const std::pair<qsizetype, int32_t> cases[] = {
        {280, INT32_MAX}, {284, INT32_MIN}, {308, -(1 << 29)}, {459, INT32_MIN}, {483, INT32_MAX}};
    // Besides the extremes of 32 bits, the label offset of -(1 << 29) is refused, so the allowed
    // range is well inside what an int can hold. That leaves room for adding and subtracting
    // positions without overflow.
    for (const auto& [at, value] : cases) {
        QByteArray bytes = good;
        bytes.replace(at, 4, QByteArray(reinterpret_cast<const char*>(&value), 4));
        Write(PathOf("far.trs"), bytes);
        const CFileResult r = doc.OnOpenDocument(PathOf("far.trs"));
        EXPECT_FALSE(r.ok) << at;
        EXPECT_TRUE(r.message.contains("beyond the range of the drawing")) << at << r.message.toStdString();
    }
}

TEST_F(FileFormat, AnUnattachedForceBeyondTheDrawingsRangeIsRefused) {
    doc.AddElement(std::make_unique<CForce>(100, -100, 150, -100, KIND_FORCE_TAIL));
    QByteArray bytes = SavedBytes();
    // The pattern is the two ends of the force as four integers: 150, -100, 100, -100. Adding 12
    // reaches the last of them. If the pattern were missing, -1 + 12 would give 11 and fail the
    // check that follows.
    const qsizetype jointY = bytes.indexOf(Hex("960000009cffffff640000009cffffff")) + 12;
    ASSERT_GT(jointY, 12);
    // The bytes are INT32_MIN. No joint holds this force, so only a check of the force's own
    // coordinates can refuse it.
    bytes.replace(jointY, 4, Hex("00000080"));
    Write(PathOf("far.trs"), bytes);
    const CFileResult r = doc.OnOpenDocument(PathOf("far.trs"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("beyond the range of the drawing")) << r.message.toStdString();
}

TEST_F(FileFormat, JointsAHairApartOpenAndAreReportedAsAMemberOfZeroLength) {
    TrussSettings inches = doc.Model().Settings();
    inches.nUnitSystem = Units::INCHES_POUNDS; // 1e-300 in makes A E / L infinite
    doc.Model().SetSettings(inches);
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddHinge(0, 0);
    b.AddRoller(10, 0, 0.0);
    QByteArray bytes = SavedBytes();
    const qsizetype xOfB = 348; // joint B's record starts at 314, after joint A's 98 bytes and its tag
    ASSERT_EQ(bytes.mid(xOfB, 8), DoubleBytes(10.0));
    // Only the real coordinate changes; the joint's position in the drawing stays apart from A's.
    // The number is finite and so the file opens, and the trouble shows up in the solver.
    Write(PathOf("hair.trs"), WithDouble(bytes, xOfB, 1e-300));
    ASSERT_TRUE(doc.OnOpenDocument(PathOf("hair.trs")).ok);
    doc.SolveTruss();
    EXPECT_EQ(ui.messages,
              QStringList({"Member A-B has zero length. Move one of its joints and solve again."}));
    EXPECT_FALSE(doc.ExportText().contains("nan"));
}

TEST_F(FileFormat, JointsFartherApartThanNumbersReachAreAMemberOfZeroLengthAndSaveAsAFile) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    QByteArray bytes = SavedBytes();
    const qsizetype xOfA = 248, xOfB = 348; // each joint has one neighbour
    ASSERT_EQ(bytes.mid(xOfB, 8), DoubleBytes(10.0));
    // Both numbers are finite and pass the reader, but their distance of 2e308 is above the
    // largest double, about 1.8e308, and becomes infinite.
    Write(PathOf("far.trs"), WithDouble(WithDouble(bytes, xOfA, -1e308), xOfB, 1e308));
    ASSERT_TRUE(doc.OnOpenDocument(PathOf("far.trs")).ok);
    doc.SolveTruss();
    EXPECT_EQ(ui.messages,
              QStringList({"Member A-B has zero length. Move one of its joints and solve again."}));
    // What is saved must open again, so the infinite length must not reach the file, where it
    // would be refused as not finite.
    ASSERT_TRUE(doc.OnSaveDocument(PathOf("again.trs")).ok);
    EXPECT_TRUE(doc.OnOpenDocument(PathOf("again.trs")).ok);
}

TEST_F(FileFormat, DerivedRectanglesAreTakenFromThePositions) {
    doc.AddElement(std::make_unique<CMember>(100, -100, 300, -100, 7));
    const QByteArray good = SavedBytes();
    // Joint A's hit square (at 264) made to cover the whole drawing, its display box (at 228) and the
    // member's bound (at 439) emptied.
    QByteArray bytes = good;
    // The corners become INT32_MIN and 0x7f000000. Taken as stored, this square would catch a
    // click anywhere, and the click at B below would find A instead.
    bytes.replace(264, 16, Hex("00000080000000800000007f0000007f"));
    bytes.replace(228, 16, QByteArray(16, '\0'));
    bytes.replace(439, 16, QByteArray(16, '\0'));
    Write(PathOf("rects.trs"), bytes);
    ASSERT_TRUE(doc.OnOpenDocument(PathOf("rects.trs")).ok);
    CPoint atB(300, -100);
    ASSERT_TRUE(doc.FindJointAt(atB));
    EXPECT_EQ(doc.GetHitJoint(), JointNamed("B"));
    // The middle of the member is hit although its stored bound was empty, so the bound was worked
    // out from the ends.
    EXPECT_TRUE(doc.Model().Members()[0]->HitTest(200, -100));
    EXPECT_EQ(SavedBytes(), good);
}

TEST_F(FileFormat, AFileThatCannotBeOpenedLeavesTheDocumentAsItWas) {
    BuildTruss();
    const CFileResult r = doc.OnOpenDocument(PathOf("missing.trs"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.cleared);
    EXPECT_TRUE(r.message.contains(PathOf("missing.trs")));
    EXPECT_EQ(doc.Model().Joints().size(), 4u);
}

TEST_F(FileFormat, AFailedSaveIsReportedWithTheFileName) {
    BuildTruss();
    // A plain file called "file" stands where the save needs a folder, so the path below cannot be
    // created.
    Write(PathOf("file"), "x");
    const CFileResult r = doc.OnSaveDocument(PathOf("file/inside.trs"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(PathOf("file/inside.trs"))) << r.message.toStdString();
    // The changes are still not on disk, so the document must go on counting as modified.
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
