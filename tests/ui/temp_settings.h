#pragma once

#include <QSettings>
#include <QString>

#include "tests/support/test_files.h"

// A settings file of the test's own, gone with the test: the user's settings are never read
// or written by a test.
struct TempSettings {
    TempDir dir;
    QSettings store{QString::fromStdString(dir / "Vantrel.conf"), QSettings::IniFormat};
};
