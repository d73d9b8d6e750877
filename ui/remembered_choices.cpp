/*
 * Writes and reads the choices of the convert and migration windows as group/name keys in a
 * QSettings store that the caller owns. Each load function mirrors its save function: paths pass
 * through ShownPath on the way in and LocalPath on the way out, and stored numbers are
 * range-checked before use. One key of each window's set doubles as the sign that anything was
 * saved. The recent folders are a list without duplicates, cut to a fixed length.
 */
#include "ui/remembered_choices.h"

#include <QSettings>
#include <utility>

#include "driver/file_kinds.h"
#include "ui/path_field.h"

namespace {

// Group and key names are part of what is stored: after a rename, values saved earlier are no
// longer found.
const char* const kGroup = "ConvertDialog";
const char* const kMigrationGroup = "MigrateDialog";
const char* const kRecentFoldersKey = "RecentFolders";

// Saving and loading both go through this table, so the store holds a word and not the
// enumerator's number. A new selection needs a row here, or SaveChoices leaves the previously
// stored word in place.
const std::pair<Selection, const char*> kSelectionNames[] = {
    {Selection::SingleFile, "file"},
    {Selection::UseList, "list"},
    {Selection::AllInDir, "dir"},
};

// Key("Mode") gives "ConvertDialog/Mode", while MigrationKey("Mode") gives "MigrateDialog/Mode",
// so equal names do not collide.
QString Key(const char* name, const char* group = kGroup) {
    return QStringLiteral("%1/%2").arg(QString::fromUtf8(group), QString::fromUtf8(name));
}

QString MigrationKey(const char* name) {
    return Key(name, kMigrationGroup);
}

// A stored version, when the test holds for it.
template <typename Allowed>
int StoredVersion(const QSettings& store, const QString& key, Allowed allowed, int fallback) {
    bool ok = false;
    const int value = store.value(key).toInt(&ok);
    // A missing or non-numeric value leaves ok false. The range is tested before allowed is
    // called, so the test never sees a number outside 0 to kVersionCount - 1.
    return ok && value >= 0 && value < kVersionCount && allowed(value) ? value : fallback;
}

// An index of a list of count items, or the fallback when the stored value is none.
int StoredIndex(const QSettings& store, const char* name, int count, int fallback) {
    bool ok = false;
    const int value = store.value(Key(name)).toInt(&ok);
    return ok && value >= 0 && value < count ? value : fallback;
}

}  // namespace

void SaveChoices(QSettings& store, const ConversionSettings& choices) {
    store.setValue(Key("FileType"), choices.fileType);
    store.setValue(Key("InputVersion"), choices.inputVersion);
    store.setValue(Key("OutputVersion"), choices.outputVersion);
    for (const auto& [selection, name] : kSelectionNames) {
        if (selection == choices.selection)
            store.setValue(Key("Selection"), QString::fromUtf8(name));
    }
    store.setValue(Key("InputPath"), ShownPath(choices.inputPath));
    store.setValue(Key("OutputDirectory"), ShownPath(choices.outputDirectory));
    store.setValue(Key("Mode"), choices.interactive ? QStringLiteral("interactive")
                                                    : QStringLiteral("automatic"));
}

std::optional<ConversionSettings> LoadChoices(const QSettings& store) {
    // SaveChoices always writes FileType, so its absence means nothing was saved.
    if (!store.contains(Key("FileType"))) return std::nullopt;
    // A default-constructed settings object supplies the fallback for each index that fails its
    // check.
    const ConversionSettings opening;
    ConversionSettings choices;
    choices.fileType = StoredIndex(store, "FileType", kFileTypeCount, opening.fileType);
    choices.inputVersion = StoredIndex(store, "InputVersion", kVersionCount, opening.inputVersion);
    choices.outputVersion =
        StoredIndex(store, "OutputVersion", kVersionCount, opening.outputVersion);
    const QString selection = store.value(Key("Selection")).toString();
    // An unknown or missing word matches no row and leaves the default selection.
    for (const auto& [value, name] : kSelectionNames) {
        if (selection == QString::fromUtf8(name)) choices.selection = value;
    }
    choices.inputPath = LocalPath(store.value(Key("InputPath")).toString());
    choices.outputDirectory = LocalPath(store.value(Key("OutputDirectory")).toString());
    // Anything but "automatic", even a missing value, means interactive here; LoadMigrationChoices
    // goes the other way and needs the exact word "interactive".
    choices.interactive = store.value(Key("Mode")).toString() != QStringLiteral("automatic");
    return choices;
}

void SaveMigrationChoices(QSettings& store, const MigrationSettings& choices) {
    store.setValue(MigrationKey("OldFolder"), ShownPath(choices.oldPath));
    store.setValue(MigrationKey("NewFolder"), ShownPath(choices.newPath));
    store.setValue(MigrationKey("Version"), choices.version);
    store.setValue(MigrationKey("PlayerVersion"), choices.playerVersion);
    store.setValue(MigrationKey("Mode"), choices.interactive ? QStringLiteral("interactive")
                                                             : QStringLiteral("automatic"));
}

std::optional<MigrationSettings> LoadMigrationChoices(const QSettings& store) {
    if (!store.contains(MigrationKey("Version"))) return std::nullopt;
    MigrationSettings choices;
    choices.oldPath = LocalPath(store.value(MigrationKey("OldFolder")).toString());
    choices.newPath = LocalPath(store.value(MigrationKey("NewFolder")).toString());
    choices.version = StoredVersion(store, MigrationKey("Version"), SomeKindReads, kGralm14);
    // The version has to be settled first, because the fallback for the players' version is
    // derived from it. The stored number counts only if the player file kind can read that
    // version.
    choices.playerVersion = StoredVersion(
        store, MigrationKey("PlayerVersion"),
        [](int version) { return KindOf(kPlayerFiles).Reads(version); },
        DefaultPlayerVersion(choices.version));
    choices.interactive = store.value(MigrationKey("Mode")).toString() == "interactive";
    return choices;
}

// The window name serves as the key's group. The text is stored just as the field shows it,
// without a conversion to a local path.
void SaveLogFile(QSettings& store, const char* window, const QString& logFile) {
    store.setValue(Key("LogFile", window), logFile);
}

QString LoadLogFile(const QSettings& store, const char* window) {
    return store.value(Key("LogFile", window)).toString();
}

QStringList LoadRecentFolders(const QSettings& store) {
    QStringList folders = store.value(Key(kRecentFoldersKey)).toStringList();
    // Empty entries go before the cut, so they take none of the kRecentFolderCount places.
    folders.removeAll(QString());
    return folders.mid(0, kRecentFolderCount);
}

// A folder already listed moves to the front: adding B to A, B, C gives B, A, C. A new one added
// to a full list of eight makes nine, and the oldest drops off. Folders are compared as plain
// text, so two spellings of one folder are two entries.
void AddRecentFolder(QSettings& store, const QString& folder) {
    if (folder.isEmpty()) return;
    QStringList folders = LoadRecentFolders(store);
    folders.removeAll(folder);
    folders.prepend(folder);
    store.setValue(Key(kRecentFoldersKey), folders.mid(0, kRecentFolderCount));
}
