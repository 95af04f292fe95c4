/*
 * Turns a message id into its English text by searching one constant table. CoreMessage returns
 * the template with its %1, %2 and %3 still in place, and the caller fills them with QString::arg.
 * Some texts are whole sentences and others are fragments meant to be put into another message, so
 * a text has to be read together with the one that surrounds it. The table never changes at run
 * time, and each call builds a new QString.
 */
#include "document/CoreMessages.h"

#include <iterator>

namespace {

// Pairs an id with its text. The text is a plain pointer to a literal, which lets the whole table
// be a compile-time constant.
struct CMessageRow {
    ECoreMessage id;
    const char* text;
};

// Rows are found by id, not by position, so their order need not follow the enum; ConvertUnits,
// last in the enum, stands further up here. A new id needs a row of its own, or its message comes
// out empty. Fragments start in lower case and have no full stop, because the outer text supplies
// it: "it has no joint %1" inside ProblemChanged ends as "... is not the assignment's problem: it
// has no joint B." TablesWithoutResults adds no stop after its %1, as the ResultsNotSolved and
// ResultsFailed texts bring their own.
constexpr CMessageRow kMessages[] = {
    {ECoreMessage::ForceOffJoint, "Internal Error: Unable to attach this force to a joint"},
    {ECoreMessage::SupportOffJoint, "Internal Error: Unable to attach this support to a joint"},
    {ECoreMessage::DeletingElements, "Deleting Truss Elements...  Please Wait!"},
    {ECoreMessage::SolutionError,
     "An intermediate value exceeded the numerical limits of this computer during the solution process. "
     "Check for any ill-constraints of the truss by the supports or unstable configurations of the truss "
     "members. Make appropriate corrections and then re-submit the truss for solution."},
    {ECoreMessage::ZeroLengthMember, "Member %1 has zero length. Move one of its joints and solve again."},
    {ECoreMessage::ElementNumberTwice, "the element number %1 is used twice"},
    {ECoreMessage::UnknownElementReference, "it refers to a %1 numbered %2 that it does not hold"},
    {ECoreMessage::UnknownModeOrKind, "its editing mode %1 or element kind %2 is unknown"},
    {ECoreMessage::NegativeJointCounter, "its joint name counter %1 is negative"},
    {ECoreMessage::LimitsCannotBeLaidOut, "its drawing limits or grid cannot be laid out"},
    {ECoreMessage::ElementOnTwoJoints, "one support or force is attached to two joints"},
    {ECoreMessage::GridTooFine, "its grid of %1 points is too fine for its drawing limits"},
    {ECoreMessage::CrossingOutsideMembers,
     "Members %1 and %2 do not cross within their lengths; no joint was added."},
    {ECoreMessage::CrossingAtJoint, "Members %1 and %2 cross at joint %3; no joint was added."},
    {ECoreMessage::MembersMeetAtJoint, "Members %1 and %2 meet at joint %3; no joint was added."},
    {ECoreMessage::MembersParallel, "Members %1 and %2 are parallel and do not cross."},
    {ECoreMessage::TableExists, "%1 already exists. Replace the tables?"},
    {ECoreMessage::TablesExist, "%1 already exist. Replace the tables?"},
    {ECoreMessage::TableNotWritten, "Cannot write the table %1: %2."},
    {ECoreMessage::StateNotRestored, "Internal Error: the model could not be restored: %1."},
    {ECoreMessage::ExtensionBlockDropped,
     "%1 opens without the data kept after its truss (such as checked answers): %2. Saving the file leaves "
     "that data out."},
    {ECoreMessage::MarkUnchecked, "Not checked"},
    {ECoreMessage::MarkCorrect, "Correct"},
    {ECoreMessage::MarkClose, "Close"},
    {ECoreMessage::MarkWrongSense, "Wrong sense"},
    {ECoreMessage::MarkWrongUnits, "Wrong units"},
    {ECoreMessage::MarkWrong, "Wrong"},
    {ECoreMessage::JointOffBy, "\u03a3%1 at joint %2 is off by %3"},
    {ECoreMessage::ComponentOffBy, "\u03a3%1 off by %2"},
    {ECoreMessage::HintJoint, "Look again at joint %1: its forces, as you have them, do not balance."},
    {ECoreMessage::HintItem, "Start with %1 at joint %2."},
    {ECoreMessage::HintMember, "member %1"},
    {ECoreMessage::HintReaction, "the reaction component %1"},
    {ECoreMessage::HintMemberTension, "Member %1 carries %2 in tension (T)."},
    {ECoreMessage::HintMemberCompression, "Member %1 carries %2 in compression (C)."},
    {ECoreMessage::HintReactionValue, "The reaction component %1 is %2."},
    {ECoreMessage::HintValueOff, "Your instructor has switched off the hint that gives the value."},
    {ECoreMessage::HintNone, "Every entry you checked is correct: there is nothing to hint at."},
    {ECoreMessage::ProblemJointCount, "it has another number of joints"},
    {ECoreMessage::ProblemJointMissing, "it has no joint %1"},
    {ECoreMessage::ProblemJointMoved, "its joint %1 is elsewhere"},
    {ECoreMessage::ProblemMemberCount, "it has another number of members"},
    {ECoreMessage::ProblemMemberMissing, "it has no member %1"},
    {ECoreMessage::ProblemSupportChanged, "the support at its joint %1 differs"},
    {ECoreMessage::ProblemLoadChanged, "the load at its joint %1 differs"},
    {ECoreMessage::ProblemChanged, "%1 is not the assignment's problem: %2."},
    {ECoreMessage::ProblemUnsolvable, "%1 cannot be solved, so its answers cannot be marked."},
    {ECoreMessage::AnswersLine, "%1, line %2: %3."},
    {ECoreMessage::TemplateSizeNotPositive, "The span and the height of a truss must be greater than 0."},
    {ECoreMessage::TemplatePanelsOutOfRange, "A %1 truss has from %2 to %3 panels."},
    {ECoreMessage::TemplatePanelsNotEven, "A %1 truss has an even number of panels."},
    {ECoreMessage::ConvertUnits, "Convert the model's coordinates and loads to the new units?"},
    {ECoreMessage::TemplateDoesNotFit,
     "The truss does not fit the drawing area: its height and span are too different. Make the drawing limits "
     "larger in Options."},
    {ECoreMessage::ResultsNotSolved,
     "Not solved for the truss as it is now: every result is unknown until it is solved."},
    {ECoreMessage::ResultsFailed,
     "The solution failed: the supports do not hold the truss or its members can move, so every result is "
     "unknown."},
    {ECoreMessage::TablesWithoutResults, "No tables are written. %1"},
};

} // namespace

// Returns the text of the first row with this id, unfilled. A caller that skips arg would show the
// user a bare "%1", and the arguments must come in the order of the placeholder numbers.
QString CoreMessage(ECoreMessage id) {
    for (const CMessageRow& row : kMessages) {
        // Read as UTF-8 because the two imbalance texts hold a capital sigma, which a Latin-1
        // conversion would break into two characters.
        if (row.id == id)
            return QString::fromUtf8(row.text);
    }
    // An id without a row yields a null string rather than an error, so a forgotten row shows up
    // only as blank text.
    return {};
}
