#pragma once

#include <QString>
#include <QStringList>
#include <sys/resource.h>

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs kestrana-cli with the arguments and waits for it; fileSizeLimit > 0 runs it as on a disk with that
// much room left for each file.
CliRun Cli(const QStringList& args, rlim_t fileSizeLimit = 0);
