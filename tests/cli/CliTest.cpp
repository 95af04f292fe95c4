/*
 * Runs the solve, dump, report and picture commands on example trusses and on small ones built in
 * the document, and checks the exit code, the two output streams and the files written. The codes
 * keep the outcomes apart: 0 for done, 1 for a file that cannot be read, solved or written, 2 for
 * a truss that can move and 64 for bad usage. Commands take file names, so a built truss goes
 * through Save first. Where the expected numbers are not written out, doc opens and solves the
 * same file and supplies them.
 */
#include "document/CoreMessages.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "support/CliRun.h"
#include "support/CsvReader.h"
#include "support/DocFixture.h"
#include "support/FileSizeLimit.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Text that is not JSON gives an empty object, and missing keys then read as undefined. A bad file
// thus shows up as failed comparisons and not as a crash.
QJsonObject ReadJson(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(f.readAll()).object();
}

class CommandLine : public DocFixture {
protected:
    // The file holds the document as it is now; later changes to doc need another Save under the
    // name the command is given.
    QString Save(const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(doc.OnSaveDocument(path).ok);
        return path;
    }
    // The macro must expand to a string literal, since it is joined to "/" at compile time. The
    // examples are shared by the tests, so outputs go into dir and never over them.
    QString Example(const char* name) const { return QStringLiteral(KESTRANA_EXAMPLES "/") + name; }
    // The folder and what is in it are deleted with the fixture, so no test sees the files of
    // another.
    QTemporaryDir dir;
};

TEST_F(CommandLine, SolvesAnExampleAndWritesEveryOutput) {
    const QString report = dir.filePath("bridge.txt");
    const QString results = dir.filePath("bridge.json");
    const QString solved = dir.filePath("solved.trs");
    const CliRun r =
        Cli({"solve", Example("bridge.trs"), "--export", report, "--json", results, "--save", solved});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    QFile text(report);
    // Opened without the Text flag, which would turn "\r\n" into "\n" and hide the line ends that
    // the report must have.
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().contains("=============TRUSS MEMBER DATA==============\r\n"));

    const QJsonObject json = ReadJson(results);
    EXPECT_EQ(json["units"]["system"].toInt(), 4020);
    EXPECT_EQ(json["units"]["force"].toString(), "kip");
    EXPECT_TRUE(json["solved"].toBool());
    EXPECT_TRUE(json["valid"].toBool());
    EXPECT_TRUE(json["unstable"].isArray() && json["unstable"].toArray().isEmpty());
    const QJsonArray joints = json["joints"].toArray();
    ASSERT_EQ(joints.size(), 12);
    EXPECT_EQ(joints[0]["name"].toString(), "A");
    EXPECT_EQ(joints[0]["number"].toInt(), 1);
    EXPECT_EQ(joints[0]["support"].toString(), "hinge");
    // isNull() is false for a missing key, so this also demands that the key is written for a
    // joint without support.
    EXPECT_TRUE(joints[1]["support"].isNull());
    const QJsonArray reactions = json["reactions"].toArray();
    ASSERT_EQ(reactions.size(), 2);
    // 50 kip of load shared by the two supports.
    EXPECT_NEAR(reactions[0]["ry"].toDouble() + reactions[1]["ry"].toDouble(), 50.0, 1e-6);
    EXPECT_EQ(reactions[1]["kind"].toString(), "roller");
    const QJsonObject member = json["members"].toArray()[0].toObject();
    for (const char* key : {"name", "number", "joints", "modulus", "area", "length", "force", "stress"})
        EXPECT_TRUE(member.contains(key)) << key;
    EXPECT_EQ(json["forces"].toArray().size(), 5);
    EXPECT_FALSE(json["forces"][0]["head_on_joint"].toBool());

    CKestranaDoc reopened(ui);
    ASSERT_TRUE(reopened.OnOpenDocument(solved).ok);
    // Indexes count from 0 and joint numbers from 1, so the joint at index 3 has number 4.
    EXPECT_EQ(reopened.Model().Joints()[3]->GetNumber(), 4);
}

TEST_F(CommandLine, CsvTablesReadBackToTheNumbersOfTheJson) {
    const QString results = dir.filePath("roof.json");
    // Neither "tables" nor "new" exists yet: the command has to create the whole path.
    const QString folder = dir.filePath("tables/new");
    const CliRun r = Cli({"solve", Example("roof.trs"), "--json", results, "--csv", folder});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject json = ReadJson(results);
    // Each table against its JSON array: the CSV column and the JSON key of every checked field.
    const struct {
        const char* file;
        const char* array;
        std::vector<std::pair<int, const char*>> numbers;
    } tables[] = {{"roof-joints.csv", "joints", {{1, "x"}, {2, "y"}, {3, "dx"}, {4, "dy"}}},
                  {"roof-members.csv",
                   "members",
                   {{3, "force"}, {4, "stress"}, {5, "area"}, {6, "modulus"}, {7, "length"}}},
                  {"roof-reactions.csv", "reactions", {{2, "rx"}, {3, "ry"}}}};
    for (const auto& t : tables) {
        const std::vector<QStringList> rows = ReadCsvFile(QDir(folder).filePath(t.file));
        const QJsonArray expected = json[t.array].toArray();
        // One row more than the array, for the header. The check stops the test here, because the
        // loop below indexes rows by the array's size.
        ASSERT_EQ(rows.size(), static_cast<size_t>(expected.size()) + 1) << t.file;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QStringList& row = rows[static_cast<size_t>(i) + 1];
            const QJsonObject e = expected[i].toObject();
            // Joints and members carry their own name, while a reaction goes by the joint it acts
            // on.
            EXPECT_EQ(row[0], e[e.contains("name") ? "name" : "joint"].toString()) << t.file;
            // The comparison is exact, without a tolerance: the CSV must hold enough digits to
            // read back as the very same double as the JSON.
            for (const auto& [column, key] : t.numbers)
                EXPECT_EQ(row[column].toDouble(), e[key].toDouble()) << t.file << " row " << i << " " << key;
        }
    }
    const std::vector<QStringList> members = ReadCsvFile(QDir(folder).filePath("roof-members.csv"));
    EXPECT_EQ(members[0][3], "force (kN)");
    // Row 1 of a table belongs to index 0 of its array, because row 0 is the header.
    EXPECT_EQ(members[1][1], json["members"][0]["joints"][0].toString());
    const std::vector<QStringList> reactions = ReadCsvFile(QDir(folder).filePath("roof-reactions.csv"));
    EXPECT_EQ(reactions[2][1], json["reactions"][1]["kind"].toString());
}

// The model's joints are named with letters beyond ASCII; its file keeps them in the code page 1252.
TEST_F(CommandLine, TheReportListsTheMembersInTheByteOrderOfTheirNames) {
    const QString report = dir.filePath("names.txt");
    const CliRun r = Cli({"solve", QStringLiteral(KESTRANA_TEST_DATA "/names.trs"), "--export", report});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile text(report);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // Byte arrays and not strings: the report is in code page 1252, where "É" is the single byte
    // 0xC9, and decoding it as UTF-8 would lose it.
    QList<QByteArray> names;
    const QByteArray marker = "---------------MEMBER: ";
    for (const QByteArray& line : text.readAll().split('\n')) {
        // The name ends at " ---" with its space. A search for a dash alone would cut "Zed1-apex2"
        // down to "Zed1", since member names contain one themselves.
        if (line.startsWith(marker))
            names << line.mid(marker.size(), line.indexOf(" ---", marker.size()) - marker.size());
    }
    // 'B' < 'Z' < 'a' < 0xC9 ("É") < 0xE9 ("é"); a member's name puts its smaller joint name first.
    const QList<QByteArray> expected = {"B24-apex7",
                                        "B24-\xe9"
                                        "cart3",
                                        "Zed1-apex2",
                                        "Zed1-\xc9tai0",
                                        "Zed1-\xc9tai5",
                                        "Zed6-apex2",
                                        "Zed6-apex7",
                                        "Zed6-\xc9tai5",
                                        "apex2-apex7",
                                        "apex2-\xc9tai5",
                                        "apex2-\xe9"
                                        "cart3",
                                        "apex7-\xe9"
                                        "cart3",
                                        "\xc9tai0-\xc9tai5"};
    // In the list above "\xe9" stands in a literal of its own before "cart3": c and a are hex
    // digits and would be drawn into the escape. "\xc9tai0" needs no split, as t is not one.
    EXPECT_EQ(names, expected);
}

TEST_F(CommandLine, TheReportGoesToStandardOutputOnlyWhenNoOutputIsNamed) {
    for (const char* example : {"bridge.trs", "roof.trs", "cantilever.trs"}) {
        const CliRun r = Cli({"solve", Example(example)});
        EXPECT_EQ(r.exitCode, 0) << example << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith("Solution Time:  (")) << example;
        EXPECT_TRUE(r.out.contains("TYPE:       HINGED SUPPORT\r\n")) << example;
    }
    // The same path is a file for --json and --save and a folder for --csv. Both kinds are removed
    // after each round; otherwise what one round left would pass the next one's existence check or
    // stand in the way of the folder.
    for (const char* output : {"--json", "--save", "--csv"}) {
        const CliRun r = Cli({"solve", Example("bridge.trs"), output, dir.filePath("out")});
        EXPECT_EQ(r.exitCode, 0) << output << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << output;
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("out"))) << output;
        QDir(dir.filePath("out")).removeRecursively();
        QFile::remove(dir.filePath("out"));
    }
}

// The elimination that defines the verdicts, asked for by name, reports what the fast factorizations do.
TEST_F(CommandLine, TheExactEliminationGivesTheSameReportsAndVerdicts) {
    for (const char* example : {"bridge.trs", "roof.trs", "cantilever.trs"}) {
        const CliRun fast = Cli({"solve", Example(example)});
        const CliRun exact = Cli({"solve", Example(example), "--exact-elimination"});
        EXPECT_EQ(exact.exitCode, 0) << example << exact.err.toStdString();
        // The first line is the time of the solution, which the two runs may see a second apart.
        EXPECT_EQ(exact.out.section(QLatin1Char('\n'), 1), fast.out.section(QLatin1Char('\n'), 1)) << example;
        EXPECT_TRUE(exact.out.startsWith(QStringLiteral("Solution Time:"))) << example;
    }
    // The bar holds B along x and the hinge holds A, which leaves B's vertical movement without
    // stiffness: three of four unknowns are held. The elimination must name that joint just as the
    // default path does in the singular truss test below.
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddHinge(0, 0);
    const CliRun r =
        Cli({"solve", Save("free.trs"), "--exact-elimination", "--export", dir.filePath("r.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("Joint B can move vertically")) << r.err.toStdString();
}

TEST_F(CommandLine, DumpWritesTheModelWithItsSettings) {
    const CliRun r = Cli({"dump", Example("roof.trs")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // dump reads the model and does not solve it, which is also why the reactions come out empty
    // further down while the members are all there.
    EXPECT_FALSE(json["solved"].toBool());
    EXPECT_EQ(json["settings"]["nUnitSystem"].toInt(), 5030);
    EXPECT_EQ(json["settings"]["nModulusUnit"].toInt(), 7080);
    EXPECT_TRUE(json["settings"].toObject().contains("dGridResolution"));
    EXPECT_EQ(json["members"].toArray().size(), 13);
    EXPECT_EQ(json["reactions"].toArray().size(), 0);
}

TEST_F(CommandLine, AJointWithAHingeAndARollerIsHeldByTheHinge) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    // The roller is added before the hinge, so a rule that kept the first support of a joint would
    // fail here.
    b.AddRoller(0, 0, 0.0);
    b.AddHinge(0, 0);
    b.AddRoller(10, 0, 0.0);
    const QString results = dir.filePath("r.json");
    const CliRun r = Cli({"solve", Save("both.trs"), "--json", results});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject json = ReadJson(results);
    EXPECT_EQ(json["joints"][0]["support"].toString(), "hinge");
    EXPECT_EQ(json["joints"][1]["support"].toString(), "roller");
    EXPECT_EQ(json["reactions"][0]["kind"].toString(), "hinge");
}

TEST_F(CommandLine, ASingularTrussExitsWithTwoAndTheMessage) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddHinge(0, 0);
    const QString results = dir.filePath("r.json");
    const CliRun r = Cli({"solve", Save("free.trs"), "--json", results});
    EXPECT_EQ(r.exitCode, 2);
    // The message, then how the truss can move: B turns about the hinge at A.
    EXPECT_TRUE(r.err.contains(CoreMessage(ECoreMessage::SolutionError) +
                               "\nJoint B can move vertically: add a support or a member.\n"))
        << r.err.toStdString();
    const QJsonObject json = ReadJson(results);
    // "solved" says that a solution was tried and "valid" that its numbers count. A reader of the
    // JSON needs both, since a singular truss gives true and false.
    EXPECT_TRUE(json["solved"].toBool());
    EXPECT_FALSE(json["valid"].toBool());
    EXPECT_EQ(json["members"][0]["force"].toDouble(), 0.0);
    // No number reads as a result of a failed solution.
    EXPECT_TRUE(json["members"][0]["force"].isNull());
    EXPECT_TRUE(json["joints"][1]["dy"].isNull());
    EXPECT_TRUE(json["reactions"][0]["ry"].isNull());
    const QJsonArray unstable = json["unstable"].toArray();
    ASSERT_EQ(unstable.size(), 1);
    EXPECT_EQ(unstable[0]["joint"].toString(), "B");
    // The bar resists any movement along x, so dx is 0. The pair gives the direction in which B is
    // free, not a distance.
    EXPECT_EQ(unstable[0]["dx"].toDouble(), 0.0);
    EXPECT_EQ(unstable[0]["dy"].toDouble(), 1.0);
}

TEST_F(CommandLine, FilesThatCannotBeReadOrSolvedExitWithOne) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddHinge(0, 0);
    b.AddRoller(10, 0, 0.0);
    // B is put onto A after the member exists, so the saved bar runs from (0, 0) to (0, 0). Its
    // stiffness would divide by that length, and the command refuses it with 1, not with the 2 of
    // a truss that can move.
    doc.Model().Joints()[1]->SetCoords(0, 0);
    const CliRun zero = Cli({"solve", Save("zero.trs")});
    EXPECT_EQ(zero.exitCode, 1);
    EXPECT_EQ(zero.err.trimmed(), "Member A-B has zero length. Move one of its joints and solve again.");

    QFile junk(dir.filePath("junk.trs"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a truss at all");
    // Closing flushes the text to disk before the command opens the file; junk itself lives on to
    // the end of the test.
    junk.close();
    const CliRun damaged = Cli({"solve", junk.fileName()});
    EXPECT_EQ(damaged.exitCode, 1);
    // One line break means one line of error: the damaged file is reported once.
    EXPECT_EQ(damaged.err.count('\n'), 1);
    EXPECT_TRUE(damaged.err.contains(junk.fileName()));
    EXPECT_EQ(Cli({"dump", dir.filePath("none.trs")}).exitCode, 1);

    // An empty document saves and opens like another, so this refusal comes from having no
    // elements and not from reading the file.
    doc.OnNewDocument();
    const CliRun empty = Cli({"solve", Save("empty.trs")});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.err.contains("nothing to solve")) << empty.err.toStdString();
}

TEST_F(CommandLine, ReportWritesThePrintedPagesToAPdfWithTheHeaderAndEveryMemberForce) {
    const QString pdf = dir.filePath("bridge.pdf");
    const CliRun r = Cli({"report", Example("bridge.trs"), "--pdf", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(PdfPageCount(pdf), 2);
    const QString text = PdfText(pdf);

    // The same example, solved in this process, gives the student data and the forces that the
    // pages must show.
    ASSERT_TRUE(doc.OnOpenDocument(Example("bridge.trs")).ok);
    doc.SolveTruss();
    CStudentInfo& student = doc.Model().StudentInfo();
    const qsizetype header = text.indexOf(
        QStringLiteral("Submitted by: %1 ID#: %2").arg(student.GetName(), student.GetIdString()));
    // The position is used below as the start of the search for rows, so a header that was not
    // found (-1) has to stop the test here.
    ASSERT_GE(header, 0) << text.toStdString();
    EXPECT_GE(text.indexOf("Course ID: " + student.GetCourse()), 0);
    EXPECT_GE(text.indexOf("Problem ID: " + student.GetProblem()), 0);

    // The member rows in print order, name, force and length on one line, against the members by name.
    QStringList rows;
    // Anchored at both ends, so only whole member rows match, such as "A-B -12.500 kip 10.000 ft".
    // Joint and reaction lines have another shape and drop out.
    const QRegularExpression row(R"(^[A-Z]+-[A-Z]+ -?\d+\.\d{3} kip \d+\.\d{3} ft$)");
    for (const QString& line : text.mid(header).split('\n')) {
        if (row.match(line).hasMatch())
            rows.append(line);
    }
    // The pages list the members sorted, and the lists are compared in order, so the document has
    // to be sorted before the expected rows are built.
    doc.OnSortMembers();
    QStringList expected;
    for (const auto& m : doc.Model().Members())
        expected.append(QString::asprintf("%s %.3f kip %.3f ft", qPrintable(m->GetName()), m->GetForce(),
                                          m->GetLength()));
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(rows.size(), 21);
}

TEST_F(CommandLine, ReportOfASingularTrussWritesNoPdfAndExitsWithTwo) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddHinge(0, 0);
    const QString pdf = dir.filePath("free.pdf");
    const CliRun r = Cli({"report", Save("free.trs"), "--pdf", pdf});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(CoreMessage(ECoreMessage::SolutionError)));
    EXPECT_FALSE(QFile::exists(pdf));

    // With the roller the same bar can be solved. The only thing left to fail is the path, and
    // unlike --csv this output does not create missing folders: exit code 1, not 2.
    b.AddRoller(10, 0, 0.0);
    const QString nowhere = dir.filePath("missing/folder/held.pdf");
    const CliRun unwritable = Cli({"report", Save("held.trs"), "--pdf", nowhere});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.contains(nowhere)) << unwritable.err.toStdString();
}

// Every output here is small enough to sit in a write buffer until it is committed, where a full disk shows.
TEST_F(CommandLine, AFullDiskFailsEveryOutputAndKeepsThePreviousFiles) {
    const QString model = dir.filePath("model.trs");
    const QString json = dir.filePath("r.json");
    const QString report = dir.filePath("r.txt");
    const QString pdf = dir.filePath("r.pdf");
    const QString csv = dir.filePath("tables");
    // Copies of another example play the earlier outputs. What they hold does not matter, only
    // that their size is known and must be the same after the failed runs.
    for (const QString& path : {model, json, report, pdf})
        ASSERT_TRUE(QFile::copy(Example("roof.trs"), path));

    // The 1024 limits what this run can write, so that its outputs fail as on a full disk. All
    // four are asked for at once: a failure of one must not keep the others from being tried and
    // named in the errors.
    const CliRun solve = Cli(
        {"solve", Example("bridge.trs"), "--save", model, "--json", json, "--export", report, "--csv", csv},
        1024);
    EXPECT_EQ(solve.exitCode, 1);
    for (const QString& path : {model, json, report}) {
        EXPECT_TRUE(solve.err.contains(path)) << solve.err.toStdString();
        // An unchanged size shows that the old file was neither cut short nor replaced, so new
        // content may only take its place once it is completely written.
        EXPECT_EQ(QFileInfo(path).size(), QFileInfo(Example("roof.trs")).size()) << path.toStdString();
    }
    EXPECT_TRUE(solve.err.contains(csv)) << solve.err.toStdString();
    // The four are the copies made above. Folders are not counted, so an empty "tables" does not
    // matter here, while a leftover beside the outputs would make five.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4) << "a temporary file was left";

    const CliRun printed = Cli({"report", Example("bridge.trs"), "--pdf", pdf}, 1024);
    EXPECT_EQ(printed.exitCode, 1);
    EXPECT_TRUE(printed.err.contains(pdf)) << printed.err.toStdString();
    EXPECT_EQ(QFileInfo(pdf).size(), QFileInfo(Example("roof.trs")).size());

    // The PDF is still the copy, because the failed report left it alone, and picture meets the
    // same starting point.
    const CliRun picture = Cli({"picture", Example("bridge.trs"), "--pdf", pdf, "--forces"}, 1024);
    EXPECT_EQ(picture.exitCode, 1);
    EXPECT_TRUE(picture.err.contains(pdf)) << picture.err.toStdString();
    EXPECT_EQ(QFileInfo(pdf).size(), QFileInfo(Example("roof.trs")).size());
}

// The solved bridge as a picture: an SVG that an XML parser reads, with a group per member and per joint
// named by their ids, the compression members dashed; and a one-page PDF with the same forces as text.
TEST_F(CommandLine, PictureSolvesWhenForcesAreAskedForAndNamesEveryMemberAndJoint) {
    const QString svgPath = dir.filePath("bridge.svg");
    const CliRun r =
        Cli({"picture", Example("bridge.trs"), "--svg", svgPath, "--forces", "--colour-by-force"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile file(svgPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(file.readAll());
    // Maps the id of a group to its class, as read from the SVG.
    QMap<QString, QString> kinds;
    QStringList dashed;
    QString group;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("g")) {
            // Stays set until the next group opens, so a dashed stroke further on is credited to
            // the group it was drawn in. A group enters `dashed` once, however many dashed strokes
            // it has.
            group = xml.attributes().value("id").toString();
            kinds[group] = xml.attributes().value("class").toString();
        } else if (xml.isStartElement() && xml.attributes().hasAttribute("stroke-dasharray") &&
                   !dashed.contains(group)) {
            dashed.append(group);
        }
    }
    // atEnd() also turns true at a parse error, so the loop ends on broken XML too, and only this
    // check tells the two cases apart.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    ASSERT_TRUE(doc.OnOpenDocument(Example("bridge.trs")).ok);
    doc.SolveTruss();
    QStringList compression;
    for (const auto& m : doc.Model().Members()) {
        // The space is part of the test: a member's class goes on with a second word, while a
        // joint's is "joint" alone.
        EXPECT_TRUE(kinds.value(m->GetName()).startsWith("member ")) << m->GetName().toStdString();
        // Forces are printed with three decimals, so one of -0.0004 reads as zero and does not
        // count as compression; -0.001 does.
        if (m->GetForce() < -0.0005)
            compression.append(m->GetName());
    }
    for (const auto& j : doc.Model().Joints())
        EXPECT_EQ(kinds.value(j->GetName()), "joint") << j->GetName().toStdString();
    // The legend holds a dashed sample of its own and is drawn after the members. The lists are
    // compared in order, so it has to come last here too.
    compression.append("legend");
    EXPECT_EQ(dashed, compression);

    const QString pdf = dir.filePath("bridge.pdf");
    const CliRun p = Cli({"picture", Example("bridge.trs"), "--pdf", pdf, "--forces"});
    ASSERT_EQ(p.exitCode, 0) << p.err.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const QString text = PdfText(pdf);
    // The labels give the size with T or C in place of a sign, so a force of -45 reads "45.000 kip
    // C".
    EXPECT_TRUE(text.contains("25.000 kip T")) << text.toStdString();
    EXPECT_TRUE(text.contains("45.000 kip C")) << text.toStdString();

    // Without results asked for, nothing is solved: a truss that cannot be solved is drawn all the same.
    doc.OnNewDocument();
    CTrussBuilder(doc).AddMember(0, 0, 10, 0);
    const QString free = Save("free.trs");
    EXPECT_EQ(Cli({"picture", free, "--svg", dir.filePath("free.svg")}).exitCode, 0);
    // --forces makes the same file need a solution, which a bar without supports does not have. It
    // exits before the SVG is written.
    const CliRun singular = Cli({"picture", free, "--svg", dir.filePath("forces.svg"), "--forces"});
    EXPECT_EQ(singular.exitCode, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("forces.svg")));
}

TEST_F(CommandLine, BadUsageExitsWith64) {
    // No command, no file, an unknown command or option, an option without its value, one that
    // belongs to another command, a flag given twice, and a picture with no output or with two.
    // The test makes no x.trs: 64 and not 1 means that the arguments are judged before a file is
    // opened.
    const QStringList cases[] = {{},
                                 {"solve"},
                                 {"fly", "x.trs"},
                                 {"solve", "x.trs", "--export"},
                                 {"dump", "x.trs", "--json", "y"},
                                 {"solve", "x.trs", "--bogus", "y"},
                                 {"solve", "x.trs", "--csv"},
                                 {"dump", "x.trs", "--exact-elimination"},
                                 {"solve", "x.trs", "--exact-elimination", "--exact-elimination"},
                                 {"report", "x.trs"},
                                 {"report", "x.trs", "--pdf"},
                                 {"report", "x.trs", "--export", "y"},
                                 {"solve", "x.trs", "--pdf", "y"},
                                 {"picture", "x.trs"},
                                 {"picture", "x.trs", "--svg"},
                                 {"picture", "x.trs", "--svg", "a", "--pdf", "b"},
                                 {"picture", "x.trs", "--forces", "--svg", "a", "--forces"}};
    for (const QStringList& args : cases) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.exitCode, 64) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("usage: kestrana-cli")) << args.join(' ').toStdString();
    }
}

} // namespace
