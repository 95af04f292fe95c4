/*
 * Ties a document to its views and its file. Views are held as plain pointers, and each list
 * change also sets or clears the view's back pointer, so both sides agree. Opening reads the
 * bytes, empties the document, then runs Serialize; saving runs Serialize into a memory archive
 * and hands the buffer to the file writer. Path, title and modified flag change only once either
 * has succeeded.
 */
#include "platform/Document.h"

#include "platform/Archive.h"
#include "platform/SafeFileWriter.h"
#include "platform/View.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

CDocument::~CDocument() {
    // Views are not deleted here; one that outlives the document finds a null pointer instead of a
    // dangling one.
    for (CView* v : m_views)
        v->m_pDocument = nullptr;
}

void CDocument::AddView(CView* view) {
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) {
        m_views.push_back(view);
        view->m_pDocument = this;
    }
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it != m_views.end()) {
        m_views.erase(it);
        view->m_pDocument = nullptr;
    }
}

void CDocument::UpdateAllViews(CView* sender, long hint, CObject* hintObject) {
    // A view may add or remove views while it is told; walk a copy.
    const std::vector<CView*> views = m_views;
    for (CView* v : views) {
        if (v != sender)
            v->OnUpdate(sender, hint, hintObject);
    }
}

void CDocument::SetPathName(const QString& path) {
    m_strPathName = path;
    m_strTitle = path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path).fileName();
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    m_strTitle = QStringLiteral("Untitled");
    m_bModified = false;
    return true;
}

CFileResult CDocument::OnOpenDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Cannot open %1: %2.").arg(path, file.errorString())};
    QByteArray data = file.readAll();
    // The whole file is in memory before DeleteContents, so a failed read leaves the current
    // document untouched.
    if (file.error() != QFileDevice::NoError)
        return {false, QStringLiteral("Cannot read %1: %2.").arg(path, file.errorString())};
    DeleteContents();
    try {
        CArchive ar = CArchive::ForLoading(std::move(data));
        Serialize(ar);
    } catch (const CArchiveException& e) {
        // Serialize may have thrown halfway, so the partly loaded objects are dropped; the true
        // below reports the document as emptied.
        DeleteContents();
        return {false, QStringLiteral("%1 is not a valid Kestrana file: %2.").arg(path, e.Description()),
                true};
    }
    SetPathName(path);
    m_bModified = false;
    return {};
}

CFileResult CDocument::OnSaveDocument(const QString& path) {
    CArchive ar = CArchive::ForStoring();
    Serialize(ar);
    QString error;
    if (!CSafeFileWriter::Write(path, ar.Buffer(), &error))
        return {false,
                QStringLiteral("Cannot save %1: %2. The previous file is unchanged.").arg(path, error)};
    SetPathName(path);
    m_bModified = false;
    return {};
}
