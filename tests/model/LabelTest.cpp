#include "ModelTestSupport.h"
#include "model/EditLabel.h"
#include "model/Joint.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelTest, TextRectangleHasAMarginOfThree) {
    EXPECT_EQ(CEditLabel::TextRect(CPoint(0, 0), CSize(40, 16)), CRect(-3, -19, 43, 3));
    EXPECT_EQ(CEditLabel::TextRect(CPoint(102, -202), CSize(10, 20)), CRect(99, -225, 115, -199));
}

TEST(LabelTest, PlacedBesideTheJointThenAtItsOffsetWhenDrawn) {
    CJoint::SetNextJointName(0);
    CJoint joint(CPoint(100, -200));
    CImageCanvas canvas;
    CDC& dc = canvas.DC();
    CEditLabel label(&joint, dc);
    EXPECT_EQ(label.GetKind(), KIND_LABEL);
    EXPECT_EQ(label.GetText(), "A");
    EXPECT_EQ(label.GetTextPos(), CPoint(102, -202));
    const CSize extent = dc.GetTextExtent("A");
    EXPECT_EQ(label.GetBoundingRect(), CEditLabel::TextRect(CPoint(102, -202), extent));

    label.Draw(dc);
    EXPECT_EQ(label.GetTextPos(), CPoint(100, -200));
    EXPECT_EQ(label.GetBoundingRect(), CEditLabel::TextRect(CPoint(100, -200), extent));
}

TEST(LabelTest, DraggingSetsTheJointsOffset) {
    CJoint joint(CPoint(100, -200));
    CImageCanvas canvas;
    CEditLabel label(&joint, canvas.DC());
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
    label.Rescale(1, -1, 0.5, 10, 20);
    // 10 + trunc(50) + trunc(1.5), 20 + trunc(-100) + trunc(-1.5)
    EXPECT_EQ(label.GetTextPos(), CPoint(61, -81));
    EXPECT_EQ(label.GetBoundingRect(), rect);
    EXPECT_EQ(label.GetScale(), 1.0);
}

TEST(LabelTest, NeverSelected) {
    CJoint joint(CPoint(100, -200));
    CImageCanvas canvas;
    CEditLabel label(&joint, canvas.DC());
    EXPECT_FALSE(label.HitTest(103, -205));
    EXPECT_FALSE(label.IntersectsRect(CRect(0, -400, 400, 0)));
}

} // namespace
