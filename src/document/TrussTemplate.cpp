/*
 * Generates joints, members, supports and loads for a set of standard trusses and picks a grid
 * scale to draw them at. A caller checks a shape with Refusal, then passes it to Make, which hands
 * it to one of four builders; these divide by the panel count and index by it without further
 * checks. Members, supports and loads refer to joints by index, so the joint list only grows and
 * is never reordered. GridScaleFor works on the finished joints alone.
 */
#include "document/TrussTemplate.h"

#include "document/CoreMessages.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

using EKind = CTrussTemplate::EKind;

// Info dereferences its search result unchecked, so every kind needs a row here.
constexpr CTrussTemplate::KindInfo kKinds[] = {
    {EKind::Pratt, "pratt", "Pratt", false, true, false},
    {EKind::Howe, "howe", "Howe", false, true, false},
    {EKind::Warren, "warren", "Warren", false, false, false},
    {EKind::WarrenVerticals, "warren-verticals", "Warren with verticals", false, true, false},
    {EKind::KTruss, "k", "K", false, true, false},
    {EKind::Fink, "fink", "Fink roof", true, false, true},
    {EKind::Scissors, "scissors", "Scissors roof", true, false, true},
    {EKind::Cantilever, "cantilever", "Cantilever", false, false, false},
};

// A drawn truss: its joints at least this many grid spaces apart, its larger extent about this many spaces,
// and no more than this share of the drawing area.
constexpr double kMinJointSpaces = 3.0;
// The aim for the larger extent, not a limit: close joints can force a finer scale and so a larger
// drawing.
constexpr double kWantedSpaces = 60.0;
constexpr double kFillShare = 0.8;

// Two panels give the parallel chords at least one joint on top. A K needs four, because with two
// its only inner vertical is the middle one, which is never halved. One bay makes a cantilever.
int FewestPanels(EKind kind) {
    return kind == EKind::KTruss ? 4 : kind == EKind::Cantilever ? 1 : 2;
}

} // namespace

std::span<const CTrussTemplate::KindInfo> CTrussTemplate::Kinds() {
    return kKinds;
}

const CTrussTemplate::KindInfo& CTrussTemplate::Info(EKind kind) {
    return *std::find_if(std::begin(kKinds), std::end(kKinds),
                         [kind](const KindInfo& k) { return k.kind == kind; });
}

// The match is exact, including case; an unknown key gives no kind.
std::optional<CTrussTemplate::EKind> CTrussTemplate::KindFromKey(const QString& key) {
    for (const KindInfo& k : kKinds) {
        if (key == QLatin1String(k.key))
            return k.kind;
    }
    return std::nullopt;
}

// Sizes are checked first, then the panel range, then evenness, and the first failure is the one
// reported. A Pratt with 7 panels is refused as not even, a K with 3 as out of range.
QString CTrussTemplate::Refusal(const Shape& shape) {
    // Also refuses NaN.
    if (!(shape.span > 0.0 && shape.height > 0.0) || !std::isfinite(shape.span) ||
        !std::isfinite(shape.height))
        return CoreMessage(ECoreMessage::TemplateSizeNotPositive);
    const KindInfo& info = Info(shape.kind);
    // Roofs never use the panel count, so any value passes.
    if (info.fixedPanels)
        return {};
    const QString title = QString::fromUtf8(info.title);
    if (shape.panels < FewestPanels(shape.kind) || shape.panels > kMaxPanels)
        return CoreMessage(ECoreMessage::TemplatePanelsOutOfRange)
            .arg(title)
            .arg(FewestPanels(shape.kind))
            .arg(kMaxPanels);
    if (info.evenPanels && shape.panels % 2 != 0)
        return CoreMessage(ECoreMessage::TemplatePanelsNotEven).arg(title);
    return {};
}

CTrussTemplate CTrussTemplate::Make(const Shape& shape) {
    CTrussTemplate t;
    t.m_Load = shape.load;
    switch (shape.kind) {
    case EKind::KTruss:
        t.MakeKTruss(shape);
        break;
    case EKind::Fink:
    case EKind::Scissors:
        t.MakeRoof(shape);
        break;
    case EKind::Cantilever:
        t.MakeCantilever(shape);
        break;
    // Pratt, Howe and both Warrens share one builder.
    default:
        t.MakeParallelChord(shape);
        break;
    }
    // The builders list the loaded joints in any case; clearing them here keeps Loads() empty
    // whenever LoadValue() is.
    if (!shape.load)
        t.m_Loads.clear();
    return t;
}

int CTrussTemplate::AddJoint(double x, double y) {
    m_Joints.push_back({x, y});
    // The index returned is what members, supports and loads store.
    return static_cast<int>(m_Joints.size()) - 1;
}

// Pratt, Howe and the two Warrens: a bottom chord of n panels on the supports, loaded at its inner joints.
void CTrussTemplate::MakeParallelChord(const Shape& shape) {
    const int n = shape.panels;
    const double d = shape.span / n;
    const double h = shape.height;
    std::vector<int> bottom;
    for (int i = 0; i <= n; ++i)
        bottom.push_back(AddJoint(d * i, 0.0));
    // Over the panel points, or over the panels' middles for the Warren without verticals.
    const bool midTop = shape.kind == EKind::Warren;
    const int firstTop = midTop ? 0 : 1;
    // Minus one marks a place with no top joint. The plain Warren fills 0 to n - 1, the others 1
    // to n - 1, so top[n] stays unset and must not reach AddMember.
    std::vector<int> top(n + 1, -1);
    for (int i = firstTop; i < n; ++i)
        top[i] = AddJoint(midTop ? d * (i + 0.5) : d * i, h);

    for (int i = 0; i < n; ++i)
        AddMember(bottom[i], bottom[i + 1]);
    for (int i = firstTop; i + 1 < n; ++i)
        AddMember(top[i], top[i + 1]);
    if (midTop) {
        // Each panel gets a triangle under its top joint. Six panels make 7 + 6 joints and 6 + 5 +
        // 12 = 23 members, which is 2 * 13 - 3: just enough for a rigid truss on a pin and a
        // roller.
        for (int i = 0; i < n; ++i) {
            AddMember(bottom[i], top[i]);
            AddMember(top[i], bottom[i + 1]);
        }
    } else if (shape.kind == EKind::WarrenVerticals) {
        for (int i = 1; i < n; ++i)
            AddMember(bottom[i], top[i]);
        // The diagonals zigzag: for n = 4 they run bottom 0, top 1, bottom 2, top 3, bottom 4. An
        // odd n would end on top[n], which does not exist, so the kind asks for even panels.
        for (int i = 0; i < n; ++i) {
            if (i % 2 == 0)
                AddMember(bottom[i], top[i + 1]);
            else
                AddMember(top[i], bottom[i + 1]);
        }
    } else {
        // The end posts, the verticals, then the diagonals: a Pratt's slope down towards midspan, a Howe's
        // up.
        AddMember(bottom[0], top[1]);
        AddMember(top[n - 1], bottom[n]);
        for (int i = 1; i < n; ++i)
            AddMember(bottom[i], top[i]);
        const bool pratt = shape.kind == EKind::Pratt;
        // Both halves are drawn together, working inwards. For n = 6 a Pratt gets top 1 to bottom
        // 2, top 5 to bottom 4, then top 2 and top 4 to bottom 3; a Howe swaps top and bottom. An
        // odd n would leave the middle panel without a diagonal.
        for (int i = 1; i < n / 2; ++i) {
            AddMember(pratt ? top[i] : bottom[i], pratt ? bottom[i + 1] : top[i + 1]);
            AddMember(pratt ? top[n - i] : bottom[n - i], pratt ? bottom[n - i - 1] : top[n - i - 1]);
        }
    }
    m_Supports = {{bottom[0], shape.left}, {bottom[n], shape.right}};
    // The joints over the supports carry no load; false hangs the arrow by its tail.
    for (int i = 1; i < n; ++i)
        m_Loads.push_back({bottom[i], false});
}

// Every inner vertical but the middle one is halved by a joint from which two diagonals reach the next
// vertical towards midspan; the end panels have inclined end posts.
void CTrussTemplate::MakeKTruss(const Shape& shape) {
    const int n = shape.panels;
    const double d = shape.span / n;
    const double h = shape.height;
    std::vector<int> bottom;
    std::vector<int> top(n + 1, -1);
    std::vector<int> middle(n + 1, -1);
    for (int i = 0; i <= n; ++i)
        bottom.push_back(AddJoint(d * i, 0.0));
    for (int i = 1; i < n; ++i)
        top[i] = AddJoint(d * i, h);
    for (int i = 1; i < n; ++i) {
        // The vertical at midspan has no next one to lean towards, so its entry stays -1 and the
        // loop below draws it in one piece.
        if (2 * i != n)
            middle[i] = AddJoint(d * i, h / 2);
    }
    for (int i = 0; i < n; ++i)
        AddMember(bottom[i], bottom[i + 1]);
    for (int i = 1; i + 1 < n; ++i)
        AddMember(top[i], top[i + 1]);
    AddMember(bottom[0], top[1]);
    AddMember(top[n - 1], bottom[n]);
    for (int i = 1; i < n; ++i) {
        if (middle[i] < 0) {
            AddMember(bottom[i], top[i]);
            continue;
        }
        AddMember(bottom[i], middle[i]);
        AddMember(middle[i], top[i]);
        // Towards midspan from either side: with n = 6, the joints halfway up verticals 2 and 4
        // both reach the top and bottom joints of vertical 3.
        const int next = 2 * i < n ? i + 1 : i - 1;
        AddMember(middle[i], top[next]);
        AddMember(middle[i], bottom[next]);
    }
    m_Supports = {{bottom[0], shape.left}, {bottom[n], shape.right}};
    for (int i = 1; i < n; ++i)
        m_Loads.push_back({bottom[i], false});
}

// Four top-chord panels up to the apex at half span, loaded at the inner top-chord joints.
void CTrussTemplate::MakeRoof(const Shape& shape) {
    const double l = shape.span;
    const double h = shape.height;
    const int left = AddJoint(0.0, 0.0);
    const int right = AddJoint(l, 0.0);
    // At a quarter of the span the straight top chord has reached half the rise, so these joints
    // lie on the slopes.
    const int quarter = AddJoint(l / 4, h / 2);
    const int apex = AddJoint(l / 2, h);
    const int threeQuarters = AddJoint(3 * l / 4, h / 2);
    // The Fink has a level bottom chord divided in thirds and a W of web members: 7 joints and 11
    // members, 2 * 7 - 3. The scissors, with 8 joints and 13 members, keep the same balance.
    if (shape.kind == EKind::Fink) {
        const int third = AddJoint(l / 3, 0.0);
        const int twoThirds = AddJoint(2 * l / 3, 0.0);
        AddMember(left, third);
        AddMember(third, twoThirds);
        AddMember(twoThirds, right);
        AddMember(left, quarter);
        AddMember(quarter, apex);
        AddMember(apex, threeQuarters);
        AddMember(threeQuarters, right);
        AddMember(quarter, third);
        AddMember(third, apex);
        AddMember(apex, twoThirds);
        AddMember(twoThirds, threeQuarters);
    } else {
        // The bottom chords rise to half the apex height, under the top chords' pitch halved.
        const int lowQuarter = AddJoint(l / 4, h / 4);
        const int centre = AddJoint(l / 2, h / 2);
        const int lowThreeQuarters = AddJoint(3 * l / 4, h / 4);
        AddMember(left, lowQuarter);
        AddMember(lowQuarter, centre);
        AddMember(centre, lowThreeQuarters);
        AddMember(lowThreeQuarters, right);
        AddMember(left, quarter);
        AddMember(quarter, apex);
        AddMember(apex, threeQuarters);
        AddMember(threeQuarters, right);
        AddMember(quarter, lowQuarter);
        AddMember(quarter, centre);
        AddMember(apex, centre);
        AddMember(centre, threeQuarters);
        AddMember(threeQuarters, lowThreeQuarters);
    }
    m_Supports = {{left, shape.left}, {right, shape.right}};
    // True puts the arrowheads on the joints, so the loads press from above.
    m_Loads = {{quarter, true}, {apex, true}, {threeQuarters, true}};
}

// Bays out from a wall at x = 0 that holds both chords with pins, loaded at the bottom chord's free joints.
void CTrussTemplate::MakeCantilever(const Shape& shape) {
    const int n = shape.panels;
    const double d = shape.span / n;
    std::vector<int> bottom;
    std::vector<int> top;
    for (int i = 0; i <= n; ++i) {
        bottom.push_back(AddJoint(d * i, 0.0));
        top.push_back(AddJoint(d * i, shape.height));
    }
    // Each bay adds two chord members, the vertical at its outer end and a diagonal falling away
    // from the wall. No member joins the two wall joints, since both are pinned. The shape's own
    // support kinds are not used here.
    for (int i = 0; i < n; ++i) {
        AddMember(bottom[i], bottom[i + 1]);
        AddMember(top[i], top[i + 1]);
        AddMember(bottom[i + 1], top[i + 1]);
        AddMember(top[i], bottom[i + 1]);
    }
    m_Supports = {{bottom[0], ESupport::Pin}, {top[0], ESupport::Pin}};
    // Unlike a bridge, the last joint is loaded too: it is the free tip.
    for (int i = 1; i <= n; ++i)
        m_Loads.push_back({bottom[i], false});
}

double CTrussTemplate::Width() const {
    // Starting from zero suffices because no builder places a joint left of or below the origin.
    double w = 0.0;
    for (const Point& p : m_Joints)
        w = std::max(w, p.x);
    return w;
}

double CTrussTemplate::Height() const {
    double h = 0.0;
    for (const Point& p : m_Joints)
        h = std::max(h, p.y);
    return h;
}

namespace {

// The smallest positive gap between two of the values.
double SmallestGap(std::vector<double> values) {
    // Sorting puts the closest values side by side, so only neighbours are compared. Differences
    // within the tolerance count as the same position computed in two ways. With no two distinct
    // values the gap is infinite and limits nothing.
    std::sort(values.begin(), values.end());
    double gap = HUGE_VAL;
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (values[i] - values[i - 1] > 1e-9 * std::max(1.0, std::fabs(values[i])))
            gap = std::min(gap, values[i] - values[i - 1]);
    }
    return gap;
}

} // namespace

// Tries round scales from coarse to fine and takes the coarsest that puts every joint on the grid,
// or else the coarsest that fits. Both must be no coarser than wanted, which honours the joint
// spacing and the aimed-for size.
std::optional<double> CTrussTemplate::GridScaleFor(int spacesAcross, int spacesUp) const {
    const double width = Width();
    const double height = Height();
    std::vector<double> xs;
    std::vector<double> ys;
    for (const Point& p : m_Joints) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    // For a span of 60, a height of 10 and 6 panels, both gaps are 10, so the largest scale is 10
    // / 3 = 3.33. The size asks for 60 / 60 = 1, the smaller, which wins.
    const double largest = std::min(SmallestGap(xs), SmallestGap(ys)) / kMinJointSpaces;
    const double wanted = std::min(largest, std::max(width, height) / kWantedSpaces);
    const auto fits = [&](double s) {
        return width / s <= kFillShare * spacesAcross && height / s <= kFillShare * spacesUp;
    };
    // The tolerance is in grid spaces, to absorb the rounding of the divisions.
    const auto onGrid = [this](double s) {
        return std::all_of(m_Joints.begin(), m_Joints.end(), [s](const Point& p) {
            return std::fabs(p.x / s - std::round(p.x / s)) < 1e-6 &&
                   std::fabs(p.y / s - std::round(p.y / s)) < 1e-6;
        });
    };
    // 1000, 500, 250, 200, 100, ... 0.001: the range the options sheet takes.
    std::vector<double> scales;
    // The bound sits a little under 0.001 so that rounding in the repeated division cannot drop
    // that decade; its finer steps are skipped below.
    for (double decade = 1000.0; decade > 0.0009; decade /= 10.0) {
        for (double step : {1.0, 0.5, 0.25, 0.2})
            scales.push_back(decade * step);
    }
    std::optional<double> first;
    for (double s : scales) {
        // The tiny slack lets a scale equal to wanted pass despite rounding.
        if (s > wanted * (1 + 1e-12) || s < 0.001)
            continue;
        // A finer scale only makes the drawing larger, so once one does not fit, none of the rest
        // can.
        if (!fits(s))
            break;
        if (onGrid(s))
            return s;
        // Kept as the fallback while finer scales are tried for the grid. A Fink of span 20 and
        // height 5 on 120 by 60 spaces wants at most 0.333. 0.25 fits but misses the third points,
        // and 0.2 needs 100 spaces where 96 are allowed, so 0.25 is returned.
        if (!first)
            first = s;
    }
    return first;
}

// The rise is reached over half the span: 24 at 45 degrees gives 12.
double CTrussTemplate::RiseForPitch(double span, double degrees) {
    return span / 2 * std::tan(degrees * std::numbers::pi / 180.0);
}

// The inverse of RiseForPitch for a positive span: a rise of 12 over a span of 24 gives 45
// degrees.
double CTrussTemplate::PitchForRise(double span, double rise) {
    return std::atan2(rise, span / 2) * 180.0 / std::numbers::pi;
}
