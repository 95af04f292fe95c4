#pragma once

#include "platform/LogFont.h"
#include "platform/Rect.h"
#include "reports/PrintData.h"

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class CDC;
class CElement;
class QPagedPaintDevice;
class CForce;
class CJoint;
class CKestranaDoc;
class CMember;
class IReportAppendix;

// The printed report of a truss and its results, landscape. Every page carries a header with the
// student's record; page 1 is a column of tables beside a picture of the truss, later pages hold three
// columns of tables. Paginate lays the pages out once; then any page prints in any order. Joints and members
// are listed by name, the other tables in the document's order; the picture is drawn from copies of the
// drawn elements, so the document's own elements keep their screen geometry. The document is only read.
class CPrintReport {
public:
    using Column = std::vector<CPrintData>;
    using Page = std::vector<Column>;

    // Landscape with margins of a quarter inch, so that the pages' frames fit on letter and A4 paper.
    static void SetPageLayout(QPagedPaintDevice& device);

    // dc is a printer context in the view's mapping (MM_LOENGLISH at the device's resolution); the report
    // and dc must outlive every call.
    CPrintReport(const CKestranaDoc& doc, CDC& dc);
    ~CPrintReport();
    CPrintReport(const CPrintReport&) = delete;
    CPrintReport& operator=(const CPrintReport&) = delete;

    // Pages to print after the report's own, under the same header (none for null); before Paginate.
    void Append(std::unique_ptr<IReportAppendix> pages);
    // Fits the fonts, lays out every page and prepares the picture; returns the page count.
    int Paginate();
    // Draws one page, 1-based.
    void PrintPage(int page);

    // What Paginate decided.
    int GetBaseSize() const { return m_nBaseSize; } // S, tenths of a point
    int GetTableTop() const { return m_nTop; }      // T
    const std::vector<Page>& GetPages() const { return m_Pages; }
    double GetPictureScale() const { return m_dScale; }
    const std::vector<std::unique_ptr<CElement>>& GetPictureCopies() const { return m_Picture; }

private:
    // Returns T, the top of the table area; draws the header only when draw is set.
    int PrintHeader(bool draw);
    void FitFonts();
    std::vector<QString> WidestRows();
    bool RowsFit(const std::vector<QString>& rows);
    void MeasureMemberColumns();
    void MakeTableFonts();
    void InsertPrintData(EPrintCode code);
    void InsertSolutionTitle();
    void NewColumn();
    void AddItem(const CPrintData& item);
    CPrintData MakeItem(EPrintCode code, size_t first, bool title) const;
    int RowsThatFit() const;
    size_t RowCount(EPrintCode code) const;
    void PreparePicture();

    void PrintColumn(const Column& column, int left, int right);
    // Rows end at textRight; a row too wide at the smallest size is cut there with an ellipsis.
    void PrintTable(const CPrintData& item, CPoint& at, int textRight);
    void PrintMemberHeadings(CPoint& at);
    void PrintRow(EPrintCode code, size_t row, CPoint at, int textRight);
    // The text, or as much of it as fits the width in the selected font followed by an ellipsis.
    QString Fitted(const QString& text, int width);
    void PrintContinuation(CPoint& at);
    void PrintSolutionTitle(const CPrintData& item, CPoint& at, int left, int right);
    void DrawPicture();
    void DrawFrame(const CRect& frame);
    void DrawLine(CPoint from, CPoint to);
    void PrintText(CPoint at, const QString& text, const CLogFont& font, bool blue);

    QString RowText(EPrintCode code, size_t row) const;
    QString ForceText(const CMember& member) const;
    QString LengthText(const CMember& member) const;
    int TextWidth(const CLogFont& font, const QString& text);
    int FontHeight(const CLogFont& font);
    CLogFont TableFont(int tenths, bool bold, bool underline) const;

    const CKestranaDoc& m_doc;
    CDC& m_dc;
    QString m_strFace;
    int m_nBaseSize = 100;

    CLogFont m_lfBody;
    CLogFont m_lfHeading;
    CLogFont m_lfTitle;
    CLogFont m_lfBig;
    int m_nBodyHeight = 0;
    int m_nHeadingHeight = 0;
    int m_nTitleHeight = 0;
    int m_nBigHeight = 0;
    int m_nRowPitch = 0;
    int m_nNameWidth = 0;
    int m_nForceWidth = 0;
    int m_nLengthWidth = 0;
    int m_nGap = 0;

    int m_nTop = 0;
    int m_nX = 0;
    int m_nY = 0;
    int m_CurrentPage = 1;
    int m_CurrentCol = 0;
    std::vector<Page> m_Pages;
    std::unique_ptr<IReportAppendix> m_pAppendix;
    int m_nAppendixPages = 0;

    CRect m_rcPicture;
    std::vector<std::unique_ptr<CElement>> m_Picture;
    double m_dScale = 1.0;
    CLogFont m_lfPicture;
    std::unordered_map<const CForce*, const CJoint*> m_ForceJoints;
    std::vector<const CJoint*> m_Joints;   // by name
    std::vector<const CMember*> m_Members; // by name
};
