/*
 * Holds the wording of the hand methods in one table and looks it up by identifier. Callers fetch
 * a text with HandMessage and fill its numbered places with QString::arg, so a row and the calls
 * that use it must agree on how many places there are and what each one means. Some rows are whole
 * sentences, others are pieces that a caller sets into another row.
 */
#include "reports/HandMethodMessages.h"

namespace {

// A row pairs an identifier with its text. The text is a plain character pointer so that the table
// can be a compile-time constant; the QString is made when a message is asked for.
struct CMessageRow {
    EHandMessage id;
    const char* text;
};

// The order of rows is free, since the lookup compares identifiers and not positions. When a text
// is changed its numbered places must stay: arg fills the lowest number left first, so "joint %1
// has %2 unknown forces" with "D" and "three" reads "joint D has three unknown forces". A place
// may move within its sentence, but swapping two numbers swaps what is put there. The rows on
// joints and their unknown forces begin in lower case because CJointsText lists them inside the
// NoOrder sentence, and the Tension, Compression and ZeroForce words follow a colon in
// CHandEquationText::Verdict.
constexpr CMessageRow kMessages[] = {
    {EHandMessage::Title, "Method of Joints"},
    {EHandMessage::Determinate, "%1: statically determinate."},
    {EHandMessage::NoMembers, "The truss has no members: there is nothing to solve by the method of joints."},
    {EHandMessage::Mechanism,
     "%1: the truss is not held: it is a mechanism, and no equations of equilibrium can "
     "hold it. %2"},
    {EHandMessage::Indeterminate, "%1: statically indeterminate to degree %2. The equations of equilibrium "
                                  "alone cannot give its forces, so "
                                  "the method of joints does not apply."},
    {EHandMessage::NoOrder,
     "No joint is left with two or fewer unknown forces that its equations can give: %1."},
    {EHandMessage::JointUnknowns, "joint %1 has %2 unknown forces"},
    {EHandMessage::JointsUnknowns, "joints %1 each have %2 unknown forces"},
    {EHandMessage::JointInLine, "joint %1 has %2 unknown forces in line"},
    {EHandMessage::JointsInLine, "joints %1 each have %2 unknown forces in line"},
    {EHandMessage::CutSection,
     "Cut a section through %1 and solve its three forces by the method of sections; "
     "the joints then follow."},
    {EHandMessage::NoSection, "Use the method of sections to find some of these forces first."},
    {EHandMessage::ZeroForceTitle, "Zero-force members by inspection"},
    {EHandMessage::NoZeroForce, "None: every unloaded joint has members that carry force."},
    {EHandMessage::ZeroTwoMembers,
     "Joint %1 has no load and two members that are not in line: %2 = 0 and %3 = 0."},
    {EHandMessage::ZeroThirdOfThree, "Joint %1 has no load and three members, %2 and %3 in line: %4 = 0."},
    {EHandMessage::ReactionsTitle, "Reactions from the equilibrium of the whole truss"},
    {EHandMessage::ReactionsAtJoints,
     "The supports give %1 reaction components, more than the three equations of the whole truss: the "
     "reactions are found at their joints."},
    {EHandMessage::StepTitle, "Step %1: joint %2 (unknown: %3)"},
    {EHandMessage::StepCheck, "Found from %1; the other equation checks it: %2 = %3."},
    {EHandMessage::ChecksTitle, "Checks: the joints left over"},
    {EHandMessage::Check, "Joint %1: \u03a3Fx = %2, \u03a3Fy = %3"},
    {EHandMessage::Agreement, "Every force agrees with the stiffness solution."},
    {EHandMessage::NotCompared, "Solve the truss to hold these forces against the stiffness solution."},
    {EHandMessage::Mismatch,
     "Fault: %1 is %2 by the method of joints but %3 by the stiffness solution. Please report this truss."},
    {EHandMessage::ReactionAt, "Reaction at %1: %2"},
    {EHandMessage::Tension, "tension"},
    {EHandMessage::Compression, "compression"},
    {EHandMessage::ZeroForce, "zero-force member"},
    {EHandMessage::NextCandidates, "Next joint:"},
    {EHandMessage::NotWritten, "Cannot write %1: %2."},
    {EHandMessage::SectionTitle, "Method of Sections"},
    {EHandMessage::SectionCut, "The cut crosses %1; the free body is the side with joints %2."},
    {EHandMessage::SectionTooShort, "Draw the cut across the truss: it needs two points."},
    {EHandMessage::SectionCutsNothing, "The cut crosses no member of the truss."},
    {EHandMessage::SectionThroughJoint, "The cut passes through joint %1: draw it between the joints."},
    {EHandMessage::SectionNotSeparated,
     "This cut does not separate the truss: member %1 still joins the two sides."},
    {EHandMessage::SectionNotSeparatedNoMember, "This cut does not separate the truss."},
    {EHandMessage::SectionManyParts, "This cut leaves more than two parts: cut the truss in two."},
    {EHandMessage::SectionMechanism,
     "The truss is not held: it is a mechanism, and no part of it is in equilibrium. %1"},
    {EHandMessage::SectionReactions,
     "The equilibrium of the whole truss does not give the reactions: keep the side without supports."},
    {EHandMessage::SectionTooMany,
     "Warning: the cut crosses %1 members, more unknown forces than the three equations of a section give."},
    {EHandMessage::SectionStillFound, "%1 can still be found: the lines of the others meet in one point."},
    {EHandMessage::SectionNoEquation,
     "No equation of this side holds one cut force alone: cut another section first, or use the method "
     "of joints."},
    {EHandMessage::SectionStep, "Step %1: %2 from %3"},
    {EHandMessage::SectionLinesMeet, "The lines of %1 and %2 meet at %3."},
    {EHandMessage::SectionParallel, "%1 and %2 run parallel: sum the forces across them."},
    {EHandMessage::SectionAlong, "The only cut force: sum the forces along it."},
    {EHandMessage::SectionAcross, "Sum the forces across %1, which then drops out."},
    {EHandMessage::SectionOtherSide, "Check: the other side (joints %1) gives the same forces."},
    {EHandMessage::SectionOtherSideDiffers, "Fault: %1 is %2 from this side but %3 from the other side."},
    {EHandMessage::SectionOtherSideUnchecked,
     "The other side carries supports whose reactions the whole truss does not give: it is not checked."},
    {EHandMessage::SectionMismatch,
     "Fault: %1 is %2 by the method of sections but %3 by the stiffness solution. Please report this truss."},
    {EHandMessage::SectionHowTo,
     "Drag a cut across the truss; press Shift while dragging to bend it there. Escape takes it back."},
};

} // namespace

// Returns the text with its places still unfilled; the caller supplies the values in the order
// given beside the identifier in the header.
QString HandMessage(EHandMessage id) {
    // A linear search is enough for a table this short. If an identifier stood in two rows, the
    // first would be used.
    for (const CMessageRow& row : kMessages) {
        // Read as UTF-8 because some rows hold characters outside ASCII, such as the sigma in the
        // Check row.
        if (row.id == id)
            return QString::fromUtf8(row.text);
    }
    // An identifier without a row gives a null string, not an error, so a new enumerator compiles
    // without its text and its message comes out empty. Add the row together with the enumerator.
    return {};
}
