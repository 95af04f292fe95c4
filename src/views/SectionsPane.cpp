/*
 * Turns a line dragged across the truss into a worked section, shown as text in the pane and as an
 * overlay in the view. Start reads the truss, OnCut previews the cut while it is dragged, and on
 * release Rework computes the working, fills the text and replaces the overlay. The view is handed
 * a plain pointer to an overlay that the pane owns, and the overlay a pointer to m_Work, so Detach
 * comes before either is discarded.
 */
#include "views/SectionsPane.h"

#include "analysis/MethodOfSections.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/TrussModel.h"
#include "reports/HandMethodInput.h"
#include "reports/HandMethodMessages.h"
#include "reports/SectionOverlay.h"
#include "reports/SectionText.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/KestranaView.h"
#include "views/WorkingHtml.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

CSectionsPane::CSectionsPane(CKestranaDoc& doc, CKestranaView& view, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_pView(&view) {
    setObjectName(ResourceName(IDD_METHOD_OF_SECTIONS));
    m_pText = new QTextBrowser(this);
    m_pText->setObjectName(ResourceName(IDC_SECTIONS_TEXT));
    m_pText->setLineWrapMode(QTextEdit::NoWrap);
    m_pOtherSide = new QPushButton(StringTable::Load(IDC_SECTIONS_OTHER_SIDE), this);
    m_pOtherSide->setObjectName(ResourceName(IDC_SECTIONS_OTHER_SIDE));
    m_pExport = new QPushButton(StringTable::Load(IDC_SECTIONS_EXPORT), this);
    m_pExport->setObjectName(ResourceName(IDC_SECTIONS_EXPORT));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pOtherSide);
    buttons->addWidget(m_pExport);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pText, 1);
    connect(m_pOtherSide, &QPushButton::clicked, this, &CSectionsPane::OnOtherSide);
    connect(m_pExport, &QPushButton::clicked, this, &CSectionsPane::OnExport);
    m_pOtherSide->setEnabled(false);
    m_pExport->setEnabled(false);
}

CSectionsPane::~CSectionsPane() {
    // If the view was destroyed first, m_pView is already null and only the overlay is freed.
    Detach();
}

void CSectionsPane::Start() {
    // The drawing lets go of the section before the section goes.
    Detach();
    // Later cuts work on this copy and do not read the model again until the next Start.
    m_Truss = HandMethodTruss(m_doc);
    m_Cut.reset();
    m_Work.reset();
    Show({HandMessage(EHandMessage::SectionTitle), QString(), HandMessage(EHandMessage::SectionHowTo)});
}

void CSectionsPane::OnCut(const std::vector<CPoint>& line, bool done) {
    Detach();
    m_Work.reset();
    // Past this check m_pView is not null, which the conversion and the preview below rely on.
    if (line.empty() || !m_pView) {
        Start();
        return;
    }
    std::vector<CSectionCut::Point> points;
    for (CPoint p : line) {
        CSectionCut::Point q;
        m_pView->ToPhysical(p, q.x, q.y);
        points.push_back(q);
    }
    m_Cut = CSectionCut::Make(m_Truss, points);
    // Kept for Rework, which draws the same line again when the side is switched.
    m_Line = line;
    if (done) {
        // The sides are 0 and 1, so -1 names neither; OnOtherSide later reads the side worked from
        // m_Work.
        Rework(-1);
        return;
    }
    m_pOverlay = std::make_unique<CSectionOverlay>(m_Truss, *m_Cut, nullptr);
    m_pView->SetDrawingOverlay(m_pOverlay.get());
}

void CSectionsPane::OnOtherSide() {
    // While a new cut is dragged the button may still be enabled from the last one, but m_Work is
    // empty.
    if (m_Work && !m_Work->blocked)
        Rework(1 - m_Work->side);
}

void CSectionsPane::Rework(int side) {
    // m_Cut must be set. It is whenever m_Work is, since m_Cut is only reset together with m_Work.
    m_Work = CMethodOfSections::Work(m_Truss, *m_Cut, side);
    Show(CSectionText(m_Truss, *m_Work).All());
    // Blocked work can be exported but not switched to the other side.
    m_pOtherSide->setEnabled(!m_Work->blocked);
    m_pExport->setEnabled(true);
    m_pOverlay = std::make_unique<CSectionOverlay>(m_Truss, m_Work->cut, &*m_Work, m_Line);
    if (m_pView)
        m_pView->SetDrawingOverlay(m_pOverlay.get());
}

QString CSectionsPane::Text() const {
    return m_pText->toPlainText();
}

void CSectionsPane::Show(const QStringList& lines) {
    m_pText->setHtml(WorkingHtml(lines));
    // Callers reset m_Work before showing a plain message, and that disables both buttons; only
    // Rework enables them.
    if (!m_Work) {
        m_pOtherSide->setEnabled(false);
        m_pExport->setEnabled(false);
    }
}

void CSectionsPane::CheckStillValid() {
    // A cut still being dragged has no work yet, so it is left alone.
    if (!m_Work || m_doc.Model().IsSolved())
        return;
    Detach();
    m_Work.reset();
    m_Cut.reset();
    Show({StringTable::Load(IDS_SECTIONS_STALE)});
}

void CSectionsPane::Detach() {
    // The view lets go before the overlay is freed, or it would be left pointing at a destroyed
    // object.
    if (m_pView)
        m_pView->SetDrawingOverlay(nullptr);
    m_pOverlay.reset();
}

// Proposed beside the model under its name: "bridge-section.txt".
void CSectionsPane::OnExport() {
    if (!m_Work)
        return;
    const QString report = m_doc.ProposedFileName(QStringLiteral("txt"));
    // Only the last suffix is dropped: "roof.v2.txt" gives "roof.v2-section.txt".
    const QString proposed = QFileInfo(report).completeBaseName() + QStringLiteral("-section.txt");
    const std::optional<QString> path = m_doc.UI().GetSaveFileName(proposed, QStringLiteral("txt"));
    if (!path)
        return;
    QString error;
    if (!CSectionText(m_Truss, *m_Work).WriteTo(*path, &error))
        m_doc.UI().MessageBox(error);
}
