/*
 * Exercises the editing rules of the document and its model: how sketched members find or make
 * joints, how attachments bind to them, and what goes along when an element is removed or joints
 * are merged. The fixture's helpers hand new elements to AddElement, as a sketch would, and keep
 * plain pointers for the checks. The document owns the elements, so such a pointer is good only
 * until its element is removed. Selection, draw list, labels, reactions and list views hold
 * references to the same elements, and many tests check that these stay in step. The rest covers
 * extent and grid, command enabling, sorting and the label font.
 */
#include "document/ElementListView.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "model/RollerSupport.h"
#include "platform/View.h"
#include "res/CommandIds.h"
#include "support/DocFixture.h"

#include <algorithm>

namespace {

class Editing : public DocFixture {
protected:
    // The raw pointer is taken before the move, because AddElement receives the ownership. Ends
    // are logical points; those that fall on no joint make new ones, in the order first end,
    // second end.
    CMember* Sketch(CPoint a, CPoint b) {
        auto m = std::make_unique<CMember>(a.x, a.y, b.x, b.y, 7);
        CMember* raw = m.get();
        doc.AddElement(std::move(m));
        return raw;
    }
    // The first point is the one that looks for a joint, for either kind of force. The other lies
    // 50 units to the right, away from the joints the tests use.
    CForce* Load(CPoint at, int16_t kind = KIND_FORCE_TAIL) {
        auto f = std::make_unique<CForce>(at.x, at.y, at.x + 50, at.y, kind);
        CForce* raw = f.get();
        doc.AddElement(std::move(f));
        return raw;
    }
    CFixedSupport* Hinge(CPoint at) {
        auto h = std::make_unique<CFixedSupport>(at.x, at.y, at.x, at.y - 100, 7);
        CFixedSupport* raw = h.get();
        doc.AddElement(std::move(h));
        return raw;
    }
    CRollerSupport* Roller(CPoint at) {
        auto r = std::make_unique<CRollerSupport>(at.x, at.y, at.x, at.y - 100, 7);
        CRollerSupport* raw = r.get();
        doc.AddElement(std::move(r));
        return raw;
    }
    // Sends the same update query as a menu would. An id the document does not know fails the test
    // instead of passing for a disabled command.
    bool Enabled(unsigned id) {
        CCmdUI ui;
        ui.m_nID = id;
        EXPECT_TRUE(doc.OnUpdateCommand(ui));
        return ui.m_bEnabled;
    }
};

TEST_F(Editing, MembersJoinNamedJointsAndTakeTheDefaultMaterial) {
    // Settings are copied out, changed and set back as a whole; editing the copy alone has no
    // effect on the model.
    TrussSettings s = doc.Model().Settings();
    s.dDefaultModulus = 200.0;
    s.dDefaultArea = 3.5;
    doc.Model().SetSettings(s);
    Sketch({100, -100}, {300, -100});
    Sketch({300, -100}, {300, -300});
    EXPECT_EQ(JointNames(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(MemberNames(), QStringList({"A-B", "B-C"}));
    const CMember* bc = MemberNamed("B-C");
    EXPECT_EQ(bc->GetJoint1(), JointNamed("B"));
    EXPECT_EQ(bc->GetModulus(), 200.0);
    EXPECT_EQ(bc->GetArea(), 3.5);
    // B is where the two sketches meet, so it is made once and has A and C as neighbours.
    EXPECT_EQ(JointNamed("B")->GetAdjacentJoints().size(), 2u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.Model().NeedsSolve());
}

TEST_F(Editing, JointNamesAreNotReusedAndRestartWithANewDocument) {
    // 26 separate members make 52 joints: A to Z take indices 0 to 25, and AA to AZ the indices 26
    // to 51.
    for (int i = 0; i < 26; ++i)
        Sketch({100 + 40 * i, -100}, {100 + 40 * i, -200});
    EXPECT_EQ(doc.Model().Joints()[26]->GetName(), "AA");
    EXPECT_EQ(doc.Model().Joints().back()->GetName(), "AZ");
    doc.RemoveElement(doc.Model().Members().front().get());
    // A and B went with the first member, but their names are not given out again: the new joints
    // are BA and BB.
    Sketch({2000, -100}, {2000, -200});
    EXPECT_EQ(doc.Model().Joints().back()->GetName(), "BB");
    // A new document is what starts the names over at A.
    doc.OnNewDocument();
    Sketch({100, -100}, {300, -100});
    EXPECT_EQ(JointNames(), QStringList({"A", "B"}));
}

TEST_F(Editing, DeletingTheOnlyMemberTakesItsJointsAndAttachments) {
    CMember* m = Sketch({100, -100}, {300, -100});
    Load({300, -100});
    Hinge({100, -100});
    Roller({300, -100});
    // Member, force, hinge and roller. Joints are kept by the model and are not in the draw list.
    ASSERT_EQ(doc.DrawList().size(), 4u);
    doc.AddToSelection(m);
    doc.OnEditDelete();
    EXPECT_TRUE(doc.Model().Joints().empty());
    EXPECT_TRUE(doc.Model().Forces().empty());
    EXPECT_TRUE(doc.Model().Hinges().empty());
    EXPECT_TRUE(doc.Model().Rollers().empty());
    EXPECT_TRUE(doc.DrawList().empty());
    EXPECT_TRUE(doc.Selection().empty());
    ASSERT_EQ(ui.progress.size(), 1u);
    EXPECT_EQ(ui.progress[0].text, "Deleting Truss Elements...  Please Wait!");
    // Progress counts selected elements, and only the member was selected; the attachments that
    // went with it add no steps.
    EXPECT_EQ(ui.progress[0].steps, 1);
    EXPECT_FALSE(ui.progress[0].open);
}

TEST_F(Editing, DeletingASelectionWhoseForceGoesWithAnOrphanJointIsSafe) {
    CMember* m = Sketch({100, -100}, {300, -100});
    CForce* f = Load({300, -100});
    doc.AddToSelection(f);
    doc.AddToSelection(m); // at the head: removed first, and takes the force with joint B
    doc.OnEditDelete();
    EXPECT_TRUE(doc.Model().Forces().empty());
    EXPECT_TRUE(doc.DrawList().empty());
    // Both selected elements count as steps, although the force is already gone when its turn
    // comes. The deletion must not touch it again.
    EXPECT_EQ(ui.progress[0].range, 2);
    EXPECT_EQ(ui.progress[0].steps, 2);
}

TEST_F(Editing, ASharedJointStaysWhenOneOfTwoMembersGoes) {
    Sketch({100, -100}, {300, -100});
    CMember* second = Sketch({300, -100}, {300, -300});
    // C is left without a member and goes. B still has A-B, and must also forget C as a neighbour.
    doc.RemoveElement(second);
    EXPECT_EQ(JointNames(), QStringList({"A", "B"}));
    EXPECT_TRUE(JointNamed("B")->GetAdjacentJoints() == std::vector<CJoint*>{JointNamed("A")});
}

TEST_F(Editing, TwoMembersOnTheSameJointsKeepThemWhileEitherRemains) {
    CMember* first = Sketch({100, -100}, {300, -100});
    // Drawn in the opposite direction, it still resolves to the same two joints and makes none.
    Sketch({300, -100}, {100, -100});
    doc.RemoveElement(first);
    ASSERT_EQ(doc.Model().Members().size(), 1u);
    EXPECT_EQ(JointNames(), QStringList({"A", "B"}));
    // The remaining member must keep the two joints neighbours; removing the first must not cut
    // that link.
    EXPECT_EQ(JointNamed("A")->GetAdjacentJoints().size(), 1u);
}

TEST_F(Editing, ANewEndOnAMemberSplitsItWithTheDefaultMaterial) {
    CMember* old = Sketch({100, -100}, {500, -100});
    // A modulus unlike the default shows that the pieces take the default material and do not
    // inherit this one.
    old->SetModulus(1.0);
    Sketch({300, -100}, {300, -300});
    // Splitting is a separate step after the sketch. C lies inside A-B, which is replaced by A-C
    // and B-C behind the sketch C-D; the end at (300, -300) meets no other member.
    doc.SplitMembersAt({300, -100}, {300, -300});
    EXPECT_EQ(MemberNames(), QStringList({"C-D", "A-C", "B-C"}));
    for (const auto& m : doc.Model().Members())
        EXPECT_EQ(m->GetModulus(), doc.Model().Settings().dDefaultModulus);
    // D by the sketch, A and B by the two pieces.
    EXPECT_EQ(JointNamed("C")->GetAdjacentJoints().size(), 3u);
}

TEST_F(Editing, ASketchAlongAMemberSplitsItAtBothEnds) {
    Sketch({100, -100}, {700, -100});
    Sketch({300, -100}, {500, -100});
    // C at 300 and D at 500 both lie on A-B, which falls into the pieces 100 to 300, 300 to 500
    // and 500 to 700.
    doc.SplitMembersAt({300, -100}, {500, -100});
    EXPECT_EQ(JointNames(), QStringList({"A", "B", "C", "D"}));
    QStringList names = MemberNames();
    names.sort();
    // C-D is there twice: the sketch, and the middle piece of the member it lay along.
    EXPECT_EQ(names, QStringList({"A-C", "B-D", "C-D", "C-D"}));
}

TEST_F(Editing, ASecondForceReplacesTheJointsReferenceButStaysListed) {
    Sketch({100, -100}, {300, -100});
    CForce* first = Load({300, -100});
    CForce* second = Load({300, -100}, KIND_FORCE_HEAD);
    // A joint refers to one force at a time, the latest. The model's list owns both, so the
    // earlier one is neither destroyed nor moved from its place.
    EXPECT_EQ(JointNamed("B")->GetForce(), second);
    ASSERT_EQ(doc.Model().Forces().size(), 2u);
    EXPECT_EQ(doc.Model().Forces()[0].get(), first);
}

TEST_F(Editing, AttachmentsOffAnyJointAreReportedAndKept) {
    Sketch({100, -100}, {300, -100});
    Load({700, -700});
    Hinge({700, -700});
    // Nothing lies at (700, -700). The failure is reported once for each attachment, and the
    // elements stay in the document without a joint.
    EXPECT_EQ(ui.messages, QStringList({"Internal Error: Unable to attach this force to a joint",
                                        "Internal Error: Unable to attach this support to a joint"}));
    EXPECT_EQ(doc.Model().Forces().size(), 1u);
    EXPECT_EQ(doc.Model().Hinges().size(), 1u);
    EXPECT_EQ(doc.GetHitJoint(), nullptr);
}

TEST_F(Editing, SupportsGoToTheHeadOfTheDrawListAndForcesToItsTail) {
    CMember* m = Sketch({100, -100}, {300, -100});
    CForce* f = Load({300, -100});
    CFixedSupport* h = Hinge({100, -100});
    // The order of adding was member, force, hinge; the hinge comes out in front because supports
    // are put at the head.
    EXPECT_TRUE(doc.DrawList() == (CKestranaDoc::ElementList{h, m, f}));
}

TEST_F(Editing, RemovingASupportDropsItsReactionRecord) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    CFixedSupport* hinge = b.AddHinge(0, 0);
    b.AddRoller(10, 0, 0.0);
    b.AddForce(10, 0, 1000, 0);
    doc.SolveTruss();
    // One reaction record for each support. A record left behind would refer to a support that no
    // longer exists.
    ASSERT_EQ(doc.Model().Reactions().size(), 2u);
    doc.RemoveElement(hinge);
    ASSERT_EQ(doc.Model().Reactions().size(), 1u);
    EXPECT_EQ(doc.Model().Reactions()[0]->GetKind(), KIND_ROLLER);
    // The stored results belonged to the truss with both supports, so they stop counting as a
    // solution.
    EXPECT_FALSE(doc.Model().IsSolved());
}

TEST_F(Editing, MergingJointsMovesMembersAndDropsWhatCannotBeKept) {
    Sketch({100, -100}, {300, -100});  // A-B
    Sketch({300, -100}, {500, -100});  // B-C
    Load({100, -100});
    Load({300, -100});
    CJoint* a = JointNamed("A");
    CJoint* b = JointNamed("B");
    // The first argument is the joint that stays and the second the one that goes. A already has a
    // force, so there is no room for B's.
    doc.Model().MergeJoints(a, b);
    // A-B would have zero length and goes; B-C now runs from A; B's force cannot be taken and goes with B.
    EXPECT_EQ(JointNames(), QStringList({"A", "C"}));
    EXPECT_EQ(MemberNames(), QStringList({"A-C"}));
    // The member must be redrawn from A's position, not merely be linked to A.
    EXPECT_EQ(doc.Model().Members()[0]->GetEnd1(), a->GetPos());
    EXPECT_EQ(doc.Model().Forces().size(), 1u);
    EXPECT_TRUE(a->GetAdjacentJoints() == std::vector<CJoint*>{JointNamed("C")});
    EXPECT_TRUE(JointNamed("C")->GetAdjacentJoints() == std::vector<CJoint*>{a});
}

TEST_F(Editing, MergingAJointWithAHingeAndARollerKeepsBoth) {
    Sketch({100, -100}, {300, -100}); // A-B
    Sketch({300, -100}, {300, -300}); // B-C
    Sketch({500, -100}, {500, -300}); // D-E
    CFixedSupport* hinge = Hinge({500, -300});
    CRollerSupport* roller = Roller({500, -300});
    roller->SetAngle(0.5);
    CJoint* c = JointNamed("C");
    // The joints lie at different places, so a merge does not require them to coincide. C has no
    // support of its own and can take both from E.
    ASSERT_TRUE(doc.Model().MergeJoints(c, JointNamed("E")));
    EXPECT_EQ(c->GetHinge(), hinge);
    EXPECT_EQ(c->GetRoller(), roller);
    // The roller itself is moved over, not replaced by a new one, so its angle survives.
    EXPECT_EQ(roller->GetAngle(), 0.5);
    EXPECT_EQ(doc.Model().Hinges().size(), 1u);
    EXPECT_EQ(doc.Model().Rollers().size(), 1u);
}

TEST_F(Editing, MergingALoadedJointIntoAnUnloadedOneCarriesItsForceOver) {
    Sketch({100, -100}, {300, -100}); // A-B
    Sketch({300, -100}, {300, -300}); // B-C
    Sketch({500, -100}, {500, -300}); // D-E
    CForce* force = Load({500, -300});
    CJoint* c = JointNamed("C");
    ASSERT_TRUE(doc.Model().MergeJoints(c, JointNamed("E")));
    EXPECT_EQ(c->GetForce(), force);
    ASSERT_EQ(doc.Model().Forces().size(), 1u);
    EXPECT_EQ(doc.Model().Forces()[0].get(), force);
    // D-E now ends at C and is named C-D: the name follows the new joints, with the lower letter
    // first.
    EXPECT_EQ(MemberNames(), QStringList({"A-B", "B-C", "C-D"}));
}

// A list view that keeps its rows as the document tells it.
class CRecordingList : public CView, public IElementListView {
public:
    void OnUpdate(CView*, long, CObject*) override {}
    void InsertElement(CElement* element) override { rows.push_back(element); }
    // Erasing by pointer value removes the row without touching the element, which may be about to
    // be destroyed.
    void RemoveElement(CElement* element) override { std::erase(rows, element); }
    void AddSupportRow(CReaction*) override {}
    void ClearSupportRows() override {}
    void RefreshAll() override {}
    void ClearAll() override { rows.clear(); }
    void ClearMemberOrder() override {}
    void AppendMember(CMember*) override {}
    void RefreshMemberRows() override {}
    void ClearJointOrder() override {}
    void AppendJoint(CJoint*) override {}
    void RefreshJointRows() override {}

    std::vector<CElement*> rows;
};

TEST_F(Editing, TheListKeepsARowForEveryMemberAndJointThroughEveryEditingRule) {
    CRecordingList list;
    doc.AddView(&list);
    // Compares the rows with the members and joints of the model without regard to order, by
    // sorting both lists of pointers. A missing, stale or doubled row shows up as a difference.
    auto expectRowsMatch = [&](const char* step) {
        std::vector<CElement*> expected;
        for (const auto& m : doc.Model().Members())
            expected.push_back(m.get());
        for (const auto& j : doc.Model().Joints())
            expected.push_back(j.get());
        // Sorted as a copy, because the order of list.rows itself is checked after the merge.
        std::vector<CElement*> rows = list.rows;
        std::sort(expected.begin(), expected.end());
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, expected) << step;
    };
    Sketch({100, -100}, {500, -100});
    Sketch({100, -100}, {300, -300});
    expectRowsMatch("sketched");
    Sketch({300, -100}, {300, -300});
    expectRowsMatch("split");
    CJoint* gone = JointNamed("B");
    // Found before the merge, since B is no longer there to search for afterwards. The member
    // keeps its identity and only changes its joint and name.
    const auto atGone = std::find_if(doc.Model().Members().begin(), doc.Model().Members().end(),
                                     [gone](const auto& m) { return m->GetJoint2() == gone; });
    ASSERT_NE(atGone, doc.Model().Members().end());
    CMember* moved = atGone->get();
    ASSERT_TRUE(doc.Model().MergeJoints(JointNamed("C"), gone));
    expectRowsMatch("merged");
    // The member renamed by the merge moves to the end of the rows.
    EXPECT_EQ(list.rows.back(), moved);
    EXPECT_TRUE(moved->GetName().contains('C')) << moved->GetName().toStdString();
    doc.AddToSelection(doc.Model().Members().front().get());
    doc.OnEditDelete();
    expectRowsMatch("deleted");
    // Selecting first and deleting afterwards keeps the member list unchanged while this loop
    // walks it.
    for (const auto& m : doc.Model().Members())
        doc.AddToSelection(m.get());
    doc.OnEditDelete();
    EXPECT_TRUE(doc.Model().Joints().empty());
    expectRowsMatch("all deleted");
    // The document must let go of the list before this local object ends.
    doc.RemoveView(&list);
}

TEST_F(Editing, MergingTheTwoEndsOfALoneMemberLeavesNothing) {
    Sketch({100, -100}, {300, -100});
    Hinge({300, -100});
    // The lone member would have zero length and is dropped. That leaves the joint that was to
    // stay without a member, so it goes too, with the hinge. False tells the caller that its joint
    // pointer is no longer usable.
    EXPECT_FALSE(doc.Model().MergeJoints(JointNamed("A"), JointNamed("B")));
    EXPECT_TRUE(doc.Model().Joints().empty());
    EXPECT_TRUE(doc.Model().Members().empty());
    EXPECT_TRUE(doc.Model().Hinges().empty());
    EXPECT_TRUE(doc.DrawList().empty());
}

TEST_F(Editing, MergingIntoAJointWhoseOnlyNeighbourIsTheOtherKeepsIt) {
    Sketch({100, -100}, {300, -100}); // A-B
    Sketch({300, -100}, {500, -100}); // B-C
    // B-C would have zero length and goes, but A-B still holds B, so the merge returns true and B
    // remains usable.
    EXPECT_TRUE(doc.Model().MergeJoints(JointNamed("B"), JointNamed("C")));
    EXPECT_EQ(JointNames(), QStringList({"A", "B"}));
    EXPECT_EQ(MemberNames(), QStringList({"A-B"}));
}

TEST_F(Editing, MergingAfterASolutionDropsItsReactionsAndTheSolvedState) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 10, 0);
    b.AddMember(10, 0, 20, 0);
    b.AddMember(20, 0, 10, 10);
    b.AddMember(0, 0, 10, 10);
    b.AddHinge(0, 0);
    b.AddRoller(20, 0, 0.0);
    doc.SolveTruss();
    ASSERT_EQ(doc.Model().Reactions().size(), 2u);
    // Cleared so that the modified flag seen below can only come from the merge.
    doc.SetModifiedFlag(false);
    CJoint* c = JointNamed("C");
    ASSERT_TRUE(doc.Model().MergeJoints(JointNamed("B"), c));
    EXPECT_FALSE(doc.Model().IsSolved());
    EXPECT_TRUE(doc.Model().NeedsSolve());
    EXPECT_TRUE(doc.IsModified());
    // The reaction at C goes with the joint, while the roller itself moves over to B. Only the
    // hinge's reaction at A is left.
    ASSERT_EQ(doc.Model().Reactions().size(), 1u);
    EXPECT_EQ(doc.Model().Reactions()[0]->GetJoint(), JointNamed("A"));
    EXPECT_NE(JointNamed("B")->GetRoller(), nullptr);
}

TEST_F(Editing, MergeCoincidentJointTakesTheFirstJointAtTheSameCoordinates) {
    Sketch({100, -100}, {300, -100});
    Sketch({500, -100}, {700, -100});
    CJoint* b = JointNamed("B");
    CJoint* c = JointNamed("C");
    Hinge({500, -100});
    // Only the coordinates are made equal; nothing here moves the drawn positions, 300 and 500.
    // The match is therefore made on coordinates.
    c->SetCoords(4.0, 2.0);
    b->SetCoords(4.0, 2.0);
    // B is passed and stays; C goes, and its hinge and its member to D pass to B.
    doc.MergeCoincidentJoint(b);
    EXPECT_EQ(JointNames(), QStringList({"A", "B", "D"}));
    EXPECT_EQ(MemberNames(), QStringList({"A-B", "B-D"}));
    EXPECT_NE(b->GetHinge(), nullptr);
}

TEST_F(Editing, ExtentAndGridSpacingFollowTheDrawingAids) {
    struct Case {
        int32_t units;
        double limit;
        double resolution;
        CSize extent;
        int spacing;
    };
    // With 6010, 80 × 100 = 8000 and 0.2 × 100 = 20. A limit of 1 would give 100 and is raised to
    // 1000; 0.01 gives 1 and is raised to 3; 50 gives 5000 and is held at 2000. With 6030 the
    // products are divided by 2.54 and cut: 3149.6 to 3149, 19.7 to 19. 9999 gives the same as
    // 6010.
    const Case cases[] = {
        {6010, 80.0, 0.2, {8000, 8000}, 20},   {6010, 1.0, 0.2, {1000, 1000}, 20},
        {6010, 80.0, 0.01, {8000, 8000}, 3},   {6010, 80.0, 50.0, {8000, 8000}, 2000},
        {6030, 80.0, 0.5, {3149, 3149}, 19},   {9999, 80.0, 0.2, {8000, 8000}, 20},
    };
    for (const Case& c : cases) {
        TrussSettings s = doc.Model().Settings();
        s.nDrawingUnits = c.units;
        s.dLimitX = s.dLimitY = c.limit;
        s.dGridResolution = c.resolution;
        doc.Model().SetSettings(s);
        doc.CalcExtent();
        doc.CalcGridSpacing();
        EXPECT_EQ(doc.GetExtent(), c.extent) << c.units << " " << c.limit;
        EXPECT_EQ(doc.GetGridSpacing(), c.spacing) << c.units << " " << c.resolution;
    }
}

TEST_F(Editing, CommandsSwitchModesAndFollowTheirEnabling) {
    EXPECT_FALSE(Enabled(ID_FORCE_HEAD));
    EXPECT_FALSE(Enabled(ID_EDIT_DELETE));
    EXPECT_FALSE(Enabled(ID_SORT_MEMBERS));
    CMember* m = Sketch({100, -100}, {300, -100});
    // A force needs a joint to act on, and the first member has just made two.
    EXPECT_TRUE(Enabled(ID_FORCE_HEAD));
    EXPECT_TRUE(doc.OnCommand(ID_ADD_ROLLER));
    EXPECT_EQ(doc.GetMode(), MODE_ADD);
    EXPECT_EQ(doc.GetAddKind(), KIND_ROLLER);
    CCmdUI roller;
    roller.m_nID = ID_ADD_ROLLER;
    doc.OnUpdateCommand(roller);
    EXPECT_TRUE(roller.m_bChecked);
    doc.AddToSelection(m);
    EXPECT_TRUE(Enabled(ID_EDIT_DELETE));
    // The member is still selected, so it is the mode alone that disables deleting here.
    doc.SetMode(MODE_DEFLECTED);
    EXPECT_FALSE(Enabled(ID_EDIT_DELETE));
    EXPECT_FALSE(Enabled(ID_ADD_MEMBER));
    EXPECT_TRUE(doc.OnCommand(ID_EDIT_SELECT));
    EXPECT_EQ(doc.GetMode(), MODE_SELECT);
    // False means that the document does not handle this command, so the sender can offer it
    // elsewhere.
    EXPECT_FALSE(doc.OnCommand(ID_FILE_OPEN));
    EXPECT_FALSE(Enabled(ID_EXPORT_DATA));
}

TEST_F(Editing, SortOrdersNamesByUnsignedBytesAndKeepsEqualNamesInOrder) {
    for (int i = 0; i < 5; ++i)
        Sketch({100 + 100 * i, -100}, {100 + 100 * i, -300});
    // "É" is 0xC9 in the file's code page: after every ASCII letter.
    const char* names[][2] = {{"b", "q"}, {"É", "z"}, {"B", "X"}, {"a", "q"}, {"B", "X"}};
    for (int i = 0; i < 5; ++i) {
        CMember* m = doc.Model().Members()[static_cast<size_t>(i)].get();
        m->GetJoint1()->SetName(names[i][0]);
        m->GetJoint2()->SetName(names[i][1]);
        // The member's name is made from its joints' names, so the document must be told of the
        // change before the sort. "É" and "z" then give z-É, the lower byte first.
        doc.OnJointNameChanged(m->GetJoint1());
    }
    // Two members are called B-X. The earlier one is remembered here to show that the sort does
    // not swap them.
    CMember* firstBX = doc.Model().Members()[2].get();
    doc.OnSortMembers();
    EXPECT_EQ(MemberNames(), QStringList({"B-X", "B-X", "a-q", "b-q", "z-É"}));
    EXPECT_EQ(doc.Model().Members()[0].get(), firstBX);
    EXPECT_EQ(JointNames(), QStringList({"B", "B", "X", "X", "a", "b", "q", "q", "z", "É"}));
}

TEST_F(Editing, ClearSelectionRemembersTheAreaOfWhatWasSelected) {
    CMember* m = Sketch({100, -100}, {300, -100});
    doc.AddToSelection(m);
    // Adding an element a second time leaves the selection as it is.
    doc.AddToSelection(m);
    EXPECT_EQ(doc.Selection().size(), 1u);
    EXPECT_TRUE(m->IsSelected());
    doc.ClearSelection();
    EXPECT_FALSE(m->IsSelected());
    EXPECT_TRUE(doc.Selection().empty());
    // 307 and -107 are the member's right end and its y with 7 units for the eyes. The left edge 0
    // and the bottom 1 lie outside the member's own area, 93 to 307 by -107 to -93, so the
    // remembered rectangle may be larger than what was selected.
    EXPECT_EQ(doc.GetLastSelectionRect(), CRect(0, -107, 307, 1));
}

TEST_F(Editing, LabelsFollowTheirJointsAndAreNeverSaved) {
    Sketch({100, -100}, {300, -100});
    const QByteArray without = SavedBytes();
    // Works as a switch: the first call makes a label for each joint, the later one takes them
    // away. The draw list then holds the member and two labels.
    doc.OnViewShowLabels();
    EXPECT_EQ(doc.Model().Labels().size(), 2u);
    EXPECT_EQ(doc.DrawList().size(), 3u);
    EXPECT_EQ(SavedBytes(), without);
    // While labels are shown, a new joint gets its own at once, and joint C takes its label along
    // when it goes.
    Sketch({300, -100}, {300, -300});
    EXPECT_EQ(doc.Model().Labels().size(), 3u);
    doc.RemoveElement(doc.Model().Members().back().get());
    EXPECT_EQ(doc.Model().Labels().size(), 2u);
    doc.OnViewShowLabels();
    EXPECT_TRUE(doc.Model().Labels().empty());
    EXPECT_EQ(doc.DrawList().size(), 1u);
}

TEST_F(Editing, EveryElementThatGoesLeavesTheSelection) {
    // Joints are added separately because the draw list does not hold them.
    auto selectAll = [this]() {
        for (CElement* e : doc.DrawList())
            doc.AddToSelection(e);
        for (const auto& j : doc.Model().Joints())
            doc.AddToSelection(j.get());
    };
    // Looks up each selected pointer among the living elements and never follows it, so the check
    // itself works even if an element had been destroyed while selected.
    auto selectionIsAlive = [this]() {
        return std::all_of(doc.Selection().begin(), doc.Selection().end(), [this](CElement* e) {
            const auto& draw = doc.DrawList();
            return std::find(draw.begin(), draw.end(), e) != draw.end() ||
                   std::any_of(doc.Model().Joints().begin(), doc.Model().Joints().end(),
                               [e](const auto& j) { return j.get() == e; });
        });
    };
    Sketch({100, -100}, {300, -100});  // A-B
    Sketch({300, -100}, {500, -100});  // B-C
    Sketch({500, -100}, {700, -100});  // C-D
    doc.OnViewShowLabels();
    selectAll();
    doc.RemoveElement(MemberNamed("C-D")); // D and its label are orphaned
    EXPECT_TRUE(selectionIsAlive());
    doc.Model().MergeJoints(JointNamed("B"), JointNamed("C"));
    EXPECT_TRUE(selectionIsAlive());
    // Switches the labels off while those left are still selected, so they have to leave the
    // selection as they go. The next call brings up new ones for the final deletion.
    doc.OnViewShowLabels();
    EXPECT_TRUE(selectionIsAlive());
    doc.OnViewShowLabels();
    selectAll();
    doc.OnEditDelete();
    EXPECT_TRUE(doc.Selection().empty());
    EXPECT_TRUE(doc.Model().Joints().empty());
    EXPECT_TRUE(doc.DrawList().empty());
}

TEST_F(Editing, TheFontDialogReplacesTheLabelFontAndCutsLongFaceNames) {
    const CLogFont before = doc.GetLabelFont();
    // No answer has been set yet, which acts as a cancelled dialog: the font must stay as it was.
    doc.OnEditFont();
    EXPECT_EQ(doc.GetLabelFont(), before);
    CLogFont chosen = before;
    chosen.lfHeight = -24;
    chosen.lfFaceName = QString(40, QLatin1Char('F'));
    ui.fontAnswer = chosen;
    doc.OnEditFont();
    EXPECT_EQ(doc.GetLabelFont().lfHeight, -24);
    // 31 characters are what a LOGFONT face name of 32 holds beside its terminator; the other 9 of
    // the 40 are cut.
    EXPECT_EQ(doc.GetLabelFont().lfFaceName, QString(31, QLatin1Char('F')));
}

// A member whose second end lies in the square of the joint its first end resolves to, an existing one or
// the one it would make, is refused before any joint is made; the document stays fit to save and open.
TEST_F(Editing, AMemberFromAJointToItselfIsRefused) {
    // The document is still empty here, so this is the case of a joint that would have been made:
    // the ends are only 5 units apart.
    doc.AddElement(std::make_unique<CMember>(100, -100, 105, -100, 7));
    EXPECT_TRUE(doc.Model().Members().empty());
    EXPECT_TRUE(doc.Model().Joints().empty());
    doc.AddElement(std::make_unique<CMember>(100, -100, 300, -100, 7));
    // Both ends fall in the square around B at (300, -100), as do those of the next member, though
    // neither starts exactly on the joint.
    doc.AddElement(std::make_unique<CMember>(298, -102, 305, -95, 7));
    doc.AddElement(std::make_unique<CMember>(309, -100, 300, -109, 7));
    EXPECT_EQ(MemberNames(), QStringList{"A-B"});
    EXPECT_EQ(JointNames(), (QStringList{"A", "B"}));
    // No joint is near, so the square is the one around the first point: 9 units off is inside, 10
    // is outside. In the last check the ends lie near different joints, A and B, and the member
    // would be allowed.
    EXPECT_TRUE(doc.Model().EndsShareJoint(CPoint(500, -500), CPoint(509, -491)));
    EXPECT_FALSE(doc.Model().EndsShareJoint(CPoint(500, -500), CPoint(510, -500)));
    EXPECT_FALSE(doc.Model().EndsShareJoint(CPoint(105, -100), CPoint(295, -100)));
}

} // namespace
