/*
 * Checks what the drawing view paints and where it scrolls: grid, snapping, scroll range, opening
 * position, joint mark and partial repaints. The picture tests read the view's back buffer: they
 * bring it up to date with UpdateNow, keep a copy, change something and compare. Red painted
 * straight into the buffer serves as a tracer, since pixels that are still red afterwards were not
 * repainted. Logical units are hundredths of an inch with y falling towards the bottom, while
 * scroll bars and images count pixels, so expected values go through PixelsPerInch / 100.
 */
#include "MainWindowFixture.h"

#include "document/TrussBuilder.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "platform/DC.h"
#include "res/CommandIds.h"
#include "views/KestranaTabbedListView.h"
#include "views/KestranaView.h"
#include "views/ListCtrl.h"

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <climits>

namespace {

// Compared pixel by pixel, so it has to be a colour that the drawing itself does not use.
const QColor kJunk(255, 0, 0);
// The joint mark's green as not-xor leaves it on white.
const QRgb kMarkOnWhite = qRgb(50, 255, 50);

// One member in the middle of the default 80 by 80 inch drawing: the builder's origin lies ten grid spaces
// of 0.2 inch in from the bottom-left corner, so x = 190 and y = 190 spaces reach (4000, -4000).
void BuildMiddleMember(CKestranaDoc& doc) {
    CTrussBuilder builder(doc);
    // The ends fall at x = (10 + 185) × 20 = 3900 and (10 + 195) × 20 = 4100, with 4000 midway.
    builder.AddMember(185, 190, 195, 190);
}

class DrawingViewTest : public MainWindowFixture {
protected:
    // An empty drawing area of 10 by 10 inches (1000 logical units) with the grid every 20 units.
    void UseSmallDrawing(bool showGrid) {
        // Changes a copy of the settings and hands it back, so the settings not named here keep
        // their values.
        TrussSettings settings = Doc().Model().Settings();
        settings.nDrawingUnits = 6010;
        settings.dLimitX = 10.0;
        settings.dLimitY = 10.0;
        settings.dGridResolution = 0.2;
        settings.bShowGrid = showGrid;
        Doc().Model().SetSettings(settings);
        // The view takes up new limits and grid here, so this comes after SetSettings and before
        // the scroll and the repaint that depend on them.
        Doc().RefreshDrawingAids();
        DrawingView()->ScrollToPosition(CPoint(0, 0));
        // Marks the whole pane as out of date, and UpdateNow then paints it at once, so a test can
        // read the back buffer straight after this helper.
        DrawingView()->InvalidateAll();
        DrawingView()->UpdateNow();
    }

    // The device pixel of a logical point with the view scrolled to its top-left corner.
    QPoint Device(int x, int y) const {
        // At 96 dots per inch the scale is 0.96, so (1000, -1000) becomes pixel (960, 960). The
        // sign of y turns because pixels count downwards.
        const double scale = DrawingView()->PixelsPerInch() / 100.0;
        return {static_cast<int>(std::lround(x * scale)), static_cast<int>(std::lround(-y * scale))};
    }

    // Paints the whole pane red in the back buffer, the way immediate drawing does, without invalidating.
    void PaintJunk() {
        std::unique_ptr<CDC> dc = DrawingView()->GetPreparedDC();
        const CRect client(0, 0, DrawingView()->viewport()->width(), DrawingView()->viewport()->height());
        // The client rectangle is in pixels but the device context draws in logical units, so it
        // is converted first.
        dc->FillSolidRect(dc->DPtoLP(client), kJunk);
    }

    // True as soon as some part of the truss shows; the whole of it need not fit.
    bool TrussInPane() const {
        CRect truss;
        for (CElement* e : Doc().DrawList())
            truss.UnionRect(truss, e->GetBoundingRect());
        const CRect device = DrawingView()->ToDevice(truss);
        const QRect pane(QPoint(0, 0), DrawingView()->viewport()->size());
        // A QRect made from two corners includes both, so even a flat member gives a rectangle
        // with some height to intersect.
        return QRect(QPoint(device.left, device.top), QPoint(device.right, device.bottom)).intersects(pane);
    }

    int CountPixels(QRgb colour) const {
        // This format has no transparency, so a pixel reads back with full alpha and can be
        // compared with a qRgb value directly.
        const QImage image = DrawingView()->BackBuffer().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == colour;
        }
        return count;
    }

    QRect BlackPixelBounds() const {
        const QImage image = DrawingView()->BackBuffer().convertToFormat(QImage::Format_RGB32);
        // Starts as a null rectangle, which uniting ignores. If no black pixel turns up it stays
        // null, and the hidden grid test relies on that.
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == qRgb(0, 0, 0))
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }
};

TEST_F(DrawingViewTest, GridDotsAreOnlyInsideTheDrawingArea) {
    // The pane has to reach past the ten inches of the drawing, or its own edge would cut off the
    // stray dots this test looks for. The resize comes before the drawing is set up and painted.
    Frame()->resize(1600, 1300);
    QApplication::processEvents();
    UseSmallDrawing(true);
    const QPoint corner = Device(1000, -1000);
    // At 96 dots per inch the grid spacing is 19.2 pixels, so 20 spare pixels leave room for one
    // more column or row of dots.
    ASSERT_GT(DrawingView()->viewport()->width(), corner.x() + 20) << "the pane must be wider than the drawing";
    ASSERT_GT(DrawingView()->viewport()->height(), corner.y() + 20);

    const QImage image = DrawingView()->BackBuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(Device(0, 0)), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(Device(20, -40)), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(corner), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(Device(10, -10)), qRgb(0, 0, 0)) << "nothing between grid points";
    // The bounds run from the first dot to the corner dot and no further, so the last column and
    // row are painted and nothing black lies beyond them.
    EXPECT_EQ(BlackPixelBounds(), QRect(QPoint(0, 0), corner));
}

TEST_F(DrawingViewTest, HiddenGridPaintsNothingButElements) {
    UseSmallDrawing(false);
    // The document is empty, so black could come from the grid alone.
    EXPECT_TRUE(BlackPixelBounds().isNull());
}

TEST_F(DrawingViewTest, SnapToGridClampsAndRoundsAtHalfASpacing) {
    UseSmallDrawing(true);
    ASSERT_EQ(Doc().GetGridSpacing(), 20);
    struct Case {
        CPoint in;
        CPoint out;
    };
    // A tie goes to the farther grid line: 9 falls back to 0, but 10 goes on to 20. Points outside
    // come to the nearest edge, so 1010, which would round to 1020, ends at 1000.
    const Case cases[] = {
        {{9, -9}, {0, 0}},          {{10, -10}, {20, -20}},     {{29, -31}, {20, -40}},
        {{-50, 30}, {0, 0}},        {{2000, -2000}, {1000, -1000}}, {{-5, -509}, {0, -500}},
        {{1010, -10}, {1000, -20}},
    };
    for (const Case& c : cases) {
        const CPoint snapped = DrawingView()->SnapToGrid(c.in);
        EXPECT_EQ(snapped, c.out) << c.in.x << ", " << c.in.y;
    }
}

TEST_F(DrawingViewTest, OddSpacingSnapsTheLowerHalfStepAway) {
    TrussSettings settings = Doc().Model().Settings();
    settings.dGridResolution = 0.05; // 5 logical units
    Doc().Model().SetSettings(settings);
    Doc().RefreshDrawingAids();
    ASSERT_EQ(Doc().GetGridSpacing(), 5);
    // The turn lies at 2, which is 5 / 2 in whole numbers. So 101 goes back to 100, while 102 goes
    // on to 105 although 100 is nearer.
    for (int rest : {0, 1})
        EXPECT_EQ(DrawingView()->SnapToGrid(CPoint(100 + rest, -100)).x, 100) << rest;
    for (int rest : {2, 3, 4})
        EXPECT_EQ(DrawingView()->SnapToGrid(CPoint(100 + rest, -100)).x, 105) << rest;
}

TEST_F(DrawingViewTest, PhysicalCoordinatesCountWholeGridStepsFromTheOrigin) {
    DrawingView()->SetOrigin(100, -200);
    double x = 0;
    double y = 0;
    // Parts of a step are cut off towards zero: (159 - 100) / 20 = 2.95 gives 2, and (-241 + 200)
    // / 20 = -2.05 gives -2.
    DrawingView()->ToPhysical(CPoint(159, -241), x, y);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(y, -2.0);
    DrawingView()->ToPhysical(CPoint(100, -200), x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

TEST_F(DrawingViewTest, EmptyDocumentOpensScrolledToTheMiddleOfItsDrawingArea) {
    Frame()->resize(900, 700);
    QApplication::processEvents();
    // Made after the resize, so that the opening position is worked out for the pane's new size.
    ASSERT_TRUE(app->OnFileNew());
    const CSize limits = Doc().GetLimits();
    ASSERT_EQ(limits, CSize(8000, 8000));
    const int width = DrawingView()->viewport()->width();
    const int height = DrawingView()->viewport()->height();
    const double scale = DrawingView()->PixelsPerInch() / 100.0;
    // Half the pane is taken from the middle first and the result is scaled: for a pane 600 wide
    // at 96 dots per inch, (4000 - 300) × 0.96 = 3552. One pixel is allowed for rounding.
    EXPECT_NEAR(DrawingView()->horizontalScrollBar()->value(), (4000 - width / 2) * scale, 1);
    EXPECT_NEAR(DrawingView()->verticalScrollBar()->value(), (4000 - height / 2) * scale, 1);
}

TEST_F(DrawingViewTest, DocumentWithElementsOpensCentredOnThem) {
    Open(SaveModel(QStringLiteral("middle.trs"), BuildMiddleMember));
    const CPoint centre = Doc().GetDrawingCentre();
    // The centre may differ from the member's middle by up to one grid space.
    ASSERT_NEAR(centre.x, 4000, 20);
    ASSERT_NEAR(centre.y, -4000, 20);
    const int width = DrawingView()->viewport()->width();
    const int height = DrawingView()->viewport()->height();
    const double scale = DrawingView()->PixelsPerInch() / 100.0;
    const QScrollBar* h = DrawingView()->horizontalScrollBar();
    const QScrollBar* v = DrawingView()->verticalScrollBar();
    const double x = (centre.x - width / 2) * scale;
    // The centre's y is negative, so half the height is added before the sign turns: for a height
    // of 500, -(-4000 + 250) = 3750 units down from the top.
    const double y = -(centre.y + height / 2) * scale;
    ASSERT_TRUE(x > 0 && x < h->maximum()) << "the position must not be one the scroll range forces";
    ASSERT_TRUE(y > 0 && y < v->maximum());
    EXPECT_NEAR(h->value(), x, 1);
    EXPECT_NEAR(v->value(), y, 1);
}

// The range is the drawing's width in pixels less the pane, even where the drawing in logical units times
// the screen's dots per inch is beyond an int.
TEST_F(DrawingViewTest, HugeDrawingScrollsToItsFarEdge) {
    const QWidget* pane = DrawingView()->viewport();
    // At 96 dots per inch the first size gives 30,000,000 × 96 = 2,880,000,000, past the largest
    // int of 2,147,483,647, although the width itself is just 28,800,000 pixels.
    for (int total : {30'000'000, INT_MAX}) {
        DrawingView()->SetScrollSizes(CSize(total, total));
        // Starting with 1.0 makes the whole product a double, so the expected value cannot
        // overflow. The cap matters above 100 dots per inch, where INT_MAX units would need more
        // pixels than an int can count.
        const double width = std::min<double>(INT_MAX, 1.0 * total * pane->logicalDpiX() / 100.0);
        const double height = std::min<double>(INT_MAX, 1.0 * total * pane->logicalDpiY() / 100.0);
        EXPECT_NEAR(DrawingView()->horizontalScrollBar()->maximum(), width - pane->width(), 1) << total;
        EXPECT_NEAR(DrawingView()->verticalScrollBar()->maximum(), height - pane->height(), 1) << total;
    }
}

// A file may hold a truss beyond its drawing area: the worked example saved with limits of 10 by 10 inches
// lies some 78 inches down, far past the 1000 units of the area.
TEST_F(DrawingViewTest, ATrussBeyondTheDrawingAreaIsScrolledIntoView) {
    Open(SaveModel(QStringLiteral("beyond.trs"), [](CKestranaDoc& doc) {
        // The member goes in while the area is still 80 inches high, which puts it at y = -8000 +
        // 200 = -7800. Shrinking the limits afterwards does not move it.
        CTrussBuilder(doc).AddMember(0, 0, 10, 0);
        TrussSettings small = doc.Model().Settings();
        small.dLimitX = 10.0;
        small.dLimitY = 10.0;
        doc.Model().SetSettings(small);
    }));
    // Shows that the small limits came through the file and were not widened to hold the truss.
    ASSERT_EQ(Doc().GetLimits(), CSize(1000, 1000));
    ASSERT_LT(Doc().Model().Members()[0]->GetEnd1().y, -7000);
    EXPECT_TRUE(TrussInPane());
}

TEST_F(DrawingViewTest, AResizeThatWouldHideTheTrussScrollsItBack) {
    // A short member in the bottom-right corner of the 80 by 80 inch drawing.
    Open(SaveModel(QStringLiteral("corner.trs"), [](CKestranaDoc& doc) { CTrussBuilder(doc).AddMember(385, 0, 389, 0); }));
    // The member runs from x = (10 + 385) × 20 = 7900 to 7980, close to the right edge at 8000, so
    // a narrower pane can easily lose it.
    ASSERT_TRUE(TrussInPane());
    // A maximised window has to return to its normal state before a new size can apply.
    Frame()->showNormal();
    Frame()->resize(500, 400);
    QApplication::processEvents();
    ASSERT_LT(DrawingView()->viewport()->width(), 400);
    EXPECT_TRUE(TrussInPane());
}

TEST_F(DrawingViewTest, MarkedJointStaysMarkedThroughARepaint) {
    Open(SaveWorkedExample());
    CJoint* joint = Doc().Model().Joints()[0].get();
    DrawingView()->UpdateNow();
    // The copy has its own pixels, so later painting into the back buffer cannot change it.
    const QImage before = DrawingView()->BackBuffer().copy();
    Doc().UpdateAllViews(nullptr, HINT_MARK_JOINT, joint);
    const QImage marked = DrawingView()->BackBuffer().copy();
    EXPECT_NE(marked, before);
    DrawingView()->InvalidateAll();
    DrawingView()->UpdateNow();
    // The mark is drawn by inverting, so drawing it twice would wipe it out. An equal picture
    // shows that the full repaint put it back exactly once.
    EXPECT_EQ(DrawingView()->BackBuffer(), marked);
}

TEST_F(DrawingViewTest, OpeningAnotherFileDropsTheJointMark) {
    const QString roof = QStringLiteral(KESTRANA_EXAMPLES "/roof.trs");
    Open(roof);
    DrawingView()->UpdateNow();
    const QImage clean = DrawingView()->BackBuffer().copy();

    Open(QStringLiteral(KESTRANA_EXAMPLES "/bridge.trs"));
    const auto c = std::find_if(Doc().Model().Joints().begin(), Doc().Model().Joints().end(),
                                [](const auto& j) { return j->GetName() == QStringLiteral("C"); });
    ASSERT_NE(c, Doc().Model().Joints().end());
    Doc().UpdateAllViews(nullptr, HINT_MARK_JOINT, c->get());
    // The mark has to be up before the next file opens, or the checks at the end would hold
    // without anything having been dropped.
    ASSERT_TRUE(DrawingView()->JointHighlight().IsOnScreen());

    Open(roof);
    DrawingView()->UpdateNow();
    EXPECT_FALSE(DrawingView()->JointHighlight().IsOnScreen());
    // Same file, same opening position: any difference from the first picture would be left over
    // from the mark.
    EXPECT_EQ(DrawingView()->BackBuffer(), clean);
}

TEST_F(DrawingViewTest, JointMarkLastsAsLongAsAJointHasItsBox) {
    Open(SaveModel(QStringLiteral("middle.trs"), BuildMiddleMember));
    Doc().UpdateAllViews(nullptr, HINT_MARK_JOINT, Doc().Model().Joints()[1].get());
    DrawingView()->UpdateNow();
    ASSERT_GT(CountPixels(kMarkOnWhite), 0);

    // A general update is no reason to drop the mark while a joint still has the marked box.
    Doc().UpdateAllViews(nullptr, HINT_ALL);
    DrawingView()->UpdateNow();
    EXPECT_TRUE(DrawingView()->JointHighlight().IsOnScreen()) << "the joint is still there";
    EXPECT_GT(CountPixels(kMarkOnWhite), 0);

    Doc().AddToSelection(Doc().Model().Members()[0].get());
    // Deleting the last member takes its two joints with it, and that leaves the mark without a
    // joint.
    Doc().OnEditDelete();
    ASSERT_TRUE(Doc().Model().Joints().empty());
    DrawingView()->UpdateNow();
    EXPECT_FALSE(DrawingView()->JointHighlight().IsOnScreen());
    EXPECT_EQ(CountPixels(kMarkOnWhite), 0);
}

TEST_F(DrawingViewTest, RedrawRepaintsTheSameStillPicture) {
    Open(SaveWorkedExample());
    DrawingView()->UpdateNow();
    const QImage clean = DrawingView()->BackBuffer().copy();
    PaintJunk();
    // Nothing has been marked as out of date, so this paints nothing and the red stays.
    DrawingView()->UpdateNow();
    ASSERT_NE(DrawingView()->BackBuffer(), clean) << "junk drawn at once stays until something repaints";
    Frame()->RunCommand(ID_VIEW_REDRAW);
    DrawingView()->UpdateNow();
    EXPECT_EQ(DrawingView()->BackBuffer(), clean);
}

// Selecting a member repaints its rectangle and 20 pixels around it; the junk elsewhere shows that nothing
// else was painted.
TEST_F(DrawingViewTest, SelectionChangeRepaintsOnlyAroundTheElement) {
    Open(SaveModel(QStringLiteral("middle.trs"), BuildMiddleMember));
    // With one image pixel for each device pixel, rectangles from LPtoDP can be used on the image
    // as they are.
    ASSERT_EQ(DrawingView()->BackBuffer().devicePixelRatio(), 1.0);
    DrawingView()->UpdateNow();
    PaintJunk();
    DrawingView()->UpdateNow();
    CMember* member = Doc().Model().Members()[0].get();
    // The selection is made through the list, so the view learns of it by a document update and
    // not through its own mouse handling.
    ClickRow(ListView()->MembersList(), 0);
    ASSERT_TRUE(member->IsSelected());
    DrawingView()->UpdateNow();
    const QImage local = DrawingView()->BackBuffer().convertToFormat(QImage::Format_RGB32);

    QRect around;
    {
        CRect device = DrawingView()->GetPreparedDC()->LPtoDP(member->GetBoundingRect());
        // Top and bottom may come out swapped, because logical y runs upwards. They are put in
        // order first, since growing a swapped rectangle would shrink its height.
        device.NormalizeRect();
        device.InflateRect(20, 20);
        around = QRect(device.left, device.top, device.Width(), device.Height());
    }
    ASSERT_TRUE(QRect(QPoint(0, 0), local.size()).contains(around)) << "the member must lie inside the pane";
    // The member is still selected, so a full repaint now gives the picture that the partial one
    // should match inside the rectangle.
    DrawingView()->InvalidateAll();
    DrawingView()->UpdateNow();
    const QImage clean = DrawingView()->BackBuffer().convertToFormat(QImage::Format_RGB32);

    // Inside the rectangle no trace of red may remain; the count below checks the other half, that
    // everything outside is still red.
    EXPECT_EQ(local.copy(around), clean.copy(around));
    int outsideNotJunk = 0;
    for (int y = 0; y < local.height(); ++y) {
        for (int x = 0; x < local.width(); ++x)
            outsideNotJunk += !around.contains(x, y) && local.pixel(x, y) != kJunk.rgb();
    }
    EXPECT_EQ(outsideNotJunk, 0);
}

} // namespace
