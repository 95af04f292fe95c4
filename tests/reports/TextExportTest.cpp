/*
 * Tests the text report that the document's export command writes, by running the command with a
 * scripted save name and reading the file back. The fixture solves a small triangle whose names
 * and support order are chosen to expose the report's ordering. The tests compare the layout
 * character for character, then cover a truss without supports, the proposed file name, a
 * cancelled dialog and a path that cannot be opened. Writing the report also sorts the document's
 * own member list, so several tests look at the member order afterwards.
 */
#include "support/DocFixture.h"

#include "model/Joint.h"
#include "model/Member.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class TextExport : public DocFixture {
protected:
    // A 3-4-5 triangle on a roller at A and a hinge at B, the hinge added first so that the reaction blocks
    // must follow the joint list. Load (300, -1000) at the apex; by moments about B the roller carries 387.5.
    void SolveTriangle() {
        // The joints enter the list as the members first reach them: (0, 0) is A, (8, 0) is B and
        // the apex is third, at index 2.
        CTrussBuilder b(doc);
        b.AddMember(0, 0, 8, 0);
        b.AddMember(8, 0, 4, 3);
        b.AddMember(4, 3, 0, 0);
        b.AddHinge(8, 0);
        b.AddRoller(0, 0, 0.0);
        b.AddForce(4, 3, 300, -1000);
        // The lower-case name tells sorting rules apart: by character code "A-B" comes before
        // "A-a", while a sort that ignores case would swap them. The document is told of the
        // rename so that the members' names follow it.
        doc.Model().Joints()[2]->SetName("a");
        doc.OnJointNameChanged(doc.Model().Joints()[2].get());
        doc.SolveTruss();
    }
    // Goes through the command itself, with the save dialog answered by a path in the temporary
    // folder. The bytes are read without text mode, so the CR LF line ends stay visible to the
    // tests.
    QString Export() {
        saved = dir.filePath("out.txt");
        ui.saveAnswer = saved;
        doc.OnExportData();
        QFile f(saved);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll());
    }
    QTemporaryDir dir;
    QString saved;
};

TEST_F(TextExport, TheReportFollowsTheLayoutLineForLine) {
    SolveTriangle();
    const QString text = Export();
    // The header ends at the first blank line followed by the title rule. It holds the solution
    // time, which differs on each run, so it is checked by pattern and the rest by exact text.
    const qsizetype headerEnd = text.indexOf("\r\n\r\n=====");
    ASSERT_GT(headerEnd, 0);
    const QStringList header = text.left(headerEnd).split("\r\n");
    ASSERT_EQ(header.size(), 3);
    const QRegularExpression time(
        R"(^Solution Time:  \((\d\d):(\d\d):(\d\d)\)  (Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday), )"
        R"((January|February|March|April|May|June|July|August|September|October|November|December) (\d\d), (\d{4})$)");
    const QRegularExpressionMatch m = time.match(header[0]);
    ASSERT_TRUE(m.hasMatch()) << header[0].toStdString();
    const QDateTime t = doc.GetSolutionTime();
    EXPECT_EQ(m.captured(1).toInt(), t.time().hour());
    EXPECT_EQ(m.captured(6).toInt(), t.date().day());
    EXPECT_EQ(m.captured(7).toInt(), t.date().year());
    EXPECT_EQ(header[1], "\t\tKestrana Version 1.0");
    EXPECT_FALSE(header[2].isEmpty());

    // The roller's block comes first although the hinge was added first, because A precedes B in
    // the joint list. The forces follow from the reactions: 387.5 × 5/3 = 645.833 in A-a, 612.5 ×
    // 5/3 = 1020.833 in B-a, and 645.833 × 4/5 = 516.667 in A-B.
    const QString expected =
        "\r\n"
        "=============TRUSS MEMBER DATA==============\r\n\r\n\r\n\r\n"
        "---------------MEMBER: A-B ---------------\r\n"
        "ACTUAL FORCE: 516.667 lb\r\n"
        "LENGTH:       8.000 ft\r\n"
        "\r\n"
        "---------------MEMBER: A-a ---------------\r\n"
        "ACTUAL FORCE: -645.833 lb\r\n"
        "LENGTH:       5.000 ft\r\n"
        "\r\n"
        "---------------MEMBER: B-a ---------------\r\n"
        "ACTUAL FORCE: -1020.833 lb\r\n"
        "LENGTH:       5.000 ft\r\n"
        "\r\n"
        "\r\n\r\n"
        "===========TRUSS REACTION DATA============\r\n\r\n\r\n\r\n"
        "TYPE:       ROLLER SUPPORT\r\n"
        "X REACTION: 0.000000 lb\r\n"
        "Y REACTION: 387.500000 lb\r\n"
        "\r\n"
        "TYPE:       HINGED SUPPORT\r\n"
        "X REACTION: -300.000000 lb\r\n"
        "Y REACTION: 612.500000 lb\r\n"
        "\r\n";
    // Skipping two characters passes the CR LF that ends the third header line, so the compared
    // text starts with the blank line.
    EXPECT_EQ(text.mid(headerEnd + 2).toStdString(), expected.toStdString());
    EXPECT_EQ(MemberNames(), QStringList({"A-B", "A-a", "B-a"}));
}

TEST_F(TextExport, WithoutSupportsTheReportEndsAfterTheReactionTitle) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 8, 0);
    doc.SolveTruss();
    EXPECT_TRUE(Export().endsWith("===========TRUSS REACTION DATA============\r\n\r\n\r\n\r\n"));
}

TEST_F(TextExport, TheProposedNameComesFromTheTitle) {
    // The name is cut at its first dot, not its last, so "my.bridge.trs" gives "my.txt". A title
    // with no dot, or with its only dot in front, is proposed unchanged.
    const std::pair<QString, QString> cases[] = {
        {"bridge.trs", "bridge.txt"}, {"my.bridge.trs", "my.txt"}, {"Untitled", "Untitled"}, {".trs", ".trs"}};
    for (const auto& [title, proposed] : cases) {
        doc.SetTitle(title);
        doc.OnExportData();
        EXPECT_EQ(ui.proposedSaveName, proposed);
        EXPECT_EQ(ui.proposedExtension, "txt");
    }
}

// No save answer is set, so the dialog counts as cancelled. The sorting that goes with a written
// report must not happen then.
TEST_F(TextExport, CancellingWritesNothingAndKeepsTheMemberOrder) {
    SolveTriangle();
    const QStringList before = MemberNames();
    doc.OnExportData();
    EXPECT_EQ(MemberNames(), before);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(TextExport, AFileThatCannotBeWrittenIsNamedInTheMessageAndChangesNothing) {
    SolveTriangle();
    const QStringList before = MemberNames();
    // The folder "missing" is never created, so opening the file fails.
    const QString path = dir.filePath("missing/out.txt");
    ui.saveAnswer = path;
    doc.OnExportData();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(path)) << ui.messages[0].toStdString();
    EXPECT_EQ(MemberNames(), before);
}

} // namespace
