#pragma once

#include <QString>

// The messages that the document and the analysis show the user, kept in one table.
enum class ECoreMessage {
    ForceOffJoint,
    SupportOffJoint,
    DeletingElements,
    SolutionError,
    // %1: the member's name.
    ZeroLengthMember,
    BadSupportType,
};

QString CoreMessage(ECoreMessage id);
