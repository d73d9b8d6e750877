#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/file_types.h"
#include "driver/conversion_settings.h"
#include "driver/file_report.h"
#include "driver/gather_files.h"
#include "driver/installation_walk.h"
#include "driver/kind_run.h"

// What a migration of a whole game installation is asked to do.
struct MigrationSettings {
    std::string oldPath;     // the installation as it is: read, never written to
    std::string newPath;     // where the new installation goes: a folder that is empty or not there
    int version = kGralm14;  // the installation's version: its areas, classes, races, tables
    int playerVersion = kGralm102a;  // the version of its player files
    bool checkOnly = false;          // the same migration, but nothing is written, not even folders
    bool interactive = false;
    unsigned jobs = 0;       // files converted at once in each kind's run (0: one per processor)
    std::string reportPath;  // where the caller writes its account of the migration (empty: none)
    bool skipUnknownSections = false;  // as ConversionSettings::skipUnknownSections
    std::string skillsPath;  // the areas' skill table, instead of OLD/system/skills.dat (empty)
    std::string logPath;     // the migration's log, instead of NEW/Vantrel.log (empty)
};

// The version of an installation's player files when nobody says: its own version when players
// are read in it, otherwise Gralm 1.02a, whose player files every later Gralm kept.
int DefaultPlayerVersion(int installationVersion);

inline constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

// One entry of an installation's list and what becomes of the file it names.
struct ListEntry {
    std::string text;                // the entry as the old list has it
    std::size_t job = kNoIndex;      // the file goes through its kind's run: its index there
    std::size_t carried = kNoIndex;  // the file is carried over: its index in the plan's carried
    std::string noFile;  // why no file goes with it (there is none, or it is no file): else empty
};

// A list of the installation (area.lst, class.lst, race.lst) written anew for the new tree: the
// entries in the old order, each naming what its file became, and the old list's other lines
// kept in their places.
struct PlannedList {
    int kind;
    std::string oldPath;
    std::string newPath;
    std::vector<ListEntry> entries;
    ListFileLines old;  // its entries are those above, in the same order
};

// The run of one kind over its files of the installation.
struct PlannedRun {
    int kind;
    int version;            // the version the files are read at
    std::string inputPath;  // the kind's folder in the old tree: its name lists and skill table
                            // are found from there, as a run over that folder finds them
    std::vector<FileJob> files;
};

// Player files of a version other than the one asked for: the folder holds none of that one,
// and a run at this version would take some.
struct OtherPlayerFiles {
    int version;
    std::string folder;
};

// Which file of the old tree goes through which kind's run, what is carried over, and which
// lists are written anew. Paths begin with the old and new folders as they were given.
struct MigrationPlan {
    std::string oldRoot;  // without a trailing "/"
    std::string newRoot;
    std::string logPath;  // the migration's log, in the new tree
    // Per kind, the version its files are read at and whether its chain reads that version (a
    // kind it does not read is carried over unchanged).
    std::array<int, kFileTypeCount> versions{};
    std::array<bool, kFileTypeCount> converts{};
    std::vector<PlannedFolder> folders;  // the new tree's folders, each after the one above it
    std::vector<PlannedRun> runs;        // in the order of the kinds; none without files
    std::vector<CarryOver> carried;      // in the old tree's order, folders before what is below
    std::vector<PlannedList> lists;
    std::vector<FailedFile> failed;  // what can be neither converted nor carried over
    // The folder of the old tree that NEW, or the folder NEW goes into, is under another name:
    // a migration would write into the old tree. Empty when there is none.
    std::string newInsideOld;
    // Files that a list names but does not make an entry of, which are carried over: why.
    std::vector<FailedFile> notConverted;
    std::optional<OtherPlayerFiles> otherPlayerFiles;
};

// Plans the migration of an installation that MigrationRefusal (driver/migration_refusal.h) lets
// through. Reads the old tree (its lists, and the first line of each area the area list names)
// and writes nothing.
MigrationPlan PlanMigration(const MigrationSettings& settings);
