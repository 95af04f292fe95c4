/*
 * Keeps a support's joint point, direction point and angle, and draws the symbol built from them.
 * Changing either point goes through UpdateSymbol, which derives the angle unless it is fixed and
 * then has the derived kind rebuild points and bounds. Hit and intersection tests read only the
 * bounds last built.
 */
#include "model/Support.h"

#include "model/ArchiveFields.h"

KESTRANA_IMPLEMENT_DYNAMIC(CSupport, CElement, 256)

using namespace ElementGeometry;

CSupport::CSupport(int16_t kind, int jointX, int jointY, int dirX, int dirY, int size)
    : CElement(kind), m_ptDirection(dirX, dirY), m_nSize(size), m_ptJoint(jointX, jointY) {}

void CSupport::TurnToDirection() { m_dAngle = SupportAngle(m_ptJoint, m_ptDirection, m_dAngle); }

void CSupport::UpdateSymbol() {
    if (!m_bAngleSet)
        TurnToDirection();
    BuildSymbol();
}

void CSupport::SetAngle(double theta) {
    m_dAngle = theta;
    m_bAngleSet = true;
    BuildSymbol();
}

void CSupport::SetJointPoint(CPoint p) {
    m_ptJoint = p;
    UpdateSymbol();
}

void CSupport::SetDirectionPoint(CPoint p) {
    m_ptDirection = p;
    UpdateSymbol();
}

void CSupport::RebuildLoaded() {
    // The stored points are checked before BuildSymbol computes anything from them.
    CheckLogical(m_ptJoint, m_ptDirection, m_nSize);
    BuildSymbol();
}

void CSupport::GetEndPoints(CPoint& first, CPoint& second) const {
    first = m_ptJoint;
    second = m_ptDirection;
}

bool CSupport::HitTest(int x, int y) const { return m_rcBound.PtInRect({x, y}); }

bool CSupport::IntersectsRect(const CRect& r) const {
    CRect common;
    return common.IntersectRect(m_rcBound, r);
}

void CSupport::Rescale(int originX, int originY, double factor, int offsetX, int offsetY) {
    m_ptJoint = RescaleAbsY(m_ptJoint, originX, originY, factor, offsetX, offsetY);
    // Only stored values change here; symbol and bounds stay as last built until BuildSymbol runs
    // again.
    m_bAngleSet = true;
    m_dScale = factor;
}

void CSupport::DrawSymbol(CDC& dc, const CRect* wheel1, const CRect* wheel2) const {
    CDrawScope scope(dc);
    scope.SetROP2(R2_COPYPEN);
    scope.SelectStockPen(BLACK_PEN);
    if (m_bSelected)
        scope.SelectBrush(CBrush{SelectionColor()});
    else
        scope.SelectStockBrush(LTGRAY_BRUSH);
    // Points 0 to 20 are the body, 21 to 24 the plate.
    DrawFilledFigure(dc, m_pSymbol.data(), 21);
    if (wheel1 && wheel2) {
        // When selected, the brush chosen above simply stays in place for wheels and plate.
        if (!m_bSelected)
            scope.SelectBrush(CBrush{QColor(0, 0, 0)});
        dc.Ellipse(*wheel1);
        dc.Ellipse(*wheel2);
    }
    if (!m_bSelected)
        scope.SelectBrush(CBrush{QColor(200, 255, 200)});
    DrawFilledFigure(dc, m_pSymbol.data() + 21, 4);
    DrawPin(dc, m_ptJoint);
}
