/*
 * Runs the check, grade, report and rules commands on the isosceles triangle and compares exit
 * codes, messages, JSON, CSV and PDF text with marks worked out by hand. The fixture saves the
 * triangle into a temporary folder; check marks a CSV of answers against it, writes marks.json and
 * can store the checked truss, which report and grade then read. Check takes the truss that
 * `model` names at the moment of the call, and several tests point it at another file on the way.
 */
#include "model/Force.h"
#include "model/Joint.h"
#include "support/CliRun.h"
#include "support/CsvReader.h"
#include "support/DocFixture.h"
#include "support/IsoscelesTriangle.h"
#include "support/PdfText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// The isosceles triangle in a file.
class AnswerCommands : public DocFixture {
protected:
    AnswerCommands() {
        BuildIsoscelesTriangle(doc);
        model = Save("triangle.trs");
    }

    QString Save(const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(doc.OnSaveDocument(path).ok);
        return path;
    }
    // The file is closed, and so flushed, when f goes out of scope. The bytes are therefore on
    // disk before the returned path reaches a command.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QJsonObject Json(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    // Both answers.csv and marks.json are reused from call to call, so a test has to read the
    // marks before it checks again. Without a store path the checked truss is not written.
    CliRun Check(const QByteArray& csv, const QString& store = QString()) {
        QStringList args{
            "check", model, "--answers", Write("answers.csv", csv), "--json", dir.filePath("marks.json")};
        if (!store.isEmpty())
            args << "--store" << store;
        return Cli(args);
    }

    QTemporaryDir dir;
    QString model;
};

// A-B wrong, quoted fields, a header, a unit and a reaction component.
const QByteArray kAnswers = "item,value,sense\r\n"
                            "A-B,300,T\r\n"
                            "\"B-C\",\"0.625 kip\",C\r\n"
                            "A-C,625,t\r\n"
                            "\n"
                            "A:rx,0,\r\n"
                            "A:ry,500 lb,\r\n"
                            "B:ry,\"5e2\"\r\n";

TEST_F(AnswerCommands, CheckMarksTheAnswersFlagsTheJointsAndStoresTheCheck) {
    const QString stored = dir.filePath("checked.trs");
    const CliRun r = Check(kAnswers, stored);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject json = Json(dir.filePath("marks.json"));
    const QJsonArray marks = json["marks"].toArray();
    // The CSV has eight lines, but the header and the blank line give no mark, which leaves six.
    ASSERT_EQ(marks.size(), 6);
    // The triangle's forces are 375 T in A-B and 625 C in the two legs, with 500 lb up at each
    // support. So "0.625 kip" and "5e2" are correct as written, while 625 with a "t" on A-C has
    // the right size and the wrong sense.
    const char* expected[][2] = {{"A-B", "wrong"},    {"B-C", "correct"},  {"A-C", "wrong sense"},
                                 {"A:rx", "correct"}, {"A:ry", "correct"}, {"B:ry", "correct"}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(marks[i]["item"].toString(), expected[i][0]);
        EXPECT_EQ(marks[i]["mark"].toString(), expected[i][1]) << expected[i][0];
    }
    // The entered text is kept as typed, unit included, but the sense is brought to a capital: the
    // row says "t".
    EXPECT_EQ(marks[1]["entered"].toString(), "0.625 kip");
    EXPECT_EQ(marks[2]["sense"].toString(), "T");
    // A-B at 300 instead of 375 leaves 75 lb along the base at both its ends; A-C in tension unbalances A and
    // C.
    QStringList flagged;
    for (const QJsonValue& j : json["flagged_joints"].toArray())
        flagged << j["joint"].toString();
    EXPECT_EQ(flagged, QStringList({"A", "B", "C"}));
    EXPECT_EQ(json["checks"].toInt(), 1);

    // Opening the stored file replaces the model in doc, so what follows is read from disk and not
    // left over from the fixture.
    ASSERT_TRUE(doc.OnOpenDocument(stored).ok);
    ASSERT_EQ(doc.Model().Answers().Entries().size(), 6u);
    EXPECT_EQ(doc.Model().Answers().Entries()[2].mark, EAnswerMark::WrongSense);
    EXPECT_EQ(doc.Model().Answers().Checks().size(), 1u);
    EXPECT_EQ(doc.Model().Answers().Entries()[0].attempts, 1);
}

TEST_F(AnswerCommands, AnswersThatCannotBeReadAreRefusedWithTheirLine) {
    const struct {
        QByteArray csv;
        const char* message;
    } cases[] = {
        {"A-B,375,T\nX-Y,1,T\n", "line 2: the truss has no member or reaction component \"X-Y\""},
        {"A-B,375 furlongs,T\n", "line 1: \"375 furlongs\" is not a force"},
        {"A-B,375,tension\n", "line 1: the sense is T, C or nothing"},
        {"A:ry,500,T\n", "line 1: a reaction component takes its sign"},
        {"C:ry,500,\n", "no member or reaction component \"C:ry\""},
        {"A-B,375,T\nA-B,375,T\n", "line 2: \"A-B\" is given twice"},
        {"A-B,\"375,T\nA-C,625,C\n", "line 1: a quoted field is not closed"},
        {"A-B,\"375\"x,T\n", "line 1: a quoted field is not closed"},
        {"A-B\n", "line 1: a row holds an item, a value and a sense"},
        {"A-B,375,T,extra\n", "line 1: a row holds"},
    };
    for (const auto& c : cases) {
        const CliRun r = Check(c.csv);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        // One bad row refuses the whole set, even after a good one. The cases share the folder, so
        // a file written by one of them would also fail those after it.
        EXPECT_FALSE(QFile::exists(dir.filePath("marks.json"))) << c.message;
    }
    // A missing --answers or --key is bad usage and exits with 64, apart from the 1 for answers
    // that cannot be read.
    EXPECT_EQ(Cli({"check", model}).exitCode, 64);
    EXPECT_EQ(Cli({"grade", dir.path(), "--csv", "x.csv"}).exitCode, 64);
}

TEST_F(AnswerCommands, GradeWritesOneRowPerSubmissionWhateverItHolds) {
    // Kept before `model` moves to the changed truss, so that grading still compares with the
    // original triangle.
    const QString key = model;
    QDir(dir.path()).mkdir("in");
    // Checks the answers into the folder of submissions, then reopens that file to put the
    // student's name in. An ASSERT that fails in here leaves only the lambda, and the test goes
    // on.
    auto submit = [&](const char* name, const char* student, const QByteArray& csv) {
        const CliRun r = Check(csv, dir.filePath(QStringLiteral("in/") + name));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // A second document, because doc must keep the triangle whose load is changed and saved
        // further down.
        CKestranaDoc d(ui);
        ASSERT_TRUE(d.OnOpenDocument(dir.filePath(QStringLiteral("in/") + name)).ok);
        d.Model().StudentInfo().SetName(student);
        ASSERT_TRUE(d.OnSaveDocument(dir.filePath(QStringLiteral("in/") + name)).ok);
    };
    submit("a-right.trs", "Ann", "A-B,375,T\nB-C,625,C\nA-C,0.625 kip,C\nA:ry,500\n");
    // A spreadsheet would take a name that starts with "=" as a formula. The grades put an
    // apostrophe in front of it, which makes it text.
    submit("b-partly.trs", "=HYPERLINK(\"x\")", kAnswers);
    // The same answers on a truss whose load was changed.
    JointNamed("C")->GetForce()->SetComponents(0, -2000);
    model = Save("changed.trs");
    submit("c-changed.trs", "Cy", kAnswers);
    Write("in/d-damaged.trs", "not a truss");

    const QString grades = dir.filePath("grades.csv");
    const CliRun r = Cli({"grade", dir.filePath("in"), "--key", key, "--csv", grades, "--json"});
    // A submission that cannot be read does not fail the run: its error goes into its own row.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const std::vector<QStringList> rows = ReadCsvFile(grades);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], QStringList({"id", "name", "file", "entries", "correct", "close", "wrong sense",
                                    "wrong units", "wrong", "attempts", "problem changed", "error"}));
    EXPECT_EQ(rows[1].mid(1, 11),
              QStringList({"Ann", "a-right.trs", "4", "4", "0", "0", "0", "0", "1", "no", ""}));
    EXPECT_EQ(rows[1][0], "123-45-6789");
    // The counts add up to the entries: 4 correct, 1 wrong sense and 1 wrong make 6.
    EXPECT_EQ(rows[2].mid(1, 11), QStringList({"'=HYPERLINK(\"x\")", "b-partly.trs", "6", "4", "0", "1", "0",
                                               "1", "1", "no", ""}));
    // On a changed problem the marks say nothing about the key's truss, so the five counts stay
    // empty. Entries and attempts are still given, and the error column names the difference.
    EXPECT_EQ(rows[3].mid(2, 9), QStringList({"c-changed.trs", "6", "", "", "", "", "", "1", "yes"}));
    EXPECT_TRUE(rows[3][11].contains("the load at its joint C differs")) << rows[3][11].toStdString();
    EXPECT_EQ(rows[4].mid(0, 11), QStringList({"", "", "d-damaged.trs", "", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(rows[4][11].contains("is not a valid Kestrana file")) << rows[4][11].toStdString();
    const QJsonArray json = QJsonDocument::fromJson(r.out.toUtf8()).array();
    // The JSON has no header row, so its indexes are one below those of the CSV: 1 is b-partly and
    // 2 is c-changed.
    ASSERT_EQ(json.size(), 4);
    EXPECT_EQ(json[1]["wrong_sense"].toInt(), 1);
    EXPECT_TRUE(json[2]["problem_changed"].toBool());
}

} // namespace

namespace {

TEST_F(AnswerCommands, TheReportListsTheAnswersCheckedWithTheirAttempts) {
    const QString stored = dir.filePath("checked.trs");
    ASSERT_EQ(Check(kAnswers, stored).exitCode, 0);
    // The second check starts from the file the first one stored and writes back to it. Only so do
    // the attempts of A-B and A-C reach 2.
    model = stored;
    ASSERT_EQ(Check("A-B,375,T\nA-C,625,C\n", stored).exitCode, 0);
    const QString pdf = dir.filePath("report.pdf");
    const CliRun r = Cli({"report", stored, "--pdf", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // simplified() turns line breaks and runs of spaces into single spaces, so that text laid out
    // in columns can be matched as one string.
    const QString text = PdfText(pdf).simplified();
    EXPECT_TRUE(text.contains("Answers Checked (attempts)")) << text.toStdString();
    EXPECT_TRUE(text.contains("A-B: 375 T Correct (2)")) << text.toStdString();
    EXPECT_TRUE(text.contains("A-C: 625 C Correct (2)")) << text.toStdString();
}

} // namespace

namespace {

TEST_F(AnswerCommands, TheInstructorsRulesAreKeptWithTheKeyAndGradeEverySubmission) {
    const QString key = dir.filePath("key.trs");
    const CliRun set =
        Cli({"rules", model, "--correct", "10", "--close", "20", "--value-hints", "no", "--save", key});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_EQ(set.out, "correct within 10 %, close within 20 %, value hints no\n");
    ASSERT_TRUE(doc.OnOpenDocument(key).ok);
    // Percentages are stored as fractions, 10 as 0.10. The extra parentheses keep the commas in
    // the braces from splitting the macro's arguments.
    EXPECT_EQ(doc.Model().Answers().Rules(), (AnswerRules{0.10, 0.20, false}));
    // Only one limit is given, so it is held against the one already in the key: 30 is above its
    // Close of 20.
    EXPECT_EQ(Cli({"rules", key, "--correct", "30"}).exitCode, 64) << "wider than Close";
    EXPECT_EQ(Cli({"rules", key, "--close", "1,5"}).exitCode, 64);

    // 650 lb against 625 is 4 % off: Close under the defaults the student checked with, Correct under the
    // key's.
    QDir(dir.path()).mkdir("in");
    ASSERT_EQ(Check("A-C,650,C\n", dir.filePath("in/s.trs")).exitCode, 0);
    EXPECT_EQ(Json(dir.filePath("marks.json"))["marks"][0]["mark"].toString(), "close");
    const QString grades = dir.filePath("grades.csv");
    ASSERT_EQ(Cli({"grade", dir.filePath("in"), "--key", key, "--csv", grades}).exitCode, 0);
    const std::vector<QStringList> rows = ReadCsvFile(grades);
    ASSERT_EQ(rows.size(), 2u);
    // The stored mark was "close", yet the row counts it as correct: grade marks the entry again
    // under the key's 10 % and does not copy the student's mark.
    EXPECT_EQ(rows[1].mid(3, 3), QStringList({"1", "1", "0"})) << "entries, correct, close";
}

} // namespace
