#pragma once

#include <QString>

// The messages that the document, the analysis, the reader and the exports show the user, kept in one table.
enum class ECoreMessage {
    ForceOffJoint,
    SupportOffJoint,
    DeletingElements,
    SolutionError,
    // %1: the member's name.
    ZeroLengthMember,
    // The reader's reasons for refusing a file, completing "... is not a valid Kestrana file: ".
    // %1: the element number.
    ElementNumberTwice,
    // %1: the kind of element, %2: its number.
    UnknownElementReference,
    // %1: the editing mode, %2: the element kind.
    UnknownModeOrKind,
    // %1: the counter.
    NegativeJointCounter,
    LimitsCannotBeLaidOut,
    ElementOnTwoJoints,
    // %1: the number of grid points.
    GridTooFine,
    // The intersection pick's refusals. %1, %2: the members' names in name order; %3: the joint's name.
    CrossingOutsideMembers,
    CrossingAtJoint,
    MembersMeetAtJoint,
    MembersParallel,
    // The table export. %1: the file names already there.
    TableExists,
    TablesExist,
    // %1: the file's path, %2: the system's reason.
    TableNotWritten,
    // Undo or Redo could not read back the program's own state. %1: the reader's reason.
    StateNotRestored,
    // A file opened without the data after its element lists. %1: the file's path, %2: the reader's reason.
    ExtensionBlockDropped,
    // The marks of checked answers, as the student reads them.
    MarkUnchecked,
    MarkCorrect,
    MarkClose,
    MarkWrongSense,
    MarkWrongUnits,
    MarkWrong,
    // %1: the component ("Fx" or "Fy"), %2: the joint, %3: the sum with its unit.
    JointOffBy,
    // %1: the component, %2: the sum with its unit.
    ComponentOffBy,
    // The hints. %1: the joint.
    HintJoint,
    // %1: what to look at (HintMember or HintReaction), %2: the joint.
    HintItem,
    // %1: the member's or the component's name.
    HintMember,
    HintReaction,
    // %1: the member, %2: the force with its unit.
    HintMemberTension,
    HintMemberCompression,
    // %1: the component, %2: the force with its unit.
    HintReactionValue,
    HintValueOff,
    HintNone,
    // Why a submission is not the assignment's problem. %1: the joint or member.
    ProblemJointCount,
    ProblemJointMissing,
    ProblemJointMoved,
    ProblemMemberCount,
    ProblemMemberMissing,
    ProblemSupportChanged,
    ProblemLoadChanged,
    // %1: the file, %2: the reason.
    ProblemChanged,
    // %1: the file.
    ProblemUnsolvable,
    // %1: the file, %2: the line, %3: what is wrong with it.
    AnswersLine,
    // A truss template's refusals. %1: the template's title; %2, %3: the fewest and most panels.
    TemplateSizeNotPositive,
    TemplatePanelsOutOfRange,
    TemplatePanelsNotEven,
    // The truss does not fit the drawing area at any grid scale that keeps its joints apart.
    TemplateDoesNotFit,
    // Why the results are unknown: none stands for the truss as it is, or the last solution failed.
    ResultsNotSolved,
    ResultsFailed,
    // %1: why the results are unknown.
    TablesWithoutResults,
    // Asked when the unit system changes on a drawn truss.
    ConvertUnits,
};

QString CoreMessage(ECoreMessage id);
