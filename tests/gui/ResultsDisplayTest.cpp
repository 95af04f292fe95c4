/*
 * Checks how a solved truss, or one that can't be solved, shows in the main window: member
 * colours, force texts, the legend, motion arrows, the message pane, the deflection scale and the
 * exported picture. A test opens a small truss with known behaviour, calls Solve, issues view
 * commands and then reads the message pane or pixels of the view's back buffer. That buffer is
 * current only after UpdateNow, which the pixel helpers call themselves. Where a command opens a
 * dialog, the answer is queued on a zero timer before the command runs.
 */
#include "MainWindowFixture.h"
#include "document/CommandIds.h"
#include "document/TrussBuilder.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Units.h"
#include "platform/DC.h"
#include "platform/Settings.h"
#include "reports/ResultsOverlay.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/KestranaView.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

namespace {

using ESense = CResultsOverlay::ESense;

// The fixture has the same name as the global type that holds the document's display settings, and
// hides it inside the tests. That is why they write ::ResultsDisplay for the global one.
class ResultsDisplay : public MainWindowFixture {
protected:
    // The profile is shared by the tests of this program: the options go off again for the next test.
    ~ResultsDisplay() override {
        CSettings settings;
        settings.SetViewOption("ColorMembersByForce", false);
        settings.SetViewOption("ShowMemberForces", false);
    }

    QLabel* MessagePane() const {
        return Frame()->statusBar()->findChild<QLabel*>(ResourceName(ID_INDICATOR_MESSAGE));
    }
    void Solve() {
        // Solving asks for the student's data; this answer leaves them as they are, so the solve
        // goes on without a dialog.
        ui.studentAnswer = [](CStudentInfo&) {};
        Frame()->RunCommand(ID_SOLVE);
    }
    // A 3-4-5 triangle on a hinge at A and a roller at B, loaded at the apex C along C-B: by the method of
    // joints B-C pushes, A-B pulls, and A-C carries nothing.
    void OpenTriangle() {
        Open(SaveModel(
            "triangle.trs",
            [](CKestranaDoc& doc) {
                CTrussBuilder b(doc);
                // The order of these calls gives the indices the tests use: 0 is A-B, 1 is B-C and
                // 2 is C-A. The load of (400, -300) is 500 lb along C-B, so B-C carries 500 in
                // compression. At B the roller takes the 300 downwards and A-B holds the 400
                // sideways in tension.
                b.AddMember(0, 0, 8, 0);
                b.AddMember(8, 0, 4, 3);
                b.AddMember(4, 3, 0, 0);
                b.AddHinge(0, 0);
                b.AddRoller(8, 0, 0.0);
                b.AddForce(4, 3, 400, -300);
            },
            Units::INCHES_POUNDS));
    }
    CMember* Member(int i) const { return Doc().Model().Members()[static_cast<size_t>(i)].get(); }
    // The back buffer's pixel at a member's middle, or offset from it by whole pixels.
    QPoint MiddleOf(const CMember& m) const {
        const CPoint a = m.GetEnd1();
        const CPoint b = m.GetEnd2();
        // Member ends are in logical units. LPtoDP turns them into device units, and the pixel
        // ratio then gives image pixels, which differ on a scaled screen.
        const CPoint d = DrawingView()->GetPreparedDC()->LPtoDP(CPoint((a.x + b.x) / 2, (a.y + b.y) / 2));
        return QPoint(d.x, d.y) * DrawingView()->BackBuffer().devicePixelRatio();
    }
    // Pending repaints are carried out first, or the colour could date from before the last
    // command.
    QColor PixelAt(QPoint p) const {
        DrawingView()->UpdateNow();
        return DrawingView()->BackBuffer().pixelColor(p);
    }
    // Counts pure black in a box that reaches dx and dy to both sides of the centre: 20 and 1 give
    // 41 by 3 pixels. Blended edge pixels of smoothed text don't count. The box must lie inside
    // the image.
    int BlackPixelsAround(QPoint centre, int dx, int dy) const {
        DrawingView()->UpdateNow();
        const QImage& image = DrawingView()->BackBuffer();
        int count = 0;
        for (int y = centre.y() - dy; y <= centre.y() + dy; ++y) {
            for (int x = centre.x() - dx; x <= centre.x() + dx; ++x)
                count += image.pixelColor(x, y) == QColor(Qt::black);
        }
        return count;
    }
    // One pixel of the exact colour in the top left 200 by 120 pixels is enough. A member drawn
    // there in the same colour would count too, so the truss must keep clear of that corner.
    bool LegendShows(ESense sense) const {
        DrawingView()->UpdateNow();
        const QImage& image = DrawingView()->BackBuffer();
        const QColor colour = CResultsOverlay::ColorOf(sense);
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (image.pixelColor(x, y) == colour)
                    return true;
            }
        }
        return false;
    }
};

TEST_F(ResultsDisplay, TheMessagePaneCountsTheSolvedTrussUntilTheModelChanges) {
    Open(SaveWorkedExample());
    ASSERT_NE(MessagePane(), nullptr);
    EXPECT_EQ(MessagePane()->text(), "Ready");
    Solve();
    // One bar force and three reactions make four unknowns, matched by two equations at each of
    // two joints.
    EXPECT_EQ(MessagePane()->text(), "1 member + 3 reactions = 2 \u00d7 2 joints: statically determinate");
    Frame()->RunCommand(ID_FILE_NEW);
    EXPECT_EQ(MessagePane()->text(), "Ready");
}

TEST_F(ResultsDisplay, MembersTakeTheColourOfTheirForceOnlyWhileTheResultsStand) {
    OpenTriangle();
    QAction* colour = Frame()->Action(ID_VIEW_COLOR_BY_FORCE);
    ASSERT_NE(colour, nullptr);
    EXPECT_FALSE(colour->isChecked());
    Solve();
    // Off by default: the solved truss looks as it always did.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PixelAt(MiddleOf(*Member(i))), CMember::BodyColor()) << i;
    EXPECT_FALSE(LegendShows(ESense::Compression));

    Frame()->RunCommand(ID_VIEW_COLOR_BY_FORCE);
    EXPECT_TRUE(colour->isChecked());
    EXPECT_EQ(PixelAt(MiddleOf(*Member(0))), CResultsOverlay::ColorOf(ESense::Tension)) << "A-B";
    EXPECT_EQ(PixelAt(MiddleOf(*Member(1))), CResultsOverlay::ColorOf(ESense::Compression)) << "B-C";
    EXPECT_EQ(PixelAt(MiddleOf(*Member(2))), CResultsOverlay::ColorOf(ESense::Zero)) << "A-C";
    EXPECT_TRUE(LegendShows(ESense::Tension));
    EXPECT_TRUE(LegendShows(ESense::Compression));
    EXPECT_TRUE(LegendShows(ESense::Zero));

    // An edit clears the solution: whatever part of the pane it repaints, every member is drawn as before.
    CTrussBuilder(Doc()).AddMember(8, 0, 12, 0);
    // Only a tiny corner is invalidated by hand. If the edit hadn't marked the rest of the pane,
    // B-C would keep its compression colour.
    DrawingView()->InvalidateDeviceRect(CRect(0, 0, 2, 2));
    EXPECT_EQ(PixelAt(MiddleOf(*Member(1))), CMember::BodyColor());
    EXPECT_FALSE(LegendShows(ESense::Compression));
}

TEST_F(ResultsDisplay, TheLegendKeepsToTheCornerWhenThePaneScrolls) {
    OpenTriangle();
    Solve();
    Frame()->RunCommand(ID_VIEW_COLOR_BY_FORCE);
    ASSERT_TRUE(LegendShows(ESense::Tension));
    // The picture moves 30 pixels left; a legend moved along with it would leave its swatches in the margin.
    QScrollBar* bar = DrawingView()->horizontalScrollBar();
    bar->setValue(bar->value() + 30);
    DrawingView()->UpdateNow();
    const QImage& image = DrawingView()->BackBuffer();
    int stale = 0;
    // The legend at rest leaves the eight leftmost columns free, so a swatch colour there can only
    // come from a copy shifted by scrolling.
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 8; ++x)
            stale += image.pixelColor(x, y) == CResultsOverlay::ColorOf(ESense::Tension);
    }
    EXPECT_EQ(stale, 0);
    EXPECT_TRUE(LegendShows(ESense::Tension));
}

TEST_F(ResultsDisplay, ForcesAreWrittenOnTheMembersAndTheChoiceIsRemembered) {
    OpenTriangle();
    Solve();
    const QPoint middle = MiddleOf(*Member(0));
    // Measured before the command on the same strip that is measured after it, so the black pixels
    // found later must belong to the text.
    EXPECT_EQ(BlackPixelsAround(middle, 20, 1), 0) << "only the bar's fill lies along its axis";
    Frame()->RunCommand(ID_VIEW_MEMBER_FORCES);
    EXPECT_GT(BlackPixelsAround(middle, 20, 1), 10) << "the text of the force";
    // A positive force is tension, which the text marks with T: 400 lb in A-B reads "400.000 lb
    // T".
    ASSERT_GT(Member(0)->GetForce(), 0.0);
    EXPECT_EQ(CResultsOverlay(Doc()).ForceText(*Member(0)),
              QString::asprintf("%.3f lb T", Member(0)->GetForce()));

    // A new run of the program starts with the entries as they were left.
    app.reset();
    // The old program is gone before the new one starts, so the checked entry can come only from
    // the stored profile. Pointers taken from the old frame or document are dead from here on.
    app = std::make_unique<CKestranaApp>(&ui);
    app->InitInstance({QStringLiteral("kestrana")});
    Frame()->UpdateCommandUI();
    EXPECT_TRUE(Frame()->Action(ID_VIEW_MEMBER_FORCES)->isChecked());
    // This entry was never switched on, which shows that the two options are stored separately.
    EXPECT_FALSE(Frame()->Action(ID_VIEW_COLOR_BY_FORCE)->isChecked());
}

TEST_F(ResultsDisplay, AFailedSolveMarksTheJointsThatCanMoveAfterTheMessage) {
    Open(SaveModel("square.trs", [](CKestranaDoc& doc) {
        CTrussBuilder b(doc);
        // A square without a diagonal: A and B are supported at the bottom, and C (4, 4) and D (0,
        // 4) can sway sideways together. Four members and three reactions give 7 unknowns for 8
        // equations.
        b.AddMember(0, 0, 4, 0);
        b.AddMember(4, 0, 4, 4);
        b.AddMember(4, 4, 0, 4);
        b.AddMember(0, 4, 0, 0);
        b.AddHinge(0, 0);
        b.AddRoller(4, 0, 0.0);
    }));
    const auto arrowPixelsNear = [this](const char* name) {
        const CJoint* joint = nullptr;
        // Walks the whole list and keeps the last joint with that name. An unknown name leaves the
        // pointer null, and the next line dereferences it.
        for (const auto& j : Doc().Model().Joints())
            joint = j->GetName() == name ? j.get() : joint;
        const CPoint d = DrawingView()->GetPreparedDC()->LPtoDP(joint->GetPos());
        DrawingView()->UpdateNow();
        const QImage& image = DrawingView()->BackBuffer();
        int count = 0;
        for (int y = d.y - 80; y <= d.y + 80; ++y) {
            for (int x = d.x - 80; x <= d.x + 80; ++x)
                count += image.pixelColor(x, y) == CResultsOverlay::MotionColor();
        }
        return count;
    };
    // The baseline: no arrow colour before the solve, so what is counted afterwards comes from the
    // failed solution.
    EXPECT_EQ(arrowPixelsNear("C"), 0);
    Solve();
    EXPECT_EQ(ui.solutionErrors.size(), 1);
    EXPECT_GT(arrowPixelsNear("C"), 30);
    EXPECT_GT(arrowPixelsNear("D"), 30);
    EXPECT_EQ(MessagePane()->text(), "4 members + 3 reactions < 2 \u00d7 4 joints: unstable. Joints C and D can move "
                                     "horizontally: add a support or a member.");
    // The arrows point along +x: nothing of them lies left of D, the left one of the two.
    const CPoint d = DrawingView()->GetPreparedDC()->LPtoDP(Doc().Model().Joints()[3]->GetPos());
    // The buffer is up to date without another UpdateNow, because the arrow counts above have just
    // painted it.
    const QImage& image = DrawingView()->BackBuffer();
    // The strip covers 15 pixels above and below D and ends 6 pixels short of it, so that an arrow
    // starting at the joint itself isn't taken for one pointing left.
    for (int y = d.y - 15; y <= d.y + 15; ++y) {
        for (int x = d.x - 80; x < d.x - 5; ++x)
            ASSERT_NE(image.pixelColor(x, y), CResultsOverlay::MotionColor()) << x << "," << y;
    }

    Frame()->RunCommand(ID_FILE_NEW);
    EXPECT_EQ(MessagePane()->text(), "Ready");
}

TEST_F(ResultsDisplay, TheDeflectionScaleDialogSetsTheScaleThatTheStatusBarNames) {
    OpenTriangle();
    Solve();
    // The window starts at the automatic scale; true scale is one click away and back.
    EXPECT_EQ(Doc().GetResultsDisplay().eDeflectionScale, ::ResultsDisplay::EDeflectionScale::Automatic);
    Frame()->RunCommand(ID_VIEW_TRUE_SCALE);
    EXPECT_TRUE(Frame()->Action(ID_VIEW_TRUE_SCALE)->isChecked());
    EXPECT_EQ(Doc().GetResultsDisplay().eDeflectionScale, ::ResultsDisplay::EDeflectionScale::TrueScale);
    // The dialog answers as a user would: a magnification refused, then the automatic scale.
    QStringList refusals;
    const auto answer = [&refusals](const char* magnification, unsigned choice) {
        // The timer fires after this lambda has returned, so the two arguments are captured by
        // value; only refusals, which lives in the test, goes by reference.
        QTimer::singleShot(0, [&refusals, magnification, choice] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), ResourceName(IDD_DEFLECTION_SCALE));
            // Holds for both openings: the refused first answer must leave true scale in force for
            // the second.
            EXPECT_TRUE(dialog->findChild<QRadioButton*>(ResourceName(IDC_SCALE_TRUE))->isChecked());
            dialog->findChild<QRadioButton*>(ResourceName(choice))->setChecked(true);
            dialog->findChild<QLineEdit*>(ResourceName(IDC_MAGNIFICATION))->setText(magnification);
            // Queued before accept because a refusal's message box blocks inside that call. If no
            // box comes up, the timer finds nothing to close and adds no text.
            QTimer::singleShot(0, [&refusals] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    refusals << box->text();
                    box->accept();
                }
            });
            dialog->accept();
            // A refused accept leaves the dialog open. Rejecting it then lets RunCommand return
            // with the document's scale unchanged.
            if (dialog->isVisible())
                dialog->reject();
        });
    };
    answer("0.5", IDC_SCALE_MAGNIFIED);
    Frame()->RunCommand(ID_VIEW_DEFLECTION_SCALE);
    EXPECT_EQ(refusals.size(), 1);
    EXPECT_EQ(Doc().GetResultsDisplay().eDeflectionScale, ::ResultsDisplay::EDeflectionScale::TrueScale);

    // The 100 stays in the field, but with the automatic choice it isn't used as the scale.
    answer("100", IDC_SCALE_AUTOMATIC);
    Frame()->RunCommand(ID_VIEW_DEFLECTION_SCALE);
    EXPECT_EQ(Doc().GetResultsDisplay().eDeflectionScale, ::ResultsDisplay::EDeflectionScale::Automatic);
    Frame()->RunCommand(ID_VIEW_DEFLECTED);
    EXPECT_TRUE(MessagePane()->text().startsWith("Deflected shape, displacements drawn ")) << MessagePane()->text().toStdString();
    EXPECT_TRUE(MessagePane()->text().endsWith(" times their true size (automatic)"));
    Frame()->RunCommand(ID_VIEW_NORMAL);
    // Leaving the deflected view brings back the count, as the solution still stands: 3 + 3 = 2 x
    // 3.
    EXPECT_EQ(MessagePane()->text(), "3 members + 3 reactions = 2 \u00d7 3 joints: statically determinate");
}

// File > Export Picture: the dialog's choices, then the file name; the file holds what the drawing shows.
TEST_F(ResultsDisplay, ExportPictureWritesTheDrawingAsTheDialogSays) {
    OpenTriangle();
    Solve();
    Frame()->RunCommand(ID_VIEW_COLOR_BY_FORCE);
    QAction* command = Frame()->Action(ID_FILE_EXPORT_PICTURE);
    ASSERT_NE(command, nullptr);
    Frame()->UpdateCommandUI();
    EXPECT_TRUE(command->isEnabled());

    const QString path = dir.filePath("triangle-picture.pdf");
    // Stands in for the file name dialog that follows the picture dialog, so it must be set before
    // the command runs.
    ui.saveAnswer = path;
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QRadioButton*>(ResourceName(IDC_PICTURE_PDF))->setChecked(true);
        dialog->findChild<QRadioButton*>(ResourceName(IDC_PICTURE_SCALED))->setChecked(true);
        dialog->findChild<QLineEdit*>(ResourceName(IDC_PICTURE_PERCENT))->setText("50");
        qobject_cast<QDialog*>(dialog)->accept();
    });
    Frame()->RunCommand(ID_FILE_EXPORT_PICTURE);
    // The proposal keeps the model's folder and base name, and takes its extension from the chosen
    // format: triangle.trs becomes triangle.pdf.
    EXPECT_EQ(ui.proposedSaveName, dir.filePath("triangle.pdf")) << "beside the model";
    EXPECT_EQ(ui.proposedExtension, "pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));

    // A scale outside its bounds is refused and the dialog stays; Cancel then writes nothing.
    ui.saveAnswer = dir.filePath("never.svg");
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>(ResourceName(IDC_PICTURE_PERCENT))->setText("0");
        // Needed before accept, which blocks in the message box that refuses 0 percent.
        QTimer::singleShot(0, [dialog] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
            // The reject is queued, not called here, so that the message box's loop can end and
            // accept can return before the dialog itself closes.
            QTimer::singleShot(0, [dialog] { qobject_cast<QDialog*>(dialog)->reject(); });
        });
        qobject_cast<QDialog*>(dialog)->accept();
    });
    Frame()->RunCommand(ID_FILE_EXPORT_PICTURE);
    // A file name stood ready in saveAnswer, so the missing file shows that Cancel stopped the
    // command before anything was written.
    EXPECT_FALSE(QFile::exists(dir.filePath("never.svg")));
}

// The sign decides only when the printed value isn't zero. With three decimals 0.0004 prints as
// 0.000 and counts as Zero, while 0.0006 prints as 0.001 and is Tension. This also keeps rounding
// noise such as -1e-12 from colouring an idle member as compressed.
TEST(ForceSense, ZeroIsWhatPrintsAsZeroWithThreeDecimals) {
    const struct {
        double force;
        ESense sense;
    } cases[] = {{0.0, ESense::Zero},       {0.0004, ESense::Zero},         {-0.0004, ESense::Zero},
                 {0.0006, ESense::Tension}, {-0.0006, ESense::Compression}, {1250.0, ESense::Tension},
                 {-1e-12, ESense::Zero}};
    for (const auto& c : cases)
        EXPECT_EQ(CResultsOverlay::SenseOf(c.force), c.sense) << c.force;
}

} // namespace
