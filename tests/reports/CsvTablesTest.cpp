#include "document/CommandIds.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "platform/CmdUI.h"
#include "support/CsvReader.h"
#include "support/DocFixture.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

class CsvTables : public DocFixture {
protected:
    // A 3-4-5 triangle in feet and pounds on a roller and a hinge with a load at the apex, whose joint is
    // renamed to a name that needs quoting.
    void SolveTriangle() {
        // The joints arise in the order (0,0), (8,0), (4,3), so the apex is Joints()[2], which the
        // tests rely on.
        CTrussBuilder b(doc);
        b.AddMember(0, 0, 8, 0);
        b.AddMember(8, 0, 4, 3);
        b.AddMember(4, 3, 0, 0);
        b.AddHinge(8, 0);
        b.AddRoller(0, 0, 0.0);
        // Moments about the hinge give the roller's force: 4 ft x 1000 lb - 3 ft x 300 lb = 3100
        // lb ft, over 8 ft is 387.5 lb.
        b.AddForce(4, 3, 300, -1000);
        CJoint* apex = doc.Model().Joints()[2].get();
        apex->SetName(QStringLiteral("top, \"C\""));
        doc.OnJointNameChanged(apex);
        doc.SolveTruss();
    }
    // The export puts the table's name between base name and extension, so tri.csv becomes
    // tri-joints.csv. Row 0 is the header, which puts the model's object i in row i + 1.
    std::vector<QStringList> Table(const char* name) const {
        return ReadCsvFile(dir.filePath(QStringLiteral("tri-%1.csv").arg(name)));
    }
    bool Enabled() {
        CCmdUI cmd;
        cmd.m_nID = ID_EXPORT_TABLES;
        return doc.OnUpdateCommand(cmd) && cmd.m_bEnabled;
    }
    QTemporaryDir dir;
};

TEST_F(CsvTables, ThreeTablesHoldEveryResultAtFullPrecisionWithUnitsInTheHeader) {
    SolveTriangle();
    // Taken before the export to show that writing the tables does not reorder the model's
    // members.
    const QStringList membersBefore = MemberNames();
    // A locale with a decimal comma and grouping must not reach the numbers.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ui.saveAnswer = dir.filePath("tri.csv");
    doc.OnExportTables();
    // The default locale belongs to the whole process, so it is put back before any check can end
    // the test.
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('\n').toStdString();
    EXPECT_EQ(ui.proposedExtension, "csv");
    EXPECT_EQ(MemberNames(), membersBefore);

    const auto joints = Table("joints");
    ASSERT_EQ(joints.size(), doc.Model().Joints().size() + 1);
    EXPECT_EQ(joints[0], QStringList({"name", "x (ft)", "y (ft)", "dx (ft)", "dy (ft)"}));
    for (size_t i = 0; i < doc.Model().Joints().size(); ++i) {
        const CJoint& j = *doc.Model().Joints()[i];
        ASSERT_EQ(joints[i + 1].size(), 5);
        EXPECT_EQ(joints[i + 1][0], j.GetName());
        EXPECT_EQ(joints[i + 1][1].toDouble(), j.GetX());
        EXPECT_EQ(joints[i + 1][3].toDouble(), j.GetDispX());
        EXPECT_EQ(joints[i + 1][4].toDouble(), j.GetDispY());
    }
    EXPECT_EQ(joints[3][0], "top, \"C\"");

    const auto members = Table("members");
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0], QStringList({"name", "joint 1", "joint 2", "force (lb)", "stress (psi)",
                                       "area (in^2)", "modulus (psi)", "length (ft)"}));
    for (size_t i = 0; i < 3; ++i) {
        const CMember& m = *doc.Model().Members()[i];
        ASSERT_EQ(members[i + 1].size(), 8);
        EXPECT_EQ(members[i + 1][0], m.GetName());
        EXPECT_EQ(members[i + 1][2], m.GetJoint2()->GetName());
        EXPECT_EQ(members[i + 1][3].toDouble(), m.GetForce());
        EXPECT_EQ(members[i + 1][4].toDouble(), m.GetStress());
        EXPECT_EQ(members[i + 1][6].toDouble(), 29500000.0);
        EXPECT_EQ(members[i + 1][7].toDouble(), m.GetLength());
    }
    // At the roller, by the method of joints: R = 387.5 lb, A-C = -R / 0.6 and A-B = -0.8 (A-C) = 3100 / 6.
    EXPECT_NEAR(members[1][3].toDouble(), 3100.0 / 6.0, 1e-6);

    const auto reactions = Table("reactions");
    ASSERT_EQ(reactions.size(), 3u);
    EXPECT_EQ(reactions[0], QStringList({"joint", "kind", "rx (lb)", "ry (lb)"}));
    // The hinge was added first, yet the roller's row is expected first.
    EXPECT_EQ(reactions[1][1], "roller");
    EXPECT_EQ(reactions[2][1], "hinge");
    EXPECT_EQ(reactions[2][2].toDouble(), doc.Model().Reactions()[1]->GetRx());
    // Together the supports carry the 1000 lb load: 387.5 at the roller leaves 612.5 at the hinge.
    EXPECT_NEAR(reactions[1][3].toDouble() + reactions[2][3].toDouble(), 1000.0, 1e-6);
}

TEST_F(CsvTables, ANameThatASpreadsheetWouldRunIsWrittenAsText) {
    SolveTriangle();
    CJoint* apex = doc.Model().Joints()[2].get();
    ui.saveAnswer = dir.filePath("tri.csv");
    // Every character a spreadsheet takes as the start of a formula, and one it does not.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("'=HYPERLINK(\"x\")")},
        {QStringLiteral("+1+2"), QStringLiteral("'+1+2")},
        {QStringLiteral("-1+2"), QStringLiteral("'-1+2")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {QStringLiteral("\tX"), QStringLiteral("'\tX")},
        {QStringLiteral("\rX"), QStringLiteral("'\rX")},
        {QStringLiteral("X=1"), QStringLiteral("X=1")},
    };
    for (const auto& [name, written] : cases) {
        apex->SetName(name);
        doc.OnJointNameChanged(apex);
        // The first pass finds no tables and so asks nothing.
        ui.messageAnswers.push_back(IDYES); // replace the tables of the case before
        doc.OnExportTables();
        const auto joints = Table("joints");
        ASSERT_EQ(joints.size(), 4u) << name.toStdString();
        // Looked up by its text, so the check does not depend on which row the renamed joint lands
        // in.
        const auto row =
            std::find_if(joints.begin(), joints.end(), [&](const QStringList& r) { return r[0] == written; });
        EXPECT_NE(row, joints.end()) << "no row named " << written.toStdString();
        EXPECT_EQ(joints[1][0], QStringLiteral("A")) << "plain names stay as they are";
    }
}

TEST_F(CsvTables, TheCommandWaitsForASolveAndAsksBeforeReplacingTables) {
    EXPECT_FALSE(Enabled());
    SolveTriangle();
    EXPECT_TRUE(Enabled());

    doc.OnExportTables(); // cancelled
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // One of the three files is enough to raise the question, and answering no must leave the old
    // file untouched and the other tables unwritten.
    QFile old(dir.filePath("tri-members.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ui.saveAnswer = dir.filePath("tri.csv");
    ui.messageAnswers = {IDNO};
    doc.OnExportTables();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0], "tri-members.csv already exists. Replace the tables?");
    // One row with the single cell "old", the content written above.
    EXPECT_EQ(Table("members"), std::vector<QStringList>({{"old"}}));
    EXPECT_FALSE(QFile::exists(dir.filePath("tri-joints.csv")));

    ui.saveAnswer = dir.filePath("tri.csv");
    ui.messageAnswers = {IDYES};
    doc.OnExportTables();
    EXPECT_EQ(Table("members").size(), 4u);
    EXPECT_EQ(Table("joints").size(), 4u);

    // A folder that cannot be written to is reported with the file's name.
    ui.saveAnswer = dir.filePath("missing/tri.csv");
    doc.OnExportTables();
    EXPECT_TRUE(
        ui.messages.last().startsWith("Cannot write the table " + dir.filePath("missing/tri-joints.csv")))
        << ui.messages.last().toStdString();
}

} // namespace
