#include "model/Member.h"
#include "reports/PrintReport.h"
#include "reports/ResultsOverlay.h"
#include "support/RecordingDC.h"
#include "support/SolvedTriangle.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

using ESense = CResultsOverlay::ESense;

class PrintResults : public SolvedTriangle {
protected:
    // Page one at 100 pixels per inch; for each member's copy, what the pixels along its axis near its middle
    // show: the colour at the middle, and how many of them are dark (text written on it; print is smoothed).
    struct Middle {
        QColor colour;
        int dark = 0;
    };
    std::vector<Middle> PrintedMiddles() {
        QImage page(1100, 850, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        CDC dc(&painter, true);
        dc.SetMapModeLoEnglish(100, 100);
        CPrintReport report(doc, dc);
        report.Paginate();
        report.PrintPage(1);
        std::vector<Middle> middles;
        for (const auto& copy : report.GetPictureCopies()) {
            const auto* m = dynamic_cast<const CMember*>(copy.get());
            if (m == nullptr)
                continue;
            const CPoint a = dc.LPtoDP(m->GetEnd1());
            const CPoint b = dc.LPtoDP(m->GetEnd2());
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            Middle middle;
            middle.colour = page.pixelColor((a.x + b.x) / 2, (a.y + b.y) / 2);
            for (int t = -20; t <= 20; ++t) {
                const int x = static_cast<int>(std::lround((a.x + b.x) / 2.0 + t * (b.x - a.x) / length));
                const int y = static_cast<int>(std::lround((a.y + b.y) / 2.0 + t * (b.y - a.y) / length));
                middle.dark += qGray(page.pixel(x, y)) < 100;
            }
            middles.push_back(middle);
        }
        return middles;
    }
    std::vector<QColor> PrintedMemberColours() {
        std::vector<QColor> colours;
        for (const Middle& m : PrintedMiddles())
            colours.push_back(m.colour);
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
    EXPECT_TRUE(PrintedTexts().contains("Compression: C, dashed")) << "the legend";
}

// The member table prints the same text as the level member's; the picture adds one more. The sloping
// members' texts are turned along them and seen on the page's pixels.
TEST_F(PrintResults, ThePictureWritesTheForcesOnlyWhenTheDrawingDoes) {
    const QString tie = CResultsOverlay(doc).ForceText(*doc.Model().Members()[0]);
    EXPECT_EQ(tie, "400.000 lb T");
    const QStringList before = PrintedTexts();
    for (const Middle& m : PrintedMiddles())
        EXPECT_EQ(m.dark, 0);
    Show(false, true);
    const QStringList after = PrintedTexts();
    EXPECT_EQ(after.count(tie), before.count(tie) + 1);
    for (const Middle& m : PrintedMiddles())
        EXPECT_GT(m.dark, 3);
    EXPECT_FALSE(after.contains("Compression: C, dashed"));
}

} // namespace
