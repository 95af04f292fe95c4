/*
 * Supplies what an element does when it overrides nothing (no hit, no drawing, a small fixed
 * rectangle), the order of element names, and drawing helpers. Names are compared as code page
 * 1252 bytes, and CDrawScope puts back the device context's pen, brush and raster operation.
 */
#include "model/Element.h"

#include "model/ArchiveFields.h"
#include "model/NameOrder.h"

#include <algorithm>
#include <vector>

KESTRANA_IMPLEMENT_DYNAMIC(CElement, CObject, 256)

int32_t g_nNextJointName = 0;

// Compares bytes as unsigned because char may be signed: 0xE9 must sort as 233, after 'z' (122),
// not as -23, before 'A'. A name that begins a longer one comes first.
bool NameBytesLess(const QByteArray& a, const QByteArray& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char p, char q) {
        return static_cast<uint8_t>(p) < static_cast<uint8_t>(q);
    });
}

int CompareElementNames(const QString& a, const QString& b) {
    const QByteArray x = CArchive::ToCodePage1252(a);
    const QByteArray y = CArchive::ToCodePage1252(b);
    if (NameBytesLess(x, y))
        return -1;
    if (NameBytesLess(y, x))
        return 1;
    return 0;
}

void CElement::Serialize(CArchive& ar) {
    SerializeField(ar, m_nIndex);
}

void CElement::Rescale(int, int, double, int, int) {}
bool CElement::IntersectsRect(const CRect&) const {
    return false;
}
void CElement::SetSelected(bool selected) {
    m_bSelected = selected;
}
bool CElement::IsSelected() const {
    return m_bSelected;
}
CRect CElement::GetBoundingRect() {
    return {0, 0, 1, 1};
}
void CElement::GetEndPoints(CPoint&, CPoint&) const {}
bool CElement::HitTest(int, int) const {
    return false;
}
void CElement::Draw(CDC&) {}
void CElement::DrawOutline(CDC&) {}

void CElement::DrawPin(CDC& dc, CPoint p) {
    // An arc whose start and end coincide is the whole circle.
    const CPoint start(p.x + 2, p.y);
    dc.Arc(CRect(p.x - 2, p.y - 2, p.x + 2, p.y + 2), start, start);
}

void CElement::DrawFilledFigure(CDC& dc, const CPoint* points, int count) {
    dc.Polygon(points, count);
}

void CElement::DrawClosedOutline(CDC& dc, const CPoint* points, int count) {
    std::vector<CPoint> closed(points, points + count);
    // The first point is read here, so count must be at least 1.
    closed.push_back(points[0]);
    dc.Polyline(closed.data(), static_cast<int>(closed.size()));
}

CElement::CDrawScope::~CDrawScope() {
    if (m_oldBrush)
        m_dc.SelectBrush(*m_oldBrush);
    if (m_oldPen)
        m_dc.SelectPen(*m_oldPen);
    m_dc.SetROP2(m_nRop);
}

// Keeps only the first pen replaced: after selecting A and then B, the destructor must bring back
// the pen from before A, not A itself.
void CElement::CDrawScope::KeepPen(const CPen& previous) {
    if (!m_oldPen)
        m_oldPen = previous;
}

void CElement::CDrawScope::KeepBrush(const CBrush& previous) {
    if (!m_oldBrush)
        m_oldBrush = previous;
}
