#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

// The program's profile under organisation and application "Kestrana": the recent-file list and the main
// window's geometry and state. Objects on the same profile see each other's changes at once.
class CSettings {
public:
    static constexpr int kMaxRecentFiles = 4;

    CSettings();

    // Most recent first, at most kMaxRecentFiles absolute paths.
    QStringList GetRecentFiles() const;
    // Puts the file at the head of the list; an entry for the same file moves there, the oldest drops out.
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);

    // The byte strings that the main window saves and restores; empty until saved once.
    void SaveWindowLayout(const QByteArray& geometry, const QByteArray& state);
    QByteArray GetWindowGeometry() const;
    QByteArray GetWindowState() const;

    // Check entries of the View menu that are kept between runs; off until set.
    bool GetViewOption(const QString& name) const;
    void SetViewOption(const QString& name, bool on);

    // True until MarkStarted is called on this profile: the program runs for the first time.
    bool IsFirstStart() const;
    void MarkStarted();

private:
    void WriteRecentFiles(const QStringList& files);

    QSettings m_settings;
};
