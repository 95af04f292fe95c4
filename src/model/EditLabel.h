#pragma once

#include "model/Element.h"

#include <QString>

class CJoint;

// The name label of a joint, shown while labels are on. It sits at the joint's position plus the joint's
// label offset; dragging it changes the offset, which the joint keeps and saves. Labels themselves are
// never saved and never selected: IntersectsRect and HitTest stay the base ones, and the view picks a label
// by its bounding rectangle. Files cannot create labels, so the class has no factory.
class CEditLabel : public CElement {
    KESTRANA_DECLARE_DYNAMIC(CEditLabel)

public:
    CEditLabel();
    // A label for joint: the text is the joint's name, placed at the joint's position + (2, -2), its
    // rectangle from the name's extent in dc.
    CEditLabel(CJoint* joint, CDC& dc);

    // Text rectangle: from (x, y) to (x + cx, y - cy), normalized, enlarged by 3 on every side.
    static CRect TextRect(CPoint topLeft, CSize extent);

    // Printing copy: the text moves to offset + factor * (joint position - origin) + factor * label
    // offset, each product truncated; the rectangle and the scale stay.
    void Rescale(int originX, int originY, double factor, int offsetX, int offsetY) override;
    // The text's rectangle as last computed.
    CRect GetBoundingRect() override { return m_rcText; }
    // Unless printing, first moves the text to the joint's position plus its placed offset.
    void Draw(CDC& dc) override;
    // Where the text's top-left corner stands from the joint for a text of this extent: the label offset
    // once the label was dragged (the offset is not (0, 0)), else the first place round the joint that keeps
    // clear of the joint's members, load and supports, or the one that comes nearest to it.
    CPoint PlacedOffset(CSize extent) const;
    // The text and a dotted frame, in the device context's current raster operation.
    void DrawOutline(CDC& dc) override;

    void SetText(const QString& text, CSize extent);
    const QString& GetText() const { return m_strText; }
    // Top-left corner of the text, logical.
    CPoint GetTextPos() const { return m_ptText; }
    CJoint* GetJoint() const { return m_pJoint; }
    void SetJoint(CJoint* joint) { m_pJoint = joint; }
    // Drags the label; the joint's label offset follows.
    void MoveBy(int dx, int dy);

private:
    CPoint AutomaticOffset(CSize extent) const;
    // How far the text rectangle keeps from the joint's members, load and supports; negative when it
    // overlaps one.
    double Clearance(const CRect& text) const;

    CJoint* m_pJoint = nullptr;
    CRect m_rcText;
    CPoint m_ptText;
    QString m_strText;
};
