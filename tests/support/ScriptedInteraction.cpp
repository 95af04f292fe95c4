/*
 * Stands in for the user in document tests: each request is answered from fields the test has set,
 * and most are recorded for it to check. Without an answer, dialogs count as cancelled and message
 * boxes return OK. Message answers are used up one by one, while the other answers stay in force
 * until the test changes them.
 */
#include "ScriptedInteraction.h"

namespace {
// Counts the dialog even when it is cancelled. The answer edits the caller's record directly, so
// changes made before it returns false remain in it.
template <class Record> bool Answer(const std::function<bool(Record&)>& answer, Record& record, int& count) {
    ++count;
    return answer && answer(record);
}

// Ties a progress record to the lifetime of the object the document holds: open from construction
// until destruction, with each step counted.
class CScriptedProgress : public IProgress {
public:
    explicit CScriptedProgress(CScriptedInteraction::Progress& record) : m_record(record) { m_record.open = true; }
    ~CScriptedProgress() override { m_record.open = false; }
    void Step() override { ++m_record.steps; }

private:
    CScriptedInteraction::Progress& m_record;
};
} // namespace

int CScriptedInteraction::MessageBox(const QString& text, unsigned type) {
    messages.append(text);
    messageTypes.append(type);
    if (messageAnswers.empty())
        return IDOK;
    const int answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

// Must not return, so it records the text and throws, which lets a test catch what would otherwise
// end the program.
void CScriptedInteraction::FatalMessage(const QString& text) {
    fatalMessages.append(text);
    throw CFatalError{text};
}

bool CScriptedInteraction::EditStudentInfo(CStudentInfo& info) {
    ++studentDialogs;
    if (!studentAnswer)
        return false;
    (*studentAnswer)(info);
    return true;
}

bool CScriptedInteraction::EditOptions(CKestranaDoc& doc, TrussSettings& settings) {
    ++optionsSheets;
    return optionsAnswer && optionsAnswer(doc, settings);
}

// Without an answer the caller's font is left as it was.
bool CScriptedInteraction::ChooseFont(CLogFont& font) {
    if (!fontAnswer)
        return false;
    font = *fontAnswer;
    return true;
}

// The proposal is recorded before answering, so a test can check it even when the dialog is
// cancelled.
std::optional<QString> CScriptedInteraction::GetSaveFileName(const QString& proposedName,
                                                             const QString& defaultExtension) {
    proposedSaveName = proposedName;
    proposedExtension = defaultExtension;
    return saveAnswer;
}

void CScriptedInteraction::ShowSolutionError(const QString& text) { solutionErrors.append(text); }

std::unique_ptr<IProgress> CScriptedInteraction::BeginProgress(const QString& text, int range) {
    // The record starts closed and the progress object opens it. Adding at the end of a deque
    // leaves references to earlier records valid, so several can be in use at once.
    progress.push_back({text, range, 0, false});
    return std::make_unique<CScriptedProgress>(progress.back());
}

// The four property dialogs share one counter, so it tells how many were shown but not which.
bool CScriptedInteraction::EditJointProperties(JointProperties& joint) {
    return Answer(jointAnswer, joint, propertyDialogs);
}
bool CScriptedInteraction::EditMaterialProperties(MaterialProperties& material) {
    return Answer(materialAnswer, material, propertyDialogs);
}
bool CScriptedInteraction::EditForceComponents(ForceProperties& force) {
    return Answer(forceAnswer, force, propertyDialogs);
}
bool CScriptedInteraction::EditRollerAngle(RollerProperties& roller) {
    return Answer(rollerAnswer, roller, propertyDialogs);
}
