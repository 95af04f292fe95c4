/*
 * Checks that unsaved work is copied to a recovery folder and offered again after a run was
 * killed. CAutosave learns of a change through OnDocumentChanged and writes the snapshot's bytes
 * apart from the caller, at once or when the gap since the last write is up; a periodic write
 * covers changes it was not told of. Tests therefore call WaitForWrite or run the event loop
 * before they read a copy. Saving, undoing back to the file or an orderly end removes the copy,
 * whereas a kill leaves it. The first tests drive CAutosave directly, the later ones whole
 * application starts and a window.
 */
#include "app/Autosave.h"

#include "MainWindowFixture.h"
#include "app/KestranaApp.h"
#include "app/MainFrame.h"
#include "app/StartupSplash.h"
#include "document/KestranaDoc.h"
#include "document/TrussBuilder.h"
#include "platform/SafeFileWriter.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedInteraction.h"
#include "views/KestranaTabbedListView.h"
#include "views/KestranaView.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QByteArray BytesOf(CKestranaDoc& doc) {
    return doc.TakeSnapshot().bytes;
}

// An absent file and an empty one both read as no bytes, so tests use QFile::exists where the
// difference matters.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void AddMember(CKestranaDoc& doc, double x) {
    CTrussBuilder(doc).AddMember(x, 0, x + 10, 0);
}

// Lists whatever else lies beside the copies, such as the files with original paths; a folder that
// does not exist gives an empty list too.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A document with the autosave of one run in a folder of its own.
class AutosaveTest : public ::testing::Test {
protected:
    AutosaveTest() { doc.OnNewDocument(); }

    CScriptedInteraction ui;
    CKestranaDoc doc{ui};
    QTemporaryDir folder;
};

TEST_F(AutosaveTest, ACopyIsKeptWhileTheDocumentHasUnsavedChanges) {
    // The first time is the period of the repeated write, the second the least gap between writes.
    // An hour keeps the first out of the test, and no gap lets each change be written at once.
    CAutosave autosave(doc, folder.path(), {1h, 0ms});
    autosave.OnDocumentChanged();
    EXPECT_FALSE(QFile::exists(autosave.CopyPath())) << "an unmodified document has no copy";

    AddMember(doc, 0);
    autosave.OnDocumentChanged();
    autosave.WaitForWrite();
    EXPECT_EQ(Contents(autosave.CopyPath()), BytesOf(doc));
    EXPECT_EQ(Contents(autosave.OriginalPathFile()), QByteArray()) << "an Untitled document has no path";

    const QString original = folder.filePath(QStringLiteral("bridge.trs"));
    ASSERT_TRUE(doc.OnSaveDocument(original).ok);
    const QByteArray saved = Contents(original);
    // No wait is needed here: the removal is done by the time the call returns.
    autosave.OnDocumentChanged();
    EXPECT_FALSE(QFile::exists(autosave.CopyPath())) << "a saved document has no copy";
    EXPECT_FALSE(QFile::exists(autosave.OriginalPathFile()));

    AddMember(doc, 10);
    autosave.OnDocumentChanged();
    autosave.WaitForWrite();
    EXPECT_EQ(Contents(autosave.OriginalPathFile()), original.toUtf8());
    EXPECT_EQ(Contents(autosave.CopyPath()), BytesOf(doc));
    EXPECT_EQ(Contents(original), saved) << "the user's file is never written";
}

TEST_F(AutosaveTest, StepsWithinTheGapAreWrittenOnceItIsUp) {
    constexpr auto kGap = 400ms;
    CAutosave autosave(doc, folder.path(), {1h, kGap});
    AddMember(doc, 0);
    // Started before the write, whose gap is counted from when it begins, however long the disk then takes.
    QElapsedTimer sinceWrite;
    sinceWrite.start();
    autosave.OnDocumentChanged();
    autosave.WaitForWrite();
    const QByteArray first = Contents(autosave.CopyPath());
    ASSERT_EQ(first, BytesOf(doc)) << "the first step is written at once";

    AddMember(doc, 10);
    autosave.OnDocumentChanged();
    AddMember(doc, 20);
    autosave.OnDocumentChanged();
    EXPECT_EQ(Contents(autosave.CopyPath()), first) << "steps within the gap wait";
    const QByteArray last = BytesOf(doc);
    // qWaitFor runs the event loop, which the postponed write needs in order to start. That write
    // takes the document as it is by then, so it holds both steps.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Contents(autosave.CopyPath()) == last; }, 5000));
    EXPECT_GE(sinceWrite.elapsed(), kGap.count());
}

// A step late in the gap waits only for what is left of it, not for a whole gap of its own: written at about
// 2 s after the first write, where a wait restarted at the step would write at 3.6 s.
TEST_F(AutosaveTest, AStepLateInTheGapIsWrittenWhenTheGapIsUp) {
    constexpr auto kGap = 2000ms;
    CAutosave autosave(doc, folder.path(), {1h, kGap});
    AddMember(doc, 0);
    QElapsedTimer sinceWrite;
    sinceWrite.start();
    autosave.OnDocumentChanged();
    autosave.WaitForWrite();
    QTest::qWait(1600);
    AddMember(doc, 10);
    autosave.OnDocumentChanged();
    const QByteArray last = BytesOf(doc);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Contents(autosave.CopyPath()) == last; }, 5000));
    EXPECT_GE(sinceWrite.elapsed(), kGap.count());
    // The bound lies between the 2000 ms expected and the 3600 ms of a restarted gap, with a
    // second to spare for a slow disk.
    EXPECT_LT(sinceWrite.elapsed(), 3000) << "the step waited for a gap of its own";
}

TEST_F(AutosaveTest, AModifiedDocumentIsWrittenEveryPeriodWithoutSteps) {
    // No change is reported in this test, so a copy can come only from the 200 ms period; the gap
    // has no earlier write to count from.
    CAutosave autosave(doc, folder.path(), {200ms, 10s});
    AddMember(doc, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(autosave.CopyPath()); }, 5000));
    EXPECT_EQ(Contents(autosave.CopyPath()), BytesOf(doc));
}

TEST_F(AutosaveTest, ACleanEndLeavesNothingAndEachRunHasItsOwnCopy) {
    CScriptedInteraction otherUi;
    CKestranaDoc other(otherUi);
    other.OnNewDocument();
    {
        // Both runs share one folder, as two windows would. Leaving the block ends them, and the
        // check after it looks at all files, not just at copies.
        CAutosave first(doc, folder.path(), {1h, 0ms});
        CAutosave second(other, folder.path(), {1h, 0ms});
        AddMember(doc, 0);
        AddMember(other, 0);
        AddMember(other, 10);
        first.OnDocumentChanged();
        second.OnDocumentChanged();
        first.WaitForWrite();
        second.WaitForWrite();
        EXPECT_NE(first.CopyPath(), second.CopyPath());
        EXPECT_EQ(Contents(first.CopyPath()), BytesOf(doc));
        EXPECT_EQ(Contents(second.CopyPath()), BytesOf(other));
        // A third window starting now finds both runs alive.
        CAutosave third(doc, folder.path(), {1h, 0ms});
        // The first two are still running, so their copies are not taken for those of ended runs.
        EXPECT_FALSE(third.OfferRecovery(ui));
        EXPECT_TRUE(ui.messages.isEmpty());
    }
    EXPECT_EQ(FilesIn(folder.path()), QStringList());
}

TEST_F(AutosaveTest, ACopyThatCannotBeWrittenIsToldOnce) {
    AddMember(doc, 0);
    {
        CAutosave full(doc, folder.path(), {1h, 0ms});
        QSignalSpy told(&full, &CAutosave::CopyNotWritten);
        {
            // With a size limit of 0 the write fails as on a full disk. The limit is lifted at the
            // end of the block, before the failure is looked at.
            CFileSizeLimit limit(0);
            full.OnDocumentChanged();
            full.WaitForWrite();
        }
        // wait counts only a signal that arrives while it runs, so the report has to be delivered
        // by the event loop, after WaitForWrite has returned.
        ASSERT_TRUE(told.wait(5000));
        EXPECT_EQ(
            told.at(0).at(0).toString(),
            QStringLiteral("The recovery copy cannot be written in %1: File too large.").arg(folder.path()));
        AddMember(doc, 10);
        full.OnDocumentChanged();
        full.WaitForWrite();
        QTest::qWait(50);
        EXPECT_EQ(told.size(), 1);
    }

    // A folder that cannot be made: a file stands in its place.
    const QString file = folder.filePath(QStringLiteral("file"));
    ASSERT_TRUE(CSafeFileWriter::Write(file, "x"));
    CAutosave nowhere(doc, file + QStringLiteral("/recovery"), {1h, 0ms});
    QSignalSpy told(&nowhere, &CAutosave::CopyNotWritten);
    // The document is still modified, so both calls want a copy; together they make one report.
    nowhere.OnDocumentChanged();
    nowhere.OnDocumentChanged();
    QApplication::processEvents();
    EXPECT_EQ(told.size(), 1);
}

// What a run that is killed leaves behind: the copy of its document and a lock that no one releases.
void LeaveCopyOfKilledRun(CKestranaDoc& doc) {
    // The statement runs in a child process with its own copy of the document. SIGKILL lets no
    // destructor run, so the copy and the lock stay in the folder while the test itself goes on.
    // WaitForWrite has to come first, or the kill could beat the write.
    EXPECT_EXIT(
        {
            CAutosave run(doc, CAutosave::DefaultFolder(), {});
            run.OnDocumentChanged();
            run.WaitForWrite();
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
}

QStringList CopiesIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.trs")}, QDir::Files);
}

// The window started after a run was killed, in the program's own data folder (the test program's).
class RecoveryTest : public ::testing::Test {
protected:
    RecoveryTest() {
        CStartupSplash::AllowSplash(false);
        edited.OnNewDocument();
    }
    ~RecoveryTest() override {
        // The application goes first, since its autosave clears its own files when it ends. The
        // check then holds for each test of the fixture.
        app.reset();
        CStartupSplash::AllowSplash(true);
        EXPECT_EQ(FilesIn(CAutosave::DefaultFolder()), QStringList()) << "nothing is left behind";
    }

    // The model edited in the killed run: saved as bridge.trs, then a member more.
    void EditSavedModel() {
        AddMember(edited, 0);
        ASSERT_TRUE(edited.OnSaveDocument(dir.filePath(QStringLiteral("bridge.trs"))).ok);
        // This member is in the copy but not in bridge.trs, which tells the two apart.
        AddMember(edited, 10);
    }
    QString WrittenAt() const {
        // The question names the time the copy was last written. It has to be read before Start,
        // which may replace or remove the copy; the result is empty unless there is exactly one
        // copy.
        const QStringList copies = CopiesIn(CAutosave::DefaultFolder());
        return copies.size() == 1 ? QFileInfo(QDir(CAutosave::DefaultFolder()).filePath(copies[0]))
                                        .lastModified()
                                        .toString(QStringLiteral("HH:mm"))
                                  : QString();
    }
    void Start(int answer) {
        // The question comes up inside InitInstance, so the answer is queued first. A test that
        // expects two questions pushes one more answer ahead of this call.
        ui.messageAnswers.push_back(answer);
        app = std::make_unique<CKestranaApp>(&ui);
        app->InitInstance({QStringLiteral("kestrana")});
    }
    CKestranaDoc& Doc() const { return app->Document(); }
    QTemporaryDir dir;
    // The killed run's document talks to an interaction of its own, so ui holds just what the
    // started program asked.
    CScriptedInteraction editedUi;
    CKestranaDoc edited{editedUi};
    CScriptedInteraction ui;
    std::unique_ptr<CKestranaApp> app;
};

TEST_F(RecoveryTest, YesOpensTheCopyAsTheModifiedOriginal) {
    EditSavedModel();
    LeaveCopyOfKilledRun(edited);
    const QString written = WrittenAt();
    ASSERT_FALSE(written.isEmpty());

    Start(IDYES);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0],
              QStringLiteral("Kestrana did not close properly. Open the recovered copy of "
                             "bridge.trs from %1? No discards it; Cancel keeps it for the next "
                             "start.")
                  .arg(written));
    EXPECT_EQ(ui.messageTypes[0], unsigned(MB_YESNOCANCEL));
    EXPECT_EQ(BytesOf(Doc()), BytesOf(edited));
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().GetPathName(), dir.filePath(QStringLiteral("bridge.trs")));
    EXPECT_EQ(Doc().GetTitle(), QStringLiteral("bridge.trs"));
    // The recovered work is this run's copy now, and the killed run's is gone.
    EXPECT_TRUE(QTest::qWaitFor([] { return CopiesIn(CAutosave::DefaultFolder()).size() == 1; }, 5000));
    EXPECT_TRUE(app->MainFrame()->windowTitle().startsWith(QStringLiteral("bridge.trs")));

    // The file does not hold the recovered work, whatever is undone.
    AddMember(Doc(), 20);
    ASSERT_TRUE(Doc().CommitStep());
    // The undo leads back to the recovered state, which bridge.trs does not hold, so the document
    // stays modified.
    Doc().OnEditUndo();
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(RecoveryTest, NoRemovesTheCopyOfAnUntitledModel) {
    AddMember(edited, 0);
    LeaveCopyOfKilledRun(edited);
    const QString written = WrittenAt();

    Start(IDNO);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(
        QStringLiteral("Kestrana did not close properly. Open the recovered copy of Untitled from %1?")
            .arg(written)));
    EXPECT_TRUE(Doc().Model().Members().empty());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(CopiesIn(CAutosave::DefaultFolder()), QStringList());
}

TEST_F(RecoveryTest, CopiesOfSeveralEndedRunsAreOfferedNewestFirst) {
    AddMember(edited, 0);
    ASSERT_TRUE(edited.OnSaveDocument(dir.filePath(QStringLiteral("older.trs"))).ok);
    AddMember(edited, 10);
    LeaveCopyOfKilledRun(edited);
    // The first run's copy was written an hour before the second's.
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
    // The second run has not left its copy yet, so the loop ages the first alone. Qt sets a file
    // time only on an open file, hence the open.
    for (const QString& copy : CopiesIn(CAutosave::DefaultFolder())) {
        QFile file(QDir(CAutosave::DefaultFolder()).filePath(copy));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(edited.OnSaveDocument(dir.filePath(QStringLiteral("newer.trs"))).ok);
    AddMember(edited, 20);
    LeaveCopyOfKilledRun(edited);

    ui.messageAnswers.push_back(IDNO);
    Start(IDNO);
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("newer.trs"))) << ui.messages[0].toStdString();
    EXPECT_TRUE(ui.messages[1].contains(QStringLiteral("older.trs"))) << ui.messages[1].toStdString();
}

// Escape and the window's close button answer Cancel.
TEST_F(RecoveryTest, CancelKeepsTheCopyForTheNextStart) {
    AddMember(edited, 0);
    LeaveCopyOfKilledRun(edited);
    const QStringList copies = CopiesIn(CAutosave::DefaultFolder());

    Start(IDCANCEL);
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(Doc().Model().Members().empty());
    EXPECT_EQ(CopiesIn(CAutosave::DefaultFolder()), copies);

    // Start builds the new application before assigning it, so without this reset two would exist
    // at once.
    app.reset();
    ui.messages.clear();
    Start(IDYES);
    EXPECT_EQ(ui.messages.size(), 1) << "offered again";
    EXPECT_EQ(BytesOf(Doc()), BytesOf(edited));
}

TEST_F(RecoveryTest, YesOnAnUntitledCopyKeepsItUntitled) {
    AddMember(edited, 0);
    LeaveCopyOfKilledRun(edited);

    Start(IDYES);
    EXPECT_EQ(BytesOf(Doc()), BytesOf(edited));
    EXPECT_TRUE(Doc().IsModified());
    // The path recorded for the copy is empty, so neither the copy's own name nor its folder may
    // show up as the document's.
    EXPECT_EQ(Doc().GetPathName(), QString());
    EXPECT_EQ(Doc().GetTitle(), QStringLiteral("Untitled"));
}

TEST_F(RecoveryTest, TheCopyOfARunningWindowIsNotOffered) {
    AddMember(edited, 0);
    {
        // A run counts as alive even within the same process, so the answer given to Start stays
        // unused.
        CAutosave running(edited, CAutosave::DefaultFolder(), {});
        running.OnDocumentChanged();
        running.WaitForWrite();
        Start(IDYES);
        EXPECT_TRUE(ui.messages.isEmpty());
        EXPECT_TRUE(QFile::exists(running.CopyPath()));
    }
}

// The window's own autosave, after editing steps made with the keyboard.
class AutosaveWindowTest : public MainWindowFixture {
protected:
    AutosaveWindowTest() {
        Open(SaveWorkedExample());
        // Clicking the first row selects the member that the Delete key then removes.
        ClickRow(ListView()->MembersList(), 0);
        QApplication::processEvents();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(DrawingView(), Qt::Key(key), modifiers);
        // Handles the events the key leaves behind, so that their effects are in place when the
        // test looks.
        QApplication::processEvents();
    }
    static QString Copy() {
        const QStringList copies = CopiesIn(CAutosave::DefaultFolder());
        // Empty when there is no copy, or more than one; Contents then gives no bytes for it.
        return copies.size() == 1 ? QDir(CAutosave::DefaultFolder()).filePath(copies[0]) : QString();
    }
};

TEST_F(AutosaveWindowTest, AStepIsCopiedAtOnceAndASaveRemovesTheCopy) {
    Key(Qt::Key_Delete);
    ASSERT_TRUE(Doc().Model().Members().empty());
    ASSERT_TRUE(QTest::qWaitFor([] { return !Copy().isEmpty(); }, 5000))
        << "the first step is copied at once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Contents(Copy()) == BytesOf(Doc()); }, 5000));
    ASSERT_TRUE(app->DoFileSave());
    EXPECT_EQ(CopiesIn(CAutosave::DefaultFolder()), QStringList());
}

TEST_F(AutosaveWindowTest, ASaveToAFullDiskKeepsTheFileTheChangesAndTheCopy) {
    const QByteArray saved = Contents(Doc().GetPathName());
    Key(Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Contents(Copy()) == BytesOf(Doc()); }, 5000));
    ui.messages.clear();
    bool written = true;
    {
        // The limit covers the save alone. The copy was waited for above, so it was on disk before
        // the limit came.
        CFileSizeLimit full(0);
        written = app->DoFileSave();
    }
    EXPECT_FALSE(written);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0],
              QStringLiteral("Cannot save %1: File too large. The previous file is unchanged.")
                  .arg(Doc().GetPathName()));
    EXPECT_EQ(Contents(Doc().GetPathName()), saved);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Contents(Copy()), BytesOf(Doc())) << "the recovery copy stays";
}

TEST_F(AutosaveWindowTest, UndoingBackToTheFileRemovesTheCopyAndRedoWaitsForTheGap) {
    Key(Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Copy().isEmpty(); }, 5000));
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(Doc().IsModified());
    EXPECT_EQ(CopiesIn(CAutosave::DefaultFolder()), QStringList());
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(Doc().IsModified());
    // Running the event loop gives a write that ignored the gap the time to show up.
    QTest::qWait(200);
    EXPECT_EQ(CopiesIn(CAutosave::DefaultFolder()), QStringList()) << "within ten seconds of the last copy";
}

TEST_F(AutosaveWindowTest, ACleanExitRemovesTheCopy) {
    Key(Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Copy().isEmpty(); }, 5000));
    app.reset();
    EXPECT_EQ(FilesIn(CAutosave::DefaultFolder()), QStringList());
}

TEST(AutosaveFolder, TestsKeepTheirCopiesInAFolderOfTheirOwn) {
    // The recovery tests require an empty folder and leave copies of killed runs in it, which must
    // not meet the files of a real user.
    EXPECT_FALSE(CAutosave::DefaultFolder().startsWith(QDir::homePath()));
    EXPECT_TRUE(CAutosave::DefaultFolder().startsWith(QDir::tempPath()));
}

} // namespace
