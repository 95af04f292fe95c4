/*
 * Builds the pane's controls and turns a walk through the truss into pages. Start drops earlier
 * picks, Rewalk takes the truss from the document and walks it, and ShowPage brings text, buttons,
 * joint choice and drawing overlay to the same page. A choice in the combo box rewrites the picks
 * and runs Rewalk and ShowPage again. When the model is no longer solved, CheckStillValid ends the
 * walk, and ShowPage does nothing until the next Start.
 */
#include "views/JointsPane.h"

#include "analysis/MethodOfJoints.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/TrussModel.h"
#include "reports/FreeBodyOverlay.h"
#include "reports/HandMethodInput.h"
#include "reports/HandMethodMessages.h"
#include "reports/JointsText.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/KestranaView.h"
#include "views/WorkingHtml.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

CJointsPane::CJointsPane(CKestranaDoc& doc, CKestranaView& view, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_pView(&view) {
    setObjectName(ResourceName(IDD_METHOD_OF_JOINTS));
    m_pText = new QTextBrowser(this);
    m_pText->setObjectName(ResourceName(IDC_JOINTS_TEXT));
    m_pText->setLineWrapMode(QTextEdit::NoWrap);
    m_pPrevious = new QPushButton(StringTable::Load(IDC_JOINTS_PREVIOUS), this);
    m_pPrevious->setObjectName(ResourceName(IDC_JOINTS_PREVIOUS));
    m_pNext = new QPushButton(StringTable::Load(IDC_JOINTS_NEXT), this);
    m_pNext->setObjectName(ResourceName(IDC_JOINTS_NEXT));
    m_pPosition = new QLabel(this);
    m_pPosition->setObjectName(ResourceName(IDC_JOINTS_POSITION));
    m_pNextJoint = new QComboBox(this);
    m_pNextJoint->setObjectName(ResourceName(IDC_JOINTS_NEXT_JOINT));
    m_pExport = new QPushButton(StringTable::Load(IDC_JOINTS_EXPORT), this);
    m_pExport->setObjectName(ResourceName(IDC_JOINTS_EXPORT));

    auto* turn = new QHBoxLayout;
    turn->addWidget(m_pPrevious);
    turn->addWidget(m_pNext);
    turn->addWidget(m_pPosition, 1);
    auto* pick = new QHBoxLayout;
    pick->addWidget(new QLabel(HandMessage(EHandMessage::NextCandidates), this));
    pick->addWidget(m_pNextJoint, 1);
    pick->addWidget(m_pExport);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(turn);
    layout->addLayout(pick);
    layout->addWidget(m_pText, 1);

    connect(m_pPrevious, &QPushButton::clicked, this, [this] { ShowPage(m_nPage - 1); });
    connect(m_pNext, &QPushButton::clicked, this, [this] { ShowPage(m_nPage + 1); });
    // The activated signal comes from a choice by the user and not from changes made in code, so
    // filling the box in FillNextJoint does not start another walk.
    connect(m_pNextJoint, &QComboBox::activated, this, &CJointsPane::OnNextJointChosen);
    connect(m_pExport, &QPushButton::clicked, this, &CJointsPane::OnExport);
}

CJointsPane::~CJointsPane() {
    Detach();
}

int CJointsPane::PageCount() const {
    if (m_Walk.IsRefused())
        return 1;
    // One page before the steps and one after them: 5 steps give 7 pages, with 0 the opening, 1 to
    // 5 the steps and 6 the closing page.
    return static_cast<int>(m_Walk.steps.size()) + 2;
}

void CJointsPane::Start() {
    m_Picks.clear();
    m_bWalking = true;
    Rewalk();
    ShowPage(0);
}

void CJointsPane::Rewalk() {
    m_Truss = HandMethodTruss(m_doc);
    m_Walk = CMethodOfJoints::Walk(m_Truss, m_Picks);
}

void CJointsPane::Detach() {
    // The view was given a bare pointer, so it is told to let go before the overlay is destroyed.
    // m_pView turns null by itself when the view goes first.
    if (m_pView)
        m_pView->SetDrawingOverlay(nullptr);
    m_pOverlay.reset();
}

void CJointsPane::CheckStillValid() {
    if (!m_bWalking || m_doc.Model().IsSolved())
        return;
    // Cleared first, so that the notice is set once and ShowPage can no longer turn pages of the
    // ended walk.
    m_bWalking = false;
    Detach();
    ShowText({StringTable::Load(IDS_JOINTS_STALE)});
    m_pPrevious->setEnabled(false);
    m_pNext->setEnabled(false);
    m_pNextJoint->clear();
    m_pNextJoint->setEnabled(false);
    m_pExport->setEnabled(false);
    m_pPosition->clear();
}

QStringList CJointsPane::PageLines() const {
    const CJointsText text(m_Truss, m_Walk);
    const int steps = static_cast<int>(m_Walk.steps.size());
    if (m_nPage == 0) {
        QStringList lines = text.Opening();
        if (m_Walk.IsRefused())
            return lines;
        lines << QString() << text.ZeroForce() << QString() << text.Reactions();
        // When no step could be taken at all, the opening page already carries the blocked text.
        if (steps == 0)
            lines << QString() << text.Blocked();
        return lines;
    }
    // Step pages count from 1 and steps from 0, so page 3 shows step 2.
    if (m_nPage <= steps)
        return text.Step(m_nPage - 1);
    if (m_Walk.blocked)
        return text.Blocked();
    return text.Checks() << QString() << text.Comparison();
}

void CJointsPane::ShowText(const QStringList& lines) {
    m_pText->setHtml(WorkingHtml(lines));
}

void CJointsPane::ShowPage(int page) {
    if (!m_bWalking)
        return;
    // A page out of range is pulled to the nearest one: of 7 pages, 9 becomes 6 and -1 becomes 0.
    // The buttons can therefore ask for the neighbouring page unchecked.
    m_nPage = std::clamp(page, 0, PageCount() - 1);
    ShowText(PageLines());
    m_pPrevious->setEnabled(m_nPage > 0);
    m_pNext->setEnabled(m_nPage + 1 < PageCount());
    m_pExport->setEnabled(true);
    m_pPosition->setText(StringTable::Load(IDS_JOINTS_PAGE).arg(m_nPage + 1).arg(PageCount()));
    FillNextJoint();
    m_pOverlay = std::make_unique<CFreeBodyOverlay>(m_Truss, m_Walk, m_nPage);
    if (m_pView)
        m_pView->SetDrawingOverlay(m_pOverlay.get());
}

// The joints that may be taken at the turn after this page, with the one the walk took selected.
void CJointsPane::FillNextJoint() {
    m_pNextJoint->clear();
    // The turn after page n is steps[n]: page 0 offers the choice for the first step, page 2 for
    // the third. From the last step's page on there is no such turn, and the box stays empty and
    // disabled.
    const auto turn = static_cast<size_t>(m_nPage);
    const bool open = turn < m_Walk.steps.size();
    // A lone candidate is shown but leaves nothing to choose.
    m_pNextJoint->setEnabled(open && m_Walk.steps[turn].candidates.size() > 1);
    if (!open)
        return;
    const CJointStep& next = m_Walk.steps[turn];
    for (int j : next.candidates) {
        // The joint's index travels as item data, where OnNextJointChosen reads it back.
        m_pNextJoint->addItem(m_Truss.JointAt(j).name, j);
        if (j == next.joint)
            m_pNextJoint->setCurrentIndex(m_pNextJoint->count() - 1);
    }
}

void CJointsPane::OnNextJointChosen(int index) {
    const auto turn = static_cast<size_t>(m_nPage);
    if (index < 0 || turn >= m_Walk.steps.size())
        return;
    // The joints taken up to this page are fixed as picks and the later ones dropped, so the new
    // walk repeats the earlier pages. If the walk took 4, 1, 3 and the user chooses 5 on page 2,
    // the picks become 4, 1, 5.
    m_Picks.resize(turn);
    for (size_t s = 0; s < turn; ++s)
        m_Picks[s] = m_Walk.steps[s].joint;
    m_Picks.push_back(m_pNextJoint->itemData(index).toInt());
    Rewalk();
    // The next page is the step of the joint just picked.
    ShowPage(m_nPage + 1);
}

// Proposed beside the model under its name: "bridge-joints.txt".
void CJointsPane::OnExport() {
    const QString report = m_doc.ProposedFileName(QStringLiteral("txt"));
    // completeBaseName drops the folder and the last extension alone, so "bridge.v2.txt" gives
    // "bridge.v2-joints.txt".
    const QString proposed = QFileInfo(report).completeBaseName() + QStringLiteral("-joints.txt");
    const std::optional<QString> path = m_doc.UI().GetSaveFileName(proposed, QStringLiteral("txt"));
    if (!path)
        return;
    QString error;
    if (!CJointsText(m_Truss, m_Walk).WriteTo(*path, &error))
        m_doc.UI().MessageBox(error);
}
