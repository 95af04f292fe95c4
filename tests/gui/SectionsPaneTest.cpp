/*
 * Opens the loaded example bridge, draws section cuts across it with synthetic mouse events, and
 * checks the worked text and the member colours that come out. A test first calls OpenBridge,
 * which loads and starts the command, then aims with At at a joint's drawn position, and sends
 * events through the view's real coordinate mapping. The results are read back from the text
 * browser and from the painted members, so event handling, calculation and drawing are tested
 * together. Events have to be processed before colours or text are read, because repaints and
 * updates may still be waiting in the queue.
 */
#include "views/SectionsPane.h"

#include "MainWindowFixture.h"
#include "document/TrussBuilder.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/TrussModel.h"
#include "platform/DC.h"
#include "reports/FreeBodyOverlay.h"
#include "reports/SectionOverlay.h"
#include "res/CommandIds.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/KestranaView.h"

#include <QApplication>
#include <QDockWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBrowser>

namespace {

class SectionsPane : public MainWindowFixture {
protected:
    // The student answer is installed before the command runs, so that a request for student
    // details is accepted and does not stop the work.
    void OpenBridge() {
        OpenLoadedBridge();
        ui.studentAnswer = [](CStudentInfo&) {};
        Frame()->RunCommand(ID_METHOD_OF_SECTIONS);
        QApplication::processEvents();
    }
    CSectionsPane* Pane() const { return Frame()->GetSectionsPane(); }
    // The browser is found by its object name, which ResourceName makes from the control id. Plain
    // text is compared, so markup in the pane does not matter to the expectations.
    QString Text() const {
        return Pane()->findChild<QTextBrowser*>(ResourceName(IDC_SECTIONS_TEXT))->toPlainText();
    }
    // Where the joint at the coordinates is drawn.
    CPoint At(double x, double y) const {
        // Exact comparison of doubles works here because the tests ask for whole-number
        // coordinates such as 20 and 10.
        for (const auto& j : Doc().Model().Joints()) {
            if (j->GetX() == x && j->GetY() == y)
                return j->GetPos();
        }
        // ADD_FAILURE does not stop the test: the caller goes on with a default point, and later
        // expectations may fail as a consequence.
        ADD_FAILURE() << "no joint at " << x << ", " << y;
        return {};
    }
    // Takes p in logical units and converts it to device pixels, so the tests can aim at joints
    // whatever the zoom. As Qt expects, held is the state after the event: it includes the button
    // on a press, and is empty on the release.
    void Send(QEvent::Type type, CPoint p, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers keys = {}) {
        const CPoint d = DrawingView()->GetPreparedDC()->LPtoDP(p);
        const QPointF local(d.x, d.y);
        QWidget* pane = DrawingView()->viewport();
        QMouseEvent event(type, local, pane->mapToGlobal(local), button, held, keys);
        QApplication::sendEvent(pane, &event);
    }
    // A cut from below the bottom chord to above the top chord, midway between two columns of joints.
    void Cut(double x1, double x2, Qt::KeyboardModifiers keys = {}) {
        const CPoint a = At(x1, 0), b = At(x2, 10);
        // Halfway between the columns the line keeps clear of the joints and crosses members
        // instead.
        const int x = (a.x + b.x) / 2;
        // Logical y grows upwards, so subtracting 50 goes below the bottom chord and adding 50
        // goes above the top one.
        const int below = a.y - 50, above = b.y + 50;
        Send(QEvent::MouseButtonPress, {x, below}, Qt::LeftButton, Qt::LeftButton, keys);
        Send(QEvent::MouseMove, {x, (below + above) / 2}, Qt::NoButton, Qt::LeftButton, keys);
        Send(QEvent::MouseMove, {x, above}, Qt::NoButton, Qt::LeftButton, keys);
        Send(QEvent::MouseButtonRelease, {x, above}, Qt::LeftButton, Qt::NoButton, keys);
        QApplication::processEvents();
    }
};

TEST_F(SectionsPane, ACutDrawnWithTheMouseWorksTheSmallerSideAndTheOtherSideOnRequest) {
    OpenBridge();
    ASSERT_TRUE(Frame()->SectionsDock()->isVisible());
    EXPECT_TRUE(DrawingView()->IsCutting());
    // The cut falls at x = 25, which leaves five joints on the left and seven on the right; the
    // left side is therefore the free body shown first.
    Cut(20, 30);
    EXPECT_TRUE(Text().contains(
        "The cut crosses C-D, I-J and D-I; the free body is the side with joints A, B, C, H and I."))
        << Text().toStdString();
    EXPECT_TRUE(Text().contains(QString::fromUtf8("F_CD = 40.000 lb: tension"))) << Text().toStdString();
    // The pane writes a true minus sign, U+2212; an ordinary hyphen in the expected text would not
    // match.
    EXPECT_TRUE(Text().contains(QString::fromUtf8("F_IJ = \u221245.000 lb: compression")));
    EXPECT_TRUE(Text().contains("Every force agrees with the stiffness solution."));
    // The cut members are the unknowns; the other side fades.
    EXPECT_EQ(MemberMiddleColor("C-D"), CFreeBodyOverlay::UnknownColor());
    EXPECT_EQ(MemberMiddleColor("F-G"), CSectionOverlay::FadedColor());
    EXPECT_NE(MemberMiddleColor("A-B"), CSectionOverlay::FadedColor());

    Pane()->findChild<QPushButton*>(ResourceName(IDC_SECTIONS_OTHER_SIDE))->click();
    QApplication::processEvents();
    EXPECT_TRUE(Text().contains("the free body is the side with joints D, E, F, G, J, K and L."));
    // The member force is the same from whichever side it is worked, so the value must not change
    // with the free body.
    EXPECT_TRUE(Text().contains(QString::fromUtf8("F_CD = 40.000 lb: tension")));
    EXPECT_EQ(MemberMiddleColor("A-B"), CSectionOverlay::FadedColor());
}

TEST_F(SectionsPane, EscapeTakesTheCutBackAndACutThatDoesNotSeparateSaysWhy) {
    OpenBridge();
    const CPoint a = At(20, 0), b = At(30, 10);
    const int x = (a.x + b.x) / 2;
    // The press and the move have no release: Escape has to arrive while the drag is still going
    // on.
    Send(QEvent::MouseButtonPress, {x, a.y - 50}, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, {x, b.y + 50}, Qt::NoButton, Qt::LeftButton);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(DrawingView(), &escape);
    QApplication::processEvents();
    // No work may be left in the pane, and the next check makes sure the drawing has dropped its
    // marks too.
    EXPECT_EQ(Pane()->Work(), nullptr);
    EXPECT_NE(MemberMiddleColor("C-D"), CFreeBodyOverlay::UnknownColor())
        << "no member is marked cut any more";

    // Up from below the bottom chord to halfway up the panel: the top chord still joins the sides.
    Send(QEvent::MouseButtonPress, {x, a.y - 50}, Qt::LeftButton, Qt::LeftButton);
    // The stroke stops 60 units below mid-height, well short of the top chord, so I-J stays whole.
    Send(QEvent::MouseMove, {x, (a.y + b.y) / 2 - 60}, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {x, (a.y + b.y) / 2 - 60}, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_TRUE(
        Text().contains("This cut does not separate the truss: member I-J still joins the two sides."))
        << Text().toStdString();
}

} // namespace
