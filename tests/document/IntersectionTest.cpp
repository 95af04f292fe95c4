/*
 * Checks the command that turns the crossing of drawn members into a joint. The fixture builds
 * members from drawn end points, gives their joints measured coordinates, enters the intersection
 * mode and hands a click to the document. An accepted click must split the crossing members at one
 * new joint, while a refused one must leave the model alone. Joints are lettered in the order they
 * are created, so the first member is A-B and a second one that shares no joint with it is C-D;
 * the expected names and messages rest on that order.
 */
#include "document/CommandIds.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "support/DocFixture.h"

#include <algorithm>

namespace {

// Members sketched on a document whose joints measure one length unit per 20 logical units, so physical
// and logical coordinates agree the way the grid makes them.
class Intersection : public DocFixture {
protected:
    // AddElement must come before the coordinates are set, because an end that falls on an
    // existing joint is attached to that joint: a second member drawn from the start of A-B is
    // named A-C, not C-D. The pointer is taken before the move, which leaves m empty.
    CMember* Member(CPoint a, CPoint b) {
        auto m = std::make_unique<CMember>(a.x, a.y, b.x, b.y, 7);
        CMember* raw = m.get();
        doc.AddElement(std::move(m));
        for (CJoint* j : {raw->GetJoint1(), raw->GetJoint2()})
            j->SetCoords(j->GetPos().x / 20.0, j->GetPos().y / 20.0);
        return raw;
    }
    QStringList SortedMemberNames() const {
        QStringList names = MemberNames();
        names.sort();
        return names;
    }
    bool Checked() {
        CCmdUI ui;
        ui.m_nID = ID_ADD_JOINT_AT_INTERSECTION;
        // EXPECT_TRUE because ASSERT_TRUE does not compile in a function that returns a value.
        EXPECT_TRUE(doc.OnUpdateCommand(ui));
        return ui.m_bChecked;
    }
    bool Enabled() {
        CCmdUI ui;
        ui.m_nID = ID_ADD_JOINT_AT_INTERSECTION;
        EXPECT_TRUE(doc.OnUpdateCommand(ui));
        return ui.m_bEnabled;
    }
    void Pick(CPoint p) {
        // ASSERT_TRUE returns from this helper alone, so if the command fails no click is sent but
        // the calling test still runs on to its own checks.
        ASSERT_TRUE(doc.OnCommand(ID_ADD_JOINT_AT_INTERSECTION));
        doc.PickIntersection(p);
    }
};

TEST_F(Intersection, AHorizontalAndAVerticalMemberMeetInOneNewJointAtTheExactCrossing) {
    CMember* horizontal = Member({0, -100}, {200, -100});
    Member({100, 0}, {100, -200});
    // The old member's modulus and the document's default are made to differ, so the check below
    // shows that the pieces take the default and do not inherit 1.0 from the member that was
    // split.
    horizontal->SetModulus(1.0);
    TrussSettings s = doc.Model().Settings();
    s.dDefaultModulus = 12345.0;
    doc.Model().SetSettings(s);
    doc.SetModifiedFlag(false);
    // The click is 3 units right of the crossing and 2 above it; the joint must land on (100,
    // -100), not on the click.
    Pick({103, -98});
    EXPECT_EQ(JointNames(), QStringList({"A", "B", "C", "D", "E"}));
    const CJoint* e = JointNamed("E");
    EXPECT_EQ(e->GetPos(), CPoint(100, -100));
    EXPECT_EQ(e->GetX(), 5.0);
    EXPECT_EQ(e->GetY(), -5.0);
    EXPECT_TRUE(e->AreCoordsSet()) << "a member sketched to the crossing must not move it onto the grid";
    EXPECT_EQ(SortedMemberNames(), QStringList({"A-E", "B-E", "C-E", "D-E"}));
    for (const auto& m : doc.Model().Members())
        EXPECT_EQ(m->GetModulus(), 12345.0) << m->GetName().toStdString();
    EXPECT_EQ(e->GetAdjacentJoints().size(), 4u);
    // A is now joined to E alone, so the old link from A to B must be gone.
    EXPECT_TRUE(JointNamed("A")->GetAdjacentJoints() == std::vector<CJoint*>{JointNamed("E")});
    EXPECT_TRUE(doc.Selection().empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.Model().IsSolved());
    // The mode outlasts a successful pick, so another crossing can be clicked straight away.
    EXPECT_EQ(doc.GetMode(), MODE_INTERSECTION);
    EXPECT_TRUE(doc.GetStatusText().isEmpty());
}

// The crossing as drawn is truncated toward zero, the measured one kept exact.
TEST_F(Intersection, ASlopedMemberCrossesAVerticalOneAtTheTruncatedDrawnPoint) {
    Member({0, 0}, {300, -100});
    Member({100, 20}, {100, -200});
    Pick({100, -33});
    const CJoint* e = JointNamed("E");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetPos(), CPoint(100, -33));
    EXPECT_EQ(e->GetX(), 5.0);
    // At x = 100 the slope has fallen by 33.33, drawn as -33. Measured, the member runs from (0,
    // 0) to (15, -5) and is at -5/3 where x = 5; deriving y from the drawn point would give -33 /
    // 20 = -1.65 instead.
    EXPECT_DOUBLE_EQ(e->GetY(), -5.0 / 3.0);
    EXPECT_EQ(SortedMemberNames(), QStringList({"A-E", "B-E", "C-E", "D-E"}));
}

TEST_F(Intersection, WhereThreeMembersCrossAllThreeAreSplitAtOneJoint) {
    Member({0, -100}, {200, -100});
    Member({100, 0}, {100, -200});
    Member({0, 0}, {200, -200});
    Pick({100, -100});
    // Six end joints and one new one: a separate joint for each pair of members would give more.
    EXPECT_EQ(doc.Model().Joints().size(), 7u);
    EXPECT_EQ(JointNamed("G")->GetPos(), CPoint(100, -100));
    EXPECT_EQ(SortedMemberNames(), QStringList({"A-G", "B-G", "C-G", "D-G", "E-G", "F-G"}));
}

struct Refusal {
    const char* name;
    std::vector<std::pair<CPoint, CPoint>> members;
    CPoint click;
    QString message;
};

class IntersectionRefusal : public Intersection, public ::testing::WithParamInterface<Refusal> {};

// Refused picks leave the model as it was, with the selection empty and the reason on the status bar.
TEST_P(IntersectionRefusal, LeavesTheModelAlone) {
    for (const auto& [a, b] : GetParam().members)
        Member(a, b);
    const QStringList joints = JointNames();
    const QStringList members = MemberNames();
    // The counter is compared too, because a joint that was made and then thrown away could use up
    // a letter without showing in the list of joints.
    const int nextName = CJoint::GetNextJointName();
    Pick(GetParam().click);
    EXPECT_EQ(JointNames(), joints);
    EXPECT_EQ(MemberNames(), members);
    EXPECT_EQ(CJoint::GetNextJointName(), nextName);
    EXPECT_TRUE(doc.Selection().empty());
    EXPECT_EQ(doc.GetStatusText().toStdString(), GetParam().message.toStdString());
}

// Every click lies within 6 units of the members it is meant to pick. In OutsideOne, C-D climbs 12
// units over 200 and would reach the height of A-B only near x = 333, beyond its end at 200. In
// TwoFromOneJoint, A-E is at -106 where x = 200, so the click at -103 is 3 units from both members
// that start at A.
INSTANTIATE_TEST_SUITE_P(
    Picks, IntersectionRefusal,
    ::testing::Values(
        Refusal{"OneMember", {{{0, -100}, {200, -100}}}, {100, -100}, ""},
        Refusal{"Parallel",
                {{{0, -100}, {200, -100}}, {{0, -110}, {200, -110}}},
                {100, -105},
                "Members A-B and C-D are parallel and do not cross."},
        Refusal{"BothVertical",
                {{{100, 0}, {100, -200}}, {{112, 0}, {112, -200}}},
                {106, -100},
                "Members A-B and C-D are parallel and do not cross."},
        Refusal{"NextToTheirSharedJoint",
                {{{0, -100}, {200, -100}}, {{0, -100}, {200, -300}}},
                {12, -106},
                "Members A-B and A-C cross at joint A; no joint was added."},
        // Splitting both members from A at the new joint would give two members between the same joints.
        Refusal{"TwoFromOneJoint",
                {{{0, -100}, {400, -100}}, {{200, 0}, {200, -200}}, {{0, -100}, {400, -112}}},
                {200, -103},
                "Members A-B and A-E meet at joint A; no joint was added."},
        Refusal{"OutsideOne",
                {{{0, -100}, {400, -100}}, {{0, -120}, {200, -108}}},
                {170, -105},
                "Members A-B and C-D do not cross within their lengths; no joint was added."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Intersection, ACrossingNextToAJointOfAThirdMemberIsRefused) {
    Member({0, -100}, {200, -100});
    Member({100, 0}, {100, -200});
    // A short member whose end lies eight units from the crossing.
    Member({108, -100 + 8}, {300, -10});
    // Joint E is at (108, -92) and belongs to neither crossing member, yet it is the one named in
    // the refusal.
    Pick({99, -101});
    EXPECT_EQ(doc.Model().Members().size(), 3u);
    EXPECT_EQ(doc.GetStatusText(),
              QStringLiteral("Members A-B and C-D cross at joint E; no joint was added."));
}

// Drawn, the crossing lies halfway along C-D and far from every joint; measured, it is joint D itself, whose
// coordinates were typed apart from where it is drawn. Splitting C-D there would give a member of no length.
TEST_F(Intersection, ACrossingThatIsAnEndJointAsMeasuredIsRefused) {
    Member({0, -100}, {200, -100});
    CMember* upright = Member({100, 0}, {100, -200});
    // This replaces the -10 the fixture gave D with -5, the measured height of A-B.
    upright->GetJoint2()->SetCoords(5.0, -5.0);
    Pick({100, -100});
    EXPECT_EQ(doc.Model().Members().size(), 2u);
    EXPECT_EQ(doc.Model().Joints().size(), 4u);
    EXPECT_EQ(doc.GetStatusText(),
              QStringLiteral("Members A-B and C-D do not cross within their lengths; no joint was added."));
}

TEST_F(Intersection, TheCommandNeedsAMemberAndOnlySwitchesTheMode) {
    EXPECT_FALSE(Enabled());
    Member({0, -100}, {200, -100});
    // One member is enough to enable the command, although a pick then has nothing to cross.
    EXPECT_TRUE(Enabled());
    EXPECT_FALSE(Checked());
    EXPECT_TRUE(doc.OnCommand(ID_ADD_JOINT_AT_INTERSECTION));
    EXPECT_EQ(doc.GetMode(), MODE_INTERSECTION);
    EXPECT_TRUE(Checked());
    EXPECT_EQ(doc.Model().Members().size(), 1u);
}

TEST_F(Intersection, TheRefusalLeavesTheStatusBarWithTheMode) {
    Member({0, -100}, {200, -100});
    Member({0, -110}, {200, -110});
    Pick({100, -105});
    EXPECT_FALSE(doc.GetStatusText().isEmpty());
    // Choosing another mode must clear the message, or a stale reason would stay on the status
    // bar.
    doc.OnCommand(ID_EDIT_SELECT);
    EXPECT_TRUE(doc.GetStatusText().isEmpty());
}

} // namespace
