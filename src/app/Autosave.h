#pragma once

#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <vector>

class CKestranaDoc;
class IUserInteraction;

// A recovery copy of the document while it has unsaved changes, in a folder of the user's data and never
// over the user's own file. Each run has its own copy, named after the run, whose lock the run holds while
// it lives: a copy whose lock can be taken was left by a run that did not end cleanly.
class CAutosave : public QObject {
    Q_OBJECT
public:
    struct Intervals {
        // How often a modified document is written, editing or not.
        std::chrono::milliseconds period = std::chrono::minutes(1);
        // The least time between two writes; a step within it is written when it is up.
        std::chrono::milliseconds minimumGap = std::chrono::seconds(10);
    };

    // "recovery" in the per-user data folder.
    static QString DefaultFolder();

    CAutosave(CKestranaDoc& doc, const QString& folder, Intervals intervals);
    // A clean end leaves no copy.
    ~CAutosave() override;
    CAutosave(const CAutosave&) = delete;
    CAutosave& operator=(const CAutosave&) = delete;

    // After an editing step, a save, New or Open: a modified document is written (now, or when the minimum
    // gap since the last write is up); one without unsaved changes has no copy.
    void OnDocumentChanged();
    // Asks whether to open the newest copy that an ended run left behind: Yes opens it and No discards it,
    // both removing it, No then offering the next; Cancel keeps it and the others for the next start. On Yes
    // the document holds the copy, modified, with the original's path and title (Untitled without one).
    // True when the document was replaced, also by the empty one that a copy which cannot be read leaves.
    bool OfferRecovery(IUserInteraction& ui);

    // The files are written on a thread of their own, in order; this waits until the last is written.
    void WaitForWrite();

    // This run's copy, and the file beside it that holds the original's path.
    QString CopyPath() const;
    QString OriginalPathFile() const;

signals:
    // The copy could not be written (the folder is not writable, the disk is full): told once a run.
    void CopyNotWritten(const QString& message);

private:
    struct Leftover;
    void ReportNotWritten(const QString& reason);
    void WriteOrRemove();
    void Write();
    void Remove();
    std::vector<Leftover> TakeLeftovers() const;
    bool Recover(IUserInteraction& ui, const QString& copy, const QString& original);
    QString FilePath(const QString& run, const char* suffix) const;

    CKestranaDoc& m_doc;
    const QString m_strFolder;
    const QString m_strRun;
    const Intervals m_intervals;
    QLockFile m_lock;
    QTimer m_periodic;
    QTimer m_pending;
    QElapsedTimer m_sinceWrite;
    QThreadPool m_writer;
    bool m_bReportedFailure = false;
};
