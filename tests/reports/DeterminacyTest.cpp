#include "reports/Determinacy.h"

#include "support/DocFixture.h"

namespace {

class Determinacy : public DocFixture {
protected:
    // A four-panel Pratt bridge: 13 members and 8 joints, the truss of the count in every textbook.
    void Bridge(bool secondHinge) {
        CTrussBuilder b(doc);
        b.AddPrattBridge(4, 10, 10);
        b.AddHinge(0, 0);
        if (secondHinge)
            b.AddHinge(40, 0);
        else
            b.AddRoller(40, 0, 0.0);
        b.AddForce(20, 0, 0, -10);
    }
};

TEST_F(Determinacy, TheStatusBarCountsMembersAndReactionsAgainstTwiceTheJoints) {
    Bridge(false);
    EXPECT_EQ(doc.GetStatusText(), "");
    doc.SolveTruss();
    EXPECT_EQ(doc.GetStatusText(), "13 members + 3 reactions = 2 \u00d7 8 joints: statically determinate");

    // A second hinge and a diagonal crossing the one of the second panel add a reaction and a member.
    doc.OnNewDocument();
    Bridge(true);
    CTrussBuilder(doc).AddMember(10, 0, 20, 10);
    EXPECT_EQ(doc.GetStatusText(), "");
    doc.SolveTruss();
    EXPECT_TRUE(doc.IsSolutionValid());
    EXPECT_EQ(doc.GetStatusText(), "14 members + 4 reactions > 2 \u00d7 8 joints: indeterminate to degree 2");

    // Any edit makes the count stale.
    CTrussBuilder(doc).AddMember(40, 0, 50, 0);
    EXPECT_EQ(doc.GetStatusText(), "");
}

TEST_F(Determinacy, CountsReadInTheSingularAndBelowTwiceTheJoints) {
    EXPECT_EQ(CDeterminacy(1, 1, 2).Count(), "1 member + 1 reaction < 2 \u00d7 2 joints");
    EXPECT_EQ(CDeterminacy(1, 1, 2).Excess(), -2);
    EXPECT_EQ(CDeterminacy(4, 3, 4).UnstableText(), "4 members + 3 reactions < 2 \u00d7 4 joints: unstable");
    EXPECT_EQ(CDeterminacy(3, 3, 3).Text(),
              "3 members + 3 reactions = 2 \u00d7 3 joints: statically determinate");
}

} // namespace
