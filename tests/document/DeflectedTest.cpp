/*
 * Checks how the document draws the deflected shape and returns from it. Joint positions are
 * computed from coordinates, plus displacements when deflected, and members, forces and supports
 * have to follow their joints. Entering the deflected view saves the current mode, and the normal
 * view restores both mode and positions. The tests compare logical points before and after, and a
 * spy view records the area that is to be repainted.
 */
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"
#include "document/CommandIds.h"
#include "document/DrawingSurface.h"
#include "platform/DC.h"
#include "platform/View.h"

#include <QImage>
#include <QPainter>
#include "support/DocFixture.h"

#include <vector>

namespace {

// A drawing surface that records what it is asked to invalidate.
class CSpySurface : public CView, public IDrawingSurface {
public:
    void OnUpdate(CView*, long, CObject*) override {}
    // The CDC is built on a painter that this object keeps, so a returned CDC is good only until
    // the next call or the end of the surface.
    std::unique_ptr<CDC> GetPreparedDC() override {
        m_painter = std::make_unique<QPainter>(&m_image);
        return std::make_unique<CDC>(m_painter.get());
    }
    void InvalidateLogicalRect(const CRect& logical) override { invalidated.push_back(logical); }
    void ResetGrid() override {}
    void SetOrigin(int, int) override {}
    void ResetForNewDocument() override {}

    std::vector<CRect> invalidated;

private:
    // Declared before the painter so that it is destroyed after it: a QPainter must not outlive
    // the image it paints on.
    QImage m_image{100, 100, QImage::Format_RGB32};
    std::unique_ptr<QPainter> m_painter;
};

class Deflected : public DocFixture {
protected:
    // Every logical point of the drawing: joints, member ends, forces and supports.
    std::vector<CPoint> Positions() const {
        std::vector<CPoint> points;
        const auto add = [&points](const CElement& e) {
            CPoint a, b;
            e.GetEndPoints(a, b);
            points.insert(points.end(), {a, b});
        };
        for (const auto& j : doc.Model().Joints())
            points.push_back(j->GetPos());
        for (const auto& m : doc.Model().Members())
            add(*m);
        for (const auto& f : doc.Model().Forces())
            add(*f);
        for (const auto& h : doc.Model().Hinges())
            add(*h);
        for (const auto& r : doc.Model().Rollers())
            add(*r);
        return points;
    }
    // The local ui hides the fixture's member of the same name. An id the document does not handle
    // fails the check here.
    CCmdUI State(unsigned id) {
        CCmdUI ui;
        ui.m_nID = id;
        EXPECT_TRUE(doc.OnUpdateCommand(ui));
        return ui;
    }
};

TEST_F(Deflected, AJointMovesByItsDisplacementTruncatedOnTheGrid) {
    // The expected points below rest on 20 logical units per unit of length.
    ASSERT_EQ(doc.GetGridSpacing(), 20);
    ASSERT_EQ(doc.Model().Settings().dGridScale, 1.0);
    doc.SetOrigin(CPoint(0, 0));
    auto joint = std::make_unique<CJoint>(CPoint(200, 0));
    // The document takes over the joint; this pointer stays good while the joint is in it.
    CJoint* j = joint.get();
    doc.AddElement(std::move(joint));
    j->SetCoords(10.0, 0.0);
    j->SetDisplacement(0.5, -0.25);
    // (10 + 0.5) × 20 = 210 and -0.25 × 20 = -5.
    doc.RepositionJoint(j, true);
    EXPECT_EQ(j->GetPos(), CPoint(210, -5));
    // The box reaches 10 units each way. Its top, 5, is greater than its bottom, -15, because
    // logical y grows upwards.
    EXPECT_EQ(j->GetBox(), CRect(200, 5, 220, -15));
    doc.RepositionJoint(j, false);
    EXPECT_EQ(j->GetPos(), CPoint(200, 0));
    // -0.26 × 20 = -5.2 becomes -5: the fraction is cut towards zero, where rounding down would
    // give -6.
    j->SetCoords(-0.26, 0.0);
    doc.RepositionJoint(j, false);
    EXPECT_EQ(j->GetPos(), CPoint(-5, 0));
}

TEST_F(Deflected, DeflectedThenNormalPutsEverythingBackAndRestoresTheMode) {
    // A slender bridge, so that the displacements show on the 0.2-inch grid.
    TrussSettings settings = doc.Model().Settings();
    settings.dDefaultArea = 0.1;
    doc.Model().SetSettings(settings);
    CTrussBuilder b(doc);
    b.AddPrattBridge(6, 10, 10);
    b.AddHinge(0, 0);
    b.AddRoller(60, 0, 0.0);
    b.AddForce(30, 0, 0, -50000);
    EXPECT_FALSE(State(ID_VIEW_DEFLECTED).m_bEnabled);
    EXPECT_TRUE(State(ID_VIEW_NORMAL).m_bChecked);
    const std::vector<CPoint> before = Positions();
    doc.SolveTruss();
    ASSERT_TRUE(doc.IsSolutionValid());
    EXPECT_TRUE(State(ID_VIEW_DEFLECTED).m_bEnabled);
    // A mode other than MODE_ADD, so that the return to it below shows a restored mode and not a
    // default.
    doc.SetMode(MODE_SELECT);
    doc.OnCommand(ID_VIEW_DEFLECTED);
    EXPECT_EQ(doc.GetMode(), MODE_DEFLECTED);
    EXPECT_TRUE(State(ID_VIEW_DEFLECTED).m_bChecked);
    EXPECT_FALSE(State(ID_VIEW_NORMAL).m_bChecked);
    EXPECT_TRUE(State(ID_VIEW_NORMAL).m_bEnabled);
    EXPECT_FALSE(State(ID_ADD_JOINT_AT_INTERSECTION).m_bEnabled)
        << "no pick on joints drawn where they are not";
    EXPECT_NE(Positions(), before) << "a load of 50 kips moves the middle of the bridge";
    // A member's ends stay on its joints, a force and a support on theirs.
    for (const auto& m : doc.Model().Members()) {
        EXPECT_EQ(m->GetEnd1(), m->GetJoint1()->GetPos());
        EXPECT_EQ(m->GetEnd2(), m->GetJoint2()->GetPos());
    }
    for (const auto& j : doc.Model().Joints()) {
        // Most joints carry no force or roller, and the pointer is then null.
        if (j->GetForce()) {
            EXPECT_EQ(j->GetForce()->GetJointPoint(), j->GetPos());
        }
        if (j->GetRoller()) {
            EXPECT_EQ(j->GetRoller()->GetJointPoint(), j->GetPos());
        }
    }
    doc.OnCommand(ID_VIEW_NORMAL);
    EXPECT_EQ(Positions(), before);
    EXPECT_EQ(doc.GetMode(), MODE_SELECT);
    EXPECT_TRUE(State(ID_ADD_JOINT_AT_INTERSECTION).m_bEnabled);

    // Twice deflected: the mode saved the second time is the deflected one, so Normal goes to add.
    doc.OnCommand(ID_VIEW_DEFLECTED);
    doc.OnCommand(ID_VIEW_DEFLECTED);
    doc.OnCommand(ID_VIEW_NORMAL);
    EXPECT_EQ(doc.GetMode(), MODE_ADD);
    EXPECT_EQ(Positions(), before);
}

TEST_F(Deflected, TheChangedAreaIsRepaintedWithFortyUnitsToSpare) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    CJoint* right = doc.Model().Joints()[1].get();
    right->SetDisplacement(1.0, 0.0);
    CSpySurface surface;
    doc.AddView(&surface);
    doc.OnViewDeflected();
    // The surface is a local and the document outlives it, so it has to be taken out before the
    // test ends.
    doc.RemoveView(&surface);
    // The member's eyes reach 7 units beyond its ends, one of which moved by 20 units.
    const CPoint a = doc.Model().Joints()[0]->GetPos();
    ASSERT_EQ(surface.invalidated.size(), 1u);
    // The left edge is a.x - 7 for the eye and 40 more, a.x - 47. The right edge starts from the
    // moved end, a.x + 200 + 20, and adds the same 47. One rectangle covers the old and the new
    // place.
    EXPECT_EQ(surface.invalidated[0], CRect(a.x - 47, a.y - 47, a.x + 200 + 20 + 47, a.y + 47));
}

TEST_F(Deflected, AnEmptyDocumentOnlyChangesTheMode) {
    // With nothing to move there is no area to repaint, yet the mode must still change and come
    // back.
    EXPECT_TRUE(doc.RepositionJoints(true).IsRectNull());
    doc.OnViewDeflected();
    EXPECT_EQ(doc.GetMode(), MODE_DEFLECTED);
    doc.OnViewNormal();
    EXPECT_EQ(doc.GetMode(), MODE_ADD);
}

} // namespace
