#pragma once

#include "app/LockKeyLights.h"
#include "platform/CmdUI.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class CJointsPane;
class CKestranaDoc;
class CKestranaTabbedListView;
class CKestranaView;
class CSectionsPane;
class QAction;
class QDockWidget;
class QLabel;
class QSplitter;
class QToolBar;

// The main window: menus, toolbar and accelerators built from the resource tables, the status bar, and a
// splitter with the element list on the left and the drawing on the right. Commands are routed to the
// active view, the document, the frame and the application in turn; one update pass asks the same route
// for the state of every command and sets menu entries and toolbar buttons alike.
class CMainFrame : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr int kListPaneWidth = 230;

    CMainFrame(CKestranaDoc& doc, CCmdTarget& app);
    ~CMainFrame() override;

    // Makes the bars, the client area and the splash.
    void OnCreate();
    int GetListPaneWidth() const;

    CKestranaView* GetDrawingView() const { return m_pDrawingView; }
    CSectionsPane* GetSectionsPane() const { return m_pSectionsPane; }
    QDockWidget* SectionsDock() const { return m_pSectionsDock; }
    CKestranaTabbedListView* GetListView() const { return m_pListView; }
    CJointsPane* GetJointsPane() const { return m_pJointsPane; }
    QDockWidget* JointsDock() const { return m_pJointsDock; }
    QSplitter* Splitter() const { return m_Splitter; }
    QToolBar* ToolBar() const { return m_ToolBar; }
    QAction* Action(unsigned id) const;
    QLabel* Pane(unsigned id) const;

    // The pane whose view comes first on the command route: the one last clicked or switched to.
    QWidget* ActivePane() const { return m_pActivePane; }
    void SetActivePane(QWidget* pane);
    // The pane that holds the widget, or null.
    QWidget* PaneOf(const QObject* widget) const;

    // Runs a command through the route when its update handler leaves it enabled, then updates every
    // command.
    void RunCommand(unsigned id);
    void UpdateCommandUI();
    // The coordinate panes alone, as the pointer moves.
    void UpdateReadouts();
    void SetRecentFiles(const QStringList& files);
    void UpdateTitle();
    // The lock-key panes follow the keyboard's state as key events report it.
    void ShowLockKeys(const CLockKeyLights::State& keys);
    // The status bar says where to begin in place of "Ready" until the first joint is drawn.
    void ShowStartHint() { m_bStartHint = true; }

    bool OnCommand(unsigned id) override;
    bool OnUpdateCommand(CCmdUI& ui) override;

    // Set by the application: opening a dropped file, and the question before the window closes.
    std::function<void(const QString&)> m_openFile;
    std::function<bool()> m_canClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The action of a command, made once; a toolbar button shares its menu entry's.
    QAction* MakeAction(unsigned id, const QString& text, bool checkable = false);
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildAccelerators();
    void OnCreateClient();
    // The targets a command goes to, in turn.
    std::vector<CCmdTarget*> Route(unsigned id) const;
    bool RouteCommand(unsigned id);
    bool RouteUpdate(CCmdUI& ui);
    void Apply(QAction* action, const CCmdUI& ui);
    QString StepName(unsigned id) const;
    void SwitchPane(int step);
    void MakeJointsPane();
    // Truss > Method of Joints...: solves first when the results do not stand for the model.
    void OnMethodOfJoints();
    void MakeSectionsPane();
    // Truss > Method of Sections: solves first when the results do not stand, then the drawing cuts.
    void OnMethodOfSections();

    CKestranaDoc& m_doc;
    CCmdTarget& m_app;
    std::map<unsigned, QAction*> m_actions;
    std::map<unsigned, QLabel*> m_panes;
    QToolBar* m_ToolBar = nullptr;
    QSplitter* m_Splitter = nullptr;
    QLabel* m_pIdlePrompt = nullptr;
    CKestranaTabbedListView* m_pListView = nullptr;
    CKestranaView* m_pDrawingView = nullptr;
    QDockWidget* m_pJointsDock = nullptr;
    CJointsPane* m_pJointsPane = nullptr;
    QDockWidget* m_pSectionsDock = nullptr;
    CSectionsPane* m_pSectionsPane = nullptr;
    QPointer<QWidget> m_pActivePane;
    bool m_bStartHint = false;
};
