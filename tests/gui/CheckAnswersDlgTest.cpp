/*
 * Runs the answer-checking dialog on a triangle that is saved and reopened, with a real document,
 * drawing view and frame behind it. The fixture types into the dialog's table and clicks its
 * buttons as a user would, then the test reads marks, labels and the joint flags held by the
 * drawing view. The steps form one session and their order matters, since the hints and the
 * reopened entries depend on the check made before them.
 */
#include "dialogs/CheckAnswersDlg.h"

#include "MainWindowFixture.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "support/IsoscelesTriangle.h"
#include "views/KestranaView.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The isosceles triangle opened in the window.
class CheckAnswersDlgTest : public MainWindowFixture {
protected:
    CheckAnswersDlgTest() {
        Open(SaveModel("triangle.trs", BuildIsoscelesTriangle));
        dialog = std::make_unique<CCheckAnswersDlg>(Doc(), DrawingView(), Frame());
        table = dialog->findChild<QTableWidget*>(ResourceName(IDC_ANSWER_TABLE));
    }

    void Enter(int row, const char* value, int sense = 0) {
        table->item(row, CCheckAnswersDlg::VALUE)->setText(value);
        // A row whose sense cell holds no combo box skips this step, so sense has no effect there.
        // In the member rows index 1 is tension and 2 is compression.
        if (auto* combo = qobject_cast<QComboBox*>(table->cellWidget(row, CCheckAnswersDlg::SENSE)))
            combo->setCurrentIndex(sense);
    }
    void Press(unsigned id) { dialog->findChild<QPushButton*>(ResourceName(id))->click(); }
    QString Mark(int row) const { return table->item(row, CCheckAnswersDlg::MARK)->text(); }
    QColor MarkColour(int row) const {
        return table->item(row, CCheckAnswersDlg::MARK)->background().color();
    }
    QString Label(unsigned id) const { return dialog->findChild<QLabel*>(ResourceName(id))->text(); }

    std::unique_ptr<CCheckAnswersDlg> dialog;
    QTableWidget* table = nullptr;
};

TEST_F(CheckAnswersDlgTest, CheckMarksEachEntryInWordsAndColoursAndFlagsTheJointsInTheDrawing) {
    QStringList items;
    for (int row = 0; row < table->rowCount(); ++row)
        items << table->item(row, CCheckAnswersDlg::ITEM)->text();
    // The row numbers used below rest on this order: members first, then the reactions.
    EXPECT_EQ(items, QStringList({"A-B", "A-C", "B-C", "A:rx", "A:ry", "B:rx", "B:ry"}));
    Enter(0, "300", 1);
    Enter(1, "625", 2);
    Enter(2, "625", 1);
    Enter(3, "0");
    // A value may carry its own unit: 0.5 kip is 500 lb, which is marked correct below.
    Enter(4, "0.5 kip");
    Enter(6, "500");
    for (int row = 0; row < table->rowCount(); ++row)
        EXPECT_TRUE(Mark(row).isEmpty()) << "nothing shows before Check";
    Press(IDC_ANSWER_CHECK);
    EXPECT_FALSE(Doc().Model().IsSolved()) << "the list and the drawing show no results";
    EXPECT_EQ(Mark(0), "Wrong");
    EXPECT_EQ(Mark(1), "Correct");
    EXPECT_EQ(Mark(2), "Wrong sense");
    EXPECT_EQ(Mark(4), "Correct");
    EXPECT_EQ(Mark(5), "") << "not entered, not marked";
    EXPECT_NE(MarkColour(0), MarkColour(1));
    EXPECT_NE(MarkColour(0), MarkColour(2));
    // A-B 75 lb short unbalances A and B along the base; B-C in tension unbalances B and C.
    QStringList flagged;
    for (const CAnswerFlags::Flag& f : DrawingView()->AnswerFlags().Flags())
        flagged << f.joint;
    EXPECT_EQ(flagged, QStringList({"A", "B", "C"}));
    // The 625 lb in A-C with 500 lb of it vertical leaves sqrt(625^2 - 500^2) = 375 lb along the
    // base. The 300 lb entered for A-B is 75 lb short of that.
    EXPECT_TRUE(Label(IDC_ANSWER_FEEDBACK).contains(QString::fromUtf8("\u03a3Fx at joint A is off by 75 lb")))
        << Label(IDC_ANSWER_FEEDBACK).toStdString();
    EXPECT_EQ(Doc().Model().Answers().Checks().size(), 1u);

    // The hints narrow from joint to member to value. The third is the last, so the button is
    // disabled after it.
    Press(IDC_ANSWER_HINT);
    EXPECT_EQ(Label(IDC_ANSWER_HINT_TEXT),
              "Look again at joint A: its forces, as you have them, do not balance.");
    Press(IDC_ANSWER_HINT);
    EXPECT_EQ(Label(IDC_ANSWER_HINT_TEXT), "Start with member A-B at joint A.");
    Press(IDC_ANSWER_HINT);
    EXPECT_EQ(Label(IDC_ANSWER_HINT_TEXT), "Member A-B carries 375 lb in tension (T).");
    EXPECT_FALSE(dialog->findChild<QPushButton*>(ResourceName(IDC_ANSWER_HINT))->isEnabled());
    EXPECT_EQ(Doc().Model().Answers().HintsShown(), 3);

    Enter(0, "375", 1);
    EXPECT_EQ(Mark(0), "") << "a changed value loses its mark";
    // The second dialog takes its entries from the last check, so it shows 300 and not the
    // unchecked 375 typed into the first.
    CCheckAnswersDlg again(Doc(), DrawingView(), Frame());
    auto* kept = again.findChild<QTableWidget*>(ResourceName(IDC_ANSWER_TABLE));
    EXPECT_EQ(kept->item(0, CCheckAnswersDlg::VALUE)->text(), "300") << "the checked entries come back";
}

} // namespace
