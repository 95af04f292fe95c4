/*
 * Starts the program and carries out its application-wide commands on one document and one main
 * window. The constructor builds the document and the autosave and installs the event filter;
 * InitInstance must follow, because command handlers use the frame and the printer it makes.
 * Commands come from the frame, first through OnUpdateCommand and then through OnCommand. A
 * command that replaces the document passes SaveModified before and InitialUpdate after. Changes
 * to the results display are made on a copy that is handed back to the document. Input events pass
 * eventFilter, which schedules one delayed step commit and command refresh.
 */
#include "app/KestranaApp.h"

#include "app/AboutBox.h"
#include "app/Autosave.h"
#include "app/MainFrame.h"
#include "app/QuickGuide.h"
#include "app/StartupSplash.h"
#include "dialogs/CheckAnswersDlg.h"
#include "dialogs/DeflectionScaleDlg.h"
#include "dialogs/ExportPictureDlg.h"
#include "dialogs/QtUserInteraction.h"
#include "dialogs/TemplateDlg.h"
#include "document/CoreMessages.h"
#include "document/KestranaDoc.h"
#include "document/TrussBuilder.h"
#include "platform/View.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/KestranaView.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {

// How long a notice that needs no answer stays in the status bar.
constexpr int kNoticeMilliseconds = 30000;

// The position in this table is the position in the settings' list of recent files, so the order
// matters.
constexpr unsigned kRecentFileIds[] = {ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE2, ID_FILE_MRU_FILE3,
                                       ID_FILE_MRU_FILE4};

// X11 reports the lock keys in the modifier state of key events.
constexpr quint32 kX11LockMask = 0x02;
// The two masks are separate bits: a state of 0x12 holds both 0x02 and 0x10 and so reports Caps
// Lock and Num Lock together.
constexpr quint32 kX11NumLockMask = 0x10;

// Turns a command id into an index for the recent files, for example ID_FILE_MRU_FILE3 into 2.
// Other ids give -1, which both command switches use to go on to the view options.
int RecentIndex(unsigned id) {
    for (int i = 0; i < static_cast<int>(std::size(kRecentFileIds)); ++i) {
        if (kRecentFileIds[i] == id)
            return i;
    }
    return -1;
}

// Releases count and presses do not, since the work scheduled after them closes a step, and a step
// is not over while a button or key is still going down.
bool IsUserInput(QEvent::Type type) {
    return type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease || type == QEvent::Wheel;
}

// The View menu's check entries for the results, with the profile key that remembers each.
struct ViewOption {
    // The pointer to member lets one row serve loading, toggling and the check mark, so an option
    // added to the table needs no code of its own in those three places.
    unsigned id;
    const char* key;
    bool ResultsDisplay::*flag;
};
constexpr ViewOption kViewOptions[] = {
    {ID_VIEW_COLOR_BY_FORCE, "ColorMembersByForce", &ResultsDisplay::bColorByForce},
    {ID_VIEW_MEMBER_FORCES, "ShowMemberForces", &ResultsDisplay::bShowMemberForces},
};

// The result points into the constant table and stays valid; null means that the id is no view
// option.
const ViewOption* FindViewOption(unsigned id) {
    for (const ViewOption& option : kViewOptions) {
        if (option.id == id)
            return &option;
    }
    return nullptr;
}

} // namespace

// A service passed in is not owned and must outlive this object. Without one, m_pQtUI owns the
// default, and its being set later tells InitInstance to give it a parent window.
CKestranaApp::CKestranaApp(IUserInteraction* ui) {
    if (!ui) {
        m_pQtUI = std::make_unique<CQtUserInteraction>();
        ui = m_pQtUI.get();
    }
    m_pUI = ui;
    // The order is fixed by what each object takes: the document needs the user interaction, and
    // the autosave needs the document.
    m_pDoc = std::make_unique<CKestranaDoc>(*m_pUI);
    m_pAutosave = std::make_unique<CAutosave>(*m_pDoc, CAutosave::DefaultFolder(), CAutosave::Intervals{});
    // This listener reports steps; InitialUpdate and SaveTo tell the autosave themselves when a
    // document is replaced or saved.
    m_pDoc->SetStepListener([this] { m_pAutosave->OnDocumentChanged(); });
    LoadResultsDisplay();
    // Installed last, so that the members are in place before the first event comes through. The
    // frame does not exist yet, which is why eventFilter tests for it.
    qApp->installEventFilter(this);
}

// Fills a fresh display from the stored options. The deflection scale is not among them, so each
// start begins with the automatic scale whatever the last run used.
void CKestranaApp::LoadResultsDisplay() {
    ResultsDisplay display;
    // Displacements at true scale are too small to see on most trusses; true scale is one click away.
    display.eDeflectionScale = ResultsDisplay::EDeflectionScale::Automatic;
    for (const ViewOption& option : kViewOptions)
        display.*option.flag = m_settings.GetViewOption(QString::fromLatin1(option.key));
    m_pDoc->SetResultsDisplay(display);
}

// The dialog works on its own copy of the scale and magnification, so a cancel leaves the
// document's display untouched.
void CKestranaApp::OnDeflectionScale() {
    ResultsDisplay display = m_pDoc->GetResultsDisplay();
    CDeflectionScaleDlg dialog(m_pMainFrame.get());
    dialog.m_eScale = display.eDeflectionScale;
    dialog.m_dMagnification = display.dMagnification;
    if (dialog.exec() != QDialog::Accepted)
        return;
    display.eDeflectionScale = dialog.m_eScale;
    display.dMagnification = dialog.m_dMagnification;
    m_pDoc->SetResultsDisplay(display);
}

// The picture of what the drawing shows; the choices stay for the next export of the run.
void CKestranaApp::OnCheckAnswers() {
    // The menu entry is enabled only when the model has members; see OnUpdateCommand.
    CCheckAnswersDlg dialog(*m_pDoc, m_pMainFrame->GetDrawingView(), m_pMainFrame.get());
    dialog.exec();
}

void CKestranaApp::OnExportPicture() {
    CExportPictureDlg dialog(m_pMainFrame.get());
    // Before the first accepted export the joint labels follow the drawing's setting. A cancelled
    // dialog stores nothing, so the next one asks the document again.
    dialog.m_Layout = m_PictureLayout.value_or(PictureLayout{});
    if (!m_PictureLayout)
        dialog.m_Layout.bLabelAllJoints = m_pDoc->AreLabelsShown();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stored before the file name is asked for, so cancelling that question still keeps the
    // choices for the next export.
    m_PictureLayout = dialog.m_Layout;
    const bool pdf = dialog.m_Layout.eFormat == PictureLayout::EFormat::Pdf;
    const QString extension = pdf ? QStringLiteral("pdf") : QStringLiteral("svg");
    // Beside the model, named after it.
    const QString name = QFileInfo(m_pDoc->GetTitle()).completeBaseName() + QLatin1Char('.') + extension;
    // A saved model proposes its own folder, an unsaved one just the bare name. Only the last
    // suffix is dropped: a title of "span.v2.abc" gives "span.v2.svg".
    const QString proposed =
        m_pDoc->GetPathName().isEmpty() ? name : QFileInfo(m_pDoc->GetPathName()).dir().filePath(name);
    // No value means that the user gave no name, and nothing is written.
    const std::optional<QString> path = m_pUI->GetSaveFileName(proposed, extension);
    if (!path)
        return;
    QString error;
    if (!CPictureExport(*m_pDoc, dialog.m_Layout).Write(*path, &error))
        m_pUI->MessageBox(error);
}

// True scale and back to the automatic (or the chosen magnified) scale in one click.
void CKestranaApp::OnTrueScale() {
    // With the automatic scale showing, the first call remembers Automatic and sets TrueScale, and
    // the second puts Automatic back. The magnification in the display is not touched, so
    // returning to a magnified scale finds its old number.
    ResultsDisplay display = m_pDoc->GetResultsDisplay();
    if (display.eDeflectionScale == ResultsDisplay::EDeflectionScale::TrueScale) {
        display.eDeflectionScale = m_eScaleBeforeTrue;
    } else {
        m_eScaleBeforeTrue = display.eDeflectionScale;
        display.eDeflectionScale = ResultsDisplay::EDeflectionScale::TrueScale;
    }
    m_pDoc->SetResultsDisplay(display);
}

// Returns false for an id outside the table, which OnCommand passes on as "not handled".
bool CKestranaApp::ToggleViewOption(unsigned id) {
    const ViewOption* option = FindViewOption(id);
    if (option == nullptr)
        return false;
    ResultsDisplay display = m_pDoc->GetResultsDisplay();
    display.*option->flag = !(display.*option->flag);
    // Written to the settings at once, so the next start's LoadResultsDisplay finds the new value.
    m_settings.SetViewOption(QString::fromLatin1(option->key), display.*option->flag);
    m_pDoc->SetResultsDisplay(display);
    return true;
}

// Has to answer for the same ids as ToggleViewOption, because the frame runs a command only after
// its update was answered. It leaves the entry enabled state alone and sets just the check mark.
bool CKestranaApp::UpdateViewOption(CCmdUI& ui) const {
    const ViewOption* option = FindViewOption(ui.m_nID);
    if (option == nullptr)
        return false;
    ui.SetCheck(m_pDoc->GetResultsDisplay().*option->flag);
    return true;
}

// The frame must also go before the printer. As members are destroyed in reverse order of
// declaration, m_pPrinter would otherwise go first, while the drawing view still had the plain
// pointer from InitInstance. The filter is removed first, so that events sent during the teardown
// no longer reach it.
CKestranaApp::~CKestranaApp() {
    qApp->removeEventFilter(this);
    // The views go before the document they show.
    m_pMainFrame.reset();
}

void CKestranaApp::InitInstance(const QStringList& arguments) {
    m_pMainFrame = std::make_unique<CMainFrame>(*m_pDoc, *this);
    // The frame knows this class just as a command target, so opening a dropped file and the
    // question before closing are handed to it as callbacks.
    m_pMainFrame->m_openFile = [this](const QString& path) { OpenDocumentFile(path); };
    m_pMainFrame->m_canClose = [this] { return SaveModified(); };
    // The status bar, the drawing view and the recent file entries used below are made in this
    // call.
    m_pMainFrame->OnCreate();
    QStatusBar* bar = m_pMainFrame->statusBar();
    // The status bar is the context of the connection, so Qt drops the connection when the bar is
    // destroyed.
    connect(m_pAutosave.get(), &CAutosave::CopyNotWritten, bar,
            [bar](const QString& message) { bar->showMessage(message, kNoticeMilliseconds); });
    m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_pMainFrame->GetDrawingView()->SetPrinter(m_pPrinter.get());
    m_pMainFrame->ShowLockKeys(CLockKeyLights::Read().value_or(CLockKeyLights::State{}));
    // The default dialogs were made in the constructor, before there was a window to be their
    // parent.
    if (m_pQtUI)
        m_pQtUI->SetParent(m_pMainFrame.get());
    m_pMainFrame->SetRecentFiles(m_settings.GetRecentFiles());
    // Shown before the document is put in, so that it is centred in the pane's real size. The geometry is
    // the screen's first, for a display without a window manager to maximise it.
    if (const QScreen* screen = m_pMainFrame->screen())
        m_pMainFrame->setGeometry(screen->availableGeometry());
    m_pMainFrame->showMaximized();
    // Lets the resize from showing the window take effect now. User input stays queued, so no
    // click or key can reach a document that is not there yet.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The first argument is the program's name, so a file is named only from the second on;
    // further arguments are ignored.
    const QString file = arguments.size() > 1 ? arguments.at(1) : QString();
    bool opened = false;
    if (!file.isEmpty())
        opened = OpenDocumentFile(file);
    // Covers both a start without a file and a file that failed to open, so the program always has
    // a usable document.
    if (!opened) {
        m_pDoc->OnNewDocument();
        InitialUpdate();
    }
    // Asked after the normal start, so that a recovered copy replaces what was opened, and the
    // views then start over.
    if (m_pAutosave->OfferRecovery(*m_pUI))
        InitialUpdate();
    // The hint needs the command refresh to appear in the status bar; marking the start afterwards
    // keeps it from coming back in the next run.
    if (m_settings.IsFirstStart()) {
        m_pMainFrame->ShowStartHint();
        m_pMainFrame->UpdateCommandUI();
        m_settings.MarkStarted();
    }
}

// --- Documents ---

void CKestranaApp::InitialUpdate() {
    // To be called whenever the whole document has been replaced. The views come first, then the
    // title and commands that depend on the new content, and last the autosave.
    for (CView* view : m_pDoc->GetViews())
        view->OnInitialUpdate();
    m_pMainFrame->UpdateTitle();
    m_pMainFrame->UpdateCommandUI();
    m_pAutosave->OnDocumentChanged();
}

// An unmodified document passes without a question. Choosing Yes returns the result of the save,
// so cancelling the file dialog or failing to write also stops the caller from discarding the
// document.
bool CKestranaApp::SaveModified() {
    if (!m_pDoc->IsModified())
        return true;
    switch (
        m_pUI->MessageBox(QStringLiteral("Save changes to %1?").arg(m_pDoc->GetTitle()), MB_YESNOCANCEL)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return true;
    // Cancel, and any other way out of the question, counts as "do not go on".
    default:
        return false;
    }
}

bool CKestranaApp::OnFileNew() {
    if (!SaveModified())
        return false;
    m_pDoc->OnNewDocument();
    InitialUpdate();
    return true;
}

void CKestranaApp::OnFileNewFromTemplate() {
    CTemplateDlg dialog(m_pMainFrame.get());
    dialog.SetUnits(m_pDoc->GetLengthUnitString(), m_pDoc->GetForceUnitString());
    const CSize limits = m_pDoc->GetLimits();
    // The dialog is given the drawing area counted in grid spaces: a limit of 1200 with a spacing
    // of 50 gives 24. The spacing must not be zero.
    dialog.SetDrawingSpaces(limits.cx / m_pDoc->GetGridSpacing(), limits.cy / m_pDoc->GetGridSpacing());
    dialog.SetShape(m_LastTemplate);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Kept even if the user then cancels at the question about unsaved changes, so the dialog
    // reopens with the same shape.
    m_LastTemplate = dialog.GetShape();
    NewFromTemplate(m_LastTemplate);
}

bool CKestranaApp::NewFromTemplate(const CTrussTemplate::Shape& shape) {
    if (!SaveModified())
        return false;
    // A copy taken before OnNewDocument and put back after it, ahead of the drawing aids and the
    // template, which are to work with the kept settings.
    const TrussSettings settings = m_pDoc->Model().Settings();
    m_pDoc->OnNewDocument();
    m_pDoc->Model().SetSettings(settings);
    m_pDoc->RefreshDrawingAids();
    // The result is kept until the views have been updated, so that they already show the new
    // document when the message about a template that does not fit appears.
    const bool drawn = CTrussBuilder(*m_pDoc).AddTemplate(CTrussTemplate::Make(shape));
    InitialUpdate();
    if (!drawn) {
        m_pUI->MessageBox(CoreMessage(ECoreMessage::TemplateDoesNotFit));
        return false;
    }
    m_pMainFrame->GetDrawingView()->ZoomToFit();
    // The step gets the template's own caption here, before RunCommand commits with the text of
    // the menu entry.
    m_pDoc->CommitStep(StringTable::Load(IDS_TEMPLATE_CAPTION));
    return true;
}

void CKestranaApp::OnQuickGuide() {
    // The QPointer turns null when the guide's window is deleted, and a new one is then made;
    // otherwise the existing window is brought to the front, so there is one at most.
    if (!m_pQuickGuide)
        m_pQuickGuide = new CQuickGuide(m_pMainFrame.get());
    m_pQuickGuide->show();
    m_pQuickGuide->raise();
    m_pQuickGuide->activateWindow();
}

bool CKestranaApp::OpenDocumentFile(const QString& path) {
    if (!SaveModified())
        return false;
    // Recent files are kept as absolute paths, so that they still open when the program is started
    // from another folder.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const CFileResult result = m_pDoc->OnOpenDocument(absolute);
    if (!result.ok) {
        m_pUI->MessageBox(result.message);
        // A file that could not even be read leaves the document as it was; one that failed half-way has left
        // an empty, usable document, which the views now show.
        if (result.cleared)
            InitialUpdate();
        return false;
    }
    RememberFile(absolute);
    InitialUpdate();
    // A file can open and still come with a message, which is shown once the views have the
    // document.
    if (!result.message.isEmpty())
        m_pUI->MessageBox(result.message);
    return true;
}

void CKestranaApp::OnFileOpen() {
    const QString path = QFileDialog::getOpenFileName(m_pMainFrame.get(), QStringLiteral("Open"),
                                                      QFileInfo(m_pDoc->GetPathName()).path(), FileFilter());
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

bool CKestranaApp::DoFileSave() {
    if (m_pDoc->GetPathName().isEmpty())
        return DoSaveAs();
    return SaveTo(m_pDoc->GetPathName());
}

bool CKestranaApp::DoSaveAs() {
    // An unsaved document proposes its title with the template's suffix, a saved one its present
    // file.
    const QString proposed = m_pDoc->GetPathName().isEmpty()
                                 ? m_pDoc->GetTitle() + StringTable::TemplateField(4)
                                 : m_pDoc->GetPathName();
    QFileDialog dialog(m_pMainFrame.get(), QStringLiteral("Save As"), QFileInfo(proposed).path(),
                       FileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The template field starts with a dot, as its use behind the title shows; mid(1) takes the
    // dot off, so ".abc" becomes "abc".
    dialog.setDefaultSuffix(StringTable::TemplateField(4).mid(1));
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return SaveTo(dialog.selectedFiles().constFirst());
}

bool CKestranaApp::SaveTo(const QString& path) {
    const CFileResult result = m_pDoc->OnSaveDocument(path);
    if (!result.ok) {
        m_pUI->MessageBox(result.message);
        return false;
    }
    // Takes the path from the document after the save, as later saves do. A failed save returns
    // above and leaves the recent files alone.
    RememberFile(m_pDoc->GetPathName());
    m_pMainFrame->UpdateTitle();
    m_pAutosave->OnDocumentChanged();
    return true;
}

void CKestranaApp::RememberFile(const QString& path) {
    m_settings.AddRecentFile(path);
    m_pMainFrame->SetRecentFiles(m_settings.GetRecentFiles());
}

void CKestranaApp::OpenRecentFile(int index) {
    // A local copy, so files[index] still means the chosen file after OpenDocumentFile has changed
    // the stored list. Cancelling the question about unsaved changes also makes the open fail, but
    // the document is then still modified, and the entry stays.
    const QStringList files = m_settings.GetRecentFiles();
    if (index >= files.size())
        return;
    // An entry that no longer opens leaves the list.
    if (!OpenDocumentFile(files[index]) && !m_pDoc->IsModified()) {
        m_settings.RemoveRecentFile(files[index]);
        m_pMainFrame->SetRecentFiles(m_settings.GetRecentFiles());
    }
}

QString CKestranaApp::FileFilter() const {
    return StringTable::TemplateField(3);
}

// --- Other commands ---

// Qt's page setup serves installed printers only; without one, printing goes to a PDF file.
void CKestranaApp::OnFilePrintSetup() {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        m_pUI->MessageBox(
            QStringLiteral("No printer is installed. Print can still write the report to a PDF file."));
        return;
    }
    // After a job printed to a file the printer writes PDF, which the page setup does not take.
    m_pPrinter->setOutputFormat(QPrinter::NativeFormat);
    // Set each time before the dialog opens, so it starts from landscape.
    m_pPrinter->setPageOrientation(QPageLayout::Landscape);
    QPageSetupDialog dialog(m_pPrinter.get(), m_pMainFrame.get());
    dialog.exec();
}

void CKestranaApp::OnAppAbout() {
    CAboutBox about(m_pMainFrame.get());
    about.exec();
}

// Returning true means that the id belongs here, even if the user cancelled the command; the frame
// then stops looking for another handler.
bool CKestranaApp::OnCommand(unsigned id) {
    switch (id) {
    case ID_FILE_NEW:
        OnFileNew();
        return true;
    case ID_FILE_NEW_TEMPLATE:
        OnFileNewFromTemplate();
        return true;
    case ID_HELP_QUICK_GUIDE:
        OnQuickGuide();
        return true;
    case ID_FILE_OPEN:
        OnFileOpen();
        return true;
    case ID_FILE_SAVE:
        DoFileSave();
        return true;
    case ID_FILE_SAVE_AS:
        DoSaveAs();
        return true;
    case ID_FILE_PRINT_SETUP:
        OnFilePrintSetup();
        return true;
    case ID_APP_ABOUT:
        OnAppAbout();
        return true;
    case ID_VIEW_DEFLECTION_SCALE:
        OnDeflectionScale();
        return true;
    case ID_FILE_EXPORT_PICTURE:
        OnExportPicture();
        return true;
    case ID_CHECK_ANSWERS:
        OnCheckAnswers();
        return true;
    case ID_VIEW_TRUE_SCALE:
        OnTrueScale();
        return true;
    case ID_APP_EXIT:
        // Goes through the frame's closeEvent, so leaving by the menu asks about unsaved changes
        // just as closing the window does.
        m_pMainFrame->close();
        return true;
    default:
        if (const int index = RecentIndex(id); index >= 0) {
            OpenRecentFile(index);
            return true;
        }
        return ToggleViewOption(id);
    }
}

// An id handled in OnCommand must be answered here too, or the frame greys its entry and refuses
// to run it.
bool CKestranaApp::OnUpdateCommand(CCmdUI& ui) {
    switch (ui.m_nID) {
    case ID_FILE_NEW:
    case ID_FILE_NEW_TEMPLATE:
    case ID_HELP_QUICK_GUIDE:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_PRINT_SETUP:
    case ID_APP_ABOUT:
    case ID_APP_EXIT:
    case ID_VIEW_DEFLECTION_SCALE:
        return true;
    case ID_FILE_EXPORT_PICTURE:
        // A picture needs at least one joint, while checking answers below needs a member.
        ui.Enable(!m_pDoc->Model().Joints().empty());
        return true;
    case ID_CHECK_ANSWERS:
        ui.Enable(!m_pDoc->Model().Members().empty());
        return true;
    case ID_VIEW_TRUE_SCALE:
        ui.SetCheck(m_pDoc->GetResultsDisplay().eDeflectionScale ==
                    ResultsDisplay::EDeflectionScale::TrueScale);
        return true;
    default:
        if (const int index = RecentIndex(ui.m_nID); index >= 0) {
            // With two files stored, indexes 0 and 1 are enabled. With none, the placeholder entry
            // at index 0 stays visible but greyed.
            ui.Enable(index < m_settings.GetRecentFiles().size());
            return true;
        }
        return UpdateViewOption(ui);
    }
}

// --- The filter every event passes first ---

bool CKestranaApp::eventFilter(QObject* watched, QEvent* event) {
    // Comes before all else; an event that the splash takes goes no further.
    if (CStartupSplash::FilterSplashMessage(event))
        return true;
    const QEvent::Type type = event->type();
    if (m_pMainFrame && watched->isWidgetType()) {
        // The active pane follows the keyboard focus as well as the mouse, so that F6 knows where it is.
        if (type == QEvent::MouseButtonPress || type == QEvent::FocusIn)
            m_pMainFrame->SetActivePane(m_pMainFrame->PaneOf(watched));
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            // The lights show a lock as soon as its key went down; without them the key's modifier state
            // serves for Caps Lock and Num Lock.
            const quint32 state = static_cast<QKeyEvent*>(event)->nativeModifiers();
            const CLockKeyLights::State fromKey{(state & kX11LockMask) != 0, (state & kX11NumLockMask) != 0,
                                                false};
            m_pMainFrame->ShowLockKeys(CLockKeyLights::Read().value_or(fromKey));
        }
        if (IsUserInput(type))
            ScheduleCommandUpdate();
    }
    return QObject::eventFilter(watched, event);
}

// After user input the state of the commands may have changed; one update runs once the input is handled.
void CKestranaApp::ScheduleCommandUpdate() {
    // One click can pass the filter several times, as Qt offers an unhandled event to the parent
    // widgets too; the flag folds these into one update.
    if (m_bUpdatePending)
        return;
    m_bUpdatePending = true;
    // A zero timer fires when control is back in the event loop, after the input has been handled.
    // The flag is cleared first, so input during the update can schedule another.
    QTimer::singleShot(0, this, [this] {
        m_bUpdatePending = false;
        // A step ends when the buttons are up: a key released during a drag is part of it.
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            m_pDoc->CommitStep();
        if (m_pMainFrame)
            m_pMainFrame->UpdateCommandUI();
    });
}
