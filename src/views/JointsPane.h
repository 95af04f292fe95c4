#pragma once

#include "analysis/JointsWalk.h"
#include "analysis/StaticsTruss.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class CFreeBodyOverlay;
class CKestranaDoc;
class CKestranaView;
class QComboBox;
class QLabel;
class QPushButton;
class QTextBrowser;

// The method of joints walked page by page beside the drawing: the working before the first step, one page
// per joint, the checks. Next and Previous turn the pages; the drawing shows the current joint's free body
// and the members found so far in their colours. Where more than one joint could come next, the student
// picks it, and the walk from there on follows the pick. It reads the model and never changes it.
class CJointsPane : public QWidget {
    Q_OBJECT
public:
    CJointsPane(CKestranaDoc& doc, CKestranaView& view, QWidget* parent = nullptr);
    ~CJointsPane() override;

    // Walks the document's truss afresh from the first page, with the textbook's choices.
    void Start();
    // The results the walk was made from no longer stand for the model: the pane says so and the drawing
    // goes back to itself.
    void CheckStillValid();
    // The drawing shows nothing of the walk while the pane is hidden.
    void Detach();

    int Page() const { return m_nPage; }
    int PageCount() const;
    void ShowPage(int page);
    const CJointsWalk& Walk() const { return m_Walk; }
    const CStaticsTruss& Truss() const { return m_Truss; }
    bool IsWalking() const { return m_bWalking; }

private:
    void Rewalk();
    void ShowText(const QStringList& lines);
    QStringList PageLines() const;
    void FillNextJoint();
    void OnNextJointChosen(int index);
    void OnExport();

    CKestranaDoc& m_doc;
    // The drawing may go first when the window closes.
    QPointer<CKestranaView> m_pView;
    CStaticsTruss m_Truss;
    CJointsWalk m_Walk;
    std::vector<int> m_Picks;
    std::unique_ptr<CFreeBodyOverlay> m_pOverlay;
    int m_nPage = 0;
    bool m_bWalking = false;

    QTextBrowser* m_pText = nullptr;
    QLabel* m_pPosition = nullptr;
    QPushButton* m_pPrevious = nullptr;
    QPushButton* m_pNext = nullptr;
    QComboBox* m_pNextJoint = nullptr;
    QPushButton* m_pExport = nullptr;
};
