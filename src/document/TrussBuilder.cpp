/*
 * Turns physical coordinates into grid points of the drawing and adds elements there through the
 * document, which takes ownership of each one. The way in is ToLogical, which depends on the
 * document's origin, grid spacing and grid scale, so these must be settled before the first
 * element and stay put while a truss is built. Members give new joints their coordinates, read
 * back from the grid. A template sets scale and origin first, draws, and finally replaces the
 * rounded coordinates by exact ones.
 */
#include "document/TrussBuilder.h"

#include "document/DrawingSurface.h"
#include "document/KestranaDoc.h"
#include "document/TrussTemplate.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"

#include <cmath>

namespace {
// The length an arrow is created with, before AlignToComponents turns it.
constexpr int kArrowLength = 50;
constexpr int kMarginSpaces = 10;
} // namespace

CTrussBuilder::CTrussBuilder(CKestranaDoc& doc) : m_doc(doc) {
    // A document with joints keeps its origin, since their positions were drawn from it. Logical y
    // is negative down the sheet: with a spacing of 20 and a height of 1000 the new origin is
    // (200, -800), ten spaces from the left and bottom edges.
    if (doc.Model().Joints().empty()) {
        const int g = doc.GetGridSpacing();
        const CSize limits = doc.GetLimits();
        doc.SetOrigin(CPoint(kMarginSpaces * g, -limits.cy + kMarginSpaces * g));
    }
}

// With a scale of 0.5, a spacing of 20 and the origin's x at 200, x = 3.2 is 6.4 spaces, rounded
// to 6, hence 320.
CPoint CTrussBuilder::ToLogical(double x, double y) const {
    const int g = m_doc.GetGridSpacing();
    const double s = m_doc.Model().Settings().dGridScale;
    const CPoint origin = m_doc.GetOrigin();
    return {origin.x + static_cast<int>(std::lround(x / s)) * g, origin.y + static_cast<int>(std::lround(y / s)) * g};
}

void CTrussBuilder::AssignCoordinates(CMember& member) const {
    const int g = m_doc.GetGridSpacing();
    const double s = m_doc.Model().Settings().dGridScale;
    const CPoint origin = m_doc.GetOrigin();
    for (CJoint* joint : {member.GetJoint1(), member.GetJoint2()}) {
        // A joint shared with an earlier member keeps its coordinates, which may have been set
        // exactly.
        if (joint->AreCoordsSet())
            continue;
        const CPoint p = joint->GetPos();
        // The integer division comes first and gives whole spaces, exact for points from
        // ToLogical. In the example there, 320 reads back as 6 * 0.5 = 3.0, not 3.2.
        joint->SetCoords((p.x - origin.x) / g * s, (p.y - origin.y) / g * s);
        joint->SetCoordsSet(true);
    }
}

CMember* CTrussBuilder::AddMember(double x1, double y1, double x2, double y2) {
    const CPoint a = ToLogical(x1, y1);
    const CPoint b = ToLogical(x2, y2);
    if (a == b)
        return nullptr;
    auto created = std::make_unique<CMember>(a.x, a.y, b.x, b.y, CMember::kHalfWidth);
    CMember* member = created.get();
    m_doc.AddElement(std::move(created));
    // The new member's joints get their coordinates before the split, while it still runs from one
    // given end to the other.
    AssignCoordinates(*member);
    m_doc.SplitMembersAt(a, b);
    return member;
}

CForce* CTrussBuilder::AddForce(double x, double y, double fx, double fy, bool headOnJoint) {
    const CPoint j = ToLogical(x, y);
    auto created = std::make_unique<CForce>(j.x, j.y, j.x + kArrowLength, j.y,
                                            headOnJoint ? KIND_FORCE_HEAD : KIND_FORCE_TAIL);
    CForce* force = created.get();
    // The components come first because the arrow is then turned to them; the horizontal arrow it
    // was created with is only a start.
    force->SetComponents(fx, fy);
    force->AlignToComponents();
    m_doc.AddElement(std::move(created));
    return force;
}

void CTrussBuilder::AddPrattBridge(int panels, double panelLength, double height) {
    const double d = panelLength;
    for (int i = 0; i < panels; ++i)
        AddMember(d * i, 0, d * (i + 1), 0);
    for (int i = 1; i < panels - 1; ++i)
        AddMember(d * i, height, d * (i + 1), height);
    AddMember(0, 0, d, height);
    AddMember(d * (panels - 1), height, d * panels, 0);
    for (int i = 1; i < panels; ++i)
        AddMember(d * i, 0, d * i, height);
    // Each pass draws one diagonal per half. With 6 panels, i = 2 joins the top joints at 2d and
    // 4d to the bottom joint at 3d.
    for (int i = 1; i < panels / 2; ++i) {
        AddMember(d * i, height, d * (i + 1), 0);
        AddMember(d * (panels - i), height, d * (panels - i - 1), 0);
    }
}

void CTrussBuilder::AddPrattBridgeAlongSpan(int panels, double panelLength, double height) {
    const double d = panelLength;
    const double h = height;
    for (int i = 0; i < panels; ++i) {
        AddMember(d * i, 0, d * (i + 1), 0);
        if (i > 0)
            AddMember(d * i, 0, d * i, h);
        if (i > 0 && i < panels - 1)
            AddMember(d * i, h, d * (i + 1), h);
        if (i == 0)
            AddMember(0, 0, d, h);
        else if (i == panels - 1)
            AddMember(d * i, h, d * panels, 0);
        else if (2 * i < panels)
            AddMember(d * i, h, d * (i + 1), 0);
        else
            AddMember(d * i, 0, d * (i + 1), h);
    }
}

bool CTrussBuilder::AddTemplate(const CTrussTemplate& shape) {
    const int g = m_doc.GetGridSpacing();
    const CSize limits = m_doc.GetLimits();
    const std::optional<double> scale = shape.GridScaleFor(limits.cx / g, limits.cy / g);
    if (!scale)
        return false;
    TrussSettings settings = m_doc.Model().Settings();
    settings.dGridScale = *scale;
    // Scale and origin must be in place before the first AddMember, as ToLogical reads both.
    m_doc.Model().SetSettings(settings);
    const int across = static_cast<int>(std::lround(shape.Width() / *scale));
    const int up = static_cast<int>(std::lround(shape.Height() / *scale));
    // On 100 by 50 spaces of 20, a truss of 60 by 10 spaces starts at x = (100 - 60) / 2 * 20 =
    // 400 and y = -(50 + 10) / 2 * 20 = -600. Its top is then at -400, so it is centred on -500.
    const CPoint origin((limits.cx / g - across) / 2 * g, -((limits.cy / g + up) / 2) * g);
    m_doc.SetOrigin(origin);
    if (IDrawingSurface* surface = m_doc.DrawingSurface())
        surface->SetOrigin(origin.x, origin.y);

    const auto& joints = shape.Joints();
    // Members go first because they give the joints coordinates; supports and forces do not.
    for (const auto& [a, b] : shape.Members())
        AddMember(joints[a].x, joints[a].y, joints[b].x, joints[b].y);
    for (const CTrussTemplate::Support& support : shape.Supports()) {
        const CTrussTemplate::Point& p = joints[support.joint];
        if (support.kind == CTrussTemplate::ESupport::Pin)
            AddHinge(p.x, p.y);
        else
            AddRoller(p.x, p.y, 0.0);
    }
    if (const std::optional<double> load = shape.LoadValue()) {
        // Template loads count downward and y is up, hence the minus sign.
        for (const CTrussTemplate::Load& l : shape.Loads())
            AddForce(joints[l.joint].x, joints[l.joint].y, 0.0, -*load, l.headOnJoint);
    }
    // A grid that does not hold every joint rounds the drawing, not the truss the student asked for.
    for (const CTrussTemplate::Point& p : joints) {
        // The joint found is fetched from the document by GetHitJoint. At a scale of 0.25, x =
        // 6.667 was drawn at 27 spaces and read as 6.75; here it becomes 6.667 again.
        CPoint at = ToLogical(p.x, p.y);
        if (m_doc.FindJointAt(at))
            m_doc.GetHitJoint()->SetCoords(p.x, p.y);
    }
    return true;
}

CFixedSupport* CTrussBuilder::AddHinge(double x, double y) {
    const CPoint j = ToLogical(x, y);
    // The second point only gives the support a direction, straight down from the joint.
    auto created = std::make_unique<CFixedSupport>(j.x, j.y, j.x, j.y - 100, CSupport::kSize);
    CFixedSupport* hinge = created.get();
    m_doc.AddElement(std::move(created));
    return hinge;
}

CRollerSupport* CTrussBuilder::AddRoller(double x, double y, double angle) {
    const CPoint j = ToLogical(x, y);
    auto created = std::make_unique<CRollerSupport>(j.x, j.y, j.x, j.y - 100, CSupport::kSize);
    CRollerSupport* roller = created.get();
    roller->SetAngle(angle);
    m_doc.AddElement(std::move(created));
    return roller;
}
