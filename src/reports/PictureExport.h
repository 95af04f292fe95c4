#pragma once

#include <QPageSize>
#include <QString>

class CKestranaDoc;

// How a picture of the truss is laid out: on a page that it is fitted to, or at a scale of the drawing's
// own size on a page just large enough for it.
struct PictureLayout {
    enum class EFormat { Svg, Pdf };
    EFormat eFormat = EFormat::Svg;
    bool bFitToPage = true;
    // The page the picture is fitted to; it is turned to landscape when the picture is wider than high.
    QPageSize::PageSizeId ePage = QPageSize::Letter;
    // 1.0 draws the truss at the size the drawing has at 100 percent.
    double dScale = 1.0;
    // Every joint is named, also when the drawing shows no labels.
    bool bLabelAllJoints = false;
};

// Writes the truss's picture (CTrussPicture) as an SVG or a PDF document, vector throughout. In the SVG each
// member is one element whose id is the member's name, each joint one whose id is the joint's name.
class CPictureExport {
public:
    CPictureExport(const CKestranaDoc& doc, const PictureLayout& layout) : m_doc(doc), m_layout(layout) {}

    // The format from the file's extension: ".pdf" (any case) is PDF, anything else SVG.
    static PictureLayout::EFormat FormatOf(const QString& path);

    QByteArray Svg() const;
    QByteArray Pdf() const;
    // The file appears whole or not at all; false with a message naming it when it cannot be written.
    bool Write(const QString& path, QString* error) const;

private:
    const CKestranaDoc& m_doc;
    PictureLayout m_layout;
};
