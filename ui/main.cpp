#include <QApplication>
#include <QDir>
#include <QSettings>

#include "core/standard_streams.h"
#include "core/temporary_files.h"
#include "core/time_zone.h"
#include "ui/convert_dialog.h"
#include "ui/program_icon.h"

// The program is its one dialog: it starts with the dialog open and ends when it is closed.
int main(int argc, char* argv[]) {
    OpenMissingStandardStreams();
    ReadTimeZoneOnce();
    // Ended by a signal, a run leaves no half-written file behind.
    temporary_files::RemoveOnSignals();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vantrel"));
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication::setDesktopFileName(QStringLiteral("vantrel-gui"));
    QApplication::setWindowIcon(ProgramIcon());
    // The desktop entry starts the program here, so that the usual log lands in the user's home
    // folder and not wherever the desktop happened to be: its Path= key cannot say "~".
    if (QApplication::arguments().contains(QStringLiteral("--in-home-folder")))
        QDir::setCurrent(QDir::homePath());

    // The last choices come back in the next session (~/.config/Vantrel/Vantrel.conf).
    QSettings store;
    CConvertDlg dialog;
    dialog.RememberIn(&store);
    dialog.exec();
    return 0;
}
