// The drawing view's zoom and pan: View > Zoom In, Zoom Out and Fit to Window, Ctrl with the wheel, and a
// drag with the middle button or with Space held. Everything the view maps goes through ScaleX and ScaleY,
// so hit tests, snapping and sketching see the same logical points at every zoom.
#include "document/KestranaDoc.h"
#include "res/CommandIds.h"
#include "views/KestranaView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The steps of Zoom In and Zoom Out; Fit and the wheel can stop between them.
constexpr double kZoomSteps[] = {0.1,  0.125, 0.25, 0.33, 0.5, 0.67, 0.75, 1.0,
                                 1.25, 1.5,   2.0,  3.0,  4.0, 6.0,  8.0};
// The share of the pane that a fitted truss fills, leaving room for its supports and loads.
constexpr double kFitShare = 0.85;
constexpr double kLogicalPerInch = 100.0;

} // namespace

bool CKestranaView::OnZoomCommand(unsigned id) {
    switch (id) {
    case ID_VIEW_ZOOM_IN:
        ZoomIn();
        return true;
    case ID_VIEW_ZOOM_OUT:
        ZoomOut();
        return true;
    case ID_VIEW_ZOOM_FIT:
        ZoomToFit();
        return true;
    default:
        return false;
    }
}

bool CKestranaView::OnUpdateZoomCommand(CCmdUI& ui) const {
    switch (ui.m_nID) {
    case ID_VIEW_ZOOM_IN:
        ui.Enable(m_dZoom < kMaxZoom);
        return true;
    case ID_VIEW_ZOOM_OUT:
        ui.Enable(m_dZoom > kMinZoom);
        return true;
    case ID_VIEW_ZOOM_FIT:
        return true;
    default:
        return false;
    }
}

void CKestranaView::SetZoom(double zoom, CPoint deviceAnchor) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == m_dZoom)
        return;
    CancelDrag();
    const CPoint anchor = ToLogical(deviceAnchor);
    m_dZoom = zoom;
    UpdateScrollBars();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(anchor.x * ScaleX())) - deviceAnchor.x);
    verticalScrollBar()->setValue(static_cast<int>(std::lround(-anchor.y * ScaleY())) - deviceAnchor.y);
    InvalidateAll();
}

void CKestranaView::ZoomIn() {
    const double* next = std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), m_dZoom * 1.001);
    const CPoint middle(viewport()->width() / 2, viewport()->height() / 2);
    SetZoom(next != std::end(kZoomSteps) ? *next : kMaxZoom, middle);
}

void CKestranaView::ZoomOut() {
    const double* next = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), m_dZoom * 0.999);
    const CPoint middle(viewport()->width() / 2, viewport()->height() / 2);
    SetZoom(next != std::begin(kZoomSteps) ? *(next - 1) : kMinZoom, middle);
}

void CKestranaView::ZoomToFit() {
    CRect area = TrussBounds();
    area.NormalizeRect();
    if (area.IsRectEmpty()) {
        const CSize limits = Limits();
        area = CRect(0, -limits.cy, limits.cx, 0);
    }
    const double inchesX = std::max(area.Width(), 1) / kLogicalPerInch;
    const double inchesY = std::max(area.Height(), 1) / kLogicalPerInch;
    const double zoom = kFitShare * std::min(viewport()->width() / (inchesX * viewport()->logicalDpiX()),
                                             viewport()->height() / (inchesY * viewport()->logicalDpiY()));
    CancelDrag();
    m_dZoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    UpdateScrollBars();
    const CPoint centre = area.CenterPoint();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(centre.x * ScaleX())) -
                                    viewport()->width() / 2);
    verticalScrollBar()->setValue(static_cast<int>(std::lround(-centre.y * ScaleY())) -
                                  viewport()->height() / 2);
    InvalidateAll();
}

void CKestranaView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier) || GetDocument() == nullptr) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // One notch of a wheel (120 eighths of a degree) zooms by a quarter.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0.0)
        return;
    const QPoint pos = event->position().toPoint();
    SetZoom(m_dZoom * std::pow(1.25, notches), CPoint(pos.x(), pos.y()));
    event->accept();
}

bool CKestranaView::StartPan(const QMouseEvent& event) {
    const bool middle = event.button() == Qt::MiddleButton;
    const bool space = event.button() == Qt::LeftButton && m_bSpaceHeld;
    if (!middle && !space)
        return false;
    CancelDrag();
    m_bPanning = true;
    m_ptPanLast = CPoint(event.position().toPoint().x(), event.position().toPoint().y());
    SetViewCursor(Qt::ClosedHandCursor);
    return true;
}

void CKestranaView::PanTo(CPoint device) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (device.x - m_ptPanLast.x));
    verticalScrollBar()->setValue(verticalScrollBar()->value() - (device.y - m_ptPanLast.y));
    m_ptPanLast = device;
}

void CKestranaView::EndPan() {
    m_bPanning = false;
    SetViewCursor(m_bSpaceHeld ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void CKestranaView::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_bSpaceHeld = false;
        if (!m_bPanning)
            SetViewCursor(Qt::ArrowCursor);
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}
