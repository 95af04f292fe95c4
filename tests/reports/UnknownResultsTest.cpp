// Results that are not results (the last solution failed, or the truss changed after it) show as "Unknown"
// in every report, which says why; no table of zeros reads as a solution.
#include "document/CommandIds.h"
#include "document/CoreMessages.h"
#include "model/Force.h"
#include "model/RollerSupport.h"
#include "platform/CmdUI.h"
#include "reports/CsvTables.h"
#include "reports/PrintReport.h"
#include "reports/TextExport.h"
#include "support/DocFixture.h"
#include "support/RecordingDC.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

namespace {

// One way to lose valid results, with the exact sentence the document must then give as the
// reason.
struct UnknownCase {
    const char* name;
    // Leaves the worked example with results that are not valid.
    std::function<void(CKestranaDoc&)> spoil;
    const char* reason;
};

class UnknownResults : public DocFixture {
protected:
    // The worked example: a 10-inch member on a hinge and a roller, 1000 lb at the roller.
    void BuildWorkedExample() {
        // The roller takes the 500 lb vertical part of the load, so the member carries the whole
        // 1000 lb horizontal part to the hinge, in tension.
        CTrussBuilder b(doc);
        b.AddMember(0, 0, 10, 0);
        b.AddHinge(0, 0);
        b.AddRoller(10, 0, 0.0);
        b.AddForce(10, 0, 1000, 500);
        doc.SolveTruss();
        ASSERT_TRUE(doc.AreResultsValid());
    }
    // A command counts as enabled only if the document handles its update and leaves it enabled.
    bool Enabled(unsigned id) {
        CCmdUI cmd;
        cmd.m_nID = id;
        return doc.OnUpdateCommand(cmd) && cmd.m_bEnabled;
    }
    // Collects the texts of every page, in the order they are written.
    QStringList PrintedTexts() {
        CRecordingDC dc;
        CPrintReport report(doc, dc);
        QStringList texts;
        for (int page = 1, pages = report.Paginate(); page <= pages; ++page) {
            // Drops anything recorded before the page is printed, such as text written while
            // paginating, so that only printed text is collected.
            dc.TakeTexts();
            report.PrintPage(page);
            for (const auto& t : dc.TakeTexts())
                texts.append(t.text);
        }
        return texts;
    }
};

const UnknownCase kCases[] = {
    {"failed",
     [](CKestranaDoc& doc) {
         // Without the roller the member can swing about the hinge at A. As it lies level, B is
         // free to move vertically, which is what the reason names.
         doc.RemoveElement(doc.Model().Rollers()[0].get());
         doc.SolveTruss();
     },
     "The solution failed: the supports do not hold the truss or its members can move, so every result is "
     "unknown. Joint B can move vertically: add a support or a member."},
    {"changed after it was solved",
     [](CKestranaDoc& doc) { doc.RemoveElement(doc.Model().Forces()[0].get()); },
     "Not solved for the truss as it is now: every result is unknown until it is solved."},
};

// Runs each case through the commands, the printout, the text export and the CSV tables. The
// reports are built directly, since the export commands are disabled in this state.
TEST_F(UnknownResults, EveryReportShowsThemUnknownAndSaysWhy) {
    for (const UnknownCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The cases share one document, so each starts from a new one; otherwise the second would
        // build on the truss spoilt by the first.
        doc.OnNewDocument();
        BuildWorkedExample();
        c.spoil(doc);
        ASSERT_FALSE(doc.AreResultsValid());
        EXPECT_EQ(doc.UnknownResultsReason(), QString::fromUtf8(c.reason));
        for (unsigned id : {ID_EXPORT_DATA, ID_EXPORT_TABLES, ID_VIEW_DEFLECTED})
            EXPECT_FALSE(Enabled(id)) << id;

        const QStringList printed = PrintedTexts();
        // The list is searched for an equal entry, so the reason must be printed by one text
        // output, not broken over several.
        EXPECT_TRUE(printed.contains(QString::fromUtf8(c.reason))) << printed.join('\n').toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("Unknown lb"))) << "the member's force";
        EXPECT_TRUE(printed.contains(QStringLiteral("At Joint A: Unknown lb"))) << printed.join('\n').toStdString();

        const QString text = CTextExport(doc).Text();
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n") + QString::fromUtf8(c.reason) + QStringLiteral("\r\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("ACTUAL FORCE: Unknown lb\r\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("X REACTION: Unknown lb\r\n")));
        // Even a zero such as "ACTUAL FORCE: 0.000 lb" would match here. Lengths may keep their
        // numbers, as they do not depend on the solution.
        EXPECT_FALSE(QRegularExpression(QStringLiteral("(FORCE|REACTION): -?\\d")).match(text).hasMatch());

        QTemporaryDir dir;
        QString error;
        // The tables are refused as a whole: the error carries the reason, and not even an empty
        // file may be left in the folder.
        EXPECT_FALSE(CCsvTables(doc).WriteFiles(dir.path(), QStringLiteral("t"), &error));
        EXPECT_EQ(error, CoreMessage(ECoreMessage::TablesWithoutResults).arg(QString::fromUtf8(c.reason)));
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

// The counterpart of the test above: the same truss, left unspoilt, must show its force and no
// reason.
TEST_F(UnknownResults, ValidResultsPrintAsNumbersWithoutAReason) {
    BuildWorkedExample();
    const QStringList printed = PrintedTexts();
    EXPECT_TRUE(printed.contains(QStringLiteral("1000.000 lb"))) << printed.join('\n').toStdString();
    // Both reasons contain the word in lower case, so either would be found.
    EXPECT_FALSE(printed.join('\n').contains(QStringLiteral("unknown")));
    EXPECT_TRUE(Enabled(ID_EXPORT_DATA));
    EXPECT_TRUE(Enabled(ID_VIEW_DEFLECTED));
}

} // namespace
