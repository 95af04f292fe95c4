/*
 * Answers the document's dialogs without a user: messages are stored, property and option edits
 * are declined, and a fatal message becomes an exception.
 */
#include "cli/CliInteraction.h"

namespace {
class CSilentProgress : public IProgress {
public:
    void Step() override {}
};
} // namespace

// The mask drops the icon and default-button flags, so MB_YESNO with an icon still compares as
// MB_YESNO and is answered IDYES.
int CCliInteraction::MessageBox(const QString& text, unsigned type) {
    m_messages.append(text);
    const unsigned buttons = type & MB_TYPEMASK;
    return buttons == MB_OK || buttons == MB_OKCANCEL ? IDOK : IDYES;
}

// Declared noreturn, so it has to leave by the throw; whoever runs the document must catch
// CFatalError.
void CCliInteraction::FatalMessage(const QString& text) { throw CFatalError{text}; }

// The student record comes from the file as it is.
bool CCliInteraction::EditStudentInfo(CStudentInfo&) { return true; }
bool CCliInteraction::EditOptions(CKestranaDoc&, TrussSettings&) { return false; }
bool CCliInteraction::ChooseFont(CLogFont&) { return false; }
std::optional<QString> CCliInteraction::GetSaveFileName(const QString&, const QString&) { return std::nullopt; }

// Sets a flag besides storing the text, so that a failed solution can be told from an ordinary
// message.
void CCliInteraction::ShowSolutionError(const QString& text) {
    m_bSolutionFailed = true;
    m_messages.append(text);
}

std::unique_ptr<IProgress> CCliInteraction::BeginProgress(const QString&, int) {
    return std::make_unique<CSilentProgress>();
}

// The tool edits no element: every property dialog counts as cancelled.
bool CCliInteraction::EditJointProperties(JointProperties&) { return false; }
bool CCliInteraction::EditMaterialProperties(MaterialProperties&) { return false; }
bool CCliInteraction::EditForceComponents(ForceProperties&) { return false; }
bool CCliInteraction::EditRollerAngle(RollerProperties&) { return false; }
