// A joint where two members cross: the pick, the crossing, and the split of the members at the new joint.
#include "document/CoreMessages.h"
#include "document/KestranaDoc.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "platform/WaitCursor.h"

#include <algorithm>
#include <cmath>

namespace {

// Where c lies along the segment from a to b: 0 at a, 1 at b.
double ParameterAlong(double ax, double ay, double bx, double by, double cx, double cy) {
    const double dx = bx - ax;
    const double dy = by - ay;
    return ((cx - ax) * dx + (cy - ay) * dy) / (dx * dx + dy * dy);
}

// Between the member's end joints, both as measured and as drawn, at an end only when ends are allowed.
// Written so that a crossing at infinity or not-a-number lies outside.
bool LiesWithin(const CMember& m, const CKestranaDoc::MemberCrossing& c, bool endsAllowed) {
    const CJoint& p = *m.GetJoint1();
    const CJoint& q = *m.GetJoint2();
    const double physical = ParameterAlong(p.GetX(), p.GetY(), q.GetX(), q.GetY(), c.dX, c.dY);
    const double logical =
        ParameterAlong(p.GetPos().x, p.GetPos().y, q.GetPos().x, q.GetPos().y, c.dLx, c.dLy);
    const auto within = [endsAllowed](double t) {
        return endsAllowed ? t >= 0.0 && t <= 1.0 : t > 0.0 && t < 1.0;
    };
    return within(physical) && within(logical);
}

// A message about two members, naming them in the order of their names (and the joint, where it names one).
QString PairMessage(ECoreMessage id, const CMember& a, const CMember& b) {
    const auto [first, second] = std::minmax(a.GetName(), b.GetName());
    return CoreMessage(id).arg(first, second);
}

QString PairMessage(ECoreMessage id, const CMember& a, const CMember& b, const CJoint& at) {
    const auto [first, second] = std::minmax(a.GetName(), b.GetName());
    return CoreMessage(id).arg(first, second, at.GetName());
}

const CJoint* SharedJoint(const CMember& a, const CMember& b) {
    for (const CJoint* j : {a.GetJoint1(), a.GetJoint2()}) {
        if (j == b.GetJoint1() || j == b.GetJoint2())
            return j;
    }
    return nullptr;
}

} // namespace

bool CKestranaDoc::IntersectMembers(const CMember& first, const CMember& second, MemberCrossing& c) {
    const CJoint& P = *first.GetJoint1();
    const CJoint& Q = *first.GetJoint2();
    const CJoint& R = *second.GetJoint1();
    const CJoint& S = *second.GetJoint2();
    const CPoint p = P.GetPos();
    const CPoint r = R.GetPos();
    const bool firstVertical = Q.GetX() == P.GetX();
    const bool secondVertical = S.GetX() == R.GetX();
    if (firstVertical && secondVertical)
        return false;
    if (firstVertical) {
        const double m2 = (S.GetY() - R.GetY()) / (S.GetX() - R.GetX());
        c.dX = Q.GetX();
        c.dY = (R.GetY() - m2 * R.GetX()) + m2 * Q.GetX();
        c.dLx = p.x;
        const double c2 = std::trunc(r.y - m2 * r.x);
        c.dLy = std::trunc(c2 + m2 * p.x);
        return true;
    }
    const double m1 = (Q.GetY() - P.GetY()) / (Q.GetX() - P.GetX());
    if (secondVertical) {
        c.dX = R.GetX();
        c.dY = (P.GetY() - m1 * P.GetX()) + m1 * R.GetX();
        c.dLx = r.x;
        const double c1 = std::trunc(p.y - m1 * p.x);
        c.dLy = std::trunc(c1 + m1 * r.x);
        return true;
    }
    const double m2 = (S.GetY() - R.GetY()) / (S.GetX() - R.GetX());
    if (m1 == m2)
        return false;
    const double b1 = P.GetY() - m1 * P.GetX();
    const double b2 = R.GetY() - m2 * R.GetX();
    c.dX = (b2 - b1) / (m1 - m2);
    c.dY = m1 * c.dX + b1;
    const double c1 = std::trunc(p.y - m1 * p.x);
    const double c2 = std::trunc(r.y - m2 * r.x);
    c.dLx = std::trunc((c2 - c1) / (m1 - m2));
    c.dLy = std::trunc(c.dLx * m1 + c1);
    return true;
}

void CKestranaDoc::PickIntersection(CPoint p) {
    CMyWaitCursor wait;
    m_strPickMessage.clear();
    ClearSelection();
    int hits = 0;
    for (const auto& m : m_Model.m_MemberList) {
        if (m->HitTest(p.x, p.y)) {
            ++hits;
            AddToSelection(m.get());
        }
    }
    if (hits < 2)
        ClearSelection();
    else
        m_bIntersectionPending = true;
    AddJointAtIntersection();
}

QString CKestranaDoc::CrossingRefusal(const CMember& m1, const CMember& m2, const MemberCrossing& c) const {
    const QString outside = PairMessage(ECoreMessage::CrossingOutsideMembers, m1, m2);
    // On both members the crossing lies within the drawing's integer coordinates.
    if (!LiesWithin(m1, c, true) || !LiesWithin(m2, c, true))
        return outside;
    const CPoint at(static_cast<int>(c.dLx), static_cast<int>(c.dLy));
    CJoint probe;
    probe.SetPos(at);
    for (const auto& j : m_Model.m_JointList) {
        if (j->ContainsPoint(at.x, at.y) || probe.ContainsPoint(j->GetPos().x, j->GetPos().y))
            return PairMessage(ECoreMessage::CrossingAtJoint, m1, m2, *j);
    }
    // Drawn apart from every joint, the crossing may still coincide with an end joint as measured.
    if (!LiesWithin(m1, c, false) || !LiesWithin(m2, c, false))
        return outside;
    // Two members from one joint would both be split into a piece from that joint to the new one.
    for (size_t i = 0; i < m_SelectionList.size(); ++i) {
        const auto* a = static_cast<const CMember*>(m_SelectionList[i]);
        for (size_t k = i + 1; k < m_SelectionList.size(); ++k) {
            const auto* b = static_cast<const CMember*>(m_SelectionList[k]);
            if (const CJoint* shared = SharedJoint(*a, *b))
                return PairMessage(ECoreMessage::MembersMeetAtJoint, *a, *b, *shared);
        }
    }
    return {};
}

void CKestranaDoc::AddJointAtIntersection() {
    if (!m_bIntersectionPending)
        return;
    m_bIntersectionPending = false;
    const auto& m1 = static_cast<const CMember&>(*m_SelectionList[0]);
    const auto& m2 = static_cast<const CMember&>(*m_SelectionList[1]);
    MemberCrossing crossing;
    if (!IntersectMembers(m1, m2, crossing))
        m_strPickMessage = PairMessage(ECoreMessage::MembersParallel, m1, m2);
    else
        m_strPickMessage = CrossingRefusal(m1, m2, crossing);
    if (!m_strPickMessage.isEmpty()) {
        ClearSelection();
        return;
    }

    auto created =
        std::make_unique<CJoint>(CPoint(static_cast<int>(crossing.dLx), static_cast<int>(crossing.dLy)));
    created->SetCoords(crossing.dX, crossing.dY);
    std::vector<CMember*> split;
    for (CElement* e : m_SelectionList)
        split.push_back(static_cast<CMember*>(e));
    m_SelectionList.clear();
    InvalidateLogical(m_Model.AddJointOnMembers(std::move(created), split));
}
