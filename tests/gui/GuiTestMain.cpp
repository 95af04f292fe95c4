#include "platform/Settings.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Widget tests need a QApplication; they run on the offscreen platform. Each test program keeps its profile
// (the recent files) and its data (the recovery copies) in folders of its own, away from the user's and from
// tests running beside it; the data folder has to be set before the application is made.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QTemporaryDir profile;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
    // The program has run before on this profile; the test of the first start clears the mark.
    CSettings().MarkStarted();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
