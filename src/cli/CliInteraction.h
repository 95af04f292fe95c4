/*
 * Takes the place of the document's dialogs in a program that runs unattended; the overrides
 * collect what would have been shown, and the accessors let the caller read it afterwards.
 */
#pragma once

#include "document/UserInteraction.h"

#include <QStringList>

// The command-line tool's user: no questions are asked, and every message is kept for standard error.
class CCliInteraction : public IUserInteraction {
public:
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

    // A reference to the live list: it grows with later messages and lasts only as long as this
    // object.
    const QStringList& Messages() const { return m_messages; }
    bool SolutionFailed() const { return m_bSolutionFailed; }

private:
    QStringList m_messages;
    // Set by ShowSolutionError and not cleared again, so it covers the object's whole life and not
    // just the latest solve.
    bool m_bSolutionFailed = false;
};
