/*
 * Runs the truss model without a window: a listener turns element events into lines of text, and
 * the tests compare these and the model's lists with what the rules should produce. The fixture
 * gives each test a fresh model and listener. Elements are added by coordinates, and the model
 * creates, shares and names the joints at the member ends, A, B, C in order of creation.
 */
#include "model/TrussModel.h"

#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "platform/DC.h"

#include <gtest/gtest.h>

namespace {

// What the model told its listener, one line per event.
class CRecordingListener : public ITrussModelListener {
public:
    void OnElementEvent(EElementEvent event, CElement* element) override {
        // Indexed by the enum's value, so the order must match EElementEvent counted from 0.
        static const char* const names[] = {"added", "removed", "renamed", "changed"};
        lines.push_back(std::string(names[static_cast<int>(event)]) + " " + Name(element));
    }
    void OnListEvent(EListEvent) override {}
    void OnForget(CElement* element) override { lines.push_back("forget " + Name(element)); }
    void OnAttachmentOffJoint(CElement* element) override { lines.push_back("off joint " + Name(element)); }
    void OnModified() override { ++modified; }
    void OnResultsWithdrawn() override {}
    void OnAreaChanged(const CRect&) override {}
    std::unique_ptr<CDC> PreparedDC() override { return nullptr; }

    // Called during the callback, while the element can still be read; the returned text is a copy
    // and outlasts a removed element. The casts are unchecked, so the kind has to fit the real
    // class, with KIND_NONE standing for a joint.
    static std::string Name(CElement* e) {
        switch (e->GetKind()) {
        case KIND_NONE:
            return "joint " + static_cast<CJoint*>(e)->GetName().toStdString();
        case KIND_MEMBER:
            return "member " + static_cast<CMember*>(e)->GetName().toStdString();
        case KIND_HINGE:
            return "hinge";
        default:
            return "force";
        }
    }

    std::vector<std::string> lines;
    int modified = 0;
};

class TrussModel : public ::testing::Test {
protected:
    TrussModel() {
        // The counter is global and outlives a model; without the reset, names would depend on the
        // tests run before.
        g_nNextJointName = 0;
        model.SetListener(&listener);
    }
    void Member(int x1, int y1, int x2, int y2) {
        model.AddElement(std::make_unique<CMember>(x1, y1, x2, y2, CMember::kHalfWidth));
    }

    CTrussModel model;
    CRecordingListener listener;
};

TEST_F(TrussModel, TheRulesRunWithoutAWindowAndTellTheListenerWhatTheyDid) {
    Member(100, -100, 300, -100);
    // Shares the end (300, -100) with the first member, so there are three joints and not four.
    Member(300, -100, 300, -300);
    model.AddElement(std::make_unique<CFixedSupport>(100, -100, 100, -200, CSupport::kSize));
    model.AddElement(std::make_unique<CForce>(500, -500, 600, -500, KIND_FORCE_TAIL));
    ASSERT_EQ(model.Joints().size(), 3u);
    EXPECT_EQ(model.Joints()[0]->GetHinge(), model.Hinges()[0].get());
    EXPECT_EQ(model.DrawList().size(), 4u) << "two members, the hinge and the force";
    EXPECT_EQ(model.Members()[0]->GetArea(), model.Settings().dDefaultArea);

    listener.lines.clear();
    listener.modified = 0;
    // B stays because member B-C still ends there. That member and the force are what remains to
    // draw, and the whole chain of removals counts as one modification.
    model.RemoveElement(model.Members()[0].get());
    // The member goes; its joint A is left without members and takes its hinge along.
    EXPECT_EQ(listener.lines,
              (std::vector<std::string>{"removed member A-B", "forget member A-B", "removed joint A",
                                        "forget joint A", "forget hinge", "removed hinge"}));
    EXPECT_TRUE(model.Hinges().empty());
    EXPECT_EQ(model.Joints().size(), 2u);
    EXPECT_EQ(model.DrawList().size(), 2u);
    EXPECT_EQ(listener.modified, 1);
}

TEST_F(TrussModel, AForceOffEveryJointIsKeptAndReported) {
    Member(100, -100, 300, -100);
    listener.lines.clear();
    model.AddElement(std::make_unique<CForce>(700, -700, 800, -700, KIND_FORCE_TAIL));
    // The report is the only line: no "added" event comes for such a force, although the model
    // keeps it.
    EXPECT_EQ(listener.lines, std::vector<std::string>{"off joint force"});
    EXPECT_EQ(model.Forces().size(), 1u);
}

TEST_F(TrussModel, MergingTwoJointsMovesTheMembersAndRenamesThem) {
    Member(100, -100, 300, -100);
    Member(500, -100, 500, -300);
    CJoint* b = model.Joints()[1].get();
    CJoint* c = model.Joints()[2].get();
    // The first joint survives and takes over the members of the second: C-D becomes B-D, while D
    // keeps its letter. The second joint leaves the model's list.
    ASSERT_TRUE(model.MergeJoints(b, c));
    ASSERT_EQ(model.Joints().size(), 3u);
    EXPECT_EQ(model.Members()[1]->GetJoint1(), b);
    EXPECT_EQ(model.Members()[1]->GetName(), "B-D");
    EXPECT_FALSE(model.IsSolved());
    EXPECT_TRUE(model.NeedsSolve());
}

} // namespace
