#include "MainWindowFixture.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

namespace {

class ResultsDisplay : public MainWindowFixture {
protected:
    QLabel* MessagePane() const {
        return Frame()->statusBar()->findChild<QLabel*>(ResourceName(ID_INDICATOR_MESSAGE));
    }
    void Solve() {
        ui.studentAnswer = [](CStudentInfo&) {};
        Frame()->RunCommand(ID_SOLVE);
    }
};

TEST_F(ResultsDisplay, TheMessagePaneCountsTheSolvedTrussUntilTheModelChanges) {
    Open(SaveWorkedExample());
    ASSERT_NE(MessagePane(), nullptr);
    EXPECT_EQ(MessagePane()->text(), "Ready");
    Solve();
    EXPECT_EQ(MessagePane()->text(), "1 member + 3 reactions = 2 \u00d7 2 joints: statically determinate");
    Frame()->RunCommand(ID_FILE_NEW);
    EXPECT_EQ(MessagePane()->text(), "Ready");
}

} // namespace
