#include "reports/PictureExport.h"

#include "model/Joint.h"
#include "model/Member.h"
#include "platform/DC.h"
#include "reports/TrussPicture.h"
#include "support/SolvedTriangle.h"

#include <QImage>
#include <QMap>
#include <QPainter>
#include <QXmlStreamReader>
#include <cmath>

namespace {

// What an SVG holds, read back with Qt's XML parser: each group with an id, its class, and whether any
// stroke inside it is dashed; and every text.
struct SvgContent {
    QMap<QString, QString> kinds;
    QStringList dashed;
    QStringList texts;
    QString error;
};

SvgContent ReadSvg(const QByteArray& bytes) {
    SvgContent content;
    QXmlStreamReader xml(bytes);
    QStringList open; // the ids of the groups the reader is in, innermost last
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("g")) {
            const QString id = xml.attributes().value("id").toString();
            open.append(id);
            if (!id.isEmpty())
                content.kinds[id] = xml.attributes().value("class").toString();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            open.removeLast();
        } else if (xml.isStartElement() && xml.attributes().hasAttribute("stroke-dasharray") &&
                   !open.isEmpty() && !content.dashed.contains(open.last())) {
            content.dashed.append(open.last());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("text")) {
            content.texts.append(xml.readElementText());
        }
    }
    if (xml.hasError())
        content.error = xml.errorString();
    return content;
}

class PictureExport : public SolvedTriangle {
protected:
    QByteArray Svg(bool fit = true) {
        PictureLayout layout;
        layout.bFitToPage = fit;
        layout.bLabelAllJoints = true;
        return CPictureExport(doc, layout).Svg();
    }
};

TEST_F(PictureExport, TheSvgHasAnElementPerMemberAndJointAndDashesExactlyTheCompressionMembers) {
    ASSERT_EQ(MemberNames(), QStringList({"A-B", "B-C", "A-C"}));
    Show(true, true);
    const SvgContent svg = ReadSvg(Svg());
    ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    EXPECT_EQ(svg.kinds.value("A-B"), "member tension");
    EXPECT_EQ(svg.kinds.value("B-C"), "member compression");
    EXPECT_EQ(svg.kinds.value("A-C"), "member zero");
    for (const char* joint : {"A", "B", "C"})
        EXPECT_EQ(svg.kinds.value(joint), "joint") << joint;
    EXPECT_EQ(svg.kinds.value("legend"), "legend");
    EXPECT_EQ(svg.kinds.size(), 7);
    // The legend's compression swatch is dashed like the member it stands for.
    EXPECT_EQ(svg.dashed, QStringList({"B-C", "legend"}));
    for (const char* text : {"400.000 lb T", "500.000 lb C", "0.000 lb", "A", "B", "C", "Tension: T",
                             "Compression: C, dashed", "Zero force: no letter"})
        EXPECT_TRUE(svg.texts.contains(text)) << text;

    // Without the colours nothing is dashed and no legend is drawn; the forces still carry their letters.
    Show(false, true);
    const SvgContent plain = ReadSvg(Svg());
    EXPECT_TRUE(plain.dashed.isEmpty());
    EXPECT_FALSE(plain.kinds.contains("legend"));
    EXPECT_EQ(plain.kinds.value("B-C"), "member");
    EXPECT_TRUE(plain.texts.contains("500.000 lb C"));
}

// A rendering of the picture turned to grey: the tension and the compression member are told apart, and
// both from the member that carries nothing, by lightness alone.
TEST_F(PictureExport, InGreyscaleTensionCompressionAndZeroDiffer) {
    Show(true, false);
    QImage image(1000, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CDC dc(&painter, false);
        dc.SetMapModeLoEnglish(96, 96);
        dc.SetROP2(R2_COPYPEN);
        const CTrussPicture picture(doc, true);
        const CRect extent = picture.Extent(dc);
        dc.SetWindowOrg(CPoint(extent.left, extent.bottom));
        picture.Draw(dc, nullptr);
        std::map<QString, int> grey;
        const QImage grey8 = image.convertToFormat(QImage::Format_Grayscale8);
        for (const auto& m : doc.Model().Members()) {
            const CPoint a = dc.LPtoDP(m->GetEnd1());
            const CPoint b = dc.LPtoDP(m->GetEnd2());
            grey[m->GetName()] = qGray(grey8.pixel((a.x + b.x) / 2, (a.y + b.y) / 2));
        }
        EXPECT_GT(std::abs(grey["A-B"] - grey["B-C"]), 60) << grey["A-B"] << " " << grey["B-C"];
        EXPECT_GT(std::abs(grey["B-C"] - grey["A-C"]), 40) << grey["B-C"] << " " << grey["A-C"];
        EXPECT_LT(grey["A-C"], 255) << "a member that carries nothing still shows on white paper";
    }
}

// At a chosen scale the page is the picture's own size; fitted, it is a landscape US letter page for this
// wide truss, and the picture grows to fill it.
TEST_F(PictureExport, ThePageIsFittedOrScaled) {
    const auto size = [](const QByteArray& svg) {
        QXmlStreamReader xml(svg);
        xml.readNextStartElement();
        return std::make_pair(xml.attributes().value("width").toString(),
                              xml.attributes().value("viewBox").toString());
    };
    EXPECT_EQ(size(Svg(true)), std::make_pair(QString("11in"), QString("0 0 1056 816")));
    PictureLayout layout;
    layout.bFitToPage = false;
    const QString once = size(CPictureExport(doc, layout).Svg()).second;
    layout.dScale = 2.0;
    const QString twice = size(CPictureExport(doc, layout).Svg()).second;
    const QStringList a = once.split(' ');
    const QStringList b = twice.split(' ');
    EXPECT_NEAR(b[2].toDouble(), 2.0 * a[2].toDouble(), 1.0);
    EXPECT_NEAR(b[3].toDouble(), 2.0 * a[3].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(CTrussPicture::FitScale(CSize(400, 100), QSizeF(11.0, 8.5), 0.5), 2.5);
    EXPECT_DOUBLE_EQ(CTrussPicture::FitScale(CSize(100, 300), QSizeF(11.0, 8.5), 0.5), 2.5);
}

TEST_F(PictureExport, ThePdfIsAVectorDocumentOfOnePage) {
    Show(true, true);
    PictureLayout layout;
    layout.eFormat = PictureLayout::EFormat::Pdf;
    const QByteArray pdf = CPictureExport(doc, layout).Pdf();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
    EXPECT_FALSE(pdf.contains("/Subtype /Image")) << "drawn, not a picture of pixels";
    EXPECT_EQ(CPictureExport::FormatOf("a/b.PDF"), PictureLayout::EFormat::Pdf);
    EXPECT_EQ(CPictureExport::FormatOf("b.svg"), PictureLayout::EFormat::Svg);
}

} // namespace
