#pragma once

#include "model/Element.h"

#include <QString>
#include <cstdint>
#include <vector>

class CForce;
class CFixedSupport;
class CRollerSupport;

// A pin joint. Joints are not drawn or hit-tested through the element interface: the document finds one by
// its hit square, and members draw the pins at their ends. A joint owns only its names and lists; its
// attachments and adjacent joints belong to the document's lists.
class CJoint : public CElement {
    KESTRANA_DECLARE_SERIAL(CJoint)

public:
    // Loading: everything at its construction value, names empty, position (0, 0).
    CJoint();
    // A new joint at pos, named from g_nNextJointName, which then advances.
    explicit CJoint(CPoint pos);

    // Bijective base 26 over "A".."Z": 0 "A", 25 "Z", 26 "AA", 701 "ZZ", 702 "AAA"; negative n as 0.
    static QString MakeJointName(int n);
    static void SetNextJointName(int32_t n) { g_nNextJointName = n; }
    static int32_t GetNextJointName() { return g_nNextJointName; }

    void Serialize(CArchive& ar) override;

    // Position and its squares. m_rcHit is screen oriented (x +- 10, -y +- 10); m_rcBox the same square
    // in logical orientation, left x - 10, top y + 10, right x + 10, bottom y - 10.
    CPoint GetPos() const { return m_ptPos; }
    // Moves the joint and recomputes both squares.
    void SetPos(CPoint pos);
    void UpdateRects();
    // The hit square a joint at pos has.
    static CRect SquareAt(CPoint pos);
    const CRect& GetHitRect() const { return m_rcHit; }
    const CRect& GetBox() const { return m_rcBox; }
    // The logical point (x, y) lies in the hit square (left and top edges inside).
    bool ContainsPoint(int x, int y) const;

    // Names. SetName changes the current name only; the initial name stays the creation name.
    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    const QString& GetInitialName() const { return m_strInitialName; }

    // Joints joined to this one by a member: no duplicates, never the joint itself.
    const std::vector<CJoint*>& GetAdjacentJoints() const { return m_AdjacentJoints; }
    // Appends other unless it is this joint or already adjacent; the joint is then no longer isolated.
    void AddAdjacent(CJoint* other);
    void RemoveAdjacent(CJoint* other);
    // The same adjacent joints in the order given.
    void ReorderAdjacent(const std::vector<CJoint*>& order) {
        m_AdjacentJoints.assign(order.begin(), order.end());
    }
    bool IsIsolated() const { return m_bIsolated; }
    void SetIsolated(bool isolated) { m_bIsolated = isolated; }

    // Attachments (not owned; null when there is none).
    CForce* GetForce() const { return m_pForce; }
    void SetForce(CForce* force) { m_pForce = force; }
    CFixedSupport* GetHinge() const { return m_pHinge; }
    void SetHinge(CFixedSupport* hinge) { m_pHinge = hinge; }
    CRollerSupport* GetRoller() const { return m_pRoller; }
    void SetRoller(CRollerSupport* roller) { m_pRoller = roller; }
    // The support for the constraints: a hinge (kind 1030, direction 0, 0) even when a roller is attached
    // too, since the hinge holds the joint in both directions; else a roller (kind 1020, the unit normal of
    // its surface). False and outputs untouched when the joint has neither.
    bool GetSupport(int16_t& kind, double& dirX, double& dirY) const;

    // Physical coordinates in the length unit; set once the first member reaches the joint or the user
    // edits them.
    double GetX() const { return m_dX; }
    double GetY() const { return m_dY; }
    // Coordinates given are known: a joint keeps them when a member is later sketched to it.
    void SetCoords(double x, double y);
    bool AreCoordsSet() const { return m_bCoordsSet; }
    void SetCoordsSet(bool set) { m_bCoordsSet = set; }

    // Results of the last solution, in the length unit.
    double GetDispX() const { return m_dDispX; }
    double GetDispY() const { return m_dDispY; }
    void SetDisplacement(double dx, double dy);

    // Joint number 1..J given by the solution (-1 before).
    int32_t GetNumber() const { return m_nNumber; }
    void SetNumber(int32_t number) { m_nNumber = number; }

    // Where the joint's label sits relative to the joint.
    CPoint GetLabelOffset() const { return m_ptLabelOffset; }
    void SetLabelOffset(CPoint offset) { m_ptLabelOffset = offset; }

    // Element numbers of the references, as files hold them (-1 for none). Meaningful only while a file is
    // written or read: the document resolves them into pointers after loading.
    const std::vector<int32_t>& GetAdjacentIndices() const { return m_AdjacentIndices; }
    void SetAdjacentIndices(std::vector<int32_t> indices) { m_AdjacentIndices = std::move(indices); }
    int32_t GetForceIndex() const { return m_nForceIndex; }
    int32_t GetHingeIndex() const { return m_nHingeIndex; }
    int32_t GetRollerIndex() const { return m_nRollerIndex; }
    void SetForceIndex(int32_t index) { m_nForceIndex = index; }
    void SetHingeIndex(int32_t index) { m_nHingeIndex = index; }
    void SetRollerIndex(int32_t index) { m_nRollerIndex = index; }
    // Before saving, once every element has its number: the adjacent numbers, last adjacent joint first,
    // and the numbers of the attached force, hinge and roller (-1 for none).
    void StoreReferenceIndices();

private:
    CPoint m_ptLabelOffset;
    bool m_bCoordsSet = false;
    double m_dDispY = 0.0;
    double m_dDispX = 0.0;
    QString m_strInitialName;
    QString m_strName;
    int32_t m_nForceIndex = -1;
    int32_t m_nHingeIndex = -1;
    int32_t m_nRollerIndex = -1;
    int32_t m_nNumber = -1;
    CRect m_rcHit;
    bool m_bIsolated = true;
    CRect m_rcBox;
    std::vector<CJoint*> m_AdjacentJoints;
    std::vector<int32_t> m_AdjacentIndices;
    CForce* m_pForce = nullptr;
    CFixedSupport* m_pHinge = nullptr;
    CRollerSupport* m_pRoller = nullptr;
    double m_dX = 0.0;
    double m_dY = 0.0;
    CPoint m_ptPos;
};
