#include "model/Joint.h"

#include <cstdint>

#include "model/ArchiveFields.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/RollerSupport.h"

#include <algorithm>

KESTRANA_IMPLEMENT_SERIAL(CJoint, CElement, 256)

namespace {
constexpr int kHalfSquare = 10;
constexpr int kLetters = 26;
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

int32_t IndexOf(const CElement* element) {
    return element ? element->GetIndex() : -1;
}
} // namespace

CJoint::CJoint() = default;

CJoint::CJoint(CPoint pos)
    : m_strInitialName(MakeJointName(g_nNextJointName)), m_strName(m_strInitialName), m_ptPos(pos) {
    // A damaged file may bring the counter to its limit; names then repeat instead of overflowing.
    if (g_nNextJointName < INT32_MAX)
        ++g_nNextJointName;
    UpdateRects();
}

QString CJoint::MakeJointName(int n) {
    // A counter read from a damaged file may be negative; it must not index outside the alphabet.
    n = std::max(n, 0);
    QString name;
    if (n >= kLetters)
        name = MakeJointName((n - kLetters) / kLetters);
    name.append(QLatin1Char(kAlphabet[n % kLetters]));
    return name;
}

void CJoint::SetPos(CPoint pos) {
    m_ptPos = pos;
    UpdateRects();
}

CRect CJoint::SquareAt(CPoint pos) {
    return CRect(pos.x - kHalfSquare, -pos.y - kHalfSquare, pos.x + kHalfSquare, -pos.y + kHalfSquare);
}

void CJoint::UpdateRects() {
    const int x = m_ptPos.x;
    const int y = m_ptPos.y;
    m_rcHit = SquareAt(m_ptPos);
    m_rcBox = CRect(x - kHalfSquare, y + kHalfSquare, x + kHalfSquare, y - kHalfSquare);
}

bool CJoint::ContainsPoint(int x, int y) const {
    return m_rcHit.PtInRect({x, -y});
}

void CJoint::AddAdjacent(CJoint* other) {
    if (other == this ||
        std::find(m_AdjacentJoints.begin(), m_AdjacentJoints.end(), other) != m_AdjacentJoints.end())
        return;
    m_AdjacentJoints.push_back(other);
    m_bIsolated = false;
}

void CJoint::RemoveAdjacent(CJoint* other) {
    std::erase(m_AdjacentJoints, other);
}

bool CJoint::GetSupport(int16_t& kind, double& dirX, double& dirY) const {
    if (m_pHinge) {
        kind = KIND_HINGE;
        dirX = 0.0;
        dirY = 0.0;
        return true;
    }
    if (m_pRoller) {
        kind = KIND_ROLLER;
        m_pRoller->GetDirection(dirX, dirY);
        return true;
    }
    return false;
}

void CJoint::SetCoords(double x, double y) {
    m_dX = x;
    m_dY = y;
    m_bCoordsSet = true;
}

void CJoint::SetDisplacement(double dx, double dy) {
    m_dDispX = dx;
    m_dDispY = dy;
}

void CJoint::StoreReferenceIndices() {
    m_AdjacentIndices.clear();
    for (auto it = m_AdjacentJoints.rbegin(); it != m_AdjacentJoints.rend(); ++it)
        m_AdjacentIndices.push_back((*it)->GetIndex());
    m_nForceIndex = IndexOf(m_pForce);
    m_nHingeIndex = IndexOf(m_pHinge);
    m_nRollerIndex = IndexOf(m_pRoller);
}

void CJoint::Serialize(CArchive& ar) {
    CElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(m_AdjacentIndices.size()));
        for (int32_t index : m_AdjacentIndices)
            ar << index;
    } else {
        const uint32_t count = ar.ReadCount(sizeof(int32_t));
        for (uint32_t i = 0; i < count; ++i) {
            int32_t index;
            ar >> index;
            m_AdjacentIndices.push_back(index);
        }
    }
    SerializeFlag(ar, m_bIsolated);
    SerializeField(ar, m_rcBox);
    SerializeField(ar, m_nNumber);
    SerializeField(ar, m_dX);
    SerializeField(ar, m_dY);
    SerializeField(ar, m_rcHit);
    SerializeField(ar, m_ptPos);
    SerializeField(ar, m_nForceIndex);
    SerializeField(ar, m_nHingeIndex);
    SerializeField(ar, m_nRollerIndex);
    SerializeField(ar, m_strInitialName);
    SerializeField(ar, m_strName);
    SerializeField(ar, m_ptLabelOffset);
    if (ar.IsLoading()) {
        CheckLogical(m_ptPos, m_ptLabelOffset);
        // The squares are taken from the position, whatever the file says: a wrong hit square would answer
        // for another joint's point.
        UpdateRects();
        // The file's coordinates are the joint's: a member sketched to it later must not put it on the grid.
        m_bCoordsSet = true;
    }
}
