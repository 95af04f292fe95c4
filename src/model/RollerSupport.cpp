/*
 * Lays out and draws the roller symbol: a body, two wheels and a plate, all turned by the
 * support's angle. Both drawing methods call UpdateSymbol before using the points and wheel boxes
 * that BuildSymbol fills. The same angle gives the normal that CJoint::GetSupport passes on as the
 * constraint direction.
 */
#include "model/RollerSupport.h"

#include "model/ArchiveFields.h"

#include <cmath>

KESTRANA_IMPLEMENT_SERIAL(CRollerSupport, CSupport, 256)

using namespace ElementGeometry;

CRollerSupport::CRollerSupport() : CSupport(KIND_ROLLER) {}

CRollerSupport::CRollerSupport(int jointX, int jointY, int dirX, int dirY, int size)
    : CSupport(KIND_ROLLER, jointX, jointY, dirX, dirY, size) {
    // Called here because a virtual call made from the base constructor would not reach this
    // class's BuildSymbol.
    UpdateSymbol();
}

void CRollerSupport::ComputeAngle() {
    if (!m_bAngleSet)
        TurnToDirection();
}

void CRollerSupport::GetDirection(double& a, double& b) const {
    // Angle 0 gives (0, 1), a quarter turn gives (-1, 0).
    a = -std::sin(m_dAngle);
    b = std::cos(m_dAngle);
}

void CRollerSupport::BuildSymbol() {
    const double s = m_dScale;
    const double theta = m_dAngle;
    // SupportBody must run first, since the wheels and plate are placed from the feet it leaves in
    // points 19 and 20.
    SupportBody(m_pSymbol, m_ptJoint, theta, m_nSize, s);
    const CPoint feet[2] = {m_pSymbol[19], m_pSymbol[20]};
    // The wheels stand 12 units inside the feet and 5 below them; the plate lies 10 below the feet.
    const CPoint down = Polar(CPoint(), 5 * s, theta - kQuarterTurn);
    m_ptWheel1 = Polar(feet[0], 12 * s, theta) + down;
    m_ptWheel2 = Polar(feet[1], 12 * s, theta + kHalfTurn) + down;
    const int32_t k = TruncateToInt(5 * s);
    m_rcWheel1 = CRect(m_ptWheel1.x - k, m_ptWheel1.y + k, m_ptWheel1.x + k, m_ptWheel1.y - k);
    m_rcWheel2 = CRect(m_ptWheel2.x - k, m_ptWheel2.y + k, m_ptWheel2.x + k, m_ptWheel2.y - k);
    // Points 21 to 24 go round the plate in order, so they close into a rectangle 5 thick that
    // reaches 7 beyond each foot.
    m_pSymbol[24] = Polar(Polar(feet[0], 10 * s, theta - kQuarterTurn), 7 * s, theta + kHalfTurn);
    m_pSymbol[23] = Polar(m_pSymbol[24], 5 * s, theta - kQuarterTurn);
    m_pSymbol[21] = Polar(Polar(feet[1], 10 * s, theta - kQuarterTurn), 7 * s, theta);
    m_pSymbol[22] = Polar(m_pSymbol[21], 5 * s, theta - kQuarterTurn);
    m_rcBound = SymbolBound(m_pSymbol.data(), kSymbolPoints);
}

void CRollerSupport::Draw(CDC& dc) {
    UpdateSymbol();
    DrawSymbol(dc, &m_rcWheel1, &m_rcWheel2);
}

void CRollerSupport::DrawOutline(CDC& dc) {
    CDrawScope scope(dc);
    scope.SelectStockPen(BLACK_PEN);
    scope.SelectStockBrush(HOLLOW_BRUSH);
    // In this mode drawing the same outline twice restores the pixels; the hollow brush keeps the
    // wheels' interiors out of it.
    scope.SetROP2(R2_NOTXORPEN);
    UpdateSymbol();
    DrawClosedOutline(dc, m_pSymbol.data(), 21);
    dc.Ellipse(m_rcWheel1);
    dc.Ellipse(m_rcWheel2);
    DrawClosedOutline(dc, m_pSymbol.data() + 21, 4);
}

void CRollerSupport::Serialize(CArchive& ar) {
    CElement::Serialize(ar);
    SerializeField(ar, m_nAngleUnit);
    SerializeFlag(ar, m_bAngleSet);
    SerializeField(ar, m_rcBound);
    SerializeField(ar, m_ptDirection);
    SerializeField(ar, m_nSize);
    SerializeField(ar, m_ptJoint);
    SerializeField(ar, m_dAngle);
    SerializeField(ar, m_ptWheel1);
    SerializeField(ar, m_rcWheel1);
    SerializeField(ar, m_ptWheel2);
    SerializeField(ar, m_rcWheel2);
    if (ar.IsLoading())
        RebuildLoaded();
}
