#pragma once

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class CJoint;
class CMember;

// A joint whose forces, as the student stated them, do not add up to zero: the sums of the x and y
// components of the load, the member forces and the reaction acting on it, in the model's force unit.
struct JointImbalance {
    QString joint;
    double dSumX = 0.0;
    double dSumY = 0.0;
    bool bOffX = false;
    bool bOffY = false;
};

// Where a hand solution went wrong, from the student's own numbers alone: a joint is judged when the student
// gave every force on it (each member's force, and both components of its reaction; a roller's second
// component follows from its direction), and it fails when a sum of components exceeds the tolerance times
// the sum of the magnitudes acting on it, which values that are each within the tolerance never do.
class CJointBalance {
public:
    template <class T> using OwnedList = std::vector<std::unique_ptr<T>>;
    // Values by item, as CAnswerKey names them, positive in tension.
    using StatedValues = std::unordered_map<QString, double>;

    static std::vector<JointImbalance> Find(const OwnedList<CJoint>& joints,
                                            const OwnedList<CMember>& members, const StatedValues& stated,
                                            double tolerance);
};
