#pragma once

#include "document/ElementListView.h"
#include "platform/View.h"

#include <QPixmap>
#include <QWidget>
#include <vector>

class CElement;
class CKestranaDoc;
class CListCtrl;
class QTabBar;

// The left pane: members, joints and supports with their data and results in three report lists under a
// row of tabs. The document and the solver keep the rows in step through IElementListView; a click on a row
// selects or marks its element in the drawing.
class CKestranaTabbedListView : public QWidget, public CView, public IElementListView {
    Q_OBJECT
public:
    static constexpr int kTabHeight = 35;

    explicit CKestranaTabbedListView(QWidget* parent = nullptr);
    ~CKestranaTabbedListView() override;

    CKestranaDoc* GetDocument() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, CObject* hintObject) override;

    void InsertElement(CElement* element) override;
    void RemoveElement(CElement* element) override;
    void AddSupportRow(CReaction* reaction) override;
    void ClearSupportRows() override;
    void RefreshAll() override;
    void ClearAll() override;
    void ClearMemberOrder() override;
    void AppendMember(CMember* member) override;
    void RefreshMemberRows() override;
    void ClearJointOrder() override;
    void AppendJoint(CJoint* joint) override;
    void RefreshJointRows() override;

    CListCtrl* MembersList() const { return m_MembersCtrl; }
    CListCtrl* JointsList() const { return m_JointsCtrl; }
    CListCtrl* SupportsList() const { return m_SupportsCtrl; }
    QTabBar* TabCtrl() const { return m_TabCtrl; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeControls();
    void OnTabChange();
    void PlaceLists();
    void OnMembersClick();
    void OnJointsClick();
    void OnSupportsClick();
    void BringIntoSight(CElement* element);
    void RefreshSupportRows();
    int SupportRowFor(CReaction* reaction);

    std::vector<CMember*> m_MemberRows;
    std::vector<CJoint*> m_JointRows;
    std::vector<CReaction*> m_SupportRows;
    CListCtrl* m_MembersCtrl = nullptr;
    CListCtrl* m_JointsCtrl = nullptr;
    CListCtrl* m_SupportsCtrl = nullptr;
    QTabBar* m_TabCtrl = nullptr;
    std::vector<QPixmap> m_Images;
    bool m_bControlsMade = false;
    int m_nListWidth = 0;
    int m_nListHeight = 0;
};
