/*
 * Checks what follows the standard part of a saved truss file: a "KEXT" block of tagged sections,
 * with the student's answers in one and other programs' data in others. The fixture saves a small
 * triangle and keeps its bytes in `standard`; each test then appends, damages or cuts a block,
 * passes the bytes through a file and compares what the document holds and saves again. Damage to
 * the block costs only the block and gives a message, while the truss still opens. The last test
 * needs no file and follows the hints drawn from one check of the answers.
 */
#include "document/AnswerSession.h"
#include "model/Element.h"
#include "support/DocFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// "KEXT", version 1, one section "ZZZZ" of two bytes that this program does not know.
const QByteArray kOtherBlock = QByteArray::fromHex("4b455854"
                                                   "0100"
                                                   "0100"
                                                   "5a5a5a5a"
                                                   "02000000"
                                                   "abcd");

class ExtensionBlockFile : public DocFixture {
protected:
    // Joints take their names in the order they appear: A (0,0), B (10,0) and C (5,5). The hinge
    // is at A, the roller at B and the load of 100 acts down at C.
    ExtensionBlockFile() {
        CTrussBuilder b(doc);
        b.AddMember(0, 0, 10, 0);
        b.AddMember(10, 0, 5, 5);
        b.AddMember(5, 5, 0, 0);
        b.AddHinge(0, 0);
        b.AddRoller(10, 0, 0.0);
        b.AddForce(5, 5, 0, -100);
        // The draw list comes back in the reader's order: compare with a file opened once.
        Open(SavedBytes());
        standard = SavedBytes();
    }

    // Every call overwrites the same block.trs, so a test can open several versions in turn. The
    // file is closed before the document reads it, because written bytes may still sit in the
    // buffer of `f`. EXPECT is used since ASSERT returns without a value and does not compile in a
    // function that returns a result.
    CFileResult Open(const QByteArray& bytes) {
        const QString path = dir.filePath("block.trs");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        return doc.OnOpenDocument(path);
    }

    QTemporaryDir dir;
    // Bytes of the triangle without any block, in the order a reopened file is saved in. Tests
    // find the start of a block at standard.size().
    QByteArray standard;
};

TEST_F(ExtensionBlockFile, AnotherProgramsSectionOpensWithTheSameTrussAndIsSavedAgain) {
    const CFileResult r = Open(standard + kOtherBlock);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.message.isEmpty());
    // The third member was drawn from C to A but is named A-C.
    EXPECT_EQ(MemberNames(), QStringList({"A-B", "B-C", "A-C"}));
    EXPECT_EQ(SavedBytes(), standard + kOtherBlock);
    doc.OnNewDocument();
    EXPECT_EQ(SavedBytes().size(), 210) << "a new document keeps nothing of the last file's block";
}

TEST_F(ExtensionBlockFile, ADamagedBlockIsReportedAndTheTrussStillOpens) {
    QByteArray damaged = standard + kOtherBlock;
    // The section still declares two bytes of data, but only one is left.
    damaged.chop(1);
    const CFileResult r = Open(damaged);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.message.startsWith(dir.filePath("block.trs"))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("runs past the end of the file")) << r.message.toStdString();
    // The damaged block is dropped whole, so saving gives the standard part alone and not a
    // repaired or shortened block.
    EXPECT_EQ(SavedBytes(), standard);
    EXPECT_TRUE(Open(standard).message.isEmpty()) << "the next file starts without the warning";
}

} // namespace

namespace {

TEST_F(ExtensionBlockFile, CheckedAnswersAreKeptAfterTheStandardPartWhichReadsAloneAsTheSameTruss) {
    doc.Model().Answers().SetRules({0.02, 0.04, false});
    doc.Model().Answers().SetEntries(
        {{"A-B", "50", EAnswerSense::Tension, EAnswerMark::Unchecked, 0},
         {"B-C", "70.7 lb", EAnswerSense::Compression, EAnswerMark::Unchecked, 0},
         {"A:ry", "", EAnswerSense::None, EAnswerMark::Unchecked, 0}});
    ASSERT_EQ(doc.Model().Answers().Entries().size(), 2u) << "an empty entry is no entry";
    // A fixed UTC time in whole seconds, so that the list of checks can be compared exactly after
    // it has been through the file.
    const QDateTime first = QDateTime::fromString("2026-12-18T09:30:00Z", Qt::ISODate);
    ASSERT_TRUE(CAnswerSession::Check(doc, first).has_value());
    // The second check, a minute later, brings the attempts of each entry to 2 and adds a second
    // time to the sheet.
    ASSERT_TRUE(CAnswerSession::Check(doc, first.addSecs(60)).has_value());
    EXPECT_FALSE(doc.Model().IsSolved()) << "the check solves a copy";
    EXPECT_TRUE(doc.IsModified());
    const QByteArray full = SavedBytes();
    ASSERT_EQ(full.left(standard.size()), standard) << "the standard part stays what it was";
    EXPECT_EQ(full.mid(standard.size(), 10), QByteArray::fromHex("4b455854"
                                                                 "0100"
                                                                 "0100"
                                                                 "414e"))
        << "KEXT 1, 1, AN";

    ASSERT_TRUE(Open(full).message.isEmpty());
    const CAnswerSheet& sheet = doc.Model().Answers();
    ASSERT_EQ(sheet.Entries().size(), 2u);
    // The text is kept as typed, with its unit, and not as a parsed number. The exact force is 50
    // times the root of 2, about 70.71, so the rounded 70.7 still earns the mark Correct.
    EXPECT_EQ(sheet.Entries()[1].text, "70.7 lb");
    EXPECT_EQ(sheet.Entries()[1].sense, EAnswerSense::Compression);
    EXPECT_EQ(sheet.Entries()[0].mark, EAnswerMark::Correct);
    EXPECT_EQ(sheet.Entries()[1].mark, EAnswerMark::Correct);
    EXPECT_EQ(sheet.Entries()[0].attempts, 2);
    EXPECT_EQ(sheet.Checks(), (std::vector<QDateTime>{first, first.addSecs(60)}));
    EXPECT_EQ(sheet.Rules(), (AnswerRules{0.02, 0.04, false}));
    EXPECT_EQ(SavedBytes(), full);

    ASSERT_TRUE(Open(full.left(standard.size())).ok);
    EXPECT_EQ(SavedBytes(), standard) << "a reader that stops after the hinge list has the same truss";
    EXPECT_TRUE(doc.Model().Answers().Entries().empty());
}

TEST_F(ExtensionBlockFile, AnswerSectionThatCannotBeReadIsDroppedWithTheBlock) {
    doc.Model().Answers().SetEntries({{"A-B", "50", EAnswerSense::Tension, EAnswerMark::Unchecked, 0}});
    QByteArray bytes = SavedBytes();
    // An answer's text is stored as a length byte and its characters, here 02 '5' '0', and the
    // sense follows three bytes after the length. The literal is split because "\x0250" would be
    // read as one long hex escape. If the pattern were missing, indexOf would give -1 and `sense`
    // would be 2, which the check for 'T' catches.
    const qsizetype sense = bytes.indexOf(QByteArray("\x02"
                                                     "50")) +
                            3;
    ASSERT_EQ(bytes[sense], 'T');
    // 'X' is character 88, the number quoted in the message.
    bytes[sense] = 'X';
    const CFileResult r = Open(bytes);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.message.contains(
        "\"ANSW\" of its extension block cannot be read: an answer has the unknown sense 88"))
        << r.message.toStdString();
    EXPECT_TRUE(doc.Model().Answers().Entries().empty());
    EXPECT_EQ(SavedBytes(), standard);
}

TEST_F(ExtensionBlockFile, HintsLeadFromTheJointToTheMemberToTheValue) {
    // A-B carries 50 lb in tension (the load of 100 lb at the apex over two 45-degree members).
    doc.Model().Answers().SetEntries({{"A-B", "80", EAnswerSense::Tension, EAnswerMark::Unchecked, 0},
                                      {"B-C", "70.71", EAnswerSense::Compression, EAnswerMark::Unchecked, 0},
                                      {"A-C", "70.71", EAnswerSense::Compression, EAnswerMark::Unchecked, 0},
                                      {"A:rx", "0", EAnswerSense::None, EAnswerMark::Unchecked, 0},
                                      {"A:ry", "50", EAnswerSense::None, EAnswerMark::Unchecked, 0},
                                      {"B:ry", "50", EAnswerSense::None, EAnswerMark::Unchecked, 0}});
    // The entry 80 for A-B is the only wrong one. At A the member A-C pushes back with 70.71 x cos
    // 45 = 50, so 80 - 50 leaves 30 lb, and B mirrors it. The vertical sums still balance and C
    // does not touch A-B, so just two lines are expected.
    const std::optional<CAnswerCheck> check = CAnswerSession::Check(doc, QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(CAnswerSession::ImbalanceLines(*check, "lb"),
              QStringList({QString::fromUtf8("\u03a3Fx at joint A is off by 30 lb"),
                           QString::fromUtf8("\u03a3Fx at joint B is off by 30 lb")}));
    // The rules go to HintText as an argument, apart from those on the sheet. By default the value
    // may be shown, as hint 3 proves before the switch is turned off.
    AnswerRules rules;
    EXPECT_EQ(CAnswerSession::HintText(*check, 1, rules, "lb"),
              "Look again at joint A: its forces, as you have them, do not balance.");
    EXPECT_EQ(CAnswerSession::HintText(*check, 2, rules, "lb"), "Start with member A-B at joint A.");
    EXPECT_EQ(CAnswerSession::HintText(*check, 3, rules, "lb"), "Member A-B carries 50 lb in tension (T).");
    rules.bValueHints = false;
    EXPECT_EQ(CAnswerSession::HintText(*check, 3, rules, "lb"),
              "Your instructor has switched off the hint that gives the value.");
}

} // namespace
