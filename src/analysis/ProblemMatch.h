#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CJoint;
class CMember;

// Whether a submitted truss is the assignment's: the same joints (by name, at the same place), the same
// members between them, the same supports and the same loads. Positions and loads are compared in inches
// and pounds, so a submission in other units is the same problem; they agree within a thousandth of the
// key's size and of its largest load, a roller's angle within a thousandth of a radian. Materials are not
// compared: the submission's own are solved.
class CProblemMatch {
public:
    template <class T> using OwnedList = std::vector<std::unique_ptr<T>>;
    struct Truss {
        const OwnedList<CJoint>& joints;
        const OwnedList<CMember>& members;
        int32_t unitSystem;
    };
    enum class EChange {
        JointCount,
        JointMissing,
        JointMoved,
        MemberCount,
        MemberMissing,
        SupportChanged,
        LoadChanged
    };
    struct Change {
        EChange kind;
        // The joint or member it concerns; empty for a count.
        QString name;
    };

    // The first difference found, or none when the submission is the key's problem.
    static std::optional<Change> Compare(const Truss& key, const Truss& submitted);

    static constexpr double kRelativeTolerance = 1e-3;
    static constexpr double kAngleTolerance = 1e-3;
};
