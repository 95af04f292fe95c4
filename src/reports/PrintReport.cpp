// The printed report: construction, the header, the layout of the tables over the pages and the picture.
#include "reports/PrintReport.h"

#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/EditLabel.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/NameOrder.h"
#include "model/RollerSupport.h"
#include "platform/DC.h"
#include "platform/WaitCursor.h"
#include "reports/ReportAppendix.h"

#include <QLocale>
#include <QPagedPaintDevice>
#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kStartSize = 100;
// Below 4 points the tables are unreadable; the member table then overlaps rather than shrinking on.
constexpr int kMinBaseSize = 40;
constexpr int kColumnWidth = 247;
constexpr int kTableBottom = -755;
constexpr int kPageOneTextX = 70;
constexpr int kLaterTextX = 80;
constexpr int kColumnStep = 321;
constexpr int kPictureLeft = 357;
constexpr int kPictureWidth = 648;
constexpr int kEyeRadius = 7;
constexpr int kHeaderSize = 100;
constexpr int kHeaderMinSize = 50;
// The right header block is centred on x = 800 and ends inside the printed width of the page: 10.5 inches
// of landscape letter paper within the quarter-inch margins.
constexpr int kHeaderLineWidth = 2 * (1050 - 800);
// How many of the widest table rows the font fitting measures at each size.
constexpr size_t kRowsMeasured = 8;
const QColor kBlue(0, 0, 255);
const QString kEllipsis = QStringLiteral("\u2026");

const QString kAuthorNotice = QStringLiteral(",  written by the Kestrana authors, 2026");
const QString kCreditLines[] = {
    QStringLiteral("For Educational Purposes Only"),
    QStringLiteral("Written by the Kestrana authors"),
    QStringLiteral("A course project in engineering statics"),
    QStringLiteral("Advised by the statics course staff"),
};

QString SolutionTimeText(const QDateTime& time) {
    if (!time.isValid())
        return {};
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(time, QStringLiteral("(HH:mm:ss)  dddd, MMMM dd, yyyy"));
}

// A piece of a header line: an underlined label, or a value with the blanks around it.
struct CHeaderPiece {
    bool label = false;
    QString before;
    QString value;
    QString after;
    bool cut = false;

    QString Text() const { return before + value + (cut ? kEllipsis : QString()) + after; }
};

int LineWidth(CDC& dc, const std::vector<CHeaderPiece>& pieces, const CLogFont& body, const CLogFont& label) {
    int width = 0;
    for (const CHeaderPiece& piece : pieces) {
        dc.SelectFont(piece.label ? label : body);
        width += dc.GetTextExtent(piece.Text()).cx;
    }
    return width;
}

// Takes a character off the longest value; false when no value has one to spare.
bool CutLongestValue(std::vector<CHeaderPiece>& pieces) {
    CHeaderPiece* longest = nullptr;
    for (CHeaderPiece& piece : pieces) {
        if (!piece.label && (longest == nullptr || piece.value.size() > longest->value.size()))
            longest = &piece;
    }
    if (longest == nullptr || longest->value.size() <= 1)
        return false;
    longest->value.chop(1);
    longest->cut = true;
    return true;
}

// One line of the header, centred as a whole (the right block's on x = 800); returns its height. A line too
// wide for its room is set half a point smaller at a time, down to 5 points; past that its longest value is
// cut with an ellipsis.
int HeaderLine(CDC& dc, const QString& face, std::vector<CHeaderPiece> pieces, int y, bool draw,
               int centre = 800, int maxWidth = kHeaderLineWidth) {
    CLogFont body;
    CLogFont label;
    int tenths = kHeaderSize + 5;
    do {
        tenths -= 5;
        body = dc.PointFont(tenths, face);
        label = body;
        label.lfUnderline = 1;
    } while (LineWidth(dc, pieces, body, label) > maxWidth && tenths > kHeaderMinSize);
    while (LineWidth(dc, pieces, body, label) > maxWidth && CutLongestValue(pieces)) {
    }
    int height = 0;
    for (const CHeaderPiece& piece : pieces) {
        dc.SelectFont(piece.label ? label : body);
        height = std::max(height, dc.GetTextExtent(piece.Text()).cy);
    }
    if (draw) {
        int x = centre - LineWidth(dc, pieces, body, label) / 2;
        for (const CHeaderPiece& piece : pieces) {
            dc.SelectFont(piece.label ? label : body);
            dc.TextOut(CPoint(x, y), piece.Text());
            x += dc.GetTextExtent(piece.Text()).cx;
        }
    }
    return height;
}

// A copy of a drawn element for the picture, made from its kind and its two defining points.
std::unique_ptr<CElement> PrintCopy(CElement& element) {
    CPoint a;
    CPoint b;
    element.GetEndPoints(a, b);
    switch (element.GetKind()) {
    case KIND_MEMBER: {
        auto copy = std::make_unique<CMember>(a.x, a.y, b.x, b.y, kEyeRadius);
        // The force goes along for a picture that shows the results.
        copy->SetForce(static_cast<const CMember&>(element).GetForce());
        return copy;
    }
    case KIND_FORCE_HEAD:
    case KIND_FORCE_TAIL:
        return std::make_unique<CForce>(a.x, a.y, b.x, b.y, element.GetKind());
    case KIND_ROLLER: {
        const auto& roller = static_cast<const CRollerSupport&>(element);
        auto copy = std::make_unique<CRollerSupport>(a.x, a.y, b.x, b.y, roller.GetSize());
        copy->SetAngle(roller.GetAngle());
        copy->SetAngleUnit(roller.GetAngleUnit());
        return copy;
    }
    case KIND_HINGE: {
        const auto& hinge = static_cast<const CFixedSupport&>(element);
        auto copy = std::make_unique<CFixedSupport>(a.x, a.y, b.x, b.y, hinge.GetSize());
        copy->SetAngle(hinge.GetAngle());
        return copy;
    }
    case KIND_LABEL:
        return std::make_unique<CEditLabel>(static_cast<const CEditLabel&>(element));
    default:
        return nullptr;
    }
}

// A font dimension times the picture's scale; a dimension that was set stays at least 1, since 0 would
// ask for the default size.
int32_t ScaledFontDimension(int32_t value, double scale) {
    const int32_t scaled = ElementGeometry::TruncateToInt(value * scale);
    if (value == 0 || scaled != 0)
        return scaled;
    return value < 0 ? -1 : 1;
}

} // namespace

CPrintReport::CPrintReport(const CKestranaDoc& doc, CDC& dc)
    : m_doc(doc), m_dc(dc), m_strFace(doc.GetLabelFont().lfFaceName) {
    for (CElement* element : doc.DrawList())
        m_rcPicture.UnionRect(m_rcPicture, element->GetBoundingRect());
    m_rcPicture.NormalizeRect();
    for (const auto& joint : doc.Model().Joints()) {
        m_Joints.push_back(joint.get());
        if (joint->GetForce() != nullptr)
            m_ForceJoints[joint->GetForce()] = joint.get();
    }
    for (const auto& member : doc.Model().Members())
        m_Members.push_back(member.get());
    StableSortByName(m_Joints);
    StableSortByName(m_Members);
}

CPrintReport::~CPrintReport() = default;

void CPrintReport::Append(std::unique_ptr<IReportAppendix> pages) {
    m_pAppendix = std::move(pages);
}

void CPrintReport::SetPageLayout(QPagedPaintDevice& device) {
    device.setPageOrientation(QPageLayout::Landscape);
    device.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

// --- Header ---

int CPrintReport::PrintHeader(bool draw) {
    const CLogFont previousFont = m_dc.GetFont();
    const QColor previousColor = m_dc.GetTextColor();
    const CLogFont topFont = m_dc.PointFont(125, m_strFace);
    const CLogFont body = m_dc.PointFont(100, m_strFace);
    CLogFont label = body;
    label.lfUnderline = 1;
    CStudentInfo student = m_doc.Model().StudentInfo();
    const QString id = student.GetIdString();

    const QString topLine = m_doc.GetVersion() + kAuthorNotice;
    m_dc.SelectFont(topFont);
    const CSize topSize = m_dc.GetTextExtent(topLine);
    if (draw) {
        m_dc.SetTextColor(kBlue);
        m_dc.TextOut(CPoint(550 - topSize.cx / 2, -13), topLine);
    }
    const int blocksTop = -16 - topSize.cy;

    m_dc.SetTextColor(Qt::black);
    m_dc.SelectFont(body);
    int left = blocksTop;
    for (const QString& line : kCreditLines) {
        const CSize size = m_dc.GetTextExtent(line);
        if (draw)
            m_dc.TextOut(CPoint(300 - size.cx / 2, left), line);
        left -= size.cy + 3;
    }

    const QString two = QStringLiteral("  ");
    const std::vector<CHeaderPiece> lines[] = {
        {{true, QStringLiteral("Course ID:")}, {false, two, student.GetCourse()}},
        {{true, QStringLiteral("Problem ID:")}, {false, two, student.GetProblem()}},
        {{true, QStringLiteral("Time of Submittal for Solution:")},
         {false, two, SolutionTimeText(m_doc.GetSolutionTime())}},
        {{true, QStringLiteral("Submitted by:")},
         {false, two, student.GetName(), QStringLiteral("   ")},
         {true, QStringLiteral("ID#:")},
         {false, two, id}},
    };
    int right = blocksTop;
    for (const std::vector<CHeaderPiece>& line : lines)
        right -= HeaderLine(m_dc, m_strFace, line, right, draw) + 3;

    // Results that are not numbers say why, across the page below both blocks.
    int below = std::min(left, right);
    if (const QString why = m_doc.UnknownResultsReason(); !why.isEmpty())
        below -= HeaderLine(m_dc, m_strFace, {{false, {}, why}}, below, draw, 550, 2 * (1050 - 550)) + 3;

    m_dc.SelectFont(previousFont);
    m_dc.SetTextColor(previousColor);
    return below - 5;
}

// --- Fonts ---

CLogFont CPrintReport::TableFont(int tenths, bool bold, bool underline) const {
    CLogFont font = m_dc.PointFont(tenths, m_strFace);
    if (bold)
        font.lfWeight = 600;
    font.lfUnderline = underline ? 1 : 0;
    return font;
}

int CPrintReport::TextWidth(const CLogFont& font, const QString& text) {
    m_dc.SelectFont(font);
    return m_dc.GetTextExtent(text).cx;
}

int CPrintReport::FontHeight(const CLogFont& font) {
    m_dc.SelectFont(font);
    return m_dc.GetTextExtent(QStringLiteral("ABCDE")).cy;
}

// Half a point smaller at a time until the member table's three columns fit the column, then smaller still
// while the widest title does not fit.
void CPrintReport::FitFonts() {
    m_nBaseSize = kStartSize;
    const std::vector<QString> widest = WidestRows();
    do {
        m_nBaseSize -= 5;
        MeasureMemberColumns();
    } while ((m_nGap < 0 || !RowsFit(widest)) && m_nBaseSize - 5 >= kMinBaseSize);
    // Past the smallest size the names give way, cut with an ellipsis when they are printed.
    if (m_nGap < 0) {
        m_nNameWidth = std::max(0, kColumnWidth - m_nForceWidth - m_nLengthWidth);
        m_nGap = 0;
    }
    const QString widestTitle = QStringLiteral("Coordinates of Deflected Joints:");
    while (m_nBaseSize - 3 >= kMinBaseSize &&
           TextWidth(TableFont(m_nBaseSize + 5, true, true), widestTitle) > kColumnWidth)
        m_nBaseSize -= 3;
}

// The rows of the joint, force, reaction and answer tables that are widest in the first size tried: the fitting
// measures these again at each size instead of every row.
std::vector<QString> CPrintReport::WidestRows() {
    m_dc.SelectFont(TableFont(kStartSize - 5, false, false));
    std::vector<std::pair<int, QString>> rows;
    for (EPrintCode code : {PRINT_JOINTS, PRINT_FORCES, PRINT_REACTIONS, PRINT_ANSWERS}) {
        for (size_t row = 0; row < RowCount(code); ++row) {
            QString text = RowText(code, row);
            rows.emplace_back(m_dc.GetTextExtent(text).cx, std::move(text));
        }
    }
    const size_t kept = std::min(rows.size(), kRowsMeasured);
    std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QString> widest;
    for (size_t i = 0; i < kept; ++i)
        widest.push_back(std::move(rows[i].second));
    return widest;
}

bool CPrintReport::RowsFit(const std::vector<QString>& rows) {
    m_dc.SelectFont(TableFont(m_nBaseSize, false, false));
    return std::all_of(rows.begin(), rows.end(),
                       [this](const QString& row) { return m_dc.GetTextExtent(row).cx <= kColumnWidth; });
}

QString CPrintReport::Fitted(const QString& text, int width) {
    if (m_dc.GetTextExtent(text).cx <= width)
        return text;
    QString cut = text;
    while (!cut.isEmpty() && m_dc.GetTextExtent(cut + kEllipsis).cx > width)
        cut.chop(1);
    return cut + kEllipsis;
}

void CPrintReport::MeasureMemberColumns() {
    const CLogFont heading = TableFont(m_nBaseSize + 5, true, false);
    m_nNameWidth = TextWidth(heading, QStringLiteral("Name"));
    m_nForceWidth = TextWidth(heading, QStringLiteral("Force"));
    m_nLengthWidth = TextWidth(heading, QStringLiteral("Length"));
    m_dc.SelectFont(TableFont(m_nBaseSize, false, false));
    for (const CMember* member : m_Members) {
        m_nNameWidth = std::max(m_nNameWidth, m_dc.GetTextExtent(member->GetName()).cx);
        m_nForceWidth = std::max(m_nForceWidth, m_dc.GetTextExtent(ForceText(*member)).cx);
        m_nLengthWidth = std::max(m_nLengthWidth, m_dc.GetTextExtent(LengthText(*member)).cx);
    }
    m_nGap = (kColumnWidth - m_nNameWidth - m_nForceWidth - m_nLengthWidth) / 3;
}

void CPrintReport::MakeTableFonts() {
    m_lfBody = TableFont(m_nBaseSize, false, false);
    m_lfHeading = TableFont(m_nBaseSize + 5, true, false);
    m_lfTitle = TableFont(m_nBaseSize + 5, true, true);
    m_lfBig = TableFont(m_nBaseSize + 10, true, false);
    m_nBodyHeight = FontHeight(m_lfBody);
    m_nHeadingHeight = FontHeight(m_lfHeading);
    m_nTitleHeight = FontHeight(m_lfTitle);
    m_nBigHeight = FontHeight(m_lfBig);
    m_nRowPitch = std::max(1, m_nBodyHeight + m_nBodyHeight / 3);
}

// --- Pagination ---

int CPrintReport::Paginate() {
    CMyWaitCursor wait;
    const CLogFont previousFont = m_dc.GetFont();
    m_nTop = PrintHeader(false);
    FitFonts();
    MakeTableFonts();
    m_Pages.assign(1, Page(1));
    m_nX = kPageOneTextX;
    m_nY = m_nTop - 20;
    m_CurrentPage = 1;
    m_CurrentCol = 0;
    if (!m_Joints.empty()) {
        InsertPrintData(PRINT_JOINTS);
        if (!m_doc.Model().Forces().empty())
            InsertPrintData(PRINT_FORCES);
        InsertSolutionTitle();
        InsertPrintData(PRINT_MEMBERS);
        if (!m_doc.Model().Reactions().empty())
            InsertPrintData(PRINT_REACTIONS);
        if (!m_doc.Model().Answers().Entries().empty())
            InsertPrintData(PRINT_ANSWERS);
    }
    PreparePicture();
    m_dc.SelectFont(previousFont);
    m_nAppendixPages = m_pAppendix ? m_pAppendix->Paginate(m_dc, m_nTop) : 0;
    return m_CurrentPage + m_nAppendixPages;
}

size_t CPrintReport::RowCount(EPrintCode code) const {
    switch (code) {
    case PRINT_JOINTS:
        return m_Joints.size();
    case PRINT_FORCES:
        return m_doc.Model().Forces().size();
    case PRINT_MEMBERS:
        return m_Members.size();
    case PRINT_REACTIONS:
        return m_doc.Model().Reactions().size();
    case PRINT_ANSWERS:
        return m_doc.Model().Answers().Entries().size();
    default:
        return 0;
    }
}

// Rows of the body font from the current y down to the bottom limit; columns that no continuation line
// follows (the first two of a later page) reach 20 lower.
int CPrintReport::RowsThatFit() const {
    const int room = m_nY - kTableBottom + (m_CurrentPage != 1 && m_CurrentCol != 2 ? 20 : 0);
    return room / m_nRowPitch;
}

CPrintData CPrintReport::MakeItem(EPrintCode code, size_t first, bool title) const {
    CPrintData item;
    item.m_nCode = code;
    item.m_nPage = m_CurrentPage;
    item.m_nColumn = m_CurrentCol;
    item.m_nFirst = first;
    item.m_nX = m_nX;
    item.m_nY = m_nY;
    item.m_bTitle = title;
    return item;
}

void CPrintReport::AddItem(const CPrintData& item) {
    if (m_CurrentPage < 1 || m_CurrentPage > static_cast<int>(m_Pages.size()))
        m_doc.UI().FatalMessage(
            QStringLiteral("Internal Error: Bad m_CurrentPage variable in InsertPrintData "
                           "Function.  Kestrana will terminate when you press OK.  Sorry"));
    Page& page = m_Pages[static_cast<size_t>(m_CurrentPage - 1)];
    if (m_CurrentCol < 0 || m_CurrentCol >= static_cast<int>(page.size()))
        m_doc.UI().FatalMessage(
            QStringLiteral("Internal Error: Bad m_CurrentCol variable in InsertPrintData "
                           "Function.  Kestrana will terminate when you press OK.  Sorry"));
    page[static_cast<size_t>(m_CurrentCol)].push_back(item);
}

void CPrintReport::InsertPrintData(EPrintCode code) {
    const int n = static_cast<int>(RowCount(code));
    if (m_nY < kTableBottom + 50)
        NewColumn();
    CPrintData item = MakeItem(code, 0, true);
    const int titleStep = m_nTitleHeight + m_nTitleHeight / 3;
    m_nY -= code == PRINT_MEMBERS ? 2 * titleStep : titleStep;
    int k = RowsThatFit();
    int i = k;
    while (i < n) {
        item.m_nLast = static_cast<size_t>(i);
        AddItem(item);
        NewColumn();
        // A fresh column always takes a row, so that a header made huge by an odd font cannot stall this.
        k = std::max(1, RowsThatFit());
        item = MakeItem(code, static_cast<size_t>(i), false);
        i += k;
    }
    item.m_nLast = CPrintData::npos;
    AddItem(item);
    const int below = (n - i + k + 1) * m_nRowPitch;
    switch (code) {
    case PRINT_JOINTS:
        m_nY = m_nTop - 20 - below - 15;
        break;
    case PRINT_FORCES:
        m_nY -= below + 10;
        break;
    case PRINT_REACTIONS:
        m_nY -= below + 15;
        break;
    default:
        m_nY -= below;
        break;
    }
}

void CPrintReport::InsertSolutionTitle() {
    const int third = m_nBigHeight / 3;
    if (m_nY - (m_nBigHeight + 2 * third + 60) < kTableBottom + 25)
        NewColumn();
    AddItem(MakeItem(PRINT_SOLUTION_TITLE, CPrintData::npos, false));
    m_nY = m_nY - m_nBigHeight - 2 * third - 30;
}

// Page 1 has one column; later pages three. The last column of a page ends with the continuation line.
void CPrintReport::NewColumn() {
    m_nY = m_nTop - 20;
    if (m_CurrentPage != 1 && m_CurrentCol < 2) {
        m_nX = kColumnStep * m_CurrentCol + 401;
        ++m_CurrentCol;
        m_Pages.back().emplace_back();
        return;
    }
    CPrintData more = MakeItem(PRINT_CONTINUE, CPrintData::npos, false);
    more.m_nX = kColumnStep * m_CurrentCol + 50;
    more.m_nY = kTableBottom - m_nBodyHeight / 3;
    AddItem(more);
    m_CurrentCol = 0;
    m_nX = kLaterTextX;
    ++m_CurrentPage;
    m_Pages.emplace_back(1);
}

// --- Picture ---

// Copies of the drawn elements, reduced to fit the picture area when the truss is larger and centred in it.
void CPrintReport::PreparePicture() {
    m_Picture.clear();
    for (CElement* element : m_doc.DrawList()) {
        if (std::unique_ptr<CElement> copy = PrintCopy(*element))
            m_Picture.push_back(std::move(copy));
    }
    const int areaTop = m_nTop - 20;
    const int aw = kPictureWidth;
    const int ah = areaTop - kTableBottom;
    const int tw = m_rcPicture.Width();
    const int th = m_rcPicture.Height();
    if (tw < aw && th < ah)
        m_dScale = 1.0;
    else if (tw - aw < th - ah)
        m_dScale = static_cast<double>(ah) / th;
    else
        m_dScale = static_cast<double>(aw) / tw;
    const int width = ElementGeometry::TruncateToInt(tw * m_dScale);
    const int height = ElementGeometry::TruncateToInt(th * m_dScale);
    const int offsetX = kPictureLeft + (aw - width) / 2;
    const int offsetY = areaTop - height - (ah - height) / 2;
    for (const auto& copy : m_Picture)
        copy->Rescale(m_rcPicture.left, m_rcPicture.top, m_dScale, offsetX, offsetY);
    m_lfPicture = m_doc.GetLabelFont();
    m_lfPicture.lfHeight = ScaledFontDimension(m_lfPicture.lfHeight, m_dScale);
    m_lfPicture.lfWidth = ScaledFontDimension(m_lfPicture.lfWidth, m_dScale);
}
