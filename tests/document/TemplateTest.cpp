/*
 * Turns template shapes into trusses in a document and checks the result against statics, a saved
 * example and the drawing grid. A test describes a shape with ShapeOf, has Build check and add it,
 * solves where forces matter, and then reads the model. Solving has to come before any look at
 * forces or reactions. Members are looked up by the coordinates of their ends, so expected values
 * are stated as geometry and do not depend on names. The cases of a table share one document, so
 * it is started afresh for each.
 */
#include "document/TrussTemplate.h"
#include "model/Element.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "model/RollerSupport.h"
#include "support/DocFixture.h"

#include <cmath>

namespace {

using EKind = CTrussTemplate::EKind;

CTrussTemplate::Shape ShapeOf(EKind kind, double span, double height, int panels,
                              std::optional<double> load) {
    CTrussTemplate::Shape s;
    s.kind = kind;
    s.span = span;
    s.height = height;
    s.panels = panels;
    s.load = load;
    return s;
}

class Template : public DocFixture {
protected:
    // The asserts leave Build alone, not the test that called it, which goes on and reports its
    // own failures. Nothing is cleared here; tests that build twice call OnNewDocument in between.
    void Build(const CTrussTemplate::Shape& shape) {
        ASSERT_TRUE(CTrussTemplate::Refusal(shape).isEmpty());
        ASSERT_TRUE(CTrussBuilder(doc).AddTemplate(CTrussTemplate::Make(shape)));
    }
    // Takes the ends in either order, since a member's first joint may be either one. The
    // tolerance of 1e-9 lets coordinates such as 10 / 3 match when they were rounded along another
    // path.
    const CMember* Between(double x1, double y1, double x2, double y2) const {
        const auto at = [](const CJoint* j, double x, double y) {
            return std::fabs(j->GetX() - x) < 1e-9 && std::fabs(j->GetY() - y) < 1e-9;
        };
        for (const auto& m : doc.Model().Members()) {
            const CJoint* a = m->GetJoint1();
            const CJoint* b = m->GetJoint2();
            if ((at(a, x1, y1) && at(b, x2, y2)) || (at(a, x2, y2) && at(b, x1, y1)))
                return m.get();
        }
        ADD_FAILURE() << "no member " << x1 << "," << y1 << " - " << x2 << "," << y2;
        return nullptr;
    }
    // Positive is tension, negative compression. Without such a member the result is NAN, which
    // fails any EXPECT_NEAR, so the caller needs no null check.
    double ForceBetween(double x1, double y1, double x2, double y2) const {
        const CMember* m = Between(x1, y1, x2, y2);
        return m ? m->GetForce() : NAN;
    }
};

struct CountCase {
    EKind kind;
    int panels;
    std::size_t joints;
    std::size_t members;
    // With a load of 1.0 at each loaded joint this is both the number of forces and the sum the
    // supports must lift.
    std::size_t loads;
};

TEST_F(Template, EveryKindHasItsCountsIsDeterminateAndSolves) {
    const CountCase cases[] = {
        {EKind::Pratt, 6, 12, 21, 5},          {EKind::Howe, 4, 8, 13, 3},       {EKind::Warren, 4, 9, 15, 3},
        {EKind::WarrenVerticals, 4, 8, 13, 3}, {EKind::KTruss, 6, 16, 29, 5},    {EKind::Fink, 0, 7, 11, 3},
        {EKind::Scissors, 0, 8, 13, 3},        {EKind::Cantilever, 3, 8, 12, 3},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(CTrussTemplate::Info(c.kind).key);
        doc.OnNewDocument();
        Build(ShapeOf(c.kind, 24, 6, c.panels, 1.0));
        EXPECT_EQ(doc.Model().Joints().size(), c.joints);
        EXPECT_EQ(doc.Model().Members().size(), c.members);
        EXPECT_EQ(doc.Model().Forces().size(), c.loads);
        // A hinge gives two reactions and a roller one. Two equations per joint must equal the
        // unknowns: Pratt 2 * 12 = 21 + 3, while the cantilever's 2 * 8 = 12 + 4 needs supports
        // with four reactions.
        const std::size_t reactions = 2 * doc.Model().Hinges().size() + doc.Model().Rollers().size();
        EXPECT_EQ(2 * doc.Model().Joints().size(), doc.Model().Members().size() + reactions);
        for (const auto& j : doc.Model().Joints())
            EXPECT_TRUE(j->AreCoordsSet()) << j->GetName().toStdString();
        doc.SolveTruss();
        ASSERT_TRUE(doc.IsSolutionValid());
        double lifted = 0.0;
        for (const auto& r : doc.Model().Reactions())
            lifted += r->GetRy();
        EXPECT_NEAR(lifted, static_cast<double>(c.loads), 1e-6);
    }
}

TEST_F(Template, TheSixPanelPrattIsTheExampleBridge) {
    CKestranaDoc example(ui);
    ASSERT_TRUE(example.OnOpenDocument(QStringLiteral(KESTRANA_EXAMPLES "/bridge.trs")).ok);
    example.SolveTruss();
    ASSERT_TRUE(example.IsSolutionValid());

    TrussSettings units = doc.Model().Settings();
    units.nUnitSystem = example.Model().Settings().nUnitSystem;
    doc.Model().SetSettings(units);
    Build(ShapeOf(EKind::Pratt, 60, 10, 6, 10.0));
    doc.SolveTruss();
    ASSERT_TRUE(doc.IsSolutionValid());
    // The loop below visits the example's members only; equal counts rule out extra members in the
    // template.
    ASSERT_EQ(doc.Model().Members().size(), example.Model().Members().size());
    ASSERT_EQ(doc.Model().Joints().size(), example.Model().Joints().size());
    for (const auto& m : example.Model().Members()) {
        const CJoint* a = m->GetJoint1();
        const CJoint* b = m->GetJoint2();
        EXPECT_NEAR(ForceBetween(a->GetX(), a->GetY(), b->GetX(), b->GetY()), m->GetForce(), 1e-6)
            << m->GetName().toStdString();
    }
}

struct HandForce {
    double x1, y1, x2, y2;
    double force;
};

// Forces worked out by the method of joints (sections for the chords at midspan), loads of 1.
TEST_F(Template, LoadedTemplatesCarryTheForcesOfTheMethodOfJoints) {
    const double r2 = std::sqrt(2.0);
    const double r13 = std::sqrt(13.0);
    const struct {
        CTrussTemplate::Shape shape;
        // The entries not explained beside their rows follow the same way. In the Pratt truss,
        // moments about the top joint at 20 give the bottom chord (2.5 * 20 - 1 * 10) / 10 = 4.0,
        // and the diagonal from 10 to 20 carries the shear 2.5 - 1 = 1.5, times sqrt 2 for its
        // slope.
        std::vector<HandForce> forces;
    } cases[] = {
        // Reactions 2.5; end post 2.5 * sqrt 2 in compression, top chord at midspan 2.5 * 30 - 3 * 10
        // over 10.
        {ShapeOf(EKind::Pratt, 60, 10, 6, 1.0),
         {{0, 0, 10, 10, -2.5 * r2},
          {0, 0, 10, 0, 2.5},
          {10, 0, 10, 10, 1.0},
          {20, 10, 30, 10, -4.5},
          {20, 0, 30, 0, 4.0},
          {10, 10, 20, 0, 1.5 * r2}}},
        // Howe: the diagonals slope the other way and are pressed; the verticals pull.
        {ShapeOf(EKind::Howe, 40, 10, 4, 1.0),
         {{10, 0, 20, 10, -0.5 * r2}, {20, 0, 20, 10, 1.0}, {10, 0, 10, 10, 1.5}}},
        // Reactions 1.5; the end diagonal rises 10 over 5.
        {ShapeOf(EKind::Warren, 40, 10, 4, 1.0),
         {{0, 0, 5, 10, -1.5 * std::sqrt(125.0) / 10}, {0, 0, 10, 0, 0.75}, {15, 10, 25, 10, -2.0}}},
        // Reactions 1.5 at the eaves; the rafter rises 2 over 3.
        {ShapeOf(EKind::Fink, 12, 4, 0, 1.0), {{0, 0, 3, 2, -0.75 * r13}, {0, 0, 4, 0, 2.25}}},
        // The tip: the vertical carries nothing, the diagonal sqrt 2, the bottom chord is pressed by 1; the
        // top
        // chord at the wall holds the loads at 3 and 6 beyond its far end over a depth of 3.
        {ShapeOf(EKind::Cantilever, 9, 3, 3, 1.0),
         {{9, 0, 9, 3, 0.0}, {6, 3, 9, 0, r2}, {6, 0, 9, 0, -1.0}, {0, 3, 3, 3, 3.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CTrussTemplate::Info(c.shape.kind).key);
        doc.OnNewDocument();
        Build(c.shape);
        doc.SolveTruss();
        ASSERT_TRUE(doc.IsSolutionValid());
        for (const HandForce& f : c.forces)
            EXPECT_NEAR(ForceBetween(f.x1, f.y1, f.x2, f.y2), f.force, 1e-6)
                << f.x1 << "," << f.y1 << " - " << f.x2 << "," << f.y2;
    }
}

TEST_F(Template, JointsLieOnAFittingGridCentredInTheDrawingArea) {
    Build(ShapeOf(EKind::Pratt, 60, 10, 6, std::nullopt));
    EXPECT_EQ(doc.Model().Settings().dGridScale, 1.0);
    EXPECT_TRUE(doc.Model().Forces().empty());
    const int g = doc.GetGridSpacing();
    const CPoint origin = doc.GetOrigin();
    for (const auto& j : doc.Model().Joints()) {
        EXPECT_EQ(j->GetPos().x - origin.x, std::lround(j->GetX()) * g);
        EXPECT_EQ(j->GetPos().y - origin.y, std::lround(j->GetY()) * g);
    }
    const CSize limits = doc.GetLimits();
    // The middle of a 60 by 10 truss is 30, 5. The drawing area runs from 0 to -cy in y, hence the
    // minus sign below. One grid space of deviation is allowed.
    EXPECT_NEAR(origin.x + 30 * g, limits.cx / 2, g);
    EXPECT_NEAR(origin.y + 5 * g, -limits.cy / 2, g);
    ASSERT_EQ(doc.Model().Hinges().size(), 1u);
    ASSERT_EQ(doc.Model().Rollers().size(), 1u);
    EXPECT_EQ(doc.Model().Hinges()[0]->GetJointPoint(), origin);
    EXPECT_EQ(doc.Model().Rollers()[0]->GetJointPoint(), CPoint(origin.x + 60 * g, origin.y));

    // Quarter points at a quarter of the rise: only a finer grid holds them.
    doc.OnNewDocument();
    // The rafter joint lies at 30 / 4 = 7.5 across and 7.5 / 2 = 3.75 up. A scale of 0.25 makes
    // that 30 and 15 spaces, where 0.5 would put 3.75 between two grid lines.
    Build(ShapeOf(EKind::Fink, 30, 7.5, 0, std::nullopt));
    EXPECT_EQ(doc.Model().Settings().dGridScale, 0.25);
}

TEST_F(Template, PanelsThatNoGridHoldsKeepTheirExactCoordinates) {
    Build(ShapeOf(EKind::Warren, 10, 2, 3, 1.0));
    std::vector<double> xs;
    for (const auto& j : doc.Model().Joints())
        xs.push_back(j->GetX());
    std::sort(xs.begin(), xs.end());
    const double d = 10.0 / 3;
    // The comparison is exact to the last bit, so the values are written as multiples of the panel
    // width. The joints were sorted because their order is not under test.
    const std::vector<double> expected = {0, d * 0.5, d * 1, d * 1.5, d * 2, d * 2.5, d * 3};
    EXPECT_EQ(xs, expected);
    doc.SolveTruss();
    ASSERT_TRUE(doc.IsSolutionValid());
    // Reactions 1 each; the end diagonal rises 2 over 5/3.
    EXPECT_NEAR(ForceBetween(0, 0, 10.0 / 6, 2), -std::hypot(10.0 / 6, 2) / 2, 1e-9);
}

TEST_F(Template, ShapesThatCannotBeBuiltAreRefused) {
    EXPECT_FALSE(CTrussTemplate::Refusal(ShapeOf(EKind::Pratt, 0, 10, 6, {})).isEmpty());
    EXPECT_FALSE(CTrussTemplate::Refusal(ShapeOf(EKind::Pratt, 60, -1, 6, {})).isEmpty());
    // NAN compares false with every number, so a plain test for span <= 0 would let it through.
    EXPECT_FALSE(CTrussTemplate::Refusal(ShapeOf(EKind::Pratt, NAN, 10, 6, {})).isEmpty());
    EXPECT_EQ(CTrussTemplate::Refusal(ShapeOf(EKind::Pratt, 60, 10, 5, {})),
              "A Pratt truss has an even number of panels.");
    EXPECT_EQ(CTrussTemplate::Refusal(ShapeOf(EKind::KTruss, 60, 10, 2, {})),
              "A K truss has from 4 to 24 panels.");
    EXPECT_TRUE(CTrussTemplate::Refusal(ShapeOf(EKind::Warren, 60, 10, 5, {})).isEmpty());
    EXPECT_TRUE(CTrussTemplate::Refusal(ShapeOf(EKind::Fink, 60, 10, 0, {})).isEmpty());
    // A sliver: joints a few grid spaces apart would not fit the drawing area.
    EXPECT_FALSE(
        CTrussBuilder(doc).AddTemplate(CTrussTemplate::Make(ShapeOf(EKind::Pratt, 10000, 1, 24, {}))));
    // A refused template leaves the document as empty as it was.
    EXPECT_TRUE(doc.Model().Members().empty());
}

} // namespace
