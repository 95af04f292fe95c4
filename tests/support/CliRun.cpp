/*
 * Runs the command-line tool as a separate process, waiting up to 60 seconds, and returns its exit
 * code and both output streams.
 */
#include "support/CliRun.h"

#include "support/FileSizeLimit.h"

#include <QProcess>
#include <gtest/gtest.h>

CliRun Cli(const QStringList& args, rlim_t fileSizeLimit) {
    QProcess p;
    // The modifier runs in the child before the tool starts, so the limit never touches the test
    // process.
    if (fileSizeLimit > 0)
        p.setChildProcessModifier([fileSizeLimit] { CFileSizeLimit::ApplyInChild(fileSizeLimit); });
    p.start(QStringLiteral(KESTRANA_CLI), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
