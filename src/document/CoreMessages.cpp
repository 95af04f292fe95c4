#include "document/CoreMessages.h"

#include <iterator>

namespace {

struct CMessageRow {
    ECoreMessage id;
    const char* text;
};

constexpr CMessageRow kMessages[] = {
    {ECoreMessage::ForceOffJoint, "Internal Error: Unable to attach this force to a joint"},
    {ECoreMessage::SupportOffJoint, "Internal Error: Unable to attach this support to a joint"},
    {ECoreMessage::DeletingElements, "Deleting Truss Elements...  Please Wait!"},
    {ECoreMessage::SolutionError,
     "An intermediate value exceeded the numerical limits of this computer during the solution process. Check "
     "for any ill-constraints of the truss by the supports or unstable configurations of the truss members. "
     "Make appropriate corrections and then re-submit the truss for solution."},
    {ECoreMessage::ZeroLengthMember, "Member %1 has zero length. Move one of its joints and solve again."},
    {ECoreMessage::BadSupportType,
     "Internal Error: Bad support type code in constraint module.  The application will terminate."},
};

} // namespace

QString CoreMessage(ECoreMessage id) {
    for (const CMessageRow& row : kMessages) {
        if (row.id == id)
            return QString::fromUtf8(row.text);
    }
    return {};
}
