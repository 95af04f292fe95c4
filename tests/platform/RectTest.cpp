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
    EXPECT_FALSE(i.IntersectRect(r, CRect(13, -50, 20, 0)));
}
