#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

// The dialogs need a running application; without a display they draw offscreen. Whatever
// keeps settings during the tests (the file chooser does) keeps them in a folder of the tests'
// own, never among the user's.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QTemporaryDir settingsHome;
    if (!settingsHome.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", settingsHome.path().toLocal8Bit());
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VantrelTests"));
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsHome.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
    return RUN_ALL_TESTS();
}
