#pragma once

#include "document/DrawingSurface.h"
#include "platform/CmdUI.h"
#include "platform/View.h"
#include "views/HighlightBox.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>
#include <memory>

class CKestranaDoc;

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

    const CHighlightBox& JointHighlight() const { return m_JointHighlight; }
    int GridPointCount() const { return m_nGridPointCount; }
    double PixelsPerInch() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class CClientDC;

    void BuildGridTable();
    void PaintGrid(CDC& dc, const CRect& visible, CPoint scroll);
    void MarkJoint(CObject* hintObject);
    void DropStaleJointHighlight();
    void RedrawElement(CObject* hintObject);
    void UpdateScrollBars();
    bool EnsureBuffer();
    void RenderDirty();
    CSize Limits() const;

    std::unique_ptr<CPoint[]> m_pGridPoints;
    int m_nGridPointCount = 0;
    int m_nGridRows = 0;
    CPoint m_ptOrigin;
    CHighlightBox m_JointHighlight;

    CSize m_sizeTotal;
    QImage m_buffer;
    QRegion m_dirty;
    int m_nOpenDCs = 0;
};
