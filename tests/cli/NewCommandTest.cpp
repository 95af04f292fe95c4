/*
 * Runs the command-line program's `new` command as a child process and judges it from outside, by
 * its exit code, its error text and the file it leaves. The good case opens that file in a second
 * document and compares it with the same template built directly in the fixture's document. The
 * bad cases tell a refused request, exit code 64, from a path that cannot be written, exit code 1.
 */
#include "document/TrussTemplate.h"
#include "model/Force.h"
#include "model/Member.h"
#include "support/DocFixture.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// The wait comes first because the exit code and the full error text exist only once the process
// has ended. err may stay null where the code alone matters.
int Cli(const QStringList& args, QString* err = nullptr) {
    QProcess p;
    p.start(QStringLiteral(KESTRANA_CLI), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    if (err != nullptr)
        *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}

class NewCommand : public DocFixture {
protected:
    QTemporaryDir dir;
};

TEST_F(NewCommand, WritesTheTemplateAsTheWindowDrawsIt) {
    const QString path = dir.filePath("pratt.trs");
    ASSERT_EQ(Cli({"new", "--template", "pratt", "--span", "60", "--height", "10", "--panels", "6", "--load",
                   "10", path}),
              0);
    // Only the load is set, so the comparison holds while the defaults of Shape describe the truss
    // of the command line: span 60, height 10, six panels.
    CTrussTemplate::Shape shape;
    shape.load = 10.0;
    ASSERT_TRUE(CTrussBuilder(doc).AddTemplate(CTrussTemplate::Make(shape)));
    CKestranaDoc drawn(ui);
    ASSERT_TRUE(drawn.OnOpenDocument(path).ok);
    // Six panels give 6 + 4 chord members, 5 verticals and 6 diagonals, 21 in all.
    EXPECT_EQ(drawn.Model().Members().size(), 21u);
    EXPECT_EQ(drawn.Model().Forces().size(), 5u);
    EXPECT_EQ(drawn.Model().Forces()[0]->GetFy(), -10.0);
    // Names, numbering and positions as the builder gives them.
    QStringList names;
    for (const auto& m : drawn.Model().Members())
        names << m->GetName();
    EXPECT_EQ(MemberNames(), names);
    EXPECT_EQ(drawn.GetOrigin(), doc.GetOrigin());
}

TEST_F(NewCommand, BadWordsGiveTheUsageAndBadShapesTheReason) {
    const QString out = dir.filePath("x.trs");
    // Past the first two rows, each breaks one rule: an unknown template, no height, a pitch
    // beside the height, a word for a number, an unknown support, an option given twice.
    const QStringList usage[] = {
        {"new"},
        {"new", out},
        {"new", "--template", "arch", "--span", "6", "--height", "1", out},
        {"new", "--template", "pratt", "--span", "6", out},
        {"new", "--template", "pratt", "--span", "6", "--height", "1", "--pitch", "30", out},
        {"new", "--template", "pratt", "--span", "six", "--height", "1", out},
        {"new", "--template", "pratt", "--span", "6", "--height", "1", "--left", "glue", out},
        {"new", "--template", "pratt", "--span", "6", "--height", "1", "--span", "7", out},
    };
    for (const QStringList& args : usage) {
        QString err;
        EXPECT_EQ(Cli(args, &err), 64) << args.join(' ').toStdString();
        EXPECT_TRUE(err.startsWith("usage: kestrana-cli")) << args.join(' ').toStdString();
    }
    QString err;
    // The words are well formed here but the shape is refused: the code is still 64, with the
    // reason in place of the usage.
    EXPECT_EQ(Cli({"new", "--template", "pratt", "--span", "6", "--height", "1", "--panels", "5", out}, &err),
              64);
    EXPECT_EQ(err.trimmed(), "A Pratt truss has an even number of panels.");
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(
        Cli({"new", "--template", "fink", "--span", "6", "--pitch", "45", dir.filePath("none/x.trs")}, &err),
        1);
}

} // namespace
