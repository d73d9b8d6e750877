#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "driver/conversion_settings.h"
#include "driver/migration_plan.h"

class QSettings;

// The dialog's last choices (file type, versions, selection, paths and mode), kept in the
// user's settings so that the next session starts where this one ended. The extensions are
// not kept: they follow from the file type and the versions.
void SaveChoices(QSettings& store, const ConversionSettings& choices);

// The choices kept by SaveChoices, or nothing when none are kept (the first start). A value
// that names no choice of the dialog is left at its opening value.
std::optional<ConversionSettings> LoadChoices(const QSettings& store);

// The migration window's last choices (the old and new folders, the versions and the mode), kept
// apart from the convert page's; nothing when none are kept. A version that an installation
// cannot have is left at its opening value.
void SaveMigrationChoices(QSettings& store, const MigrationSettings& choices);
std::optional<MigrationSettings> LoadMigrationChoices(const QSettings& store);

// The log file a window's runs write to, as its field shows it; empty for the usual place.
// Kept per window: "ConvertDialog" or "MigrateDialog".
void SaveLogFile(QSettings& store, const char* window, const QString& logFile);
QString LoadLogFile(const QSettings& store, const char* window);

// The folders the choosers were last taken to, most recent first.
inline constexpr int kRecentFolderCount = 8;
QStringList LoadRecentFolders(const QSettings& store);
void AddRecentFolder(QSettings& store, const QString& folder);
