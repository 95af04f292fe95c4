/*
 * Turns mouse strokes and typed coordinates into new elements of the document's add kind. A press
 * fixes an anchor, drags replace an outline that the same drawing call puts on and takes off, and
 * the release erases it and builds the element. Typed characters gather in a field until Enter
 * makes them a point, and a second point is joined to the one before it by a member. Both ways
 * pass through CreateElement and AddElement, and for a member then SplitMembersAt. A member's
 * sketch may move the drawing's origin, so the old one is held until the sketch ends.
 */
#include "views/AddMode.h"

#include "dialogs/DataExchange.h"
#include "document/KestranaDoc.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "platform/DC.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "views/ElementCommands.h"
#include "views/ElementFactory.h"
#include "views/KestranaView.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// The coordinates the joint dialog takes.
constexpr double kTypedLimit = 10000.0;

} // namespace

#include <utility>

CAddMode::~CAddMode() = default;

void CAddMode::OnPress(const SMouse& m) {
    CKestranaDoc* doc = m_view.GetDocument();
    doc->ClearSelection();
    const int16_t kind = doc->GetAddKind();
    m_nKind = kind;
    m_view.EraseJointHighlight();
    switch (kind) {
    case KIND_MEMBER: {
        CPoint p = m.point;
        if (!doc->FindJointAt(p) && doc->Model().Settings().bSnapToGrid)
            p = m_view.SnapToGrid(p);
        m_ptAnchor = p;
        m_ptCurrent = p;
        // Only a member's drag can move the origin, as Snapping is false for the other kinds, so
        // only this case saves it.
        m_ptOriginBefore = doc->GetOrigin();
        m_view.SetViewCursor(Qt::CrossCursor);
        m_bSketching = true;
        return;
    }
    case KIND_ROLLER:
    case KIND_HINGE:
        m_bSketching = StartOnJoint(m.point, kind);
        return;
    case KIND_FORCE_HEAD:
        m_view.SetViewCursor(Qt::CrossCursor);
        m_bSketching = StartOnJoint(m.point, kind);
        return;
    case KIND_FORCE_TAIL: {
        CPoint p = m.point;
        if (!doc->FindJointAt(p))
            return;
        m_bSketching = StartOnJoint(m.point, kind);
        m_view.SetViewCursor(m_bSketching ? Qt::CrossCursor : Qt::ArrowCursor);
        return;
    }
    default:
        m_view.BadModeCode();
    }
}

bool CAddMode::StartOnJoint(CPoint p, int16_t kind) {
    CKestranaDoc* doc = m_view.GetDocument();
    if (!doc->FindJointAt(p))
        return false;
    // The hit joint is read only after FindJointAt has succeeded. Heads and tails share the
    // joint's one force, so a joint with either refuses the other.
    const CJoint* joint = doc->GetHitJoint();
    const bool taken = kind == KIND_ROLLER  ? joint->GetRoller() != nullptr
                       : kind == KIND_HINGE ? joint->GetHinge() != nullptr
                                            : joint->GetForce() != nullptr;
    if (taken)
        return false;
    m_ptAnchor = p;
    m_ptCurrent = p;
    return true;
}

bool CAddMode::Snapping() const {
    const CKestranaDoc* doc = m_view.GetDocument();
    return doc->GetAddKind() == KIND_MEMBER && doc->Model().Settings().bSnapToGrid;
}

// More than a question: on a change it cancels the sketch. Callers test m_bSketching first, since
// Cancel also clears typed text and its chain, which must survive moves of the idle mouse.
bool CAddMode::KindChanged() {
    if (m_view.GetDocument()->GetAddKind() == m_nKind)
        return false;
    Cancel();
    return true;
}

void CAddMode::OnDrag(const SMouse& m) {
    if (!m_bSketching || KindChanged())
        return;
    CKestranaDoc* doc = m_view.GetDocument();
    const CPoint clamped = m_view.ClampToDrawing(m.point);
    CPoint p = m.point;
    if (Snapping()) {
        if (!doc->FindJointAt(p)) {
            p = m_view.SnapToGrid(clamped);
            // The first press of the first member fixes where physical (0, 0) lies.
            if (doc->Model().Joints().empty())
                m_view.SetOriginAt(m_ptAnchor);
            m_view.SetReadout(p);
        }
    } else {
        p = clamped;
        doc->FindJointAt(p);
    }
    m_ptCurrent = p;
    std::unique_ptr<CDC> dc = m_view.GetPreparedDC();
    // Drawing the old outline a second time removes it, because not-xor undoes itself, so this
    // must happen before m_pSketch is replaced.
    if (m_pSketch)
        m_pSketch->DrawOutline(*dc);
    m_pSketch = CreateElement(doc->GetAddKind(), m_ptAnchor, m_ptCurrent, doc->UI());
    m_pSketch->DrawOutline(*dc);
}

void CAddMode::OnRelease(const SMouse& m) {
    if (!m_bSketching || KindChanged())
        return;
    CKestranaDoc* doc = m_view.GetDocument();
    CPoint p = m.point;
    if (!doc->FindJointAt(p) && Snapping())
        p = m_view.SnapToGrid(p);
    m_ptCurrent = p;
    // The outline goes before the element is drawn: left in the picture it would stay where nothing is made.
    EraseSketch();
    // Cleared before Create runs, so IsDragging is already false while a force's value is asked.
    m_bSketching = false;
    // A short sketch can end inside the square of the joint its own start resolves to; a member from a
    // joint to itself is no member.
    if (m_ptCurrent == m_ptAnchor ||
        (doc->GetAddKind() == KIND_MEMBER && doc->Model().EndsShareJoint(m_ptAnchor, m_ptCurrent))) {
        RestoreOrigin();
        return;
    }
    // The element is to stay, and so is the origin it was drawn with; a saved one left here would
    // let a later Cancel move it back.
    m_ptOriginBefore.reset();
    Create(m_ptCurrent);
}

void CAddMode::RestoreOrigin() {
    const std::optional<CPoint> before = std::exchange(m_ptOriginBefore, std::nullopt);
    if (before && *before != m_view.GetDocument()->GetOrigin())
        m_view.SetOriginAt(*before);
}

void CAddMode::Create(CPoint end) {
    CKestranaDoc* doc = m_view.GetDocument();
    std::unique_ptr<CElement> element = CreateElement(doc->GetAddKind(), m_ptAnchor, end, doc->UI());
    element->SetSelected(false);
    element->Draw(*m_view.GetPreparedDC());
    // These pointers are taken before the move empties element; a support gives two nulls and ends
    // at the member test.
    auto* member = dynamic_cast<CMember*>(element.get());
    auto* force = dynamic_cast<CForce*>(element.get());
    doc->AddElement(std::move(element));
    if (force != nullptr) {
        AskForceValue(force, end);
        return;
    }
    if (member == nullptr)
        return;
    // Both ends are read between AddElement and SplitMembersAt, so the coordinates go to them
    // whatever the split does to the member.
    CJoint* first = member->GetJoint1();
    CJoint* second = member->GetJoint2();
    doc->SplitMembersAt(m_ptAnchor, end);
    if (!doc->Model().Settings().bSnapToGrid)
        return;
    const auto setCoords = [this, doc](CJoint* joint, CPoint p) {
        double x = 0.0;
        double y = 0.0;
        m_view.ToPhysical(p, x, y);
        doc->Model().PlaceNewJoint(joint, x, y);
    };
    setCoords(first, m_ptAnchor);
    setCoords(second, end);
}

bool CAddMode::OnKey(int key, const QString& text) {
    if (m_view.GetDocument()->GetAddKind() != KIND_MEMBER || m_bSketching)
        return false;
    const bool typing = !m_strTyped.isEmpty();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!typing)
            return false;
        PlaceTypedPoint();
        return true;
    }
    // With (3, 4) placed and 5 half typed, one Escape drops the 5, the next the point, and a third
    // returns false.
    if (key == Qt::Key_Escape && (typing || m_ptTypedFrom)) {
        // The field goes first, then the chain.
        if (typing)
            m_strTyped.clear();
        else
            m_ptTypedFrom.reset();
        m_bTypedBad = false;
        return true;
    }
    if (key == Qt::Key_Backspace && typing) {
        m_strTyped.chop(1);
        return true;
    }
    // A blank separates the two numbers, so it is the field's only once a number was begun.
    static const QString kNumberChars = QStringLiteral("0123456789.-+eE");
    const bool separator = text == QLatin1String(",") || text == QLatin1String(" ");
    if (text.size() != 1 || !(kNumberChars.contains(text) || (separator && typing)))
        return false;
    m_strTyped += text;
    m_bTypedBad = false;
    return true;
}

QString CAddMode::StatusText() const {
    const QString unit = m_view.GetDocument()->GetLengthUnitString();
    // The flag is set only when Enter has emptied the field, and the next character clears it, so
    // it never hides typed text.
    if (m_bTypedBad)
        return StringTable::Load(IDS_TYPED_POINT_BAD);
    if (!m_strTyped.isEmpty())
        return StringTable::Load(IDS_TYPED_POINT).arg(unit, m_strTyped);
    if (m_ptTypedFrom)
        return StringTable::Load(IDS_TYPED_NEXT)
            .arg(DataExchange::FormatDouble(m_dTypedX), DataExchange::FormatDouble(m_dTypedY), unit);
    return {};
}

// With a spacing of 10, a scale of 2 and an origin of 100, x = 5 gives 5 / 2 * 10 + 100 = 125.
// Fractions are cut towards zero, so -0.3 gives -1.5, then -1, hence 99. The scale must not be
// zero.
CPoint CAddMode::LogicalOf(double x, double y) const {
    const CKestranaDoc* doc = m_view.GetDocument();
    const double g = doc->GetGridSpacing();
    const double s = doc->Model().Settings().dGridScale;
    const CPoint origin = doc->GetOrigin();
    return CPoint(static_cast<int>(std::trunc(x / s * g)) + origin.x,
                  static_cast<int>(std::trunc(y / s * g)) + origin.y);
}

void CAddMode::PlaceTypedPoint() {
    const QStringList parts =
        m_strTyped.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    m_strTyped.clear();
    double xy[2] = {0.0, 0.0};
    m_bTypedBad = parts.size() != 2;
    // The flag in the condition also guards the index: with one part it is true already and
    // parts[1] is never read.
    for (int i = 0; i < 2 && !m_bTypedBad; ++i)
        m_bTypedBad = DataExchange::CheckDouble(parts[i], -kTypedLimit, kTypedLimit, xy[i]).has_value();
    if (m_bTypedBad)
        return;
    CKestranaDoc* doc = m_view.GetDocument();
    // In an empty drawing the first point typed is where the pane shows physical (0, 0): low at the left.
    if (doc->Model().Joints().empty() && !m_ptTypedFrom) {
        // The first point makes no joint, so the drawing is still empty at the second; without the
        // test of m_ptTypedFrom the origin would move again in mid-chain. A pane of 800 x 600
        // gives (200, 450) before snapping.
        const QSize pane = m_view.viewport()->size();
        m_view.SetOriginAt(
            m_view.SnapToGrid(m_view.ToLogical(CPoint(pane.width() / 4, pane.height() * 3 / 4))));
    }
    const CPoint to = LogicalOf(xy[0], xy[1]);
    if (m_ptTypedFrom)
        CreateTypedMember(to, xy[0], xy[1]);
    // Updated last, because CreateTypedMember reads the old point and its coordinates as the first
    // end. The chain moves on even if no member was made.
    m_ptTypedFrom = to;
    m_dTypedX = xy[0];
    m_dTypedY = xy[1];
}

void CAddMode::CreateTypedMember(CPoint to, double x, double y) {
    CKestranaDoc* doc = m_view.GetDocument();
    const CPoint from = *m_ptTypedFrom;
    // Different numbers can meet in one logical point: at ten logical units to 1, both 1.01 and
    // 1.05 become 10.
    if (from == to || doc->Model().EndsShareJoint(from, to))
        return;
    doc->ClearSelection();
    std::unique_ptr<CElement> element = CreateElement(KIND_MEMBER, from, to, doc->UI());
    element->SetSelected(false);
    element->Draw(*m_view.GetPreparedDC());
    auto* member = static_cast<CMember*>(element.get());
    doc->AddElement(std::move(element));
    CJoint* first = member->GetJoint1();
    CJoint* second = member->GetJoint2();
    doc->SplitMembersAt(from, to);
    // The joints a typed member makes have the coordinates typed, whatever the grid holds.
    doc->Model().PlaceNewJoint(first, m_dTypedX, m_dTypedY);
    doc->Model().PlaceNewJoint(second, x, y);
}

// A force is drawn for its direction; its value is asked at once.
void CAddMode::AskForceValue(CForce* force, CPoint end) {
    // Only addresses are compared, so force may be stale here if the document did not keep it.
    const auto& forces = m_view.GetDocument()->Model().Forces();
    if (std::none_of(forces.begin(), forces.end(), [force](const auto& f) { return f.get() == force; }))
        return;
    // The arrow points away from the joint for a tail on it, at the joint for a head on it.
    const CPoint along = force->GetKind() == KIND_FORCE_HEAD ? m_ptAnchor - end : end - m_ptAnchor;
    // From an anchor at (100, 100) to an end at (140, 130), a tail gives (40, 30) and a head (-40,
    // -30).
    CElementCommands(m_view).EditDrawnForce(*force, along.x, along.y);
}

void CAddMode::OnHover(const SMouse& m) {
    if (m_view.GetDocument()->GetAddKind() != KIND_MEMBER)
        m_view.MarkJointUnder(m.point);
}

void CAddMode::EraseSketch() {
    if (!m_pSketch)
        return;
    m_pSketch->DrawOutline(*m_view.GetPreparedDC());
    m_pSketch.reset();
}

void CAddMode::Cancel() {
    EraseSketch();
    m_bSketching = false;
    m_strTyped.clear();
    m_bTypedBad = false;
    m_ptTypedFrom.reset();
    RestoreOrigin();
    m_view.SetViewCursor(Qt::ArrowCursor);
}

// A repaint wipes the outline; unless it is put back, the next erasing draw would leave a line
// instead of removing one.
void CAddMode::RestoreMarks(CDC& dc) const {
    if (m_pSketch)
        m_pSketch->DrawOutline(dc);
}
