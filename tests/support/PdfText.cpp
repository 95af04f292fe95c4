/*
 * Runs external PDF tools and turns their standard output into text or a page count.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {
// A program that cannot start, runs over 60 seconds, crashes or returns nonzero gives an empty
// string, which the page count then turns into -1.
QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

QString PdfText(const QString& path) {
    return Run(QStringLiteral("pdftotext"), {"-raw", path, "-"});
}

int PdfPageCount(const QString& path) {
    // The multiline option lets ^ and $ match at each line, as the page count is one line among
    // others.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(R"(^Pages:\s+(\d+)$)"), QRegularExpression::MultilineOption)
            .match(Run(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
