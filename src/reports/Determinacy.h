#pragma once

#include <QString>

class CKestranaDoc;

// The count every statics course teaches: m members and r reaction components against the 2j equations of
// the j joints. A hinge gives two reactions and a roller one; a joint that holds both is held by its hinge,
// as in the analysis, and counts two.
class CDeterminacy {
public:
    CDeterminacy(int members, int reactions, int joints)
        : m_nMembers(members), m_nReactions(reactions), m_nJoints(joints) {}
    static CDeterminacy Of(const CKestranaDoc& doc);

    // m + r - 2j: 0 for a determinate truss, the degree of indeterminacy above, missing restraints below.
    int Excess() const { return m_nMembers + m_nReactions - 2 * m_nJoints; }
    // "13 members + 3 reactions = 2 × 8 joints", with "<" or ">" as the count has it.
    QString Count() const;
    // The count and its reading for a truss that Solve held: "...: statically determinate" or
    // "...: indeterminate to degree 2" (a count below 2j that still solved reads "...: a mechanism").
    QString Text() const;
    // The count of a truss that Solve could not hold: "...: unstable".
    QString UnstableText() const;

private:
    int m_nMembers;
    int m_nReactions;
    int m_nJoints;
};
