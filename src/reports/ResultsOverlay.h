#pragma once

#include "platform/DC.h"
#include "platform/Rect.h"

#include <QColor>
#include <QString>

class CElement;
class CKestranaDoc;
class CMember;

// What the drawing and the printed pictures add to the truss to show its results: members in the colour of
// their force with a legend, each member's force written on it, and after a Solve that failed an arrow at
// every joint that is free to move. Nothing is added while the results do not stand for the model (before
// a Solve, after an edit) or while the options are off.
class CResultsOverlay {
public:
    enum class ESense { Tension, Compression, Zero };

    explicit CResultsOverlay(const CKestranaDoc& doc) : m_doc(doc) {}

    bool ColorsMembers() const;
    bool ShowsForces() const;
    bool ShowsFreeMotion() const;
    // Anything at all is added to the drawing.
    bool IsShown() const { return ColorsMembers() || ShowsForces() || ShowsFreeMotion(); }

    // Zero when the force prints as zero with the list's three decimals.
    static ESense SenseOf(double force);
    static QColor ColorOf(ESense sense);
    // Compression members are outlined in dashes, so that they are told from the others without colour.
    static EPenStyle OutlineOf(ESense sense);
    // The force's size as the list writes it, with its unit and T for tension or C for compression:
    // "1250.000 lb C"; a zero force has no letter.
    QString ForceText(const CMember& member) const;

    // An element of the drawing: a member in the colour of its force when members are coloured (the selection
    // colour still shows a selected one), anything else as it draws itself.
    void DrawElement(CDC& dc, CElement& element) const;
    // The force written in the middle of the member, on a white ground, when forces are shown.
    void DrawForce(CDC& dc, const CMember& member) const;
    // The colour legend with its top-left corner at the logical point, when members are coloured; returns the
    // logical rectangle it covers (empty when nothing is drawn).
    CRect DrawLegend(CDC& dc, CPoint topLeft) const;
    // The rectangle DrawLegend would cover, without drawing.
    CRect LegendRect(CDC& dc, CPoint topLeft) const;
    // An arrow from each joint that can move, along its motion and as long as its share of it.
    void DrawFreeMotion(CDC& dc) const;

    static QColor MotionColor() { return {200, 0, 200}; }

private:
    // The legend's box, the step from one line to the next, and how far a swatch stands below its line's top.
    struct CLegendLayout {
        CRect box;
        int line;
        int swatchDrop;
    };
    static CLegendLayout LayOutLegend(CDC& dc, CPoint topLeft);

    const CKestranaDoc& m_doc;
};
