/*
 * Checks where a joint's label stands, how it is dragged and rescaled, and that it cannot be
 * picked. A label is built for a joint and a device context, which measures the text; drawing is
 * what moves it to its final place. That place is the joint's position plus an offset kept in the
 * joint, so it outlives the label object. Without a dragged offset, drawing looks for a spot clear
 * of the members that lead to the adjacent joints.
 */
#include "ModelTestSupport.h"
#include "model/EditLabel.h"
#include "model/Joint.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(LabelTest, TextRectangleHasAMarginOfThree) {
    // The text position is the lower left corner and the text rises toward smaller y. For (102,
    // -202) and size 10 by 20 the top is -202 - 20 - 3 = -225 and the right side 102 + 10 + 3 =
    // 115.
    EXPECT_EQ(CEditLabel::TextRect(CPoint(0, 0), CSize(40, 16)), CRect(-3, -19, 43, 3));
    EXPECT_EQ(CEditLabel::TextRect(CPoint(102, -202), CSize(10, 20)), CRect(99, -225, 115, -199));
}

TEST(LabelTest, PlacedBesideTheJointThenAtItsOffsetWhenDrawn) {
    // The expected text "A" depends on the shared name counter.
    CJoint::SetNextJointName(0);
    CJoint joint(CPoint(100, -200));
    CImageCanvas canvas;
    CDC& dc = canvas.DC();
    CEditLabel label(&joint, dc);
    EXPECT_EQ(label.GetKind(), KIND_LABEL);
    EXPECT_EQ(label.GetText(), "A");
    EXPECT_EQ(label.GetTextPos(), CPoint(102, -202));
    // Measured on the same context as the label, since the size of the text depends on the font
    // there.
    const CSize extent = dc.GetTextExtent("A");
    EXPECT_EQ(label.GetBoundingRect(), CEditLabel::TextRect(CPoint(102, -202), extent));

    // Drawing replaces the starting place, 2 to the right and 2 down, by the joint's position plus
    // its offset, here zero, and moves the rectangle along.
    label.Draw(dc);
    EXPECT_EQ(label.GetTextPos(), CPoint(100, -200));
    EXPECT_EQ(label.GetBoundingRect(), CEditLabel::TextRect(CPoint(100, -200), extent));
}

// The nearest a point of the segment comes to the rectangle, by sampling the segment every unit.
double SampledDistance(CPoint a, CPoint b, CRect r) {
    // The distance below needs left <= right and top <= bottom, or a point inside would seem to be
    // outside.
    r.NormalizeRect();
    // At least one step, because the test also passes the same point twice and the loop divides by
    // steps.
    const int steps = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1});
    double nearest = 1e9;
    for (int i = 0; i <= steps; ++i) {
        const double x = a.x + (b.x - a.x) * double(i) / steps;
        const double y = a.y + (b.y - a.y) * double(i) / steps;
        // Per axis this is how far the point lies outside the rectangle, and 0 between its sides;
        // a point inside gives 0 in total.
        nearest = std::min(nearest, std::hypot(std::max({r.left - x, 0.0, x - r.right}),
                                               std::max({r.top - y, 0.0, y - r.bottom})));
    }
    return nearest;
}

// A label never dragged takes the first place round its joint that keeps the eye's radius (7) from every
// member at the joint; a dragged one stays where it was dragged.
TEST(LabelTest, AnUndraggedLabelKeepsClearOfTheMembersAtItsJoint) {
    const CPoint at(200, -200);
    const std::vector<std::vector<CPoint>> cases = {
        {{300, -200}},                           // one member to the right
        {{300, -200}, {200, -100}},              // right and up
        {{300, -200}, {300, -100}, {200, -100}}, // right, up right, up
        {{100, -200}, {300, -200}, {200, -300}}, // left, right and down
        {{100, -100}, {300, -100}, {100, -300}, {300, -300}, {200, -300}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        CJoint joint(at);
        // The joint keeps plain pointers to its neighbours, so each one lives on the heap, where a
        // growing vector does not move it.
        std::vector<std::unique_ptr<CJoint>> others;
        for (const CPoint p : cases[i]) {
            others.push_back(std::make_unique<CJoint>(p));
            joint.AddAdjacent(others.back().get());
        }
        CImageCanvas canvas;
        CEditLabel label(&joint, canvas.DC());
        label.Draw(canvas.DC());
        for (const CPoint p : cases[i])
            EXPECT_GE(SampledDistance(at, p, label.GetBoundingRect()), 7.0) << "case " << i;
        // The upper bound keeps a label that simply flies far away from passing the check above.
        EXPECT_LT(SampledDistance(at, at, label.GetBoundingRect()), 30.0) << "beside its joint, case " << i;
    }

    CJoint joint(at);
    CJoint right(CPoint(300, -200));
    joint.AddAdjacent(&right);
    // An offset set on the joint turns the search off: the label goes to (200 + 30, -200 - 10)
    // even with a member to the right.
    joint.SetLabelOffset(CPoint(30, -10));
    CImageCanvas canvas;
    CEditLabel label(&joint, canvas.DC());
    label.Draw(canvas.DC());
    EXPECT_EQ(label.GetTextPos(), CPoint(230, -210)) << "on the member, where the user put it";
}

TEST(LabelTest, DraggingSetsTheJointsOffset) {
    CJoint joint(CPoint(100, -200));
    CImageCanvas canvas;
    CEditLabel label(&joint, canvas.DC());
    // Drawn first, so that the label starts from the joint's own position (100, -200) and the move
    // by (30, -10) equals the resulting offset.
    label.Draw(canvas.DC());
    const CRect before = label.GetBoundingRect();
    label.MoveBy(30, -10);
    EXPECT_EQ(label.GetTextPos(), CPoint(130, -210));
    EXPECT_EQ(joint.GetLabelOffset(), CPoint(30, -10));
    EXPECT_EQ(label.GetBoundingRect(),
              CRect(before.left + 30, before.top - 10, before.right + 30, before.bottom - 10));

    // A label made again for the joint lands at the dragged place on its first drawing.
    CEditLabel again(&joint, canvas.DC());
    again.Draw(canvas.DC());
    EXPECT_EQ(again.GetTextPos(), CPoint(130, -210));
}

TEST(LabelTest, RescaleScalesThePositionAndTheOffsetApart) {
    CJoint joint(CPoint(101, -201));
    joint.SetLabelOffset(CPoint(3, -3));
    CImageCanvas canvas;
    CEditLabel label(&joint, canvas.DC());
    const CRect rect = label.GetBoundingRect();
    // With the origin at (1, -1) the joint lies at (100, -200), halved to (50, -100). The offset
    // is halved and truncated on its own, which gives 10 + 50 + 1 = 61 and 20 - 100 - 1 = -81.
    // Unlike a force or a member, the label keeps the sign of the vertical distance.
    label.Rescale(1, -1, 0.5, 10, 20);
    // 10 + trunc(50) + trunc(1.5), 20 + trunc(-100) + trunc(-1.5)
    EXPECT_EQ(label.GetTextPos(), CPoint(61, -81));
    // Rescaling moves only the text position; the rectangle and the label's own scale stay as they
    // were.
    EXPECT_EQ(label.GetBoundingRect(), rect);
    EXPECT_EQ(label.GetScale(), 1.0);
}

TEST(LabelTest, NeverSelected) {
    CJoint joint(CPoint(100, -200));
    CImageCanvas canvas;
    CEditLabel label(&joint, canvas.DC());
    // The point lies within the text rectangle and the area below encloses the whole label, yet
    // both tests answer no.
    EXPECT_FALSE(label.HitTest(103, -205));
    EXPECT_FALSE(label.IntersectsRect(CRect(0, -400, 400, 0)));
}

} // namespace
