#pragma once

#include <QString>

// The words of the hand methods' working, kept in one table.
enum class EHandMessage {
    Title,
    // %1: the count, "13 members + 3 reactions = 2 × 8 joints".
    Determinate,
    NoMembers,
    // %1: the count; %2: how the truss can move (may be empty).
    Mechanism,
    // %1: the count; %2: the degree.
    Indeterminate,
    // %1: the joints and their unknowns, "joints D, E and F each have three unknown forces".
    NoOrder,
    // %1: the joint or joints; %2: how many unknown forces.
    JointUnknowns,
    JointsUnknowns,
    JointInLine,
    JointsInLine,
    // %1: the three members.
    CutSection,
    NoSection,
    ZeroForceTitle,
    NoZeroForce,
    // %1: the joint; %2, %3: the members.
    ZeroTwoMembers,
    // %1: the joint; %2, %3: the members in line; %4: the third.
    ZeroThirdOfThree,
    ReactionsTitle,
    // %1: the number of reaction components.
    ReactionsAtJoints,
    // %1: the step's number; %2: the joint; %3: the unknowns.
    StepTitle,
    // %1: the equation that found the one unknown; %2: the other's sum; %3: what is left of it.
    StepCheck,
    ChecksTitle,
    // %1: the joint; %2, %3: the residuals.
    Check,
    // Every force agrees with the stiffness solution.
    Agreement,
    NotCompared,
    // %1: the force; %2: by the method of joints; %3: by the stiffness solution.
    Mismatch,
    // %1: the joint; %2: the reaction components.
    ReactionAt,
    Tension,
    Compression,
    ZeroForce,
    NextCandidates,
    // %1: the file; %2: the system's reason.
    NotWritten,
    SectionTitle,
    // %1: the members cut; %2: the joints of the side kept.
    SectionCut,
    SectionTooShort,
    SectionCutsNothing,
    // %1: the joint.
    SectionThroughJoint,
    // %1: the member.
    SectionNotSeparated,
    SectionNotSeparatedNoMember,
    SectionManyParts,
    // %1: how the truss can move (may be empty).
    SectionMechanism,
    SectionReactions,
    // %1: how many members the cut crosses.
    SectionTooMany,
    // %1: the forces that can still be found.
    SectionStillFound,
    SectionNoEquation,
    // %1: the step's number; %2: the force; %3: the equation.
    SectionStep,
    // %1, %2: the forces whose lines meet; %3: where.
    SectionLinesMeet,
    // %1, %2: the forces that run parallel (%2 may be the only other one).
    SectionParallel,
    SectionAlong,
    // %1: the one other cut force.
    SectionAcross,
    // %1: the joints of the other side.
    SectionOtherSide,
    // %1: the force; %2: from this side; %3: from the other.
    SectionOtherSideDiffers,
    SectionOtherSideUnchecked,
    // %1: the force; %2: by the method of sections; %3: by the stiffness solution.
    SectionMismatch,
    SectionHowTo,
};

QString HandMessage(EHandMessage id);
