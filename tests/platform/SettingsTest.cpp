#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Every test gets a profile of its own in a temporary folder, never the user's.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    QString File(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};
} // namespace

TEST_F(SettingsTest, RecentFilesKeepTheFourLatestNewestFirst) {
    CSettings settings;
    EXPECT_TRUE(settings.GetRecentFiles().isEmpty());
    for (const char* name : {"a.trs", "b.trs", "c.trs", "d.trs", "e.trs"})
        settings.AddRecentFile(File(QString::fromLatin1(name)));
    EXPECT_EQ(settings.GetRecentFiles(),
              QStringList({File("e.trs"), File("d.trs"), File("c.trs"), File("b.trs")}));

    // Opening a listed file again moves it to the head without a second entry.
    settings.AddRecentFile(File("c.trs"));
    EXPECT_EQ(settings.GetRecentFiles(),
              QStringList({File("c.trs"), File("e.trs"), File("d.trs"), File("b.trs")}));

    settings.RemoveRecentFile(File("e.trs"));
    settings.RemoveRecentFile(File("never-listed.trs"));
    EXPECT_EQ(settings.GetRecentFiles(), QStringList({File("c.trs"), File("d.trs"), File("b.trs")}));

    // Another object on the profile, as after a restart, reads the same list from the Kestrana profile.
    EXPECT_EQ(CSettings().GetRecentFiles(), settings.GetRecentFiles());
    EXPECT_TRUE(QFile::exists(File("Kestrana/Kestrana.conf")));
}

TEST_F(SettingsTest, RecentFilesAreStoredAsAbsolutePaths) {
    CSettings settings;
    settings.AddRecentFile(QStringLiteral("models/../bridge.trs"));
    EXPECT_EQ(settings.GetRecentFiles(),
              QStringList({QDir::current().filePath(QStringLiteral("bridge.trs"))}));
    settings.AddRecentFile(QString());
    EXPECT_EQ(settings.GetRecentFiles().size(), 1);
}

TEST_F(SettingsTest, WindowLayoutRoundTrips) {
    CSettings settings;
    EXPECT_TRUE(settings.GetWindowGeometry().isEmpty());
    EXPECT_TRUE(settings.GetWindowState().isEmpty());
    const QByteArray geometry("\x01\xd9\xd0\xcb\x00\x03", 6);
    const QByteArray state("\x00\xff\x00", 3);
    settings.SaveWindowLayout(geometry, state);
    CSettings later;
    EXPECT_EQ(later.GetWindowGeometry(), geometry);
    EXPECT_EQ(later.GetWindowState(), state);
}
