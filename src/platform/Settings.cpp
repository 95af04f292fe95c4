/*
 * Keeps the recent files, window layout, View options and first-start mark in one QSettings store.
 * Recent files sit in numbered slots, so a change to the list reads it whole through
 * GetRecentFiles, edits the copy and rewrites the slots through WriteRecentFiles. Methods that
 * store something end in sync(), which writes it out without waiting for Qt's own timing.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kRecentGroup = QStringLiteral("Recent File List");
const QString kGeometryKey = QStringLiteral("MainWindow/Geometry");
const QString kStateKey = QStringLiteral("MainWindow/State");
const QString kViewGroup = QStringLiteral("View/");
const QString kStartedKey = QStringLiteral("Started");

// Slots count from 1 in the store: index 0 is "Recent File List/File1".
QString RecentKey(int i) {
    return kRecentGroup + QStringLiteral("/File%1").arg(i + 1);
}

// Gives spellings of one path the same text, so that they compare equal: in /a, "b/../c.txt"
// becomes "/a/c.txt".
QString Absolute(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
} // namespace

CSettings::CSettings() : m_settings(QStringLiteral("Kestrana"), QStringLiteral("Kestrana")) {}

QStringList CSettings::GetRecentFiles() const {
    QStringList files;
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        const QString path = m_settings.value(RecentKey(i)).toString();
        // Empty slots and repeats are skipped, so a gap in the store closes up.
        if (!path.isEmpty() && !files.contains(path))
            files << path;
    }
    return files;
}

void CSettings::AddRecentFile(const QString& path) {
    if (path.isEmpty())
        return;
    const QString absolute = Absolute(path);
    QStringList files = GetRecentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    // With four entries stored, a new path makes five and the last is cut; a path already listed
    // leaves four.
    WriteRecentFiles(files.mid(0, kMaxRecentFiles));
}

void CSettings::RemoveRecentFile(const QString& path) {
    QStringList files = GetRecentFiles();
    if (files.removeAll(Absolute(path)) > 0)
        WriteRecentFiles(files);
}

void CSettings::WriteRecentFiles(const QStringList& files) {
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        // Slots past the end are removed, or a shortened list would keep its old tail.
        if (i < files.size())
            m_settings.setValue(RecentKey(i), files[i]);
        else
            m_settings.remove(RecentKey(i));
    }
    m_settings.sync();
}

void CSettings::SaveWindowLayout(const QByteArray& geometry, const QByteArray& state) {
    m_settings.setValue(kGeometryKey, geometry);
    m_settings.setValue(kStateKey, state);
    m_settings.sync();
}

QByteArray CSettings::GetWindowGeometry() const {
    return m_settings.value(kGeometryKey).toByteArray();
}
QByteArray CSettings::GetWindowState() const {
    return m_settings.value(kStateKey).toByteArray();
}

bool CSettings::GetViewOption(const QString& name) const {
    return m_settings.value(kViewGroup + name, false).toBool();
}

void CSettings::SetViewOption(const QString& name, bool on) {
    m_settings.setValue(kViewGroup + name, on);
    m_settings.sync();
}

bool CSettings::IsFirstStart() const {
    return !m_settings.value(kStartedKey, false).toBool();
}

void CSettings::MarkStarted() {
    m_settings.setValue(kStartedKey, true);
    m_settings.sync();
}
