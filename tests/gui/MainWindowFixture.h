#pragma once

#include "app/KestranaApp.h"
#include "app/MainFrame.h"
#include "app/StartupSplash.h"
#include "document/KestranaDoc.h"
#include "platform/View.h"
#include "support/ScriptedInteraction.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class CKestranaView;
class CKestranaTabbedListView;
class CListCtrl;

// A view that records every notification the document sends.
class CSpyView : public CView {
public:
    struct Update {
        long hint;
        CObject* object;
    };
    void OnUpdate(CView*, long hint, CObject* object) override { updates.push_back({hint, object}); }
    std::vector<Update> updates;
};

// The real main window on a scripted user, without the splash; models are built through the document's
// editing rules and saved to files of a temporary folder, which the window then opens.
class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture();
    ~MainWindowFixture() override;

    // Saves the truss that build makes on a new document in the given unit system, and returns the path.
    QString SaveModel(const QString& name, const std::function<void(CKestranaDoc&)>& build,
                      int32_t unitSystem = 4000);
    // The worked example: a 10-inch member from a hinge to a roller, 1000 lb along +x at the roller.
    QString SaveWorkedExample();
    // The 6-panel Pratt bridge of the examples, 60 by 10 ft, 10 lb at each inner bottom joint, in a window
    // wide enough for all of it beside a pane.
    void OpenLoadedBridge();
    // The back buffer's pixel at the middle of the named member.
    QColor MemberMiddleColor(const char* name) const;
    void Open(const QString& path);
    void ClickRow(CListCtrl* list, int row);
    void ClickTab(int tab);
    QStringList RowTexts(CListCtrl* list, int row) const;

    CKestranaDoc& Doc() const { return app->Document(); }
    CMainFrame* Frame() const { return app->MainFrame(); }
    CKestranaView* DrawingView() const { return Frame()->GetDrawingView(); }
    CKestranaTabbedListView* ListView() const { return Frame()->GetListView(); }

    QTemporaryDir dir;
    CScriptedInteraction ui;
    std::unique_ptr<CKestranaApp> app;
};
