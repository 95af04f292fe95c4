#pragma once

#include "document/UserInteraction.h"

#include <QPointer>
#include <QWidget>

// The user-interaction service of the desktop program: Qt message boxes and the program's dialogs, owned by
// the given window (none until the main window exists).
class CQtUserInteraction : public IUserInteraction {
public:
    void SetParent(QWidget* parent) { m_pParent = parent; }

    int MessageBox(const QString& text, unsigned type = MB_OK) override;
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

private:
    QPointer<QWidget> m_pParent;
};
