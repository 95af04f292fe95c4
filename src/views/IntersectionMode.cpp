/*
 * Hands the logical point of a left-button release to the view's crossing pick.
 */
#include "views/IntersectionMode.h"

#include "views/KestranaView.h"

void CIntersectionMode::OnRelease(const SMouse& m) { m_view.PickIntersection(m.point); }
