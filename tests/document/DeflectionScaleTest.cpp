#include "support/DocFixture.h"

#include "document/CommandIds.h"
#include "model/FixedSupport.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"

#include <vector>

namespace {

using EScale = ResultsDisplay::EDeflectionScale;

class DeflectionScale : public DocFixture {
protected:
    // A 10-unit member on a hinge and a roller; B is given a known displacement instead of solving.
    void SetUp() override {
        CTrussBuilder b(doc);
        b.AddMember(0, 0, 10, 0);
        b.AddHinge(0, 0);
        b.AddRoller(10, 0, 0.0);
        JointNamed("B")->SetDisplacement(0.005, -0.0025);
        ASSERT_EQ(doc.GetGridSpacing(), 20);
        ASSERT_EQ(doc.Model().Settings().dGridScale, 1.0);
    }
    void Scale(EScale scale, double magnification = 100.0) {
        ResultsDisplay display = doc.GetResultsDisplay();
        display.eDeflectionScale = scale;
        display.dMagnification = magnification;
        doc.SetResultsDisplay(display);
    }
    std::vector<CPoint> Positions() const {
        std::vector<CPoint> points;
        for (const auto& j : doc.Model().Joints())
            points.push_back(j->GetPos());
        for (const auto& m : doc.Model().Members())
            points.insert(points.end(), {m->GetEnd1(), m->GetEnd2()});
        for (const auto& r : doc.Model().Rollers()) {
            CPoint a, b;
            r->GetEndPoints(a, b);
            points.insert(points.end(), {a, b});
        }
        return points;
    }
};

// B at (10, 0) moves by (0.005, -0.0025) on a grid of 20 logical units per length unit: trunc(20 (10 + m dx))
// and trunc(20 m dy) from the origin, for the magnification m of each scale. Automatic makes the largest
// displacement, |(0.005, -0.0025)| = 0.0055902, a twentieth of the 10-unit truss: m = 0.5 / 0.0055902 = 89.44.
TEST_F(DeflectionScale, OnlyTheDrawnPositionsAreMagnifiedAndViewNormalRestoresThemExactly) {
    const struct {
        EScale scale;
        double magnification;
        CPoint offset;
        const char* status;
    } cases[] = {
        {EScale::TrueScale, 100.0, {200, 0}, "Deflected shape at true scale"},
        {EScale::Magnified, 100.0, {210, -5}, "Deflected shape, displacements drawn 100 times their true size"},
        {EScale::Magnified, 2.5, {200, 0}, "Deflected shape, displacements drawn 2.5 times their true size"},
        {EScale::Automatic, 100.0, {208, -4},
         "Deflected shape, displacements drawn 89.4 times their true size (automatic)"},
    };
    const std::vector<CPoint> normal = Positions();
    const CPoint origin = doc.GetOrigin();
    CJoint* b = JointNamed("B");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        Scale(c.scale, c.magnification);
        doc.OnCommand(ID_VIEW_DEFLECTED);
        EXPECT_EQ(b->GetPos(), origin + c.offset);
        EXPECT_EQ(doc.Model().Members()[0]->GetEnd2(), b->GetPos());
        EXPECT_EQ(doc.GetStatusText(), c.status);
        EXPECT_EQ(b->GetDispX(), 0.005);
        EXPECT_EQ(b->GetDispY(), -0.0025);
        doc.OnCommand(ID_VIEW_NORMAL);
        EXPECT_EQ(Positions(), normal);
        EXPECT_EQ(doc.GetStatusText(), "");
    }
}

TEST_F(DeflectionScale, ANewScaleMovesTheDeflectedJointsAtOnce) {
    doc.OnCommand(ID_VIEW_DEFLECTED);
    const CPoint origin = doc.GetOrigin();
    EXPECT_EQ(JointNamed("B")->GetPos(), origin + CPoint(200, 0));
    Scale(EScale::Magnified, 1000.0);
    EXPECT_EQ(JointNamed("B")->GetPos(), origin + CPoint(300, -50));
    EXPECT_EQ(doc.Model().Rollers()[0]->GetJointPoint(), origin + CPoint(300, -50));

    // Nothing moves at all: the automatic scale stays at true scale and says so.
    JointNamed("B")->SetDisplacement(0.0, 0.0);
    Scale(EScale::Automatic);
    EXPECT_EQ(doc.GetDeflectionMagnification(), 1.0);
    EXPECT_EQ(doc.GetStatusText(), "Deflected shape at true scale: no joint moves");
    EXPECT_EQ(JointNamed("B")->GetPos(), origin + CPoint(200, 0));
}

} // namespace
