/*
 * Draws a truss document into an off-screen image and copies that image to a scrolling pane, while
 * mouse and key events are turned into logical points and handed to the edit mode in force.
 * Changes either draw straight into the image through a prepared context or add to a dirty region
 * that the next paint renders. Both paths share the image, the scroll bars and the zoom, and while
 * a context is open the image is neither replaced nor rendered. Logical y runs upward with the
 * drawing below zero, so y changes sign wherever pixels and logical points meet.
 */
#include "views/KestranaView.h"

#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/EditLabel.h"
#include "model/Element.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"
#include "platform/DC.h"
#include "platform/FixedText.h"
#include "platform/WaitCursor.h"
#include "reports/DrawingOverlay.h"
#include "reports/PrintReport.h"
#include "reports/ResultsOverlay.h"
#include "res/CommandIds.h"
#include "views/AddMode.h"
#include "views/ContextMenu.h"
#include "views/CutMode.h"
#include "views/DeflectedMode.h"
#include "views/IntersectionMode.h"
#include "views/PropertiesMode.h"
#include "views/SelectMode.h"
#include "views/UnknownMode.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

namespace {

// A logical unit is a hundredth of an inch, the unit of the low English mode set in OnPrepareDC.
// At 96 dots per inch and zoom 1 it covers 0.96 pixel.
constexpr double kLogicalPerInch = 100.0;
// Grid dots closer than this are not painted.
constexpr double kFewestPixelsPerGridSpace = 3.0;
// Pixels between the pane's corner and the legend of the member colours.
constexpr int kLegendMargin = 8;
const QColor kBackground = Qt::white;

// Immediate drawing opens its painter on the back buffer before the context that uses it is made.
struct CPainterHolder {
    explicit CPainterHolder(QImage* image) : painter(image) {}
    QPainter painter;
};

// Pixel values beyond an int, from a huge drawing on a dense screen, stop at its ends.
int Round(double v) {
    return static_cast<int>(std::lround(std::clamp(v, double(INT_MIN), double(INT_MAX))));
}

// These kinds are painted by RedrawElement without waiting for the next paint event; an element of
// another kind shows its change when the invalidated area is rendered.
bool IsDrawnAtOnce(int16_t kind) {
    return kind == KIND_MEMBER || kind == KIND_FORCE_HEAD || kind == KIND_FORCE_TAIL || kind == KIND_ROLLER ||
           kind == KIND_HINGE;
}

} // namespace

// A context on the back buffer, prepared like every context of the view; what it drew reaches the screen
// when it goes.
class CKestranaView::CClientDC : private CPainterHolder, public CDC {
public:
    // The order of the bases matters: the painter has to exist before CDC receives its address,
    // and it is destroyed after CDC. The count of open contexts tells EnsureBuffer,
    // scrollContentsBy and the paint code to leave the image alone, since a painter is active on
    // it.
    explicit CClientDC(CKestranaView& view) : CPainterHolder(&view.m_buffer), CDC(&painter), m_view(view) {
        ++m_view.m_nOpenDCs;
        m_view.OnPrepareDC(*this);
    }
    // update() merely queues a paint event, so the copy to the screen happens later, when the
    // painter of this context has been closed as well.
    ~CClientDC() override {
        --m_view.m_nOpenDCs;
        m_view.viewport()->update();
    }
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

private:
    CKestranaView& m_view;
};

CKestranaView::CKestranaView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers the whole exposed region from the back buffer, so Qt need not clear it
    // first; clearing would cause flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    // With both bars permanently shown, a new scroll range cannot show or hide a bar and so change
    // the viewport size from within UpdateScrollBars.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without tracking, Qt reports moves only while a button is down, and neither OnHover nor the
    // coordinate readouts would follow the free pointer.
    viewport()->setMouseTracking(true);
    // The keys are the document's mode codes, which Mode() looks up. Cutting is a state of the
    // view rather than a document mode, so its object stays outside the map, as does the fallback
    // for codes that are not found.
    m_Modes.emplace(MODE_SELECT, std::make_unique<CSelectMode>(*this));
    m_Modes.emplace(MODE_ADD, std::make_unique<CAddMode>(*this));
    m_Modes.emplace(MODE_PROPERTIES, std::make_unique<CPropertiesMode>(*this));
    m_Modes.emplace(MODE_DEFLECTED, std::make_unique<CDeflectedMode>(*this));
    m_Modes.emplace(MODE_INTERSECTION, std::make_unique<CIntersectionMode>(*this));
    m_pCutMode = std::make_unique<CCutMode>(*this);
    m_pUnknownMode = std::make_unique<CUnknownMode>(*this);
    new CContextMenu(*this);
}

CKestranaView::~CKestranaView() {
    if (CDocument* doc = CView::GetDocument())
        doc->RemoveView(this);
}

// Null while no CKestranaDoc is attached. The paint, mouse and key handlers test for that, but
// helpers such as Limits, TrussBounds and SnapToGrid dereference the result, so they may be called
// only with a document in place.
CKestranaDoc* CKestranaView::GetDocument() const {
    return dynamic_cast<CKestranaDoc*>(CView::GetDocument());
}

double CKestranaView::PixelsPerInch() const {
    return viewport()->logicalDpiY();
}

double CKestranaView::ScaleX() const {
    return viewport()->logicalDpiX() / kLogicalPerInch * m_dZoom;
}

double CKestranaView::ScaleY() const {
    return viewport()->logicalDpiY() / kLogicalPerInch * m_dZoom;
}

CSize CKestranaView::Limits() const {
    return GetDocument()->GetLimits();
}

// --- Initial update and notifications ---

void CKestranaView::OnInitialUpdate() {
    // Drags end first, while the marks they left can still be taken off. The zoom is set before
    // the scroll sizes because these are computed from it, and the sizes before the scroll
    // position because a scroll bar clamps its value to its range.
    ResetModes();
    CKestranaDoc* doc = GetDocument();
    // The mark belongs to a joint of the document that was there before; the whole pane is painted anew.
    m_JointHighlight = CHighlightBox();
    m_dZoom = 1.0;
    InvalidateAll();
    const CSize limits = Limits();
    SetScrollSizes(ScrollSize());
    CPoint centre = doc->GetDrawingCentre();
    if (centre == CPoint(0, 0))
        centre = CPoint(limits.cx / 2, -(limits.cy / 2));
    // The client size in pixels stands in for logical units here, which puts the centre roughly mid-pane.
    const int width = viewport()->width();
    const int height = viewport()->height();
    ScrollToPosition(CPoint(centre.x - width / 2, centre.y + height / 2));
    BringTrussIntoView();
    if (doc->Model().Settings().bShowGrid || doc->Model().Settings().bSnapToGrid)
        BuildGridTable();
}

// The union of the bounding rectangles in the draw list. With nothing to draw it stays empty,
// which both callers test before they use its edges.
CRect CKestranaView::TrussBounds() const {
    CRect all;
    for (CElement* e : GetDocument()->DrawList())
        all.UnionRect(all, e->GetBoundingRect());
    return all;
}

CSize CKestranaView::ScrollSize() const {
    // A file may hold a truss beyond its drawing area; the scroll range then reaches as far as the truss.
    CSize size = Limits();
    const CRect truss = TrussBounds();
    if (!truss.IsRectEmpty()) {
        // The right edge gives the width needed. With y negative downward, top holds the lowest
        // point: a truss reaching y = -700 has top -700 and needs a height of 700. Nothing is
        // added for parts left of or above the zero point, since scroll bars start at 0.
        size.cx = std::max(size.cx, truss.right);
        size.cy = std::max(size.cy, -truss.top);
    }
    return size;
}

void CKestranaView::BringTrussIntoView() {
    const CRect truss = TrussBounds();
    if (truss.IsRectEmpty())
        return;
    // The test is made in pixels against the current scroll position, so a truss that shows even
    // in part leaves the user's scrolling untouched. This matters because each resize comes
    // through here too.
    const CRect device = ToDevice(truss);
    const QRect pane(QPoint(0, 0), viewport()->size());
    if (QRect(QPoint(device.left, device.top), QPoint(device.right, device.bottom)).intersects(pane))
        return;
    // Wholly out of sight: its middle goes to the middle of the pane, as far as the scroll bars reach.
    const CPoint centre = truss.CenterPoint();
    const double sx = ScaleX();
    const double sy = ScaleY();
    // Works in pixels: a centre at x = 1000 with scale 0.96 lies at 960, and a pane 600 wide then
    // scrolls to 660. setValue clamps to the range, so a truss near the edge of the drawing may
    // end up off centre.
    horizontalScrollBar()->setValue(Round(centre.x * sx) - pane.width() / 2);
    verticalScrollBar()->setValue(Round(-centre.y * sy) - pane.height() / 2);
}

// A hint for one element or joint touches just that part of the picture. An unknown hint counts as
// a change of the whole document, which also drops the answer flags.
void CKestranaView::OnUpdate(CView*, long hint, CObject* hintObject) {
    switch (hint) {
    case HINT_ELEMENT:
        RedrawElement(hintObject);
        break;
    case HINT_MARK_JOINT:
        MarkJoint(hintObject);
        break;
    default:
        DropStaleJointHighlight();
        m_AnswerFlags.Clear();
        InvalidateAll();
        break;
    }
}

// After a change of the whole truss the mark stays only while a joint still has its box; the repaint that
// follows takes away one that has lost its joint.
void CKestranaView::DropStaleJointHighlight() {
    // The mark keeps a copy of the box and no pointer to the joint, so the comparison is by value
    // and stays valid when the joints have been replaced.
    const auto& joints = GetDocument()->Model().Joints();
    const CRect& box = m_JointHighlight.GetRect();
    if (std::none_of(joints.begin(), joints.end(), [&box](const auto& j) { return j->GetBox() == box; }))
        m_JointHighlight = CHighlightBox();
}

void CKestranaView::RedrawElement(CObject* hintObject) {
    auto* element = dynamic_cast<CElement*>(hintObject);
    if (!element)
        return;
    // The element is drawn into the buffer at once, and its area is also marked dirty so that the
    // next paint redraws it in its proper order among its neighbours. The 20 pixel margin takes in
    // what is drawn slightly outside the bounding rectangle.
    std::unique_ptr<CDC> dc = GetPreparedDC();
    if (IsDrawnAtOnce(element->GetKind()))
        CResultsOverlay(*GetDocument()).DrawElement(*dc, *element);
    CRect device = dc->LPtoDP(element->GetBoundingRect());
    device.NormalizeRect();
    device.InflateRect(20, 20);
    InvalidateDeviceRect(device);
}

void CKestranaView::MarkJoint(CObject* hintObject) {
    auto* joint = dynamic_cast<CJoint*>(hintObject);
    if (!joint)
        return;
    std::unique_ptr<CDC> dc = GetPreparedDC();
    // The old mark has to be erased before its rectangle is overwritten, because Erase works on
    // the stored rectangle.
    m_JointHighlight.Erase(*dc);
    m_JointHighlight.SetRect(joint->GetBox());
    m_JointHighlight.Draw(*dc);
}

// --- Services for the document ---

std::unique_ptr<CDC> CKestranaView::GetPreparedDC() {
    // The buffer must match the pane before a painter is opened on it, as it cannot be exchanged
    // afterwards. Callers should release the context soon: until then paint events copy the buffer
    // as it is and dirty areas stay pending.
    EnsureBuffer();
    return std::make_unique<CClientDC>(*this);
}

void CKestranaView::InvalidateLogicalRect(const CRect& logical) {
    InvalidateDeviceRect(ToDevice(logical));
}

// Scales, flips y and subtracts the scroll offset, giving viewport pixels. With scale 0.96 and the
// bars at 20 and 0, the point (100, -50) lands on (76, 48). The flip can swap top and bottom,
// hence the normalising that InvalidateDeviceRect relies on.
CRect CKestranaView::ToDevice(const CRect& logical) const {
    const double sx = ScaleX();
    const double sy = ScaleY();
    const int h = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    CRect device(Round(logical.left * sx) - h, Round(-logical.top * sy) - v, Round(logical.right * sx) - h,
                 Round(-logical.bottom * sy) - v);
    device.NormalizeRect();
    return device;
}

// The inverse of the prepared context's mapping, rounded the same way.
CPoint CKestranaView::ToLogical(CPoint device) const {
    const double sx = ScaleX();
    const double sy = ScaleY();
    return CPoint(Round((device.x + horizontalScrollBar()->value()) / sx),
                  -Round((device.y + verticalScrollBar()->value()) / sy));
}

void CKestranaView::ResetGrid() {
    BuildGridTable();
    SetScrollSizes(ScrollSize());
    InvalidateAll();
}

// Changes the view's copy of the origin alone; SetOriginAt also passes the point on to the
// document.
void CKestranaView::SetOrigin(int x, int y) {
    m_ptOrigin = CPoint(x, y);
}

void CKestranaView::ResetForNewDocument() {
    ResetModes();
    m_ptOrigin = GetDocument()->GetOrigin();
    m_JointHighlight = CHighlightBox();
    InvalidateAll();
}

bool CKestranaView::OnCommand(unsigned id) {
    if (OnPrintCommand(id) || OnZoomCommand(id))
        return true;
    if (id != ID_VIEW_REDRAW)
        return false;
    InvalidateAll();
    return true;
}

bool CKestranaView::OnUpdateCommand(CCmdUI& ui) {
    // True means the command is answered here; false leaves its state to whoever is asked next.
    // Undo and redo are therefore answered only to disable them during a drag.
    if (OnUpdatePrintCommand(ui) || OnUpdateZoomCommand(ui))
        return true;
    const auto readout = [this, &ui](const char* axis, double value) {
        ui.Enable(true);
        ui.SetText(QLatin1String(axis) + QStringLiteral(" = ") + FixedText(value, 2) + QLatin1Char(' ') +
                   GetDocument()->GetLengthUnitString());
        return true;
    };
    switch (ui.m_nID) {
    case ID_VIEW_REDRAW:
        return true;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
        // A sketch or drag under way holds elements that the restored model would replace.
        if (m_pDragMode == nullptr)
            return false;
        ui.Enable(false);
        return true;
    case ID_INDICATOR_X:
        return readout("X", m_dReadoutX);
    case ID_INDICATOR_Y:
        return readout("Y", m_dReadoutY);
    case ID_INDICATOR_MESSAGE: {
        const QString text = GetDocument() != nullptr ? CurrentMode().StatusText() : QString();
        if (text.isEmpty())
            return false;
        ui.SetText(text);
        return true;
    }
    default:
        return false;
    }
}

// --- Mapping, grid and painting ---

void CKestranaView::OnPrepareDC(CDC& dc) const {
    // The zoom is the screen's: a printed page keeps the printer's own scale.
    if (dc.IsPrinting())
        dc.SetMapModeLoEnglish(dc.Painter()->device()->logicalDpiX(), dc.Painter()->device()->logicalDpiY());
    else
        dc.SetMapModeLoEnglish(ScaleX() * kLogicalPerInch, ScaleY() * kLogicalPerInch);
    // In this raster mode, drawing the same line a second time restores the pixels beneath it.
    // Marks that come and go without a repaint depend on it.
    dc.SetROP2(R2_NOTXORPEN);
    if (const CKestranaDoc* doc = GetDocument())
        dc.SelectFont(doc->GetLabelFont());
    if (!dc.IsPrinting())
        dc.SetViewportOrg(CPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value()));
}

void CKestranaView::OnDraw(CDC& dc) {
    CKestranaDoc* doc = GetDocument();
    if (!doc)
        return;
    // RenderDirty passes a bare context, so the mapping is set here. It stays in force after the
    // return, when the joint mark and the drag marks are put back through the same context.
    OnPrepareDC(dc);
    if (doc->Model().Settings().bShowGrid) {
        const CRect client(0, 0, viewport()->width(), viewport()->height());
        PaintGrid(dc, dc.DPtoLP(client), GetScrollPosition());
    }
    const CResultsOverlay overlay(*doc);
    for (CElement* element : doc->DrawList()) {
        if (!dc.RectVisible(element->GetBoundingRect()))
            continue;
        // A hand method's colour for a member stands over the results' colours.
        const std::optional<QColor> color =
            m_pDrawingOverlay != nullptr && element->GetKind() == KIND_MEMBER
                ? m_pDrawingOverlay->MemberColor(static_cast<const CMember*>(element))
                : std::nullopt;
        if (color)
            static_cast<CMember*>(element)->Draw(dc,
                                                 element->IsSelected() ? CElement::SelectionColor() : *color);
        else
            overlay.DrawElement(dc, *element);
    }
    if (overlay.ShowsForces()) {
        for (const auto& member : doc->Model().Members())
            overlay.DrawForce(dc, *member);
    }
    overlay.DrawFreeMotion(dc);
    m_AnswerFlags.Draw(dc, *doc);
    DrawLegend(dc, overlay);
    if (m_pDrawingOverlay != nullptr)
        m_pDrawingOverlay->Draw(dc);
}

// The legend keeps to the pane's top-left corner whatever the scroll position.
void CKestranaView::DrawLegend(CDC& dc, const CResultsOverlay& overlay) {
    CRect legend = overlay.DrawLegend(dc, dc.DPtoLP(CPoint(kLegendMargin, kLegendMargin)));
    legend.NormalizeRect();
    // Kept in viewport pixels for scrollContentsBy, which has to repaint both the place the legend
    // was carried to and the corner where it belongs. An empty rectangle means that no legend was
    // drawn.
    m_rcLegend = legend.IsRectEmpty() ? CRect() : dc.LPtoDP(legend);
    m_rcLegend.NormalizeRect();
}

void CKestranaView::BuildGridTable() {
    m_pGridPoints.reset();
    m_nGridPointCount = 0;
    const CSize limits = Limits();
    const int g = GetDocument()->GetGridSpacing();
    // The extra one counts the line at zero. A drawing of 1000 by 500 with spacing 100 has 11
    // columns and 6 rows, so 66 points; the product is taken in 64 bits so that it can be compared
    // with INT_MAX before any narrowing.
    const int64_t columns = limits.cx / g + 1;
    const int64_t rows = limits.cy / g + 1;
    const int64_t count = columns * rows;
    // A count beyond what the table's int can hold is as impossible to keep as memory that is not there.
    CPoint* table = count <= INT_MAX ? new (std::nothrow) CPoint[static_cast<size_t>(count)] : nullptr;
    if (!table)
        GetDocument()->UI().FatalMessage(QStringLiteral(
            "Internal Error: Insufficient memory for program operation.  Click OK to terminate the program"));
    m_pGridPoints.reset(table);
    m_nGridPointCount = static_cast<int>(count);
    m_nGridRows = static_cast<int>(rows);
    // Points are stored column by column, at index column * rows + row. With 6 rows, column 2 and
    // row 3 give index 15, the point (200, -300). PaintGrid and SnapToGrid use the same formula,
    // so a change of layout must reach all three.
    for (int i = 0; i * g <= limits.cx; ++i) {
        for (int j = 0; j * g <= limits.cy; ++j)
            m_pGridPoints[i * m_nGridRows + j] = CPoint(i * g, -j * g);
    }
}

void CKestranaView::PaintGrid(CDC& dc, const CRect& visible, CPoint scroll) {
    dc.FillSolidRect(visible, dc.GetBkColor());
    const int g = GetDocument()->GetGridSpacing();
    // Zoomed far out the dots would run together into a grey field that hides the truss.
    if (!m_pGridPoints || g * ScaleX() < kFewestPixelsPerGridSpace)
        return;
    const int columns = m_nGridPointCount / m_nGridRows;
    // The scroll y is zero or negative, and bottom minus top is negative too, so the signs turn
    // both into downward counts. With spacing 100, a scroll y of -250 and a view 480 high, the
    // rows run from 2 to 2 + 4 + 1 = 7, the last one covering the partly visible space.
    const int firstColumn = scroll.x / g;
    const int lastColumn = firstColumn + (visible.right - visible.left) / g + 1;
    const int firstRow = -(scroll.y / g);
    const int lastRow = firstRow - (visible.bottom - visible.top) / g + 1;
    // Columns and rows beyond the drawing area have no entries: dots appear only inside it.
    std::vector<CPoint> dots;
    for (int i = std::max(firstColumn, 0); i <= std::min(lastColumn, columns - 1); ++i) {
        for (int j = std::max(firstRow, 0); j <= std::min(lastRow, m_nGridRows - 1); ++j)
            dots.push_back(m_pGridPoints[i * m_nGridRows + j]);
    }
    dc.SetPixels(dots, QColor(0, 0, 0));
}

// Clamps the point to the drawing, then rounds each axis to the nearest grid line, half a space
// going to the farther one. With spacing 50, x = 120 leaves a rest of 20 and snaps to 100, while
// 125 leaves 25 and snaps to 150. Without a table the point is computed directly.
CPoint CKestranaView::SnapToGrid(CPoint p) const {
    const CSize limits = Limits();
    const int g = GetDocument()->GetGridSpacing();
    p.x = std::clamp(p.x, 0, limits.cx);
    p.y = std::clamp(p.y, -limits.cy, 0);
    const int half = g / 2;
    const float spacing = static_cast<float>(g);
    const int rowRest = static_cast<int>(std::fabs(std::fmod(static_cast<double>(-p.y), spacing)));
    const int row = rowRest < half ? -p.y / g : -p.y / g + 1;
    const int columnRest = static_cast<int>(std::fabs(std::fmod(static_cast<double>(p.x), spacing)));
    const int column = columnRest < half ? p.x / g : p.x / g + 1;
    if (!m_pGridPoints)
        return CPoint(column * g, -row * g);
    return m_pGridPoints[column * m_nGridRows + row];
}

void CKestranaView::ToPhysical(CPoint p, double& x, double& y) const {
    const CKestranaDoc* doc = GetDocument();
    const int g = doc->GetGridSpacing();
    const double scale = doc->Model().Settings().dGridScale;
    // Integer division counts whole grid spaces from the origin and drops the rest before scaling.
    // With the origin at x = 100, spacing 50 and scale 0.25, x = 230 is 2 spaces away and reads
    // 0.5.
    x = ((p.x - m_ptOrigin.x) / g) * scale;
    y = ((p.y - m_ptOrigin.y) / g) * scale;
}

// --- Scrolling ---

CPoint CKestranaView::GetScrollPosition() const {
    const double sx = ScaleX();
    const double sy = ScaleY();
    return CPoint(Round(horizontalScrollBar()->value() / sx), -Round(verticalScrollBar()->value() / sy));
}

void CKestranaView::ScrollToPosition(CPoint logical) {
    const double sx = ScaleX();
    const double sy = ScaleY();
    horizontalScrollBar()->setValue(std::max(0, Round(logical.x * sx)));
    verticalScrollBar()->setValue(std::max(0, Round(-logical.y * sy)));
}

void CKestranaView::SetScrollSizes(CSize total) {
    m_sizeTotal = total;
    UpdateScrollBars();
}

// Ranges are in screen pixels, so this must run again whenever the zoom, the total size or the
// viewport changes. A drawing 960 pixels wide in a pane of 600 can scroll by 360; one that fits
// gets the range 0.
void CKestranaView::UpdateScrollBars() {
    const int width = Round(m_sizeTotal.cx * ScaleX());
    const int height = Round(m_sizeTotal.cy * ScaleY());
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // A page is a tenth of the whole, a line a tenth of a page.
    h->setRange(0, std::max(0, width - viewport()->width()));
    h->setPageStep(std::max(1, width / 10));
    h->setSingleStep(std::max(1, width / 100));
    v->setRange(0, std::max(0, height - viewport()->height()));
    v->setPageStep(std::max(1, height / 10));
    v->setSingleStep(std::max(1, height / 100));
}

void CKestranaView::scrollContentsBy(int dx, int dy) {
    // A painter open on the buffer forbids replacing it, and without a buffer there is nothing to
    // move, so the whole pane is rendered later instead.
    if (m_nOpenDCs > 0 || m_buffer.isNull()) {
        InvalidateAll();
        return;
    }
    // Like scrolling a window: the picture moves, only the strips that come into view are painted anew.
    QImage moved(m_buffer.size(), m_buffer.format());
    moved.setDevicePixelRatio(m_buffer.devicePixelRatio());
    moved.fill(kBackground);
    {
        QPainter painter(&moved);
        painter.drawImage(QPoint(dx, dy), m_buffer);
    }
    m_buffer = moved;
    const QRect all(QPoint(0, 0), viewport()->size());
    // Areas still waiting to be rendered move with the picture, and the uncovered strip joins
    // them. Scrolling a pane 600 high down by 40 gives dy = -40 and adds the rows 560 to 599.
    m_dirty.translate(dx, dy);
    m_dirty += QRegion(all) - QRegion(all.translated(dx, dy));
    // The legend moved with the picture; it is painted again where it belongs.
    if (!m_rcLegend.IsRectEmpty()) {
        const QRect legend(m_rcLegend.left, m_rcLegend.top, m_rcLegend.Width() + 1, m_rcLegend.Height() + 1);
        m_dirty += legend.translated(dx, dy);
        m_dirty += legend;
    }
    viewport()->update();
}

// --- Back buffer ---

void CKestranaView::InvalidateDeviceRect(const CRect& device) {
    // Expects viewport pixels with non-negative width and height; a mirrored rectangle would make
    // an empty QRect and mark nothing.
    const QRect rect(device.left, device.top, device.Width(), device.Height());
    m_dirty += rect;
    viewport()->update(rect);
}

void CKestranaView::InvalidateAll() {
    m_dirty = QRegion(QRect(QPoint(0, 0), viewport()->size()));
    viewport()->update();
}

// Renders the pending areas and uses repaint() rather than update(), so the screen is brought up
// to date before this returns instead of at the next turn of the event loop.
void CKestranaView::UpdateNow() {
    if (EnsureBuffer() && m_nOpenDCs == 0)
        RenderDirty();
    viewport()->repaint();
}

// Makes the image fit the pane in physical pixels: 800 by 600 at a ratio of 1.5 needs 1200 by 900.
// False means that a fit was needed but an open context prevented it; paint code then shows the
// old image without rendering. The minimum of one pixel keeps the image from being null.
bool CKestranaView::EnsureBuffer() {
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize size = viewport()->size().expandedTo(QSize(1, 1));
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (m_buffer.size() == pixels && m_buffer.devicePixelRatio() == ratio)
        return true;
    if (m_nOpenDCs > 0)
        return false;
    QImage fresh(pixels, QImage::Format_RGB32);
    fresh.setDevicePixelRatio(ratio);
    fresh.fill(kBackground);
    QRegion kept;
    // At an unchanged ratio the old picture is carried over and just the newly exposed part
    // becomes dirty. At a new ratio nothing is kept, so the whole pane is rendered again.
    if (!m_buffer.isNull() && m_buffer.devicePixelRatio() == ratio) {
        QPainter painter(&fresh);
        painter.drawImage(QPoint(0, 0), m_buffer);
        kept = QRect(QPoint(0, 0), m_buffer.deviceIndependentSize().toSize());
    }
    m_buffer = fresh;
    m_dirty += QRegion(QRect(QPoint(0, 0), size)) - kept;
    return true;
}

void CKestranaView::RenderDirty() {
    // Results that appeared or went stale change the whole picture, not only the part that was invalidated.
    const bool results = GetDocument() != nullptr && CResultsOverlay(*GetDocument()).IsShown();
    // The remembered state changes only when there is something to paint. A change noticed with an
    // empty region is thus not lost but widens the next repaint to the whole pane.
    if (results != m_bResultsShown && !m_dirty.isEmpty()) {
        m_bResultsShown = results;
        m_dirty = QRegion(QRect(QPoint(0, 0), viewport()->size()));
    }
    if (m_dirty.isEmpty())
        return;
    QPainter painter(&m_buffer);
    // The clip keeps painting inside the freshly cleared area. It also protects the marks restored
    // below: repeated over pixels that still show them, marks drawn in R2_NOTXORPEN would cancel
    // out.
    painter.setClipRegion(m_dirty);
    painter.fillRect(m_dirty.boundingRect(), kBackground);
    {
        CDC dc(&painter);
        OnDraw(dc);
        m_JointHighlight.Restore(dc);
        if (m_pDragMode)
            m_pDragMode->RestoreMarks(dc);
    }
    m_dirty = QRegion();
}

void CKestranaView::paintEvent(QPaintEvent* event) {
    if (EnsureBuffer() && m_nOpenDCs == 0)
        RenderDirty();
    QPainter painter(viewport());
    const qreal ratio = m_buffer.devicePixelRatio();
    for (const QRect& rect : event->region()) {
        // The source rectangle is counted in the image's own pixels and the target in viewport
        // units: at a ratio of 1.5 a strip 10 wide is read from 15 pixels.
        const QRectF source(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio);
        painter.drawImage(QRectF(rect), m_buffer, source);
    }
}

void CKestranaView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    if (GetDocument())
        BringTrussIntoView();
}

// --- Mouse and keys: the view forwards, the mode decides ---

CEditMode& CKestranaView::Mode(int16_t code) const {
    auto it = m_Modes.find(code);
    return it != m_Modes.end() ? *it->second : *m_pUnknownMode;
}

// Cutting takes precedence over the document's mode, which stays as it was and applies again once
// cutting ends. Outside cutting a document is required.
CEditMode& CKestranaView::CurrentMode() const {
    if (m_bCutting)
        return *m_pCutMode;
    return Mode(GetDocument()->GetMode());
}

void CKestranaView::SetCutting(bool cutting) {
    // Setting the same state again must not break off a drag. On a real change the drag is
    // cancelled first, as it belongs to the mode being left.
    if (cutting == m_bCutting)
        return;
    CancelDrag();
    m_bCutting = cutting;
}

void CKestranaView::ShowSectionCut(const std::vector<CPoint>& line, bool done) {
    if (m_onCut)
        m_onCut(line, done);
}

void CKestranaView::SetDrawingOverlay(const IDrawingOverlay* overlay) {
    // The overlay is not owned and is used at each paint, so it has to stay alive until another
    // one or null is set.
    m_pDrawingOverlay = overlay;
    InvalidateAll();
}

SMouse CKestranaView::MouseAt(const QMouseEvent& event) const {
    const QPoint pos = event.position().toPoint();
    SMouse m;
    m.device = CPoint(pos.x(), pos.y());
    m.point = ToLogical(m.device);
    m.shift = event.modifiers() & Qt::ShiftModifier;
    m.ctrl = event.modifiers() & Qt::ControlModifier;
    return m;
}

void CKestranaView::mousePressEvent(QMouseEvent* event) {
    if (!GetDocument())
        return;
    if (StartPan(*event))
        return;
    if (event->button() != Qt::LeftButton) {
        // Another button during a drag takes the drag back; its own meaning follows as usual.
        CancelDrag();
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    CancelDrag();
    // The mode is remembered even if the press starts no drag, because mouseReleaseEvent accepts a
    // release only while a drag mode is set.
    m_pDragMode = &CurrentMode();
    m_pDragMode->OnPress(MouseAt(*event));
}

void CKestranaView::mouseMoveEvent(QMouseEvent* event) {
    if (!GetDocument())
        return;
    const SMouse m = MouseAt(*event);
    if (m_bPanning) {
        PanTo(m.device);
        return;
    }
    // The readouts follow the pointer, on the grid point it snaps to when snapping is on.
    SetReadout(GetDocument()->Model().Settings().bSnapToGrid ? SnapToGrid(m.point) : ClampToDrawing(m.point));
    if (!(event->buttons() & Qt::LeftButton)) {
        CurrentMode().OnHover(m);
        return;
    }
    // The mode in force can change while the button is down; the drag then ends and further moves
    // of this press are ignored. The same holds after Escape, which leaves the drag mode null with
    // the button still held.
    if (m_pDragMode != &CurrentMode())
        CancelDrag();
    if (m_pDragMode == nullptr)
        return;
    m_pDragMode->OnDrag(m);
    // Scrolling follows after the mode has handled the move, and only for a real drag, so a plain
    // press near the edge does not shift the picture.
    if (m_pDragMode->IsDragging())
        ScrollToShow(m.device);
}

void CKestranaView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_bPanning) {
        if (event->buttons() == Qt::NoButton)
            EndPan();
        return;
    }
    if (!GetDocument() || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // Only a release that ends a press of this view counts: the one after a double click does not.
    if (m_pDragMode == nullptr)
        return;
    SetViewCursor(Qt::ArrowCursor);
    if (m_pDragMode != &CurrentMode())
        CancelDrag();
    CEditMode& mode = CurrentMode();
    // Cleared before the mode acts on the release, so a repaint caused by OnRelease no longer
    // restores drag marks and a nested CancelDrag finds nothing to cancel.
    m_pDragMode = nullptr;
    mode.OnRelease(MouseAt(*event));
}

// Left empty so that the second press of a double click starts no drag; the release that follows
// then finds no drag mode and is dropped.
void CKestranaView::mouseDoubleClickEvent(QMouseEvent*) {}

void CKestranaView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_pDragMode != nullptr) {
        CancelDrag();
        return;
    }
    // The mode sees a key before the space bar's panning does, so it can claim the space for
    // itself. During a drag or a pan it is not asked, and Escape has already been used up by a
    // drag.
    if (GetDocument() != nullptr && m_pDragMode == nullptr && !m_bPanning &&
        CurrentMode().OnKey(event->key(), event->text()))
        return;
    if (event->key() == Qt::Key_Space) {
        // Held, it turns the next left drag into a pan.
        if (!event->isAutoRepeat() && !m_bPanning && m_pDragMode == nullptr) {
            m_bSpaceHeld = true;
            SetViewCursor(Qt::OpenHandCursor);
        }
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CKestranaView::ResetModes() {
    CancelDrag();
    // What a mode keeps between drags (a chain of typed points) belongs to the truss that was shown.
    for (const auto& [code, mode] : m_Modes)
        mode->Cancel();
}

void CKestranaView::CancelDrag() {
    // A mode that was pressed but is not dragging is merely forgotten, without Cancel, so what it
    // keeps between drags survives. For a real drag the pointer is put back during Cancel, because
    // RenderDirty restores the marks through it if Cancel causes a repaint.
    CEditMode* mode = std::exchange(m_pDragMode, nullptr);
    if (mode != nullptr && mode->IsDragging()) {
        // The marks are still in the picture while they are taken off it.
        m_pDragMode = mode;
        mode->Cancel();
        m_pDragMode = nullptr;
    }
}

void CKestranaView::ScrollToShow(CPoint device) {
    // Scrolls by as much as the pointer has left the pane: in a pane 600 wide, position 610
    // scrolls by 11, which brings that point to the last pixel, 599. Position -15 scrolls back by
    // 15.
    const auto follow = [](QScrollBar* bar, int pos, int extent) {
        if (pos < 0)
            bar->setValue(bar->value() + pos);
        else if (pos >= extent)
            bar->setValue(bar->value() + pos - extent + 1);
    };
    follow(horizontalScrollBar(), device.x, viewport()->width());
    follow(verticalScrollBar(), device.y, viewport()->height());
}

// --- Services for the modes ---

CPoint CKestranaView::ClampToDrawing(CPoint p) const {
    const CSize limits = Limits();
    return CPoint(std::clamp(p.x, 0, limits.cx), std::clamp(p.y, -limits.cy, 0));
}

// Moves the mark to the joint at the point and tells whether there is one. The old mark goes in
// any case, and a shown label at the point hides the joint beneath it. The change is drawn
// straight into the buffer, without a dirty area.
bool CKestranaView::MarkJointUnder(CPoint p) {
    const CKestranaDoc* doc = GetDocument();
    std::unique_ptr<CDC> dc = GetPreparedDC();
    m_JointHighlight.Erase(*dc);
    const auto& labels = doc->Model().Labels();
    const bool onLabel =
        doc->AreLabelsShown() && std::any_of(labels.begin(), labels.end(),
                                             [p](const auto& l) { return l->GetBoundingRect().PtInRect(p); });
    if (onLabel)
        return false;
    for (const auto& joint : doc->Model().Joints()) {
        if (joint->ContainsPoint(p.x, p.y)) {
            m_JointHighlight.SetRect(joint->GetBox());
            m_JointHighlight.Draw(*dc);
            return true;
        }
    }
    return false;
}

void CKestranaView::EraseJointHighlight() {
    m_JointHighlight.Erase(*GetPreparedDC());
}

void CKestranaView::SetReadout(CPoint p) {
    const double x = m_dReadoutX;
    const double y = m_dReadoutY;
    // Overwrites both readouts, so the old values are saved first. The signal goes out only on a
    // change, which spares listeners the many moves within one grid space.
    ToPhysical(p, m_dReadoutX, m_dReadoutY);
    if (x != m_dReadoutX || y != m_dReadoutY)
        emit ReadoutChanged();
}

void CKestranaView::SetOriginAt(CPoint p) {
    m_ptOrigin = p;
    GetDocument()->SetOrigin(p);
}

void CKestranaView::SetViewCursor(Qt::CursorShape shape) {
    viewport()->setCursor(shape);
}

void CKestranaView::RepaintNow(const CRect& device) {
    InvalidateDeviceRect(device);
    UpdateNow();
}

void CKestranaView::BadModeCode() const {
    IUserInteraction& ui = GetDocument()->UI();
    ui.FatalMessage(QStringLiteral("Internal Error: Bad document mode code! Press OK to terminate Kestrana"));
}

CElement* CKestranaView::ElementAt(CPoint p) const {
    CKestranaDoc* doc = GetDocument();
    // A joint answers before other elements at the same point. The search gets a copy, so
    // HitElement still works on the point as it was passed.
    CPoint onJoint = p;
    if (doc->FindJointAt(onJoint))
        return doc->GetHitJoint();
    return HitElement(p, true);
}

CElement* CKestranaView::HitElement(CPoint p, bool editableOnly) const {
    CElement* member = nullptr;
    // The first hit that is not a member returns at once, while the first member hit is held back
    // until the list is exhausted. Among several members the one earliest in the draw list wins,
    // and null means nothing was hit.
    for (CElement* e : GetDocument()->DrawList()) {
        const int16_t kind = e->GetKind();
        const bool editable = kind == KIND_MEMBER || kind == KIND_FORCE_HEAD || kind == KIND_FORCE_TAIL ||
                              kind == KIND_ROLLER || kind == KIND_HINGE;
        if ((editableOnly && !editable) || !e->HitTest(p.x, p.y))
            continue;
        // A force or support drawn along a member lies over it: the member answers only where nothing else
        // does.
        if (kind != KIND_MEMBER)
            return e;
        if (member == nullptr)
            member = e;
    }
    return member;
}

void CKestranaView::PickIntersection(CPoint p) {
    GetDocument()->PickIntersection(p);
}
