/*
 * Builds the main window from the menu, toolbar and accelerator tables and sends commands to
 * whoever handles them. Menu entries, buttons and shortcuts meet in RunCommand, which asks the
 * targets from Route for the command's state, runs it if enabled and commits a step.
 * UpdateCommandUI uses the same route to refresh the actions, and with them the status bar texts.
 * OnCreate must run before the other methods, which rely on the actions, labels and panes it
 * makes. The two docks for the hand methods share the drawing view and follow their own visibility
 * signals.
 */
#include "app/MainFrame.h"

#include "app/StartupSplash.h"
#include "document/KestranaDoc.h"
#include "model/TrussModel.h"
#include "reports/JointsPages.h"
#include "reports/JointsText.h"
#include "reports/SectionText.h"
#include "res/MenuTable.h"
#include "res/Pictures.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/JointsPane.h"
#include "views/KestranaTabbedListView.h"
#include "views/KestranaView.h"
#include "views/SectionsPane.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <vector>

namespace {

// The order gives the entries their numbers 1 to 4 and must agree with the application's table,
// which turns the same ids back into indexes.
constexpr unsigned kRecentFileIds[] = {ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE2, ID_FILE_MRU_FILE3,
                                       ID_FILE_MRU_FILE4};

// Takes the first local file and ignores further ones. An empty string means that the data holds
// none, for example when it has just a web address.
QString FirstLocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

// A file name in a menu: an ampersand in it is shown, not taken as a mnemonic mark.
QString MenuText(QString name) {
    // "R&D.abc" becomes "R&&D.abc", which the menu shows as "R&D.abc".
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// Makes no child widgets; these wait for OnCreate, so that the owner can set its callbacks first.
CMainFrame::CMainFrame(CKestranaDoc& doc, CCmdTarget& app) : m_doc(doc), m_app(app) {
    setObjectName(ResourceName(IDR_MAINFRAME));
    setWindowIcon(Pictures::AppIcon());
}

// Closing the window hides the docks while the frame is no longer whole: their signals must not reach it.
CMainFrame::~CMainFrame() {
    // The docks are child widgets, deleted in the base class's destructor when this class's own
    // members are already gone, and the connected lambdas use those members.
    for (QDockWidget* dock : {m_pJointsDock, m_pSectionsDock}) {
        if (dock != nullptr)
            disconnect(dock, nullptr, this, nullptr);
    }
}

// The menus come before the toolbar so that shared actions get the menu's caption and check state.
// The status bar comes before the panes, whose readouts write to its labels. The command refresh
// needs both and so runs after them.
void CMainFrame::OnCreate() {
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildAccelerators();
    OnCreateClient();
    setAcceptDrops(true);
    UpdateTitle();
    UpdateCommandUI();
    CStartupSplash::ShowSplash(this);
}

// --- Menus, toolbar, accelerators and status bar from the tables ---

QAction* CMainFrame::MakeAction(unsigned id, const QString& text, bool checkable) {
    // One action per id: a toolbar button reuses the menu's action, so enabling or checking it
    // changes both. The text and checkable flag of the first call stand.
    if (QAction* existing = Action(id))
        return existing;
    auto* action = new QAction(text, this);
    action->setCheckable(checkable);
    action->setObjectName(ResourceName(id));
    action->setStatusTip(StringTable::Prompt(id));
    const QString tip = StringTable::Tip(id);
    if (!tip.isEmpty())
        action->setToolTip(tip);
    const QImage button = Pictures::ToolbarButton(id);
    if (!button.isNull()) {
        action->setIcon(QIcon(QPixmap::fromImage(button)));
        action->setIconVisibleInMenu(false);
    }
    // The signal "triggered" comes from the user's choice and not from setChecked, so the refresh
    // in Apply cannot run a command.
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_actions.emplace(id, action);
    return action;
}

void CMainFrame::BuildMenus() {
    // The popups now open, innermost last. New rows go into the last one, and EndPopup returns to
    // the one around it.
    std::vector<QMenu*> open;
    for (const MenuRow& row : MenuTable::MainMenu()) {
        switch (row.kind) {
        case MenuRow::Popup: {
            const QString title = QString::fromUtf8(row.text);
            // A popup met while none is open goes on the menu bar, any other becomes a submenu.
            // The refresh before opening is connected for top menus alone, as it covers all
            // actions, those in submenus included.
            QMenu* menu = open.empty() ? menuBar()->addMenu(title) : open.back()->addMenu(title);
            if (open.empty())
                connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
            open.push_back(menu);
            break;
        }
        case MenuRow::Command:
            // Rows other than Popup need an open popup around them; the table has to be balanced,
            // since back() on an empty vector is undefined.
            open.back()->addAction(MakeAction(row.id, row.Caption(), row.check == MenuRow::Checkable));
            break;
        case MenuRow::Separator:
            open.back()->addSeparator();
            break;
        case MenuRow::RecentFiles:
            // Made without text; SetRecentFiles names and hides the entries.
            for (unsigned id : kRecentFileIds)
                open.back()->addAction(MakeAction(id, QString()));
            break;
        case MenuRow::EndPopup:
            open.pop_back();
            break;
        }
    }
    // Leaves one placeholder entry until the application passes the stored list.
    SetRecentFiles({});
}

void CMainFrame::BuildToolBar() {
    m_ToolBar = addToolBar(QStringLiteral("Standard"));
    m_ToolBar->setObjectName(QStringLiteral("toolbar"));
    m_ToolBar->setIconSize(QSize(Pictures::kButtonWidth, Pictures::kButtonHeight));
    m_ToolBar->setMovable(true);
    m_ToolBar->setFloatable(true);
    m_ToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (unsigned id : MenuTable::Toolbar()) {
        // An id of 0 in the toolbar table stands for a separator.
        if (id == 0)
            m_ToolBar->addSeparator();
        else
            m_ToolBar->addAction(MakeAction(id, StringTable::Tip(id)));
    }
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    m_pIdlePrompt = new QLabel(StringTable::Load(IDS_IDLE_MESSAGE), bar);
    m_pIdlePrompt->setObjectName(ResourceName(ID_INDICATOR_MESSAGE));
    bar->addWidget(m_pIdlePrompt, 1);
    // The width of a long sample text is reserved, so the panes do not change size while the mouse
    // moves.
    const int coordinateWidth =
        bar->fontMetrics().horizontalAdvance(QStringLiteral("X = 9999.99 Centimeters"));
    const auto addPane = [&](unsigned id, const QString& text, int width) {
        auto* pane = new QLabel(text, bar);
        pane->setObjectName(ResourceName(id));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        // The frame and the margin lie on both sides of the text and so count twice. A text of 100
        // with a frame of 1 and no margin gives 100 + 2 + 0 + 4 = 106.
        pane->setFixedWidth(width + 2 * pane->frameWidth() + 2 * pane->margin() + 4);
        bar->addPermanentWidget(pane);
        m_panes.emplace(id, pane);
    };
    addPane(ID_INDICATOR_X, QStringLiteral("X = 0"), coordinateWidth);
    addPane(ID_INDICATOR_Y, QStringLiteral("Y = 0"), coordinateWidth);
    // These start empty but are as wide as their text, so ShowLockKeys can switch a text on and
    // off without moving the others.
    for (unsigned id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL})
        addPane(id, QString(), bar->fontMetrics().horizontalAdvance(StringTable::Load(id)));
}

void CMainFrame::BuildAccelerators() {
    for (const AcceleratorRow& row : MenuTable::Accelerators()) {
        // The shortcuts are separate from the actions and are not disabled with them; RunCommand's
        // own check keeps a greyed command from running by key.
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(row.keys)), this);
        shortcut->setObjectName(QStringLiteral("accelerator ") + QString::fromLatin1(row.keys));
        const unsigned id = row.id;
        connect(shortcut, &QShortcut::activated, this, [this, id] { RunCommand(id); });
    }
}

void CMainFrame::OnCreateClient() {
    m_Splitter = new QSplitter(Qt::Horizontal, this);
    m_Splitter->setObjectName(QStringLiteral("splitter"));
    m_Splitter->setChildrenCollapsible(false);
    m_pListView = new CKestranaTabbedListView(m_Splitter);
    m_pDrawingView = new CKestranaView(m_Splitter);
    m_Splitter->addWidget(m_pListView);
    m_Splitter->addWidget(m_pDrawingView);
    // When the window is resized the list keeps its width and the drawing takes the difference.
    m_Splitter->setStretchFactor(0, 0);
    m_Splitter->setStretchFactor(1, 1);
    m_Splitter->setSizes({kListPaneWidth, width() - kListPaneWidth});
    setCentralWidget(m_Splitter);
    // The views are registered before the panes for the hand methods are made; those panes also
    // need the drawing view to exist.
    m_doc.AddView(m_pListView);
    m_doc.AddView(m_pDrawingView);
    connect(m_pDrawingView, &CKestranaView::ReadoutChanged, this, &CMainFrame::UpdateReadouts);
    MakeJointsPane();
    MakeSectionsPane();
    // The drawing is the active view; the keyboard goes to it as well.
    SetActivePane(m_pDrawingView);
    m_pDrawingView->setFocus();
}

// Beside the drawing, hidden until asked for; while it shows a walk, the printed report carries the walk's
// pages after its own.
void CMainFrame::MakeJointsPane() {
    m_pJointsPane = new CJointsPane(m_doc, *m_pDrawingView);
    m_pJointsDock = new QDockWidget(StringTable::Load(IDD_METHOD_OF_JOINTS), this);
    m_pJointsDock->setObjectName(QStringLiteral("jointsDock"));
    m_pJointsDock->setWidget(m_pJointsPane);
    addDockWidget(Qt::RightDockWidgetArea, m_pJointsDock);
    m_pJointsDock->hide();
    // Hiding the dock detaches the pane from the drawing. Showing it again while a walk is under
    // way brings back the page it was on.
    connect(m_pJointsDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (!visible)
            m_pJointsPane->Detach();
        else if (m_pJointsPane->IsWalking())
            m_pJointsPane->ShowPage(m_pJointsPane->Page());
    });
    // The working of each hand method the panes show goes after the report's own pages.
    m_pDrawingView->SetPrintAppendix([this]() -> std::unique_ptr<IReportAppendix> {
        // This runs when the appendix is asked for, not here, so it prints the state of that
        // moment. It uses the sections pane, which OnCreateClient makes after this method returns.
        QStringList lines;
        if (!m_pJointsDock->isHidden() && m_pJointsPane->IsWalking())
            lines << CJointsText(m_pJointsPane->Truss(), m_pJointsPane->Walk()).All();
        // If the joints' working is already in the list, an empty line parts the two.
        if (const CSectionWork* work = m_pSectionsPane->Work();
            work != nullptr && !m_pSectionsDock->isHidden())
            lines << (lines.isEmpty() ? QStringList() : QStringList{QString()})
                  << CSectionText(m_pSectionsPane->Truss(), *work).All();
        // Null means that the report has no appendix.
        return lines.isEmpty() ? nullptr : std::make_unique<CJointsPages>(lines);
    });
}

void CMainFrame::OnMethodOfJoints() {
    // The walk needs a solved model, so an unsolved one is solved first, and the test is then
    // repeated, as solving may not have succeeded.
    if (!m_doc.Model().IsSolved())
        m_doc.OnSolve();
    // The identification was cancelled: nothing to walk.
    if (!m_doc.Model().IsSolved())
        return;
    m_pJointsPane->Start();
    m_pJointsDock->show();
    m_pJointsDock->raise();
}

// --- State shown by the frame ---

QAction* CMainFrame::Action(unsigned id) const {
    // Null for an id without an action, such as a command known just by its shortcut.
    // SetRecentFiles does not test for it and relies on BuildMenus.
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QLabel* CMainFrame::Pane(unsigned id) const {
    const auto it = m_panes.find(id);
    return it == m_panes.end() ? nullptr : it->second;
}

int CMainFrame::GetListPaneWidth() const {
    return m_Splitter->sizes().value(0);
}

// Null is ignored, so a click or focus outside the two panes leaves the last active pane in charge
// of commands.
void CMainFrame::SetActivePane(QWidget* pane) {
    if (pane)
        m_pActivePane = pane;
}

// Climbs from the widget through its parents, since the mouse and the focus usually land on a
// child inside a pane. Menus, bars and docks lead to neither pane and give null.
QWidget* CMainFrame::PaneOf(const QObject* widget) const {
    for (const QObject* o = widget; o; o = o->parent()) {
        if (o == m_pListView)
            return m_pListView;
        if (o == m_pDrawingView)
            return m_pDrawingView;
    }
    return nullptr;
}

void CMainFrame::SetRecentFiles(const QStringList& files) {
    for (int i = 0; i < static_cast<int>(std::size(kRecentFileIds)); ++i) {
        QAction* action = Action(kRecentFileIds[i]);
        if (i < files.size()) {
            const QString name = MenuText(QDir::toNativeSeparators(files[i]));
            // The file name is put in last, so a "%1" inside a path stays as it is. The first file
            // reads "&1 name", which makes 1 its mnemonic.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        } else if (i == 0) {
            action->setText(QStringLiteral("Recent File"));
        }
        // With two files, entries one and two show and the rest are hidden. The first always
        // stays, as the placeholder if need be.
        action->setVisible(i == 0 || i < files.size());
    }
}

void CMainFrame::UpdateTitle() {
    setWindowTitle(m_doc.GetTitle() + QStringLiteral(" - ") + StringTable::TemplateField(0));
}

void CMainFrame::ShowLockKeys(const CLockKeyLights::State& keys) {
    Pane(ID_INDICATOR_CAPS)->setText(keys.caps ? StringTable::Load(ID_INDICATOR_CAPS) : QString());
    Pane(ID_INDICATOR_NUM)->setText(keys.num ? StringTable::Load(ID_INDICATOR_NUM) : QString());
    Pane(ID_INDICATOR_SCRL)->setText(keys.scroll ? StringTable::Load(ID_INDICATOR_SCRL) : QString());
}

// --- Routing ---

std::vector<CCmdTarget*> CMainFrame::Route(unsigned id) const {
    // The order decides who wins, as the first target to answer ends the search: the active pane,
    // then the document, the frame and last the application.
    std::vector<CCmdTarget*> route;
    if (auto* view = dynamic_cast<CCmdTarget*>(m_pActivePane.data()))
        route.push_back(view);
    // The drawing prints and zooms whichever pane has the focus.
    const bool drawings = id == ID_FILE_PRINT || id == ID_FILE_PRINT_PREVIEW || id == ID_VIEW_ZOOM_IN ||
                          id == ID_VIEW_ZOOM_OUT || id == ID_VIEW_ZOOM_FIT;
    // Added when another pane is active; if the drawing is the active one it is in the route
    // already and must not be asked twice.
    if (drawings && m_pDrawingView != nullptr && m_pActivePane.data() != m_pDrawingView)
        route.push_back(m_pDrawingView);
    route.push_back(&m_doc);
    // Route is const so that it can be used for lookups, but the targets' handlers are not.
    route.push_back(const_cast<CMainFrame*>(this));
    route.push_back(&m_app);
    return route;
}

// False means that no target on the route took the command, and RunCommand then commits no step.
bool CMainFrame::RouteCommand(unsigned id) {
    for (CCmdTarget* target : Route(id)) {
        if (target->OnCommand(id))
            return true;
    }
    return false;
}

bool CMainFrame::RouteUpdate(CCmdUI& ui) {
    for (CCmdTarget* target : Route(ui.m_nID)) {
        if (target->OnUpdateCommand(ui))
            return true;
    }
    return false;
}

void CMainFrame::RunCommand(unsigned id) {
    CCmdUI ui;
    ui.m_nID = id;
    // The state is asked for afresh, as the one shown may be out of date. A command that is
    // unanswered, disabled or not handled commits nothing.
    if (RouteUpdate(ui) && ui.m_bEnabled && RouteCommand(id))
        m_doc.CommitStep(StepName(id));
    // Runs even if nothing was done, which also puts right the check mark that Qt flips by itself
    // when a checkable entry is clicked.
    UpdateCommandUI();
}

// A command's step is named by its menu entry: "Sort Members Alphabetically", "Options".
QString CMainFrame::StepName(unsigned id) const {
    const QAction* action = Action(id);
    if (action == nullptr)
        return {};
    // Takes the text before the tab, then drops the mnemonic mark and the dots:
    // "&Options...\tCtrl+T" becomes "&Options...", "Options..." and at last "Options".
    QString name = action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    if (name.endsWith(QStringLiteral("...")))
        name.chop(3);
    return name;
}

void CMainFrame::Apply(QAction* action, const CCmdUI& ui) {
    action->setEnabled(ui.m_bEnabled);
    if (action->isCheckable())
        action->setChecked(ui.m_bChecked);
    if (ui.m_text) {
        // A handler names the entry; the key that the menu shows after a tab stays.
        const QString text = action->text();
        // If the entry reads "&Undo\tCtrl+Z" and the handler says "&Undo Move", the result is
        // "&Undo Move\tCtrl+Z", since mid(tab) starts at the tab itself.
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        action->setText(tab < 0 ? *ui.m_text : *ui.m_text + text.mid(tab));
    }
}

void CMainFrame::UpdateCommandUI() {
    for (const auto& [id, action] : m_actions) {
        // A new object for each action, so that no state is carried over from the one before.
        CCmdUI ui;
        ui.m_nID = id;
        // A command that nobody on the route answers for is greyed.
        if (!RouteUpdate(ui))
            ui.m_bEnabled = false;
        Apply(action, ui);
    }
    UpdateReadouts();
    CCmdUI message;
    message.m_nID = ID_INDICATOR_MESSAGE;
    // A target may supply the message, which then replaces both the hint and the idle text.
    const bool told = RouteUpdate(message) && message.m_text;
    // The hint stays until the first joint is drawn.
    m_bStartHint = m_bStartHint && m_doc.Model().Joints().empty();
    // Once cleared the hint does not return, even if all joints are deleted again, because the
    // flag is combined with its own old value.
    const unsigned idle = m_bStartHint ? IDS_FIRST_START_HINT : IDS_IDLE_MESSAGE;
    m_pIdlePrompt->setText(told ? *message.m_text : StringTable::Load(idle));
    // Each refresh checks both panes, as the change that led to it may have altered the truss that
    // they are working on.
    if (m_pJointsPane != nullptr)
        m_pJointsPane->CheckStillValid();
    m_pSectionsPane->CheckStillValid();
}

// Also called for each ReadoutChanged signal, so it updates the two coordinates without a full
// command refresh. If no target gives a text, the old one stays.
void CMainFrame::UpdateReadouts() {
    for (unsigned id : {ID_INDICATOR_X, ID_INDICATOR_Y}) {
        CCmdUI ui;
        ui.m_nID = id;
        if (RouteUpdate(ui) && ui.m_text)
            Pane(id)->setText(*ui.m_text);
    }
}

// Beside the drawing, hidden until asked for; while it shows, the drawing cuts.
void CMainFrame::MakeSectionsPane() {
    m_pSectionsPane = new CSectionsPane(m_doc, *m_pDrawingView);
    m_pSectionsDock = new QDockWidget(StringTable::Load(IDD_METHOD_OF_SECTIONS), this);
    m_pSectionsDock->setObjectName(QStringLiteral("sectionsDock"));
    m_pSectionsDock->setWidget(m_pSectionsPane);
    addDockWidget(Qt::RightDockWidgetArea, m_pSectionsDock);
    m_pSectionsDock->hide();
    // The drawing passes on the cut line, and "done" goes with it to the pane unchanged.
    m_pDrawingView->SetCutListener(
        [this](const std::vector<CPoint>& line, bool done) { m_pSectionsPane->OnCut(line, done); });
    connect(m_pSectionsDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            return;
        // Runs however the dock was hidden, by its close button or by the command, so the drawing
        // cannot stay in cutting mode without its pane.
        m_pDrawingView->SetCutting(false);
        m_pSectionsPane->Detach();
    });
}

void CMainFrame::OnMethodOfSections() {
    if (m_pDrawingView->IsCutting()) {
        // The command works as a switch. Hiding the dock is enough here, as its visibility handler
        // ends the cutting and detaches the pane.
        m_pSectionsDock->hide();
        return;
    }
    if (!m_doc.Model().IsSolved())
        m_doc.OnSolve();
    // The identification was cancelled: nothing to cut.
    if (!m_doc.Model().IsSolved())
        return;
    // The pane is started before the drawing begins to cut, so it is ready for the first line that
    // the cut listener delivers.
    m_pSectionsPane->Start();
    m_pDrawingView->SetCutting(true);
    m_pSectionsDock->show();
    m_pSectionsDock->raise();
}

// The frame's own commands: the bars, the pane switch and the method of sections.
bool CMainFrame::OnCommand(unsigned id) {
    switch (id) {
    case ID_METHOD_OF_SECTIONS:
        OnMethodOfSections();
        return true;
    case ID_VIEW_TOOLBAR:
        // Makes a hidden bar visible and a visible one hidden. isHidden looks at the bar's own
        // setting, whereas isVisible would also be false while the whole window is not shown.
        m_ToolBar->setVisible(m_ToolBar->isHidden());
        return true;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(statusBar()->isHidden());
        return true;
    case ID_NEXT_PANE:
        SwitchPane(1);
        return true;
    case ID_PREV_PANE:
        SwitchPane(-1);
        return true;
    case ID_METHOD_OF_JOINTS:
        OnMethodOfJoints();
        return true;
    default:
        return false;
    }
}

bool CMainFrame::OnUpdateCommand(CCmdUI& ui) {
    switch (ui.m_nID) {
    case ID_METHOD_OF_SECTIONS:
        // Both hand methods need at least one member; this one also shows a check mark while the
        // drawing is cutting.
        ui.Enable(!m_doc.Model().Members().empty());
        ui.SetCheck(m_pDrawingView->IsCutting());
        return true;
    case ID_VIEW_TOOLBAR:
        ui.SetCheck(!m_ToolBar->isHidden());
        return true;
    case ID_VIEW_STATUS_BAR:
        ui.SetCheck(!statusBar()->isHidden());
        return true;
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
        return true;
    case ID_METHOD_OF_JOINTS:
        ui.Enable(!m_doc.Model().Members().empty());
        return true;
    default:
        return false;
    }
}

void CMainFrame::SwitchPane(int step) {
    QWidget* panes[] = {m_pListView, m_pDrawingView};
    const int current = m_pActivePane == m_pListView ? 0 : 1;
    // Adding 2 keeps the left side from going negative, as % in C++ keeps the sign: from the list
    // with step -1, (0 - 1 + 2) % 2 = 1, the drawing.
    QWidget* next = panes[(current + step + 2) % 2];
    SetActivePane(next);
    // The keyboard focus moves along with the active pane, so that keys and commands go to the
    // same place.
    if (next == m_pListView)
        m_pListView->setFocus();
    else
        m_pDrawingView->setFocus();
}

// --- Closing and dropped files ---

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The callback asks about unsaved changes, and ignoring the event keeps the window open.
    // Without a callback the window closes unasked.
    if (m_canClose && !m_canClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!FirstLocalFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QString path = FirstLocalFile(event->mimeData());
    if (path.isEmpty() || !m_openFile)
        return;
    // Accepted before the file is opened, since opening may stop at a question. Making the window
    // active first brings that question to the user, whose drag may have started in another
    // program.
    event->acceptProposedAction();
    activateWindow();
    m_openFile(path);
}
