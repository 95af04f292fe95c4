#pragma once

#include "document/ResultsDisplay.h"
#include "document/TrussTemplate.h"
#include "platform/CmdUI.h"
#include "platform/Settings.h"
#include "reports/PictureExport.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class CAutosave;
class CKestranaDoc;
class CMainFrame;
class CQtUserInteraction;
class CQuickGuide;
class IUserInteraction;
class QPrinter;

// The application: the one document and its main window, the file commands (new, open, save, the recent
// files), print setup, About, and the filter that every event passes first (the splash, the command
// updates after user input, the active pane).
class CKestranaApp : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    // Without a user-interaction service the program's own dialogs and message boxes are used.
    explicit CKestranaApp(IUserInteraction* ui = nullptr);
    ~CKestranaApp() override;

    // Makes the main window and opens the file the arguments name (after the program name), or a new
    // document.
    void InitInstance(const QStringList& arguments);

    CKestranaDoc& Document() const { return *m_pDoc; }
    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    IUserInteraction& UI() const { return *m_pUI; }
    // The printer that Print Setup sets up and the drawing view prints on.
    QPrinter& Printer() const { return *m_pPrinter; }

    // New document and open, after the question about unsaved changes; false when nothing changed.
    bool OnFileNew();
    // A new document drawn from the template in the units, drawing aids and material of the one it replaces.
    bool NewFromTemplate(const CTrussTemplate::Shape& shape);
    bool OpenDocumentFile(const QString& path);
    // Save to the document's file, or ask for a name first; false when it was not saved.
    bool DoFileSave();
    bool DoSaveAs();
    // Asks whether to save a modified document: true when the caller may go on.
    bool SaveModified();

    bool OnCommand(unsigned id) override;
    bool OnUpdateCommand(CCmdUI& ui) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitialUpdate();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppAbout();
    void OpenRecentFile(int index);
    bool SaveTo(const QString& path);
    void RememberFile(const QString& path);
    QString FileFilter() const;
    void ScheduleCommandUpdate();
    void LoadResultsDisplay();
    void OnDeflectionScale();
    void OnExportPicture();
    void OnCheckAnswers();
    void OnTrueScale();
    void OnFileNewFromTemplate();
    void OnQuickGuide();
    bool ToggleViewOption(unsigned id);
    bool UpdateViewOption(CCmdUI& ui) const;

    std::unique_ptr<CQtUserInteraction> m_pQtUI;
    IUserInteraction* m_pUI;
    std::unique_ptr<CKestranaDoc> m_pDoc;
    std::unique_ptr<CAutosave> m_pAutosave;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<QPrinter> m_pPrinter;
    // The choices of the last Export Picture, none before the first.
    std::optional<PictureLayout> m_PictureLayout;
    CSettings m_settings;
    bool m_bUpdatePending = false;
    // The dialog opens with the choices last made.
    CTrussTemplate::Shape m_LastTemplate;
    QPointer<CQuickGuide> m_pQuickGuide;
    ResultsDisplay::EDeflectionScale m_eScaleBeforeTrue = ResultsDisplay::EDeflectionScale::Automatic;
};
