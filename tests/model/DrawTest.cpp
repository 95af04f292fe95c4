/*
 * Draws truss elements into an image and checks single pixels or whole snapshots. Two ways of
 * drawing are covered: Draw paints an element in its own colour or the selection colour, and
 * DrawOutline inverts pixels so that a second call removes the first. Logical y grows upwards and
 * the visible area has negative y, so logical (200, -200) is image pixel (200, 200). Elements are
 * meant to leave the device context as they found it, which several tests check directly.
 */
#include "ModelTestSupport.h"
#include "model/EditLabel.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"

#include <gtest/gtest.h>

namespace {

const QColor kSelection(250, 250, 90);
const QColor kLightGray(192, 192, 192);
const QColor kPlate(200, 255, 200);

// Drawn twice under the inverting raster operation, an outline leaves every pixel as it was.
void ExpectOutlineErasesItself(CElement& element) {
    CImageCanvas canvas;
    canvas.FillPattern();
    const QImage before = canvas.Snapshot();
    canvas.DC().SetROP2(R2_NOTXORPEN);
    element.DrawOutline(canvas.DC());
    const QImage once = canvas.Snapshot();
    // Set again so that both passes start in the same mode, whatever the first one left behind.
    canvas.DC().SetROP2(R2_NOTXORPEN);
    element.DrawOutline(canvas.DC());
    // An outline that drew nothing would pass the comparison below, so this rules it out.
    EXPECT_NE(once, before) << "the outline drew nothing";
    EXPECT_EQ(canvas.Snapshot(), before);
}

TEST(DrawTest, MemberBodyInItsColourOrTheSelectionColour) {
    CMember member(100, -200, 300, -200, 7);
    {
        CImageCanvas canvas;
        member.Draw(canvas.DC());
        EXPECT_EQ(canvas.PixelAt(200, -200), QColor(175, 175, 255));
        // The body is 7 wide, about 3 to either side of its axis, so a point 10 away is
        // background.
        EXPECT_EQ(canvas.PixelAt(200, -190), QColor(Qt::white));
    }
    member.SetSelected(true);
    CImageCanvas canvas;
    member.Draw(canvas.DC());
    EXPECT_EQ(canvas.PixelAt(200, -200), kSelection);
}

TEST(DrawTest, DrawingRestoresTheDeviceContext) {
    CMember member(100, -200, 300, -200, 7);
    CFixedSupport hinge(200, -100, 200, -200, 7);
    CImageCanvas canvas;
    CDC& dc = canvas.DC();
    // A mode, pen and brush unlike those of normal drawing, so that a missing restore shows up.
    dc.SetROP2(R2_NOTXORPEN);
    const CPen pen{PS_DOT, 1, Qt::blue};
    const CBrush brush{Qt::green};
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    member.Draw(dc);
    EXPECT_EQ(dc.GetROP2(), R2_NOTXORPEN);
    dc.SetROP2(R2_COPYPEN);
    hinge.DrawOutline(dc);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    // Selecting returns the object selected until now, which makes it a way to read the current
    // pen and, below, the brush.
    EXPECT_EQ(dc.SelectPen(CPen{}), pen);
    EXPECT_EQ(dc.SelectBrush(CBrush{}), brush);
    // Normal drawing is in copy mode whatever the context was in.
    EXPECT_EQ(canvas.PixelAt(200, -200), QColor(175, 175, 255));
}

TEST(DrawTest, OutlinesAreClosed) {
    CImageCanvas canvas;
    CMember member(100, -200, 300, -200, 7);
    member.DrawOutline(canvas.DC());
    // The width of 7 puts the long edges 3 units from the axis, at -197 and -203, while the axis
    // itself stays empty.
    EXPECT_EQ(canvas.PixelAt(200, -197), QColor(Qt::black)); // the side from the last point back to the first
    EXPECT_EQ(canvas.PixelAt(200, -203), QColor(Qt::black));
    EXPECT_EQ(canvas.PixelAt(200, -200), QColor(Qt::white));

    CFixedSupport hinge(200, -200, 200, -300, 7);
    hinge.DrawOutline(canvas.DC());
    EXPECT_EQ(canvas.PixelAt(175, -221), QColor(Qt::black)); // plate closed up to the first foot
    EXPECT_EQ(canvas.PixelAt(191, -212), QColor(Qt::white)); // no line across the body
}

TEST(DrawTest, ForceArrowIsRedOrSelected) {
    CForce force(100, -200, 300, -200, KIND_FORCE_TAIL);
    {
        CImageCanvas canvas;
        force.Draw(canvas.DC());
        EXPECT_EQ(canvas.PixelAt(200, -200), QColor(255, 0, 0));
    }
    force.SetSelected(true);
    CImageCanvas canvas;
    force.Draw(canvas.DC());
    EXPECT_EQ(canvas.PixelAt(200, -200), kSelection);
}

TEST(DrawTest, SupportBodyPlateAndWheels) {
    CFixedSupport hinge(200, -200, 200, -300, 7);
    CRollerSupport roller(200, -200, 200, -300, 7);
    {
        CImageCanvas canvas;
        hinge.Draw(canvas.DC());
        EXPECT_EQ(canvas.PixelAt(200, -214), kLightGray);
        // The roller's plate, checked below, lies 10 units lower, which leaves room for its
        // wheels.
        EXPECT_EQ(canvas.PixelAt(200, -224), kPlate); // plate from -221 to -226
    }
    {
        CImageCanvas canvas;
        roller.Draw(canvas.DC());
        EXPECT_EQ(canvas.PixelAt(200, -214), kLightGray);
        EXPECT_EQ(canvas.PixelAt(roller.GetWheelCentre(1).x, roller.GetWheelCentre(1).y), QColor(Qt::black));
        EXPECT_EQ(canvas.PixelAt(200, -234), kPlate); // plate from -231 to -236
    }
    hinge.SetSelected(true);
    roller.SetSelected(true);
    CImageCanvas canvas;
    // Both supports share one canvas and overlap, so the hinge is checked before the roller is
    // painted over it.
    hinge.Draw(canvas.DC());
    EXPECT_EQ(canvas.PixelAt(200, -214), kSelection);
    EXPECT_EQ(canvas.PixelAt(200, -224), kSelection);
    roller.Draw(canvas.DC());
    EXPECT_EQ(canvas.PixelAt(roller.GetWheelCentre(2).x, roller.GetWheelCentre(2).y), kSelection);
}

TEST(DrawTest, OutlinesEraseThemselves) {
    // Slanted and upright directions are mixed, because sloping edges are where a pixel could be
    // drawn twice and cancel itself.
    CMember member(50, -60, 320, -250, 7);
    ExpectOutlineErasesItself(member);
    CForce head(200, -200, 120, -130, KIND_FORCE_HEAD);
    ExpectOutlineErasesItself(head);
    CForce tail(200, -200, 200, -300, KIND_FORCE_TAIL);
    ExpectOutlineErasesItself(tail);
    CFixedSupport hinge(200, -200, 260, -260, 7);
    ExpectOutlineErasesItself(hinge);
    CRollerSupport roller(200, -200, 200, -300, 7);
    ExpectOutlineErasesItself(roller);

    CJoint joint(CPoint(150, -150));
    // Named before the label is made, so the label has a text to outline.
    joint.SetName("ABC");
    CImageCanvas canvas;
    CEditLabel label(&joint, canvas.DC());
    ExpectOutlineErasesItself(label);
}

// The canvas is left in its initial copy mode. The support must switch to inverting by itself and
// switch back, or the second outline could not bring the pattern back.
TEST(DrawTest, SupportOutlinesInvertEvenInCopyMode) {
    CRollerSupport roller(200, -200, 200, -300, 7);
    CImageCanvas canvas;
    canvas.FillPattern();
    const QImage before = canvas.Snapshot();
    roller.DrawOutline(canvas.DC());
    EXPECT_EQ(canvas.DC().GetROP2(), R2_COPYPEN);
    roller.DrawOutline(canvas.DC());
    EXPECT_EQ(canvas.Snapshot(), before);
}

TEST(DrawTest, LabelTextIsBlack) {
    CJoint joint(CPoint(150, -150));
    joint.SetName("W");
    CImageCanvas canvas;
    CEditLabel label(&joint, canvas.DC());
    label.Draw(canvas.DC());
    const CRect r = label.GetBoundingRect();
    const QImage image = canvas.Snapshot();
    int black = 0;
    // Image rows run downwards, so logical y is negated: a box from -160 to -140 covers rows 140
    // to 159.
    for (int y = -r.bottom; y < -r.top; ++y)
        for (int x = r.left; x < r.right; ++x)
            black += image.pixelColor(x, y) == QColor(Qt::black);
    // Edge pixels may be blended with the background and the glyph depends on the font, so a low
    // limit is used instead of an exact count.
    EXPECT_GT(black, 10);
}

} // namespace
