/*
 * Pins CRect's integer geometry, in which the right and bottom edges lie outside and a rectangle
 * without positive width and height is empty. UnionRect and IntersectRect store their result in
 * the rectangle they are called on and return whether it has any area.
 */
#include "platform/Rect.h"

#include <gtest/gtest.h>

TEST(Rect, PointInsideCountsLeftAndTopEdgesOnly) {
    const CRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.PtInRect({0, 0}));
    EXPECT_TRUE(r.PtInRect({9, 9}));
    EXPECT_FALSE(r.PtInRect({10, 5}));
    EXPECT_FALSE(r.PtInRect({5, 10}));
}

TEST(Rect, UnionIgnoresEmptyRectangles) {
    CRect u;
    EXPECT_TRUE(u.UnionRect(CRect(0, 0, 0, 0), CRect(5, 5, 8, 9)));
    EXPECT_EQ(u, CRect(5, 5, 8, 9));
    EXPECT_TRUE(u.UnionRect(CRect(0, 0, 1, 1), CRect(5, 5, 8, 9)));
    EXPECT_EQ(u, CRect(0, 0, 8, 9));
    // Both inputs are empty, one without width and one running backwards, so the union stored
    // before must be cleared.
    EXPECT_FALSE(u.UnionRect(CRect(3, 3, 3, 9), CRect(1, 1, 0, 0)));
    EXPECT_TRUE(u.IsRectEmpty());
}

TEST(Rect, NormalizeInflateIntersect) {
    CRect r(10, -43, -7, -57);
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(-7, -57, 10, -43));
    r.InflateRect(3, 3);
    EXPECT_EQ(r, CRect(-10, -60, 13, -40));
    CRect i;
    EXPECT_TRUE(i.IntersectRect(r, CRect(0, -50, 100, 0)));
    EXPECT_EQ(i, CRect(0, -50, 13, -40));
    // The two share only the edge x = 13, which has no area.
    EXPECT_FALSE(i.IntersectRect(r, CRect(13, -50, 20, 0)));
}

TEST(Rect, EmptyMeansNoAreaIncludingUpsideDown) {
    struct Case {
        CRect r;
        bool empty;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, false},
        {{0, 0, 0, 5}, true},
        {{0, 0, 5, 0}, true},
        // Not normalized: logical rectangles written top above bottom have a negative height.
        {{-7, -43, 10, -57}, true},
        {{10, 0, -7, 5}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.r.IsRectEmpty(), c.empty)
            << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
    // Null is stricter than empty: a bottom of 1 is enough to end it, although the width is still
    // 0.
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_FALSE(CRect(0, 0, 0, 1).IsRectNull());
}

TEST(Rect, OffsetDeflateAndCentre) {
    CRect r(0, -50, 100, -10);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 40);
    r.OffsetRect(5, -5);
    EXPECT_EQ(r, CRect(5, -55, 105, -15));
    // Each side moves inwards: x from 5..105 to 10..100, y from -55..-15 to -45..-25.
    r.DeflateRect(5, 10);
    EXPECT_EQ(r, CRect(10, -45, 100, -25));
    EXPECT_EQ(r.CenterPoint(), CPoint(55, -35));
    // Integer division truncates toward zero for negative sums.
    EXPECT_EQ(CRect(-3, -3, 0, 0).CenterPoint(), CPoint(-1, -1));
    EXPECT_EQ(CRect(CPoint(1, 2), CPoint(3, 4)).BottomRight(), CPoint(3, 4));
}
