#pragma once

#include "document/DrawingSurface.h"
#include "platform/CmdUI.h"
#include "platform/View.h"
#include "views/AnswerFlags.h"
#include "views/EditMode.h"
#include "views/HighlightBox.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>
#include <functional>
#include <map>
#include <memory>

class CKestranaDoc;
class CElement;
class CEditMode;
class CResultsOverlay;
class CPrintReport;
class CCutMode;
class CMember;
class IDrawingOverlay;
class IReportAppendix;
class QPrinter;
struct CPrintInfo;

// The drawing pane: a scrolling view of the truss on its grid in MM_LOENGLISH (100 logical units per
// logical inch of the screen, y up). What it shows is kept in a back buffer: invalidated parts are painted
// into it through OnDraw, and the screen is copied from it, so marks drawn twice under not-xor stay in step.
class CKestranaView : public QAbstractScrollArea, public CView, public IDrawingSurface, public CCmdTarget {
    Q_OBJECT
public:
    explicit CKestranaView(QWidget* parent = nullptr);
    ~CKestranaView() override;

    CKestranaDoc* GetDocument() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, CObject* hintObject) override;

    std::unique_ptr<CDC> GetPreparedDC() override;
    void InvalidateLogicalRect(const CRect& logical) override;
    void ResetGrid() override;
    void SetOrigin(int x, int y) override;
    void ResetForNewDocument() override;

    bool OnCommand(unsigned id) override;
    bool OnUpdateCommand(CCmdUI& ui) override;

    // The joints the last check of the student's answers flagged; the caller repaints after a change.
    CAnswerFlags& AnswerFlags() { return m_AnswerFlags; }

    // Map mode, not-xor pen, label font and the scroll offset for a context the view draws into.
    void OnPrepareDC(CDC& dc) const;
    void OnDraw(CDC& dc);

    CPoint SnapToGrid(CPoint p) const;
    void ToPhysical(CPoint p, double& x, double& y) const;
    CPoint GetOrigin() const { return m_ptOrigin; }

    // Scrolling in logical units; the position is the logical point at the top-left corner of the pane.
    CPoint GetScrollPosition() const;
    void ScrollToPosition(CPoint logical);
    void SetScrollSizes(CSize total);

    // Invalidation in device pixels of the pane, with the background erased.
    void InvalidateDeviceRect(const CRect& device);
    void InvalidateAll();
    // Paints what is invalid into the back buffer and copies it to the screen at once.
    void UpdateNow();
    const QImage& BackBuffer() const { return m_buffer; }

    // Printing. The printer is the application's, which Print Setup also changes; without one the print
    // commands are disabled. The hooks run in this order for every job and every preview pass.
    void SetPrinter(QPrinter* printer) { m_pPrinter = printer; }
    void OnPreparePrinting(QPrinter& printer);
    void OnBeginPrinting(CDC& dc, CPrintInfo& info);
    void OnPrint(CDC& dc, CPrintInfo& info);
    void OnEndPrinting();
    // Prints the pages the printer's range selects; a message when the job cannot start.
    void PrintPages(QPrinter& printer);
    // Pages to append to every report printed, when the function gives any.
    void SetPrintAppendix(std::function<std::unique_ptr<IReportAppendix>()> appendix) {
        m_printAppendix = std::move(appendix);
    }

    // Zoom: the factor on the screen's 100 logical units per inch (1 at 100 %), between kMinZoom and
    // kMaxZoom. Zooming keeps the logical point under the device anchor where it is; Fit shows the whole
    // truss (the drawing area when there is none) in the middle of the pane.
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 8.0;
    double GetZoom() const { return m_dZoom; }
    void SetZoom(double zoom, CPoint deviceAnchor);
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit();
    // A pan under way (middle button, or Space with the left button) moves the drawing with the pointer.
    bool IsPanning() const { return m_bPanning; }

    const CHighlightBox& JointHighlight() const { return m_JointHighlight; }
    int GridPointCount() const { return m_nGridPointCount; }
    double PixelsPerInch() const;

    // --- What the editing modes use ---

    // The mode object the document's mode code selects; an unknown code has one that ends the program.
    CEditMode& Mode(int16_t code) const;
    // The cut mode while a section is cut, else the document's mode.
    CEditMode& CurrentMode() const;
    // The method of sections: while cutting, the left button draws a cut whatever the document's mode, and
    // the listener hears of the line as it is drawn and let go (an empty line: taken back).
    void SetCutting(bool cutting);
    bool IsCutting() const { return m_bCutting; }
    using CutListener = std::function<void(const std::vector<CPoint>& line, bool done)>;
    void SetCutListener(CutListener listener) { m_onCut = std::move(listener); }
    void ShowSectionCut(const std::vector<CPoint>& line, bool done);
    // What a hand method adds to the drawing (member colours and marks); null for none.
    void SetDrawingOverlay(const IDrawingOverlay* overlay);
    // A device pixel of the pane in logical units, and a logical rectangle in pixels (normalized).
    CPoint ToLogical(CPoint device) const;
    CRect ToDevice(const CRect& logical) const;
    // The point moved into the drawing area.
    CPoint ClampToDrawing(CPoint p) const;
    // Marks the first joint whose hit square holds p, unless p lies on a label while labels are shown.
    bool MarkJointUnder(CPoint p);
    void EraseJointHighlight();
    // The point the coordinate readouts show, and the logical origin of physical (0, 0).
    void SetReadout(CPoint p);
    void SetOriginAt(CPoint p);
    double GetReadoutX() const { return m_dReadoutX; }
    double GetReadoutY() const { return m_dReadoutY; }
    void SetViewCursor(Qt::CursorShape shape);
    // Invalidates the device rectangle and paints it at once.
    void RepaintNow(const CRect& device);
    void BadModeCode() const;
    // The joint at p, else the force, support or member that p hits (HitElement); null for none.
    CElement* ElementAt(CPoint p) const;
    // The element of the draw list that p hits, a force, support or label before a member it lies on; only
    // members, forces and supports when editableOnly. Null for none.
    CElement* HitElement(CPoint p, bool editableOnly) const;
    // Opens the property dialog of the element; nothing for null or an element without properties.
    void EditProperties(CElement* element);
    // The document selects the members under p and, when there are two or more, adds the joint at their
    // crossing.
    void PickIntersection(CPoint p);
    // Ends a sketch, label drag or selection rectangle under way and leaves the model as it was.
    void CancelDrag();
    void ResetModes();

signals:
    // The coordinate readouts changed (the pointer moved to another point).
    void ReadoutChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class CClientDC;

    bool OnPrintCommand(unsigned id);
    bool OnZoomCommand(unsigned id);
    bool OnUpdateZoomCommand(CCmdUI& ui) const;
    // Device pixels per logical unit on the screen at the current zoom.
    double ScaleX() const;
    double ScaleY() const;
    bool StartPan(const QMouseEvent& event);
    void PanTo(CPoint device);
    void EndPan();
    bool OnUpdatePrintCommand(CCmdUI& ui) const;
    void OnFilePrint();
    void OnFilePrintPreview();

    void BuildGridTable();
    void PaintGrid(CDC& dc, const CRect& visible, CPoint scroll);
    void MarkJoint(CObject* hintObject);
    void DropStaleJointHighlight();
    void RedrawElement(CObject* hintObject);
    void DrawLegend(CDC& dc, const CResultsOverlay& overlay);
    void UpdateScrollBars();
    // The union of the elements' bounding rectangles; empty without elements.
    CRect TrussBounds() const;
    // The drawing area, grown to take in the truss where it reaches beyond.
    CSize ScrollSize() const;
    // Scrolls a truss that is wholly out of the pane into its middle.
    void BringTrussIntoView();
    bool EnsureBuffer();
    void RenderDirty();
    CSize Limits() const;
    SMouse MouseAt(const QMouseEvent& event) const;
    // Scrolls so that the device point is inside the pane, for a drag that leaves it.
    void ScrollToShow(CPoint device);

    std::unique_ptr<CPoint[]> m_pGridPoints;
    int m_nGridPointCount = 0;
    int m_nGridRows = 0;
    CPoint m_ptOrigin;
    CHighlightBox m_JointHighlight;
    CAnswerFlags m_AnswerFlags;

    CSize m_sizeTotal;
    QImage m_buffer;
    QRegion m_dirty;
    int m_nOpenDCs = 0;

    std::map<int16_t, std::unique_ptr<CEditMode>> m_Modes;
    std::unique_ptr<CEditMode> m_pUnknownMode;
    std::unique_ptr<CCutMode> m_pCutMode;
    bool m_bCutting = false;
    CutListener m_onCut;
    const IDrawingOverlay* m_pDrawingOverlay = nullptr;
    // The mode that took the left press of the drag under way; null between drags.
    CEditMode* m_pDragMode = nullptr;
    double m_dReadoutX = 0.0;
    double m_dReadoutY = 0.0;
    // Device rectangle of the legend last painted (empty when none), and whether results were painted.
    CRect m_rcLegend;
    bool m_bResultsShown = false;

    double m_dZoom = 1.0;
    bool m_bPanning = false;
    bool m_bSpaceHeld = false;
    CPoint m_ptPanLast;

    QPrinter* m_pPrinter = nullptr;
    std::unique_ptr<CPrintReport> m_pReport;
    std::function<std::unique_ptr<IReportAppendix>()> m_printAppendix;
};
