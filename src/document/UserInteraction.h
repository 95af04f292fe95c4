#pragma once

#include <QString>
#include <memory>
#include <optional>

class CKestranaDoc;
class CStudentInfo;
struct CLogFont;
struct TrussSettings;
struct JointProperties;
struct MaterialProperties;
struct ForceProperties;
struct RollerProperties;

// Message box buttons and answers; MB_DEFBUTTON2 makes the second button the default one.
enum EMessageType : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_TYPEMASK = 0xF,
    MB_DEFBUTTON2 = 0x100,
};
enum EMessageAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// A progress indicator that stays up while it lives.
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void Step() = 0;
};

// Everything the document and the analysis ask of the user. The program installs dialogs, the tests a
// script, the command-line tool a writer to standard error.
class IUserInteraction {
public:
    virtual ~IUserInteraction() = default;

    virtual int MessageBox(const QString& text, unsigned type = MB_OK) = 0;
    // Shows the message and ends the program; implementations that cannot end it throw CFatalError.
    [[noreturn]] virtual void FatalMessage(const QString& text) = 0;
    // "User Name and ID": false when the user cancels; on true the record holds the edited values.
    virtual bool EditStudentInfo(CStudentInfo& info) = 0;
    // The options sheet on a copy of the document's settings; its pages store what they apply into doc as
    // they go. True when it closed with OK, settings then holding every page's values.
    virtual bool EditOptions(CKestranaDoc& doc, TrussSettings& settings) = 0;
    // The font dialog for screen fonts: false when cancelled.
    virtual bool ChooseFont(CLogFont& font) = 0;
    // The save-file dialog, with overwrite confirmation; the full path, or nothing when cancelled.
    virtual std::optional<QString> GetSaveFileName(const QString& proposedName, const QString& defaultExtension) = 0;
    // "Solution Error", modal.
    virtual void ShowSolutionError(const QString& text) = 0;
    // "Processing...", modeless, with a bar from 0 to range.
    virtual std::unique_ptr<IProgress> BeginProgress(const QString& text, int range) = 0;
    // The element property dialogs: false when cancelled; on true the record holds the confirmed values.
    virtual bool EditJointProperties(JointProperties& joint) = 0;
    virtual bool EditMaterialProperties(MaterialProperties& material) = 0;
    virtual bool EditForceComponents(ForceProperties& force) = 0;
    virtual bool EditRollerAngle(RollerProperties& roller) = 0;
};

// What a user-interaction service throws when it cannot end the process itself.
struct CFatalError {
    QString message;
};
