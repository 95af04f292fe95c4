/*
 * Runs the command line program as a child process and judges it from outside, by its exit code,
 * its text output and the JSON or PDF files it leaves in a temporary directory. Run starts the
 * program, waits for it and loads the JSON file named in the arguments. The forces of a
 * joint-by-joint walk are then tested against those of a separate solve run: SolvedForces collects
 * them under the names that Residual looks up, and each equation must come out near zero. Other
 * tests hold the program to hand-worked statics, to a truss the walk cannot solve, to the PDF
 * report and to bad arguments.
 */
#include "support/DocFixture.h"
#include "support/PdfText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <map>

namespace {

// When no JSON file was read, json stays an empty object, and looking up a key gives an undefined
// value that converts to false, 0 or an empty string.
struct JointsRun {
    int exitCode = -1;
    QString err;
    QJsonObject json;
};

// Text that does not parse gives an empty object. The check is an EXPECT because GoogleTest's
// ASSERT macros can only be used in functions returning void.
QJsonObject ReadJson(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(f.readAll()).object();
}

class JointsCommand : public DocFixture {
protected:
    JointsRun Run(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(KESTRANA_CLI), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        JointsRun r{p.exitCode(), QString::fromUtf8(p.readAllStandardError()), {}};
        // indexOf gives -1 without the option, and the option may also be the last argument with
        // no path after it: for joints x.trs --json the index is 2 and the size 3, so nothing is
        // read. The existence test covers runs that stop before writing a file.
        const int json = static_cast<int>(args.indexOf("--json"));
        if (json >= 0 && json + 1 < args.size() && QFile::exists(args[json + 1]))
            r.json = ReadJson(args[json + 1]);
        return r;
    }
    QString Example(const char* name) const { return QStringLiteral(KESTRANA_EXAMPLES "/") + name; }
    QString Out(const char* name) const { return dir.filePath(name); }
    // GoogleTest builds a new fixture for each test, so output files of one test are not seen by
    // another; the directory is removed with the fixture.
    QTemporaryDir dir;
};

// Σ c·F + k of an equation of the JSON with the forces given, by member name or reaction symbol.
double Residual(const QJsonObject& equation, const std::map<QString, double>& forces) {
    // For the bridge's moment equation, 60 G_y − 1500 with G_y = 25, the sum goes from -1500 to 0.
    double sum = equation["constant"].toDouble();
    for (const QJsonValue& t : equation["terms"].toArray()) {
        // A term belongs either to a member or to a reaction component, the latter keyed like G_y.
        const QString key = t["member"].isString()
                                ? t["member"].toString()
                                : t["reaction"].toString() + "_" + t["component"].toString();
        // at throws for a name the solution lacks, which fails the test instead of counting the
        // force as zero.
        sum += t["coefficient"].toDouble() * forces.at(key);
    }
    return sum;
}

// The stiffness solution's member forces and reaction components, from `solve --json`.
std::map<QString, double> SolvedForces(const QJsonObject& solved, const QJsonObject& walk) {
    std::map<QString, double> forces;
    for (const QJsonValue& m : solved["members"].toArray())
        forces[m["name"].toString()] = m["force"].toDouble();
    for (const QJsonValue& r : solved["reactions"].toArray()) {
        // The joint name with _x or _y must match the key that Residual builds from reaction and
        // component.
        const QString joint = r["joint"].toString();
        forces[joint + "_x"] = r["rx"].toDouble();
        forces[joint + "_y"] = r["ry"].toDouble();
    }
    // An inclined roller's unknown is along its normal: its value comes from the walk itself.
    for (const QJsonValue& s : walk["steps"].toArray()) {
        const QJsonObject results = s["results"].toObject();
        // Only the keys ending in _n are taken. Copying the member results too would replace the
        // solved forces, and the walk would be compared with itself.
        for (auto it = results.begin(); it != results.end(); ++it) {
            if (it.key().endsWith("_n"))
                forces[it.key()] = it.value().toDouble();
        }
    }
    return forces;
}

TEST_F(JointsCommand, TheExamplesWalkToTheChecksWithEquationsThatTheSolvedForcesSatisfy) {
    for (const char* model : {"bridge.trs", "roof.trs", "cantilever.trs"}) {
        const JointsRun r = Run({"joints", Example(model), "--json", Out("walk.json")});
        ASSERT_EQ(r.exitCode, 0) << model << r.err.toStdString();
        EXPECT_TRUE(r.json["complete"].toBool());
        // The key has to be present with an explicit null; a missing key is undefined, for which
        // isNull is false.
        EXPECT_TRUE(r.json["blocked"].isNull());
        EXPECT_TRUE(r.json["agrees_with_stiffness"].toBool()) << model;
        ASSERT_EQ(Run({"solve", Example(model), "--json", Out("solved.json")}).exitCode, 0);
        const std::map<QString, double> forces = SolvedForces(ReadJson(Out("solved.json")), r.json);
        // Rounding error grows with the size of the forces, so the tolerance follows the largest
        // one: 50 would allow 5e-8.
        double largest = 0.0;
        for (const auto& [name, force] : forces)
            largest = std::max(largest, std::fabs(force));
        for (const QJsonValue& s : r.json["steps"].toArray()) {
            for (const QJsonValue& e : s["equations"].toArray())
                EXPECT_NEAR(Residual(e.toObject(), forces), 0.0, 1e-9 * largest)
                    << model << " joint " << s["joint"].toString().toStdString();
            // Each step names the forces it found, and the solution has them.
            for (const QJsonValue& u : s["unknowns"].toArray())
                EXPECT_TRUE(s["results"].toObject().contains(u.toString()));
        }
        for (const QJsonValue& c : r.json["checks"].toArray()) {
            EXPECT_NEAR(c["residual_x"].toDouble(), 0.0, 1e-9 * largest);
            EXPECT_NEAR(c["residual_y"].toDouble(), 0.0, 1e-9 * largest);
        }
    }
}

TEST_F(JointsCommand, TheBridgeKeysCarryTheWorkingForScripts) {
    const JointsRun r = Run({"joints", Example("bridge.trs"), "--json", Out("walk.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray zero = r.json["zero_force"].toArray();
    ASSERT_EQ(zero.size(), 1);
    EXPECT_EQ(zero[0]["member"].toString(), "D-J");
    EXPECT_EQ(zero[0]["joint"].toString(), "J");
    EXPECT_EQ(zero[0]["rule"].toString(), "third-of-three");
    // ΣM about the hinge at A: 60 G_y − 10·(10 + 20 + 30 + 40 + 50) = 0.
    const QJsonObject moment = r.json["reactions"]["equations"][0].toObject();
    EXPECT_EQ(moment["direction"].toString(), "moment");
    EXPECT_EQ(moment["about"].toString(), "A");
    EXPECT_EQ(moment["terms"][0]["reaction"].toString(), "G");
    EXPECT_EQ(moment["terms"][0]["component"].toString(), "y");
    EXPECT_DOUBLE_EQ(moment["terms"][0]["coefficient"].toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(moment["constant"].toDouble(), -1500.0);
    const QJsonArray values = r.json["reactions"]["values"].toArray();
    ASSERT_EQ(values.size(), 2);
    // Five loads of 10 have a moment of 1500 about A, and 1500 / 60 = 25, half the total load of
    // 50.
    EXPECT_NEAR(values[1]["ry"].toDouble(), 25.0, 1e-12);
    const QJsonObject first = r.json["steps"][0].toObject();
    EXPECT_EQ(first["joint"].toString(), "A");
    EXPECT_EQ(first["unknowns"].toArray(), QJsonArray({"A-B", "A-H"}));
    // At A the reaction of 25 upwards is balanced by A-H at 45 degrees, so A-H = -25√2, in
    // compression, and its horizontal part of 25 is taken by A-B in tension.
    EXPECT_NEAR(first["results"]["A-B"].toDouble(), 25.0, 1e-12);
    EXPECT_NEAR(first["results"]["A-H"].toDouble(), -25.0 * std::sqrt(2.0), 1e-12);
    const QJsonArray checks = r.json["checks"].toArray();
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0]["joint"].toString(), "L");
}

TEST_F(JointsCommand, AnIndeterminateTrussIsBlockedWithItsDegreeAndExitsWithTwo) {
    // A square with both diagonals: 6 members and 3 reaction components make 9 unknowns against 2
    // equations at each of 4 joints, 8 in all, hence degree 1.
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 4, 0);
    b.AddMember(4, 0, 4, 4);
    b.AddMember(4, 4, 0, 4);
    b.AddMember(0, 4, 0, 0);
    b.AddMember(0, 0, 4, 4);
    b.AddMember(4, 0, 0, 4);
    b.AddHinge(0, 0);
    b.AddRoller(4, 0, 0.0);
    const QString model = dir.filePath("square.trs");
    // The program runs in another process and can only see the model once it is on disk.
    ASSERT_TRUE(doc.OnSaveDocument(model).ok);
    const JointsRun r = Run({"joints", model, "--json", Out("walk.json")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("indeterminate to degree 1")) << r.err.toStdString();
    // The JSON is written even though the exit code is 2, so a script can read the reason from
    // blocked.
    EXPECT_FALSE(r.json["complete"].toBool());
    EXPECT_EQ(r.json["blocked"]["kind"].toString(), "indeterminate");
    EXPECT_EQ(r.json["blocked"]["degree"].toInt(), 1);
    EXPECT_TRUE(r.json["steps"].toArray().isEmpty());
}

// The report's own pages come first, with the header on every page; the working follows on pages of its own.
TEST_F(JointsCommand, TheReportAppendsTheWorkingWhenAsked) {
    ASSERT_EQ(Run({"report", Example("bridge.trs"), "--pdf", Out("plain.pdf")}).exitCode, 0);
    const JointsRun r =
        Run({"report", Example("bridge.trs"), "--pdf", Out("walk.pdf"), "--method-of-joints"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const int plain = PdfPageCount(Out("plain.pdf"));
    // With a count of zero the comparison below would pass for any report that has a page.
    ASSERT_GT(plain, 0);
    EXPECT_GT(PdfPageCount(Out("walk.pdf")), plain);
    const QString text = PdfText(Out("walk.pdf"));
    EXPECT_TRUE(text.contains("Step 1: joint A")) << text.toStdString();
    EXPECT_TRUE(text.contains("Every force agrees with the stiffness solution."));
    EXPECT_FALSE(PdfText(Out("plain.pdf")).contains("Step 1: joint A"));
}

TEST_F(JointsCommand, WithoutOutputsTheWorkingGoesToStandardOutputAndBadUsageExitsWith64) {
    // Run keeps only standard error, so this test reads standard output from a process of its own.
    QProcess p;
    p.start(QStringLiteral(KESTRANA_CLI), {"joints", Example("bridge.trs")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QString::fromUtf8("Step 1: joint A (unknown: F_AB, F_AH)")))
        << out.toStdString();
    EXPECT_TRUE(out.contains("Every force agrees with the stiffness solution."));
    // No x.trs is made here, so the usage error has to be reported rather than a missing file.
    // Naming QStringList in the first entry lets the element type be deduced, which bare braces
    // could not do.
    for (const QStringList& args : {QStringList{"joints", "x.trs", "--pdf", "y"},
                                    {"joints", "x.trs", "--json"},
                                    {"solve", "x.trs", "--method-of-joints"}}) {
        EXPECT_EQ(Run(args).exitCode, 64) << args.join(' ').toStdString();
    }
}

} // namespace
