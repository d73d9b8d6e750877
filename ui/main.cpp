#include <QApplication>

#include "ui/convert_dialog.h"

// The program is its one dialog: it starts with the dialog open and ends when it is closed.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));

    CConvertDlg dialog;
    dialog.exec();
    return 0;
}
