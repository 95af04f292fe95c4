#include "model/FixedSupport.h"

#include "model/ArchiveFields.h"

#include <algorithm>

KESTRANA_IMPLEMENT_SERIAL(CFixedSupport, CSupport, 256)

using namespace ElementGeometry;

CFixedSupport::CFixedSupport() : CSupport(KIND_HINGE) {}

CFixedSupport::CFixedSupport(int jointX, int jointY, int dirX, int dirY, int size)
    : CSupport(KIND_HINGE, jointX, jointY, dirX, dirY, size) {
    UpdateSymbol();
}

void CFixedSupport::BuildSymbol() {
    const double s = m_dScale;
    const double theta = m_dAngle;
    SupportBody(m_pSymbol, m_ptJoint, theta, m_nSize, s);
    // The plate's top edge runs through both feet and overhangs them.
    m_pSymbol[24] = Polar(m_pSymbol[19], 7 * s, theta + kHalfTurn);
    m_pSymbol[23] = Polar(m_pSymbol[24], 5 * s, theta - kQuarterTurn);
    m_pSymbol[21] = Polar(m_pSymbol[20], 7 * s, theta);
    m_pSymbol[22] = Polar(m_pSymbol[21], 5 * s, theta - kQuarterTurn);
    m_rcBound = SymbolBound(m_pSymbol.data(), kSymbolPoints);
}

void CFixedSupport::Draw(CDC& dc) {
    UpdateSymbol();
    DrawSymbol(dc);
}

void CFixedSupport::DrawOutline(CDC& dc) {
    CDrawScope scope(dc);
    scope.SelectStockPen(BLACK_PEN);
    scope.SetROP2(R2_NOTXORPEN);
    TurnToDirection();
    BuildSymbol();
    // Arc, first leg, base, plate and up to the first foot again; then the other leg.
    std::array<CPoint, kSymbolPoints + 1> lines;
    std::copy(m_pSymbol.begin(), m_pSymbol.end(), lines.begin());
    lines[kSymbolPoints] = m_pSymbol[19];
    dc.Polyline(lines.data(), static_cast<int>(lines.size()));
    dc.MoveTo(m_pSymbol[20]);
    dc.LineTo(m_pSymbol[0]);
}

void CFixedSupport::Serialize(CArchive& ar) {
    CElement::Serialize(ar);
    SerializeField(ar, m_rcBound);
    SerializeField(ar, m_ptDirection);
    SerializeField(ar, m_ptJoint);
    SerializeField(ar, m_nSize);
    // The joint point is in the record twice; the second copy is the one that counts.
    SerializeField(ar, m_ptJoint);
    SerializeField(ar, m_dAngle);
    if (ar.IsLoading())
        RebuildLoaded();
}
