/*
 * Checks the `section` command by running it on the example trusses and reading its JSON back. The
 * first test uses `solve --json` as the reference: it collects the member forces and the joint
 * columns, cuts between neighbouring columns and compares each complete section with the solved
 * forces. The second pins down one cut in full, down to the equations chosen, and the third covers
 * an incomplete cut and refused requests. Exit code 0 stands for a complete section, 2 for one
 * that is not, 64 for bad arguments and 1 for a model that is not there.
 */
#include "support/DocFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// The initial -1 is none of the codes the tests expect, so a result that was never filled in
// cannot pass for a real one.
struct CliResult {
    int exitCode = -1;
    QString err;
};

QJsonObject ReadJson(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(f.readAll()).object();
}

class SectionCommand : public ::testing::Test {
protected:
    // Waits for the process to end before taking the code and the error text. Results meant for
    // comparison travel through a JSON file instead of standard output.
    CliResult Run(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(KESTRANA_CLI), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }
    static QString Example(const char* name) { return QStringLiteral(KESTRANA_EXAMPLES "/") + name; }
    QString Out(const char* name) const { return dir.filePath(name); }
    // The member forces of `solve --json`, and the joints' x coordinates.
    void Solve(const QString& model, std::map<QString, double>& forces, std::set<double>& xs) {
        // A fatal check in a helper leaves only the helper. The caller goes on with whatever
        // forces and xs hold at that point. Joints of one column share an x, which the set keeps
        // once.
        ASSERT_EQ(Run({"solve", model, "--json", Out("solved.json")}).exitCode, 0);
        const QJsonObject solved = ReadJson(Out("solved.json"));
        for (const QJsonValue& m : solved["members"].toArray())
            forces[m["name"].toString()] = m["force"].toDouble();
        for (const QJsonValue& j : solved["joints"].toArray())
            xs.insert(j["x"].toDouble());
    }
    QTemporaryDir dir;
};

// Σ c·F + k with the solved forces.
double Residual(const QJsonObject& equation, const std::map<QString, double>& forces) {
    // The constant holds the part of the equation that does not depend on a cut member. at()
    // throws for a member missing from the solution, so an unknown name cannot count as a zero
    // force.
    double sum = equation["constant"].toDouble();
    for (const QJsonValue& t : equation["terms"].toArray())
        sum += t["coefficient"].toDouble() * forces.at(t["member"].toString());
    return sum;
}

// Upright cuts between every two columns of joints of every example, keeping each side in turn: every force
// a section gives is the stiffness solution's, and every equation holds with the solved forces.
TEST_F(SectionCommand, CutsAcrossTheExamplesGiveTheForcesOfTheSolution) {
    int sections = 0;
    for (const char* model : {"bridge.trs", "roof.trs", "cantilever.trs"}) {
        std::map<QString, double> forces;
        std::set<double> xs;
        Solve(Example(model), forces, xs);
        double largest = 0.0;
        for (const auto& [name, f] : forces)
            largest = std::max(largest, std::fabs(f));
        // Stops one short of the last column, so n columns give n - 1 cuts. At least one column is
        // needed, since std::next is taken before the first comparison.
        for (auto x = xs.begin(); std::next(x) != xs.end(); ++x) {
            // The midpoint lies strictly between two columns, so the cut never runs through a
            // joint.
            const double at = (*x + *std::next(x)) / 2;
            for (const char* side : {"", "A"}) {
                QStringList args{"section", Example(model),
                                 "--cut",   QStringLiteral("%1,-1000,%1,1000").arg(at),
                                 "--json",  Out("section.json")};
                // The empty string leaves the option out and the command chooses the side itself;
                // "A" asks for the part that holds joint A.
                if (*side)
                    args << "--side" << side;
                const CliResult r = Run(args);
                SCOPED_TRACE(
                    QStringLiteral("%1 at x = %2, side %3").arg(model).arg(at).arg(side).toStdString());
                // Code 2 is allowed because an upright cut may meet more members than the section
                // can resolve. The JSON is written in that case too, and its "complete" must say
                // the same as the code.
                ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 2) << r.err.toStdString();
                const QJsonObject json = ReadJson(Out("section.json"));
                EXPECT_EQ(json["complete"].toBool(), r.exitCode == 0);
                if (r.exitCode != 0)
                    continue;
                ++sections;
                EXPECT_TRUE(json["agrees_with_stiffness"].toBool());
                const QJsonObject results = json["results"].toObject();
                EXPECT_EQ(results.size(), json["cut"].toArray().size());
                // The tolerance follows the largest force of the model, so a member with almost no
                // force is not held to its own tiny size.
                for (auto it = results.begin(); it != results.end(); ++it)
                    EXPECT_NEAR(it.value().toDouble(), forces.at(it.key()), 1e-9 * largest)
                        << it.key().toStdString();
                for (const QJsonValue& e : json["equations"].toArray())
                    EXPECT_NEAR(Residual(e.toObject(), forces), 0.0, 1e-9 * largest);
            }
        }
    }
    // Six panels from two sides make 12. Without this count the test would pass even if each
    // section had been skipped as incomplete.
    EXPECT_GE(sections, 12) << "the bridge alone has six panels, each cut from both sides";
}

TEST_F(SectionCommand, TheBridgesMiddlePanelByMomentsAboutItsJoints) {
    const CliResult r =
        Run({"section", Example("bridge.trs"), "--cut", "25,-1,25,11", "--json", Out("s.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject json = ReadJson(Out("s.json"));
    EXPECT_EQ(json["cut"].toArray(), QJsonArray({"C-D", "I-J", "D-I"}));
    EXPECT_EQ(json["side"].toArray(), QJsonArray({"A", "B", "C", "H", "I"}));
    const QJsonArray equations = json["equations"].toArray();
    ASSERT_EQ(equations.size(), 3);
    EXPECT_EQ(equations[0]["kind"].toString(), "moment");
    // The point (20, 10) is joint I, where I-J and D-I meet. Neither has a moment about it, so the
    // equation holds C-D alone.
    EXPECT_EQ(equations[0]["about"].toArray(), QJsonArray({20, 10}));
    EXPECT_TRUE(equations[0]["direction"].isNull());
    EXPECT_EQ(equations[2]["kind"].toString(), "force");
    // Both chord members are horizontal, so the vertical sum leaves D-I as its one unknown.
    EXPECT_EQ(equations[2]["direction"].toArray(), QJsonArray({0, 1}));
    EXPECT_NEAR(json["results"]["C-D"].toDouble(), 40.0, 1e-9);
    EXPECT_NEAR(json["results"]["I-J"].toDouble(), -45.0, 1e-9);
    // D-I slopes at 45 degrees, so 5√2 has components of 5. Across the cut the horizontal forces
    // balance: 40 - 45 + 5 = 0.
    EXPECT_NEAR(json["results"]["D-I"].toDouble(), 5 * std::sqrt(2.0), 1e-9);
    EXPECT_TRUE(json["blocked"].isNull());
}

TEST_F(SectionCommand, ACutThatDoesNotSeparateAndBadRequestsAreRefused) {
    // The line ends at y = 4, below I-J at y = 10, so the upper chord still ties both parts
    // together. The reason must reach both the error text and the JSON.
    const CliResult open =
        Run({"section", Example("bridge.trs"), "--cut", "25,-1,25,4", "--json", Out("s.json")});
    EXPECT_EQ(open.exitCode, 2);
    EXPECT_TRUE(
        open.err.contains("This cut does not separate the truss: member I-J still joins the two sides."))
        << open.err.toStdString();
    EXPECT_EQ(ReadJson(Out("s.json"))["blocked"].toObject()["reason"].toString(),
              "This cut does not separate the truss: member I-J still joins the two sides.");
    // The 64 rows have no cut, three numbers, a word for a number, a side naming no joint and an
    // unknown option. The last row is well formed and fails on the model file, hence 1.
    const struct {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{"section", Example("bridge.trs")}, 64},
        {{"section", Example("bridge.trs"), "--cut", "25,-1,25"}, 64},
        {{"section", Example("bridge.trs"), "--cut", "25,-1,x,11"}, 64},
        {{"section", Example("bridge.trs"), "--cut", "25,-1,25,11", "--side", "Q"}, 64},
        {{"section", Example("bridge.trs"), "--cut", "25,-1,25,11", "--pdf", "x.pdf"}, 64},
        {{"section", Out("missing.trs"), "--cut", "25,-1,25,11"}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.args).exitCode, c.exitCode) << c.args.join(' ').toStdString();
}

} // namespace
