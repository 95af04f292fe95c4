#include "app/Autosave.h"

#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "platform/SafeFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <memory>

namespace {

constexpr char kCopySuffix[] = ".trs";
constexpr char kPathSuffix[] = ".path";
constexpr char kLockSuffix[] = ".lock";

// A lock counts as held only while its process lives: by age alone a long run's lock would look stale.
void NeverStaleByAge(QLockFile& lock) {
    lock.setStaleLockTime(0);
}

// Distinct for every run, so that a new run whose process number a crashed one had does not take its copy,
// and for every document of one run, however quickly they are made.
QString RunName() {
    static std::atomic<int> s_nMade{0};
    return QStringLiteral("%1-%2-%3")
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(s_nMade++);
}

} // namespace

// A copy left by an ended run, locked while it is offered so that a window starting beside this one does
// not offer it too.
struct CAutosave::Leftover {
    QString run;
    QDateTime written;
    std::unique_ptr<QLockFile> lock;
};

QString CAutosave::DefaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recovery"));
}

CAutosave::CAutosave(CKestranaDoc& doc, const QString& folder, Intervals intervals)
    : m_doc(doc), m_strFolder(folder), m_strRun(RunName()), m_intervals(intervals),
      m_lock(FilePath(m_strRun, kLockSuffix)) {
    QDir().mkpath(m_strFolder);
    NeverStaleByAge(m_lock);
    m_lock.tryLock(0);
    m_writer.setMaxThreadCount(1);
    m_periodic.setInterval(m_intervals.period);
    connect(&m_periodic, &QTimer::timeout, this, &CAutosave::WriteOrRemove);
    m_periodic.start();
    m_pending.setSingleShot(true);
    // A coarse timer may fire a twentieth early, inside the gap.
    m_pending.setTimerType(Qt::PreciseTimer);
    connect(&m_pending, &QTimer::timeout, this, &CAutosave::WriteOrRemove);
}

CAutosave::~CAutosave() {
    Remove();
}

QString CAutosave::FilePath(const QString& run, const char* suffix) const {
    return QDir(m_strFolder).filePath(run + QLatin1String(suffix));
}

QString CAutosave::CopyPath() const {
    return FilePath(m_strRun, kCopySuffix);
}

QString CAutosave::OriginalPathFile() const {
    return FilePath(m_strRun, kPathSuffix);
}

void CAutosave::OnDocumentChanged() {
    if (!m_doc.IsModified()) {
        Remove();
        return;
    }
    if (m_pending.isActive())
        return;
    const std::chrono::milliseconds since(m_sinceWrite.isValid() ? m_sinceWrite.elapsed() : 0);
    if (!m_sinceWrite.isValid() || since >= m_intervals.minimumGap)
        Write();
    else
        m_pending.start(m_intervals.minimumGap - since);
}

void CAutosave::WriteOrRemove() {
    if (m_doc.IsModified())
        Write();
    else
        Remove();
}

void CAutosave::Write() {
    m_pending.stop();
    m_sinceWrite.start();
    // Without the run's lock the copy could not be told from one left behind.
    if (!m_lock.isLocked()) {
        ReportNotWritten(m_lock.error() == QLockFile::PermissionError
                             ? QStringLiteral("Permission denied")
                             : QStringLiteral("Its lock cannot be made"));
        return;
    }
    // The model is read here, while it holds still; the disk, which may take its time to confirm a write,
    // is left to the writer.
    m_writer.start([this, copy = CopyPath(), bytes = m_doc.TakeSnapshot().bytes,
                    pathFile = OriginalPathFile(), original = m_doc.GetPathName().toUtf8()] {
        // The original's path first: a copy is never there without it.
        QString error;
        if (CSafeFileWriter::Write(pathFile, original, &error) && CSafeFileWriter::Write(copy, bytes, &error))
            return;
        QMetaObject::invokeMethod(
            this, [this, error] { ReportNotWritten(error); }, Qt::QueuedConnection);
    });
}

// Once a run: a folder that cannot be written now will not be writable a minute later either.
void CAutosave::ReportNotWritten(const QString& reason) {
    if (m_bReportedFailure)
        return;
    m_bReportedFailure = true;
    emit CopyNotWritten(
        QStringLiteral("The recovery copy cannot be written in %1: %2.").arg(m_strFolder, reason));
}

void CAutosave::WaitForWrite() {
    m_writer.waitForDone();
}

void CAutosave::Remove() {
    m_pending.stop();
    WaitForWrite();
    QFile::remove(CopyPath());
    QFile::remove(OriginalPathFile());
}

// The copies of ended runs, newest first, each locked; what an ended run left without a copy is removed. A
// copy kept for a later start has no lock file any more (releasing a lock removes it): its run has ended.
std::vector<CAutosave::Leftover> CAutosave::TakeLeftovers() const {
    std::vector<Leftover> leftovers;
    QStringList runs;
    for (const QFileInfo& file : QDir(m_strFolder)
                                     .entryInfoList({QStringLiteral("*") + QLatin1String(kLockSuffix),
                                                     QStringLiteral("*") + QLatin1String(kCopySuffix)},
                                                    QDir::Files)) {
        if (!runs.contains(file.completeBaseName()))
            runs.append(file.completeBaseName());
    }
    for (const QString& run : runs) {
        if (run == m_strRun)
            continue;
        auto lock = std::make_unique<QLockFile>(FilePath(run, kLockSuffix));
        NeverStaleByAge(*lock);
        if (!lock->tryLock(0))
            continue;
        const QFileInfo copy(FilePath(run, kCopySuffix));
        if (copy.exists()) {
            leftovers.push_back({run, copy.lastModified(), std::move(lock)});
        } else {
            QFile::remove(FilePath(run, kPathSuffix));
        }
    }
    std::sort(leftovers.begin(), leftovers.end(),
              [](const Leftover& a, const Leftover& b) { return a.written > b.written; });
    return leftovers;
}

bool CAutosave::OfferRecovery(IUserInteraction& ui) {
    for (const Leftover& leftover : TakeLeftovers()) {
        const QString copy = FilePath(leftover.run, kCopySuffix);
        const QString pathFile = FilePath(leftover.run, kPathSuffix);
        QFile file(pathFile);
        const QString original =
            file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        file.close();
        const QString name = original.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(original).fileName();
        const int answer = ui.MessageBox(
            QStringLiteral(
                "Kestrana did not close properly. Open the recovered copy of %1 from %2? No discards "
                "it; Cancel keeps it for the next start.")
                .arg(name, leftover.written.toString(QStringLiteral("HH:mm"))),
            MB_YESNOCANCEL);
        // Escape or closing the box answers Cancel: only an explicit No throws the work away.
        if (answer != IDYES && answer != IDNO)
            return false;
        const bool replaced = answer == IDYES && Recover(ui, copy, original);
        QFile::remove(copy);
        QFile::remove(pathFile);
        if (answer == IDYES)
            return replaced;
    }
    return false;
}

bool CAutosave::Recover(IUserInteraction& ui, const QString& copy, const QString& original) {
    const CFileResult result = m_doc.OnOpenDocument(copy);
    if (!result.ok) {
        ui.MessageBox(result.message);
        return result.cleared;
    }
    m_doc.SetPathName(original);
    m_doc.MarkUnsaved();
    return true;
}
