#include "model/EditLabel.h"

#include "model/ElementGeometry.h"
#include "model/Joint.h"

KESTRANA_IMPLEMENT_DYNAMIC(CEditLabel, CElement, 256)

namespace {
constexpr int kMargin = 3;
} // namespace

CEditLabel::CEditLabel() : CElement(KIND_LABEL) {}

CEditLabel::CEditLabel(CJoint* joint, CDC& dc)
    : CElement(KIND_LABEL), m_pJoint(joint), m_ptText(joint->GetPos() + CPoint(2, -2)) {
    SetText(joint->GetName(), dc.GetTextExtent(joint->GetName()));
}

CRect CEditLabel::TextRect(CPoint topLeft, CSize extent) {
    CRect rect(topLeft.x, topLeft.y, topLeft.x + extent.cx, topLeft.y - extent.cy);
    rect.NormalizeRect();
    rect.InflateRect(kMargin, kMargin);
    return rect;
}

void CEditLabel::SetText(const QString& text, CSize extent) {
    m_strText = text;
    m_rcText = TextRect(m_ptText, extent);
}

void CEditLabel::MoveBy(int dx, int dy) {
    m_ptText.Offset(dx, dy);
    m_rcText.OffsetRect(dx, dy);
    m_rcText.NormalizeRect();
    if (m_pJoint)
        m_pJoint->SetLabelOffset(m_ptText - m_pJoint->GetPos());
}

void CEditLabel::Rescale(int originX, int originY, double factor, int offsetX, int offsetY) {
    if (!m_pJoint)
        return;
    using ElementGeometry::TruncateToInt;
    const CPoint pos = m_pJoint->GetPos();
    const CPoint offset = m_pJoint->GetLabelOffset();
    m_ptText = CPoint(offsetX + TruncateToInt(factor * (static_cast<double>(pos.x) - originX)) +
                          TruncateToInt(factor * offset.x),
                      offsetY + TruncateToInt(factor * (static_cast<double>(pos.y) - originY)) +
                          TruncateToInt(factor * offset.y));
}

void CEditLabel::Draw(CDC& dc) {
    CDrawScope scope(dc);
    scope.SetROP2(R2_COPYPEN);
    if (!dc.IsPrinting() && m_pJoint) {
        m_ptText = m_pJoint->GetPos() + m_pJoint->GetLabelOffset();
        m_rcText = TextRect(m_ptText, dc.GetTextExtent(m_strText));
    }
    const QColor oldColor = dc.SetTextColor(Qt::black);
    dc.TextOut(m_ptText, m_strText);
    dc.SetTextColor(oldColor);
}

void CEditLabel::DrawOutline(CDC& dc) {
    CDrawScope scope(dc);
    scope.SelectPen(CPen{PS_DOT, 1, Qt::black});
    dc.TextOut(m_ptText, m_strText);
    dc.Rectangle(CRect(m_rcText.left + 1, m_rcText.top, m_rcText.right - 1, m_rcText.bottom));
}
