#pragma once

#include "model/ElementGeometry.h"
#include "platform/DC.h"
#include "platform/Object.h"
#include "platform/Rect.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

class CArchive;

// Kind codes of the drawn elements; the add mode names what it creates with the same codes. Joints carry
// no kind code (0).
enum EElementKind : int16_t {
    KIND_NONE = 0,
    KIND_MEMBER = 1010,
    KIND_ROLLER = 1020,
    KIND_HINGE = 1030,
    KIND_FORCE_HEAD = 1040, // force drawn with its arrow head on the joint
    KIND_LABEL = 1060,
    KIND_FORCE_TAIL = 1096, // force drawn with its arrow tail on the joint
};

// Number from which the next joint's name is made (see CJoint::MakeJointName). Starts at 0 with a new
// document, is saved with the file and never decreases, so names are not reused.
extern int32_t g_nNextJointName;

// Abstract base of everything in a truss drawing. Coordinates are logical units of 0.01 inch with y up;
// drawing y values are zero or negative. "Screen oriented" rectangles and points hold -y.
class CElement : public CObject {
    KESTRANA_DECLARE_DYNAMIC(CElement)

public:
    ~CElement() override = default;

    // Writes or reads the element number only; subclasses call it first and add their own record.
    void Serialize(CArchive& ar) override;

    // Printing copy: each defining point p moves to offset + (p - origin) * factor, truncated (forces and
    // supports take the absolute vertical distance), and the drawing is scaled by factor.
    virtual void Rescale(int originX, int originY, double factor, int offsetX, int offsetY);
    // The element overlaps the (normalized, logical) rubber-band rectangle r.
    virtual bool IntersectsRect(const CRect& r) const;
    virtual void SetSelected(bool selected);
    virtual bool IsSelected() const;
    // Logical bounding rectangle; (0, 0, 1, 1) for an element without one.
    virtual CRect GetBoundingRect();
    // The two points that define the element (member ends, force joint and free point, support joint and
    // direction point).
    virtual void GetEndPoints(CPoint& first, CPoint& second) const;
    virtual bool HitTest(int x, int y) const;
    // Normal drawing in copy mode, in the selection colour when selected.
    virtual void Draw(CDC& dc);
    // Outline only, while the element is sketched or dragged; drawn twice under R2_NOTXORPEN it is gone.
    virtual void DrawOutline(CDC& dc);

    // The pin of a joint: a circle of radius 2 round p in the current pen.
    static void DrawPin(CDC& dc, CPoint p);

    int32_t GetIndex() const { return m_nIndex; }
    void SetIndex(int32_t index) { m_nIndex = index; }
    int16_t GetKind() const { return m_nKind; }
    double GetScale() const { return m_dScale; }

    static QColor SelectionColor() { return {250, 250, 90}; }

protected:
    explicit CElement(int16_t kind = KIND_NONE) : m_nKind(kind) {}

    // Pen, brush and raster-operation changes made through it are undone when it goes out of scope, so an
    // element's drawing leaves the device context as it found it.
    class CDrawScope {
    public:
        explicit CDrawScope(CDC& dc) : m_dc(dc), m_nRop(dc.GetROP2()) {}
        ~CDrawScope();
        CDrawScope(const CDrawScope&) = delete;
        CDrawScope& operator=(const CDrawScope&) = delete;

        void SetROP2(int rop) { m_dc.SetROP2(rop); }
        void SelectPen(const CPen& pen) { KeepPen(m_dc.SelectPen(pen)); }
        void SelectStockPen(EStockObject pen) { KeepPen(m_dc.SelectStockPen(pen)); }
        void SelectBrush(const CBrush& brush) { KeepBrush(m_dc.SelectBrush(brush)); }
        void SelectStockBrush(EStockObject brush) { KeepBrush(m_dc.SelectStockBrush(brush)); }

    private:
        void KeepPen(const CPen& previous);
        void KeepBrush(const CBrush& previous);

        CDC& m_dc;
        int m_nRop;
        std::optional<CPen> m_oldPen;
        std::optional<CBrush> m_oldBrush;
    };

    // A closed figure through the points, stroked with the current pen and filled with the current brush.
    static void DrawFilledFigure(CDC& dc, const CPoint* points, int count);
    // The lines through the points and back to the first, in the current pen, without a fill.
    static void DrawClosedOutline(CDC& dc, const CPoint* points, int count);

    double m_dScale = 1.0;
    int32_t m_nIndex = 0;
    bool m_bSelected = false;
    int16_t m_nKind;
};
