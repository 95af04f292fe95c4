// Undo and Redo through the document: states taken with the file's writer, put back with its reader.
#include "document/CommandIds.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "support/DocFixture.h"

#include <QTemporaryDir>
#include <random>

namespace {

// Editing through the builder makes no step by itself: a test calls CommitStep where a step should
// end, and that is where the history takes a state.
class Undo : public DocFixture {
protected:
    // The document as a file on disk opened again, so the history starts from what the file holds.
    void ReopenAsFile() {
        // Saving and opening in the same document leaves it unmodified with nothing to undo; edits
        // made before the call belong to the starting state.
        const QString path = dir.filePath(QStringLiteral("model.trs"));
        ASSERT_TRUE(doc.OnSaveDocument(path).ok);
        ASSERT_TRUE(doc.OnOpenDocument(path).ok);
    }
    // Fills in the id and lets the document set the rest; tests read the enabled flag and the
    // caption text from the result.
    CCmdUI State(unsigned id) {
        CCmdUI state;
        state.m_nID = id;
        EXPECT_TRUE(doc.OnUpdateCommand(state));
        return state;
    }
    QString Caption(unsigned id) { return State(id).m_text.value_or(QString()); }

    QTemporaryDir dir;
    CTrussBuilder builder{doc};
};

// One editing step of the fifty: chosen by the generator among the document's editing rules.
void RandomEdit(CKestranaDoc& doc, CTrussBuilder& builder, std::mt19937& random) {
    // Yields 0 to n - 1, both included, and needs n of at least 1; hence the checks for an empty
    // list of joints or members before a pick. The generator is captured by reference so that each
    // pick moves it on.
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto& joints = doc.Model().Joints();
    const CJoint* joint = joints.empty() ? nullptr : joints[pick(static_cast<int>(joints.size()))].get();
    const double x = joint ? joint->GetX() : 0.0;
    const double y = joint ? joint->GetY() : 0.0;
    switch (pick(7)) {
    case 0:
    case 1:
        // Two cases of seven add members, against one that deletes, so the model tends not to run
        // empty. Far ends fall on multiples of 2, x from 0 to 22 and y from 0 to 6, so they can
        // meet existing joints.
        builder.AddMember(x, y, pick(12) * 2.0, pick(4) * 2.0);
        break;
    case 2:
        builder.AddForce(x, y, 100.0 * (pick(5) + 1), -50.0 * pick(3));
        break;
    case 3:
        if (pick(2) == 0)
            builder.AddHinge(x, y);
        else
            builder.AddRoller(x, y, 0.0);
        break;
    case 4:
        if (!doc.Model().Members().empty()) {
            doc.AddToSelection(
                doc.Model().Members()[pick(static_cast<int>(doc.Model().Members().size()))].get());
            doc.OnEditDelete();
        }
        break;
    case 5:
        doc.OnSortMembers();
        break;
    default:
        doc.OnViewShowLabels();
        break;
    }
}

TEST_F(Undo, FiftyMixedEditsUndoToTheFirstBytesAndRedoToTheLast) {
    builder.AddPrattBridge(4, 4.0, 3.0);
    ReopenAsFile();
    std::vector<CModelSnapshot> states{doc.TakeSnapshot()};
    std::vector<QStringList> members{MemberNames()};
    // The fixed seed repeats the same edits in each run with the same standard library, so a
    // failing step can be reproduced.
    std::mt19937 random(7);
    // states[0] is the opened file and states[i] the document after step i, so 51 states make 50
    // steps. An edit that changes nothing is not recorded, and the loop tries another.
    while (states.size() <= 50) {
        RandomEdit(doc, builder, random);
        if (doc.CommitStep())
            states.push_back(doc.TakeSnapshot()), members.push_back(MemberNames());
    }
    ASSERT_EQ(doc.UndoHistory().Steps(), 50u);
    // 50 steps stay below the history's limit of 100, so the first state is still there to come
    // back to.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(State(ID_EDIT_UNDO).m_bEnabled);
        doc.OnCommand(ID_EDIT_UNDO);
        ASSERT_EQ(doc.TakeSnapshot(), states[i - 1]) << "after undoing step " << i;
        ASSERT_EQ(MemberNames(), members[i - 1]);
    }
    EXPECT_FALSE(State(ID_EDIT_UNDO).m_bEnabled);
    EXPECT_FALSE(doc.IsModified()) << "back at what the file holds";
    for (std::size_t i = 1; i < states.size(); ++i) {
        doc.OnCommand(ID_EDIT_REDO);
        ASSERT_EQ(doc.TakeSnapshot(), states[i]) << "after redoing step " << i;
    }
    EXPECT_FALSE(State(ID_EDIT_REDO).m_bEnabled);
    EXPECT_TRUE(doc.IsModified());
}

// The command-line tool's document: opening, solving and saving keep no state, and no step is recorded.
TEST_F(Undo, ADocumentWithoutHistoryKeepsNoState) {
    builder.AddPrattBridge(2, 4.0, 3.0);
    // Said before the document is opened, since opening is where the history would take its first
    // state.
    doc.KeepNoHistory();
    ReopenAsFile();
    doc.SolveTruss();
    builder.AddMember(0, 0, 0, 4);
    EXPECT_FALSE(doc.CommitStep());
    ASSERT_TRUE(doc.OnSaveDocument(dir.filePath(QStringLiteral("again.trs"))).ok);
    EXPECT_TRUE(doc.UndoHistory().Current().bytes.isEmpty());
    EXPECT_EQ(doc.UndoHistory().Steps(), 0u);
    EXPECT_FALSE(State(ID_EDIT_UNDO).m_bEnabled);
}

TEST_F(Undo, StepsAreNamedByTheCallerOrByWhatChanged) {
    builder.AddMember(0, 0, 4, 0);
    ReopenAsFile();
    EXPECT_EQ(Caption(ID_EDIT_UNDO), QStringLiteral("Undo"));
    EXPECT_FALSE(State(ID_EDIT_UNDO).m_bEnabled);

    builder.AddMember(4, 0, 4, 4);
    ASSERT_TRUE(doc.CommitStep());
    EXPECT_EQ(Caption(ID_EDIT_UNDO), QStringLiteral("Undo Add Member"));
    builder.AddForce(4, 4, 100, 0);
    ASSERT_TRUE(doc.CommitStep());
    EXPECT_EQ(Caption(ID_EDIT_UNDO), QStringLiteral("Undo Add Force"));
    doc.AddToSelection(MemberNamed(QStringLiteral("A-B")));
    doc.OnEditDelete();
    ASSERT_TRUE(doc.CommitStep(QStringLiteral("Delete")));
    EXPECT_EQ(Caption(ID_EDIT_UNDO), QStringLiteral("Undo Delete"));
    doc.OnViewShowLabels();
    ASSERT_TRUE(doc.CommitStep());
    EXPECT_EQ(Caption(ID_EDIT_UNDO), QStringLiteral("Undo Show Labels"));

    // Switching modes changes what the file would hold, but is no step; nor is a commit with no change.
    doc.OnCommand(ID_EDIT_SELECT);
    EXPECT_FALSE(doc.CommitStep(QStringLiteral("Select")));
    EXPECT_FALSE(doc.CommitStep());

    doc.OnCommand(ID_EDIT_UNDO);
    EXPECT_FALSE(doc.AreLabelsShown());
    EXPECT_EQ(Caption(ID_EDIT_REDO), QStringLiteral("Redo Show Labels"));
    EXPECT_EQ(doc.GetMode(), MODE_SELECT) << "undo keeps the mode";
    // The first undo took back the labels; this one brings back A-B, which was selected when it
    // was deleted but returns unselected.
    doc.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(MemberNames(), (QStringList{"A-B", "B-C"}));
    EXPECT_TRUE(doc.Selection().empty());
    EXPECT_EQ(Caption(ID_EDIT_UNDO), QStringLiteral("Undo Add Force"));
    doc.OnCommand(ID_EDIT_REDO);
    doc.OnCommand(ID_EDIT_REDO);
    EXPECT_TRUE(doc.AreLabelsShown());
    EXPECT_EQ(MemberNames(), QStringList{"B-C"});
}

TEST_F(Undo, TheModifiedFlagFollowsThePositionAcrossSaves) {
    builder.AddMember(0, 0, 4, 0);
    ReopenAsFile();
    builder.AddMember(4, 0, 4, 4);
    doc.SetModifiedFlag();
    doc.CommitStep();
    // Take the opened file as state 0 and the new member as state 1. The flag compares the present
    // position with the saved one: after the save at 1, going back to 0 sets it and returning to 1
    // clears it.
    doc.OnCommand(ID_EDIT_UNDO);
    EXPECT_FALSE(doc.IsModified());
    doc.OnCommand(ID_EDIT_REDO);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.OnSaveDocument(dir.filePath(QStringLiteral("second.trs"))).ok);
    EXPECT_FALSE(doc.IsModified());
    doc.OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(doc.IsModified()) << "the file now holds the later state";
    doc.OnCommand(ID_EDIT_REDO);
    EXPECT_FALSE(doc.IsModified());
    // A new step after an undo drops the steps ahead.
    doc.OnCommand(ID_EDIT_UNDO);
    builder.AddMember(0, 0, 0, 4);
    doc.CommitStep();
    EXPECT_FALSE(State(ID_EDIT_REDO).m_bEnabled);
    EXPECT_EQ(doc.UndoHistory().Steps(), 1u);
}

TEST_F(Undo, UndoingAStepClearsTheSolutionAndSolvingIsNoStep) {
    builder.AddMember(0, 0, 10, 0);
    builder.AddHinge(0, 0);
    builder.AddRoller(10, 0, 0.0);
    ReopenAsFile();
    builder.AddForce(10, 0, 1000, 0);
    ASSERT_TRUE(doc.CommitStep());
    // The solve command asks for the student, and this answers. The name changes the document, yet
    // the commit below must find no step in it.
    ui.studentAnswer = [](CStudentInfo& s) { s.SetName(QStringLiteral("Ada")); };
    doc.OnCommand(ID_SOLVE);
    ASSERT_TRUE(doc.IsSolutionValid());
    EXPECT_FALSE(doc.CommitStep(QStringLiteral("Solve"))) << "the student's record came with the solve";
    EXPECT_EQ(doc.UndoHistory().Steps(), 1u);
    doc.OnCommand(ID_EDIT_UNDO);
    EXPECT_FALSE(doc.IsSolutionValid());
    EXPECT_TRUE(doc.Model().Forces().empty());
}

TEST(UndoHistory, KeepsAtMostItsStepsAndItsBytes) {
    CUndoHistory history;
    history.Reset({QByteArray("0"), false});
    // With state 0 there are 151 states, but 100 steps need only 101: states 0 to 49 are dropped
    // and 50 is the earliest left.
    for (int i = 1; i <= 150; ++i)
        ASSERT_TRUE(history.Record({QByteArray::number(i), false}, QStringLiteral("step")));
    EXPECT_EQ(history.Steps(), CUndoHistory::kMaxSteps);
    int undone = 0;
    while (history.CanUndo())
        history.Undo(), ++undone;
    EXPECT_EQ(undone, 100);
    // With nothing left to undo, Undo hands back the state it stands on.
    EXPECT_EQ(history.Undo().bytes, QByteArray("50")) << "the oldest states went first";

    // Five states of 20 MiB make 100 MiB. Two steps left mean that three states, 60 MiB, were
    // kept, so here it is the byte limit and not the step limit that drops the first two.
    const qsizetype big = qsizetype{20} << 20;
    history.Reset({QByteArray(big, 'a'), false});
    for (char c : {'b', 'c', 'd', 'e'})
        history.Record({QByteArray(big, c), false}, QStringLiteral("step"));
    EXPECT_LE(history.Bytes(), CUndoHistory::kMaxBytes);
    EXPECT_EQ(history.Steps(), 2u);
    EXPECT_TRUE(history.DiffersFromSaved());
    // The current state stays whatever its size.
    history.Record({QByteArray(CUndoHistory::kMaxBytes + 1, 'f'), false}, QStringLiteral("huge"));
    EXPECT_EQ(history.Steps(), 0u);
    EXPECT_EQ(history.Bytes(), CUndoHistory::kMaxBytes + 1);
}

TEST(UndoHistory, CountsTheBytesOfTheStatesItKeepsAfterRedoStepsAreDropped) {
    CUndoHistory history;
    history.Reset({QByteArray(10, 'a'), false});
    history.Record({QByteArray(100, 'b'), false}, QStringLiteral("b"));
    history.Record({QByteArray(1000, 'c'), false}, QStringLiteral("c"));
    EXPECT_EQ(history.Bytes(), 1110);
    history.Undo();
    history.Undo();
    EXPECT_EQ(history.Bytes(), 1110) << "states ahead stay until a new step drops them";
    // Recording from the first state drops b and c, which leaves 10 + 7 = 17.
    history.Record({QByteArray(7, 'd'), false}, QStringLiteral("d"));
    EXPECT_EQ(history.Bytes(), 17) << "the two states ahead went with their bytes";
    EXPECT_FALSE(history.CanRedo());
    // Replace swaps the current state's 7 bytes for 3, so the sum becomes 10 + 3 = 13.
    history.Replace({QByteArray(3, 'e'), false});
    EXPECT_EQ(history.Bytes(), 13);
}

} // namespace
