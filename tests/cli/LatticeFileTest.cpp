// The benchmark's lattice files: the fast writer gives the bytes the editing rules give, and the command-line
// solve of a 10^4-joint lattice agrees with the elimination on the same file.
#include "support/CliRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

#ifdef KESTRANA_MAKE_LATTICE
// Runs the lattice writer as its own process and reads back what it wrote. The two writers get
// different names, such as lattice-5.trs and lattice-5-rules.trs, so that one does not overwrite
// the other in the shared directory. The file stays there until the directory goes, which the
// solve test depends on.
QByteArray MakeLattice(const QTemporaryDir& dir, int side, bool editingRules) {
    const QString path =
        dir.filePath(QStringLiteral("lattice-%1%2.trs").arg(side).arg(editingRules ? "-rules" : ""));
    QStringList args{QString::number(side), path};
    if (editingRules)
        args << QStringLiteral("--editing-rules");
    QProcess p;
    p.start(QStringLiteral(KESTRANA_MAKE_LATTICE), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The result name depends on the method, so both solves of one model can share a directory. The
// checks here do not stop the test: a run that failed gives an empty object, and the caller's size
// checks catch it.
QJsonObject Solve(const QTemporaryDir& dir, const QString& model, bool exact) {
    const QString out = dir.filePath(exact ? "exact.json" : "fast.json");
    QStringList args{"solve", model, "--json", out};
    if (exact)
        args << QStringLiteral("--exact-elimination");
    const CliRun run = Cli(args);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile f(out);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(f.readAll()).object();
}

// The largest difference over the largest value of one quantity of every joint or member.
double RelativeDifference(const QJsonArray& fast, const QJsonArray& exact, const char* key) {
    EXPECT_EQ(fast.size(), exact.size());
    double largest = 0;
    double difference = 0;
    // A size mismatch is reported above without returning, so the shorter length bounds the loop.
    for (qsizetype i = 0; i < std::min(fast.size(), exact.size()); ++i) {
        const QJsonObject a = fast[i].toObject();
        const QJsonObject b = exact[i].toObject();
        EXPECT_EQ(a["name"], b["name"]);
        EXPECT_TRUE(a[key].isDouble() && b[key].isDouble()) << key;
        largest = std::max(largest, std::abs(b[key].toDouble()));
        difference = std::max(difference, std::abs(a[key].toDouble() - b[key].toDouble()));
    }
    // A quantity that is zero throughout would make the quotient 0/0 and compare nothing.
    EXPECT_GT(largest, 0) << key;
    return difference / largest;
}
#endif

TEST(LatticeFile, FastWriterGivesTheEditingRulesBytes) {
#ifndef KESTRANA_MAKE_LATTICE
    GTEST_SKIP() << "the benchmarks are not built";
#else
    QTemporaryDir dir;
    for (int side : {2, 5}) {
        const QByteArray fast = MakeLattice(dir, side, false);
        EXPECT_FALSE(fast.isEmpty());
        EXPECT_EQ(fast, MakeLattice(dir, side, true)) << side;
    }
#endif
}

TEST(LatticeFile, SolveOfTenThousandJointsAgreesWithTheElimination) {
#ifndef KESTRANA_MAKE_LATTICE
    GTEST_SKIP() << "the benchmarks are not built";
#else
    QTemporaryDir dir;
    const QString model = dir.filePath("lattice-100.trs");
    // The returned bytes are dropped; the file left under the name spelled out in model is what
    // counts.
    MakeLattice(dir, 100, false);
    const QJsonObject fast = Solve(dir, model, false);
    const QJsonObject exact = Solve(dir, model, true);
    ASSERT_EQ(exact["joints"].toArray().size(), 10000);
    // 19800 members along the two directions and one for each of the 99 × 99 cells, 29601 in all.
    ASSERT_EQ(exact["members"].toArray().size(), 99 * 100 * 2 + 99 * 99);
    // The tolerance is relative to the largest value of the quantity, so entries near zero do not
    // fail on rounding alone.
    for (const char* key : {"dx", "dy"})
        EXPECT_LT(RelativeDifference(fast["joints"].toArray(), exact["joints"].toArray(), key), 1e-9) << key;
    EXPECT_LT(RelativeDifference(fast["members"].toArray(), exact["members"].toArray(), "force"), 1e-9);
#endif
}

} // namespace
