/*
 * Compares members plus support reactions with twice the joints and words the outcome. Of takes
 * the counts from the document; the text methods work from those numbers alone, so the caller
 * chooses Text or UnstableText by how the solution went.
 */
#include "reports/Determinacy.h"

#include "document/KestranaDoc.h"
#include "model/Joint.h"

namespace {

QString Counted(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(n == 1 ? one : many));
}

} // namespace

CDeterminacy CDeterminacy::Of(const CKestranaDoc& doc) {
    int reactions = 0;
    for (const auto& j : doc.Model().Joints()) {
        int16_t kind = KIND_NONE;
        double nx = 0.0;
        double ny = 0.0;
        // A joint without support adds nothing; any kind other than a roller counts two.
        if (j->GetSupport(kind, nx, ny))
            reactions += kind == KIND_ROLLER ? 1 : 2;
    }
    return {static_cast<int>(doc.Model().Members().size()), reactions,
            static_cast<int>(doc.Model().Joints().size())};
}

QString CDeterminacy::Count() const {
    const int excess = Excess();
    const QString relation = excess == 0  ? QStringLiteral("=")
                             : excess > 0 ? QStringLiteral(">")
                                          : QStringLiteral("<");
    return QStringLiteral("%1 + %2 %3 2 \u00d7 %4")
        .arg(Counted(m_nMembers, "member", "members"), Counted(m_nReactions, "reaction", "reactions"),
             relation, Counted(m_nJoints, "joint", "joints"));
}

QString CDeterminacy::Text() const {
    const int excess = Excess();
    if (excess == 0)
        return Count() + QStringLiteral(": statically determinate");
    // Six members and three reactions on four joints give 6 + 3 - 8 = 1, so "indeterminate to
    // degree 1".
    if (excess > 0)
        return Count() + QStringLiteral(": indeterminate to degree %1").arg(excess);
    return Count() + QStringLiteral(": a mechanism");
}

QString CDeterminacy::UnstableText() const {
    return Count() + QStringLiteral(": unstable");
}
