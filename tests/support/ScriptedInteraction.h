#pragma once

#include "document/ElementProperties.h"
#include "document/UserInteraction.h"
#include "model/StudentInfo.h"
#include "model/TrussSettings.h"
#include "platform/LogFont.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

// A user who answers as the test says and whose every message is recorded.
class CScriptedInteraction : public IUserInteraction {
public:
    struct Progress {
        QString text;
        int range = 0;
        int steps = 0;
        bool open = false;
    };

    int MessageBox(const QString& text, unsigned type) override;
    [[noreturn]] void FatalMessage(const QString& text) override;
    bool EditStudentInfo(CStudentInfo& info) override;
    bool EditOptions(CKestranaDoc& doc, TrussSettings& settings) override;
    bool ChooseFont(CLogFont& font) override;
    std::optional<QString> GetSaveFileName(const QString& proposedName, const QString& defaultExtension) override;
    void ShowSolutionError(const QString& text) override;
    std::unique_ptr<IProgress> BeginProgress(const QString& text, int range) override;
    bool EditJointProperties(JointProperties& joint) override;
    bool EditMaterialProperties(MaterialProperties& material) override;
    bool EditForceComponents(ForceProperties& force) override;
    bool EditRollerAngle(RollerProperties& roller) override;

    // Answers, taken in order; when none is left message boxes answer IDOK and dialogs are cancelled.
    std::deque<int> messageAnswers;
    // Applied to the record when the identification dialog is confirmed; without it the dialog is cancelled.
    std::optional<std::function<void(CStudentInfo&)>> studentAnswer;
    // Plays the user's part in the options sheet: applies pages through the document as the test says and
    // answers whether the sheet closed with OK; without it the sheet is cancelled untouched.
    std::function<bool(CKestranaDoc&, TrussSettings&)> optionsAnswer;
    std::optional<CLogFont> fontAnswer;
    std::optional<QString> saveAnswer;
    // The property dialogs: the answer sees what the dialog was given, edits it and returns whether the user
    // pressed OK; without one the dialog is cancelled.
    std::function<bool(JointProperties&)> jointAnswer;
    std::function<bool(MaterialProperties&)> materialAnswer;
    std::function<bool(ForceProperties&)> forceAnswer;
    std::function<bool(RollerProperties&)> rollerAnswer;

    QStringList messages;
    QList<unsigned> messageTypes;
    QStringList fatalMessages;
    QStringList solutionErrors;
    int studentDialogs = 0;
    int propertyDialogs = 0;
    int optionsSheets = 0;
    QString proposedSaveName;
    QString proposedExtension;
    std::deque<Progress> progress; // a deque: records stay put while progress objects point at them
};
