/*
 * Builds small trusses in a document, assembles their stiffness and compares single matrix and
 * load entries with values worked out by hand. Numbering comes before assembly, and the supports
 * come last, because their penalty is taken from the assembled member terms. Rows and columns
 * count from 1, two to a joint, so the second joint's x and y are 3 and 4.
 */
#include "support/DocFixture.h"

#include "analysis/TrussAnalysis.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"

#include <cmath>

namespace {

class Assembly : public DocFixture {
protected:
    void UseUnits(int32_t system) {
        TrussSettings s = doc.Model().Settings();
        s.nUnitSystem = system;
        doc.Model().SetSettings(s);
    }
    void Assemble() {
        doc.NumberElements();
        doc.AssembleStiffness();
    }
    const CSparseSolver& K() const { return doc.Analysis().Solver(); }
};

TEST_F(Assembly, AHorizontalBarStoresOnlyItsAxialTerms) {
    UseUnits(4010);
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddHinge(0, 0);
    Assemble();
    const double k = 29500000.0;
    // With c = 1 and s = 0 the products c*s and s*s vanish, and of sixteen terms only the four
    // between the x rows are left.
    EXPECT_EQ(K().GetEntryCount(), 4u);
    EXPECT_EQ(K().GetAt(1, 1), k);
    EXPECT_EQ(K().GetAt(1, 3), -k);
    EXPECT_EQ(K().GetAt(3, 1), -k);
    EXPECT_EQ(K().GetAt(3, 3), k);
    EXPECT_EQ(doc.GetPenalty(), k);
    EXPECT_FALSE(doc.Model().NeedsSolve());
    doc.ApplySupportConstraints();
    // The largest member term times 1e5: 2.95e7 becomes 2.95e12. The hinge adds it to the stored
    // (1,1) and creates (2,2), hence five entries below.
    EXPECT_EQ(doc.GetPenalty(), 2.95e12);
    EXPECT_EQ(K().GetAt(1, 1), k + 2.95e12);
    EXPECT_EQ(K().GetAt(2, 2), 2.95e12);
    EXPECT_EQ(K().GetEntryCount(), 5u);
}

TEST_F(Assembly, LengthsAreTakenInInches) {
    UseUnits(4000);
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    Assemble();
    EXPECT_DOUBLE_EQ(K().GetAt(1, 1), 29500000.0 / 12);
}

TEST_F(Assembly, ADiagonalBarStoresSixteenHalfTerms) {
    UseUnits(4010);
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 10);
    Assemble();
    // At 45 degrees c*c, c*s and s*s are all 1/2, so the sixteen entries share one size and differ
    // only in sign.
    const double half = 10 * 29500000.0 / std::hypot(10.0, 10.0) / 2;
    EXPECT_EQ(K().GetEntryCount(), 16u);
    for (unsigned r = 1; r <= 4; ++r) {
        for (unsigned c = 1; c <= 4; ++c)
            EXPECT_NEAR(std::fabs(K().GetAt(r, c)), half, 1e-6 * half) << r << "," << c;
    }
}

TEST_F(Assembly, RollersSpringAlongTheirNormal) {
    UseUnits(4010);
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddRoller(0, 0, 0.0);
    // Turned by a right angle, this roller's normal lies along x, so its penalty lands on (3,3).
    b.AddRoller(10, 0, -M_PI / 2);
    Assemble();
    doc.ApplySupportConstraints();
    const double p = 2.95e12;
    EXPECT_EQ(K().GetAt(2, 2), p);
    EXPECT_EQ(K().GetAt(1, 2), 0.0);
    EXPECT_EQ(K().GetAt(3, 3), 29500000.0 + p);
    // cos(-90 degrees) is about 6e-17: the cross terms fall under the threshold and are not stored.
    EXPECT_EQ(K().GetAt(3, 4), 0.0);
    EXPECT_EQ(K().GetEntryCount(), 5u);
}

TEST_F(Assembly, JointsWithoutMembersGiveAnEmptySingularSystem) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddHinge(0, 0);
    b.AddForce(10, 0, 0, 0);
    doc.RemoveElement(doc.Model().Members()[0].get());
    doc.AddElement(std::make_unique<CJoint>(CPoint(500, -500)));
    Assemble();
    doc.ApplySupportConstraints();
    // Two rows mean one joint, the new one: the removed member's ends are gone, and no support or
    // load of theirs is left to add an entry.
    EXPECT_EQ(K().GetRowCount(), 2u);
    EXPECT_EQ(K().GetEntryCount(), 0u);
    EXPECT_EQ(doc.GetPenalty(), 0.0);
    doc.BuildLoadVector();
    EXPECT_EQ(doc.Analysis().LoadVector().GetEntryCount(), 0u);
}

TEST_F(Assembly, LoadsAreTakenInPounds) {
    UseUnits(4020);
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddForce(10, 0, 2.5, 0, true);
    b.AddForce(0, 0, 0, 0);
    doc.NumberElements();
    doc.BuildLoadVector();
    EXPECT_EQ(doc.Analysis().LoadVector().GetEntryCount(), 1u);
    EXPECT_EQ(doc.Analysis().LoadVector().GetAt(3, 1), 2500.0);
}

} // namespace
