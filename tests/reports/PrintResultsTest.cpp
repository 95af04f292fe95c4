#include "model/Member.h"
#include "reports/PrintReport.h"
#include "reports/ResultsOverlay.h"
#include "support/DocFixture.h"
#include "support/RecordingDC.h"

#include <QImage>
#include <QPainter>

namespace {

using ESense = CResultsOverlay::ESense;

class PrintResults : public DocFixture {
protected:
    // The 3-4-5 triangle loaded at its apex along C-B: A-B pulls, B-C pushes, A-C carries nothing.
    void SetUp() override {
        CTrussBuilder b(doc);
        b.AddMember(0, 0, 8, 0);
        b.AddMember(8, 0, 4, 3);
        b.AddMember(4, 3, 0, 0);
        b.AddHinge(0, 0);
        b.AddRoller(8, 0, 0.0);
        b.AddForce(4, 3, 400, -300);
        doc.SolveTruss();
    }
    void Show(bool colours, bool forces) {
        ResultsDisplay display;
        display.bColorByForce = colours;
        display.bShowMemberForces = forces;
        doc.SetResultsDisplay(display);
    }
    // Page one at 100 pixels per inch, and the colour at the middle of each member's copy.
    std::vector<QColor> PrintedMemberColours() {
        QImage page(1100, 850, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        CDC dc(&painter, true);
        dc.SetMapModeLoEnglish(100, 100);
        CPrintReport report(doc, dc);
        report.Paginate();
        report.PrintPage(1);
        std::vector<QColor> colours;
        for (const auto& copy : report.GetPictureCopies()) {
            if (const auto* m = dynamic_cast<const CMember*>(copy.get())) {
                const CPoint a = m->GetEnd1();
                const CPoint b = m->GetEnd2();
                const CPoint d = dc.LPtoDP(CPoint((a.x + b.x) / 2, (a.y + b.y) / 2));
                colours.push_back(page.pixelColor(d.x, d.y));
            }
        }
        return colours;
    }
    QStringList PrintedTexts() {
        CRecordingDC dc;
        CPrintReport report(doc, dc);
        report.Paginate();
        report.PrintPage(1);
        return dc.Strings();
    }
};

TEST_F(PrintResults, ThePictureColoursTheMembersOnlyWhenTheDrawingDoes) {
    const QColor body = CMember::BodyColor();
    EXPECT_EQ(PrintedMemberColours(), std::vector<QColor>({body, body, body}));
    Show(true, false);
    EXPECT_EQ(PrintedMemberColours(), std::vector<QColor>({CResultsOverlay::ColorOf(ESense::Tension),
                                                           CResultsOverlay::ColorOf(ESense::Compression),
                                                           CResultsOverlay::ColorOf(ESense::Zero)}));
    EXPECT_TRUE(PrintedTexts().contains("Compression")) << "the legend";
}

// The member table prints the same texts; the picture adds one more of each.
TEST_F(PrintResults, ThePictureWritesTheForcesOnlyWhenTheDrawingDoes) {
    EXPECT_EQ(CResultsOverlay(doc).ForceText(*doc.Members()[0]), "400.000 lb");
    const QStringList before = PrintedTexts();
    EXPECT_FALSE(before.contains("Compression"));
    Show(false, true);
    const QStringList after = PrintedTexts();
    for (const auto& m : doc.Members()) {
        const QString force = CResultsOverlay(doc).ForceText(*m);
        EXPECT_EQ(after.count(force), before.count(force) + 1) << force.toStdString();
    }
    EXPECT_FALSE(after.contains("Compression"));
}

} // namespace
