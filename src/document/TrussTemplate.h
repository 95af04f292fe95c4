#pragma once

#include <QString>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// The shapes a new truss can start from, as pure geometry in physical coordinates: the joints, the members
// between them in the order a student draws them, the supported joints and the joints a panel load goes
// on. The left support is at (0, 0); y is up.
class CTrussTemplate {
public:
    enum class EKind { Pratt, Howe, Warren, WarrenVerticals, KTruss, Fink, Scissors, Cantilever };
    enum class ESupport { Pin, Roller };

    struct Shape {
        EKind kind = EKind::Pratt;
        double span = 60.0;
        // The depth of a bridge or cantilever, the rise of a roof at its apex.
        double height = 10.0;
        int panels = 6;
        ESupport left = ESupport::Pin;
        ESupport right = ESupport::Roller;
        // Downward, in the force unit, on every panel joint; none when empty.
        std::optional<double> load;
    };

    struct Point {
        double x = 0.0;
        double y = 0.0;
    };
    struct Support {
        int joint = 0;
        ESupport kind = ESupport::Pin;
    };
    struct Load {
        int joint = 0;
        // The arrow's head on the joint (a roof load pressing down) rather than its tail (a load hanging).
        bool headOnJoint = false;
    };

    static constexpr int kMaxPanels = 24;

    // The kinds in the order the dialog lists them, with the name the command line takes and the title.
    struct KindInfo {
        EKind kind;
        const char* key;
        const char* title;
        // The number of panels is the shape's own (the roofs); panels must be even (a symmetric pattern).
        bool fixedPanels;
        bool evenPanels;
        bool roof;
    };
    static std::span<const KindInfo> Kinds();
    static const KindInfo& Info(EKind kind);
    static std::optional<EKind> KindFromKey(const QString& key);

    // Why the shape cannot be built (a span or height that is not positive, a panel count the kind does not
    // take); empty when it can.
    static QString Refusal(const Shape& shape);
    // The geometry; the shape must have no refusal.
    static CTrussTemplate Make(const Shape& shape);

    // A roof's rise for a pitch in degrees, and the pitch of a rise.
    static double RiseForPitch(double span, double degrees);
    static double PitchForRise(double span, double rise);

    const std::vector<Point>& Joints() const { return m_Joints; }
    const std::vector<std::pair<int, int>>& Members() const { return m_Members; }
    const std::vector<Support>& Supports() const { return m_Supports; }
    const std::vector<Load>& Loads() const { return m_Loads; }
    // The load on each loaded joint, downward; none for an unloaded template.
    std::optional<double> LoadValue() const { return m_Load; }
    // The extent of the joints: x from 0 to Width(), y from 0 to Height().
    double Width() const;
    double Height() const;
    // The grid scale (length per grid space) that draws the truss large, keeps its joints a few spaces apart
    // and fits it in a drawing area of the given grid spaces, preferring one on which every joint lies on a
    // grid point; none when no scale fits.
    std::optional<double> GridScaleFor(int spacesAcross, int spacesUp) const;

private:
    int AddJoint(double x, double y);
    void AddMember(int a, int b) { m_Members.emplace_back(a, b); }
    void MakeParallelChord(const Shape& shape);
    void MakeKTruss(const Shape& shape);
    void MakeRoof(const Shape& shape);
    void MakeCantilever(const Shape& shape);

    std::vector<Point> m_Joints;
    std::vector<std::pair<int, int>> m_Members;
    std::vector<Support> m_Supports;
    std::vector<Load> m_Loads;
    std::optional<double> m_Load;
};
