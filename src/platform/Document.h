#pragma once

#include "platform/CmdUI.h"
#include "platform/Object.h"

#include <QString>
#include <vector>

class CArchive;
class CView;

// The result of reading or writing a document file: ok, or a message for the user naming the file. A file
// that opened may still carry a message: what it held and could not be read.
struct CFileResult {
    bool ok = true;
    QString message;
    // A failed open had already emptied the document (a file that cannot be opened at all leaves it as it was).
    bool cleared = false;
};

// A document with its views, title, path and modified flag. Reading and writing go through Serialize;
// a save goes to a temporary file that replaces the old one only when everything was written.
class CDocument : public CObject, public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Every view but the sender gets OnUpdate; the hints are the derived document's, 0 meaning everything.
    void UpdateAllViews(CView* sender, long hint = 0, CObject* hintObject = nullptr);

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title) { m_strTitle = title; }
    const QString& GetPathName() const { return m_strPathName; }
    // Sets the path and takes the file name as the title.
    void SetPathName(const QString& path);

    virtual bool OnNewDocument();
    virtual CFileResult OnOpenDocument(const QString& path);
    virtual CFileResult OnSaveDocument(const QString& path);
    // Empties the document before it is reused.
    virtual void DeleteContents() {}

    bool OnCommand(unsigned) override { return false; }
    bool OnUpdateCommand(CCmdUI&) override { return false; }

private:
    std::vector<CView*> m_views;
    bool m_bModified = false;
    QString m_strTitle = QStringLiteral("Untitled");
    QString m_strPathName;
};
