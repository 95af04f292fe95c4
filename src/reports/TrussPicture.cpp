/*
 * Draws the truss as a free-standing picture and works out the space it needs. TrussBounds()
 * gathers the elements' rectangles, LegendRect() places the legend relative to them, and Extent()
 * joins both with their margins. Draw() asks LegendRect() again, so the legend lands where
 * Extent() measured it as long as both get a device context that measures text alike. What the
 * results add to the drawing is decided by CResultsOverlay, and the optional groups are opened and
 * closed round each element by CGroup.
 */
#include "reports/TrussPicture.h"

#include "document/KestranaDoc.h"
#include "model/EditLabel.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"
#include "model/TrussModel.h"
#include "platform/DC.h"
#include "platform/DrawingGroups.h"
#include "reports/ResultsOverlay.h"

#include <algorithm>
#include <map>

namespace {

// Round the truss, in logical units: room for the force texts and the eyes of the outer members; the legend
// stands as far above it.
constexpr int kMargin = 50;
// Round the legend.
constexpr int kLegendGap = 20;

// Begins a group on construction and ends it on destruction, when there are groups at all.
class CGroup {
public:
    CGroup(IDrawingGroups* groups, const QString& id, const QString& kind) : m_pGroups(groups) {
        if (m_pGroups != nullptr)
            m_pGroups->BeginGroup(id, kind);
    }
    ~CGroup() {
        if (m_pGroups != nullptr)
            m_pGroups->EndGroup();
    }
    // A copy would end the same group a second time, so copying is ruled out.
    CGroup(const CGroup&) = delete;
    CGroup& operator=(const CGroup&) = delete;

private:
    IDrawingGroups* m_pGroups;
};

// Supplies the second word of a member's group kind, as in "member tension".
QString SenseName(CResultsOverlay::ESense sense) {
    switch (sense) {
    case CResultsOverlay::ESense::Tension:
        return QStringLiteral("tension");
    case CResultsOverlay::ESense::Compression:
        return QStringLiteral("compression");
    case CResultsOverlay::ESense::Zero:
        break;
    }
    return QStringLiteral("zero");
}

// The smallest rectangle holding both, normalized ones; unlike UnionRect it keeps a rectangle without area
// (a single point).
CRect Covering(const CRect& a, const CRect& b) {
    // For example, the single point (10, 10) joined with the rectangle from (0, 0) to (5, 5) gives
    // (0, 0) to (10, 10).
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

template <class List> void DrawEach(CDC& dc, IDrawingGroups* groups, const List& list, const QString& kind) {
    for (const auto& element : list) {
        // Lives for one pass of the loop, so each element gets a group of its own; the id stays
        // empty because only the kind is given.
        const CGroup group(groups, QString(), kind);
        element->Draw(dc);
    }
}

} // namespace

CTrussPicture::CTrussPicture(const CKestranaDoc& doc, bool labelAllJoints)
    : m_doc(doc), m_bLabelAllJoints(labelAllJoints) {}

// Rectangles here are normalized: bottom is the greater y, the upper edge of the picture.
CRect CTrussPicture::TrussBounds() const {
    // The first rectangle replaces the bounds instead of being joined to them; otherwise the
    // origin would be pulled in, and a truss from x = 200 to 500 would measure from 0. A model
    // without elements returns the rectangle as constructed here.
    CRect bounds;
    bool first = true;
    const auto add = [&bounds, &first](CRect r) {
        r.NormalizeRect();
        bounds = first ? r : Covering(bounds, r);
        first = false;
    };
    const auto addAll = [&add](const auto& list) {
        for (const auto& element : list)
            add(element->GetBoundingRect());
    };
    const CTrussModel& model = m_doc.Model();
    addAll(model.Members());
    addAll(model.Forces());
    addAll(model.Hinges());
    addAll(model.Rollers());
    addAll(model.Labels());
    // A joint counts as a rectangle without area, so even a lone joint gives the picture a
    // position.
    for (const auto& joint : model.Joints())
        add(CRect(joint->GetPos(), joint->GetPos()));
    return bounds;
}

CRect CTrussPicture::LegendRect(CDC& dc) const {
    // Laid out at the origin just to learn its size; the position is worked out below.
    CRect size = CResultsOverlay(m_doc).LegendRect(dc, CPoint(0, 0));
    size.NormalizeRect();
    if (size.IsRectEmpty())
        return {};
    const CRect truss = TrussBounds();
    // With the truss's upper edge at y = 300 and a legend 80 high, top is 300 + 50 + 80 = 430, and
    // the legend reaches from 350 to 430, clear of the truss by kMargin.
    const int top = truss.bottom + kMargin + size.Height();
    return CRect(truss.left, top - size.Height(), truss.left + size.Width(), top);
}

CRect CTrussPicture::Extent(CDC& dc) const {
    CRect extent = TrussBounds();
    extent.InflateRect(kMargin, kMargin);
    if (CRect legend = LegendRect(dc); !legend.IsRectEmpty()) {
        legend.InflateRect(kLegendGap, kLegendGap);
        extent = Covering(extent, legend);
    }
    return extent;
}

void CTrussPicture::Draw(CDC& dc, IDrawingGroups* groups) const {
    const CResultsOverlay overlay(m_doc);
    // Members come first so that supports, loads and finally the joints' pins are painted over the
    // member ends.
    DrawMembers(dc, groups);
    DrawEach(dc, groups, m_doc.Model().Hinges(), QStringLiteral("support hinge"));
    DrawEach(dc, groups, m_doc.Model().Rollers(), QStringLiteral("support roller"));
    DrawEach(dc, groups, m_doc.Model().Forces(), QStringLiteral("load"));
    DrawJoints(dc, groups);
    if (overlay.ShowsFreeMotion()) {
        const CGroup group(groups, QString(), QStringLiteral("free-motion"));
        overlay.DrawFreeMotion(dc);
    }
    if (const CRect legend = LegendRect(dc); !legend.IsRectEmpty()) {
        const CGroup group(groups, QStringLiteral("legend"), QStringLiteral("legend"));
        // As bottom is the greater y, this point is the legend's upper left corner.
        overlay.DrawLegend(dc, CPoint(legend.left, legend.bottom));
    }
}

// Each member with the force written on it, when the drawing writes forces.
void CTrussPicture::DrawMembers(CDC& dc, IDrawingGroups* groups) const {
    const CResultsOverlay overlay(m_doc);
    for (const auto& member : m_doc.Model().Members()) {
        QString kind = QStringLiteral("member");
        if (overlay.ColorsMembers())
            kind += QLatin1Char(' ') + SenseName(CResultsOverlay::SenseOf(member->GetForce()));
        const CGroup group(groups, member->GetName(), kind);
        overlay.DrawElement(dc, *member);
        overlay.DrawForce(dc, *member);
    }
}

// Each joint's pin and its label, in the label font.
void CTrussPicture::DrawJoints(CDC& dc, IDrawingGroups* groups) const {
    // Looks up a joint's label without a search per joint. The pointers are borrowed from the
    // model, and if two labels name the same joint the later one is drawn.
    std::map<const CJoint*, CEditLabel*> labels;
    for (const auto& label : m_doc.Model().Labels())
        labels[label->GetJoint()] = label.get();
    const CLogFont previous = dc.SelectFont(m_doc.GetLabelFont());
    const CPen pen = dc.SelectStockPen(BLACK_PEN);
    for (const auto& joint : m_doc.Model().Joints()) {
        const CGroup group(groups, joint->GetName(), QStringLiteral("joint"));
        CElement::DrawPin(dc, joint->GetPos());
        if (const auto found = labels.find(joint.get()); found != labels.end()) {
            found->second->Draw(dc);
        } else if (m_bLabelAllJoints) {
            // A temporary label for this drawing alone, made after the label font was selected;
            // the document gains no label from it.
            CEditLabel label(joint.get(), dc);
            label.Draw(dc);
        }
    }
    dc.SelectPen(pen);
    dc.SelectFont(previous);
}

double CTrussPicture::FitScale(CSize extent, QSizeF pageInches, double marginInches) {
    // A hundred logical units make an inch at scale 1.0, and the lower bound of 1 prevents a
    // division by zero for an empty extent. An extent of 800 by 400 on a page of 8.5 by 11 inches
    // with margins of 0.5 gives 7.5 / 8 = 0.9375 and 10 / 4 = 2.5; the smaller, 0.9375, fits both
    // ways.
    const double width = std::max(extent.cx, 1) / 100.0;
    const double height = std::max(extent.cy, 1) / 100.0;
    return std::min((pageInches.width() - 2.0 * marginInches) / width,
                    (pageInches.height() - 2.0 * marginInches) / height);
}
