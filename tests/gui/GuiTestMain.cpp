#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Widget tests need a QApplication; they run on the offscreen platform and keep the profile (recent files)
// away from the user's own.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kestrana"));
    QApplication::setApplicationName(QStringLiteral("Kestrana"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
