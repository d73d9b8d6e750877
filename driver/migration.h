#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/run_finding.h"
#include "driver/file_report.h"
#include "driver/migration_plan.h"
#include "driver/new_list.h"
#include "driver/user_interface.h"

// What became of the files of one kind, or of the other files, in a migration. Every file found
// is converted, carried over or failed.
struct KindTally {
    std::size_t found = 0;
    std::size_t converted = 0;
    std::size_t carriedOver = 0;
    std::size_t failed = 0;
};

// A file or folder of the new tree that lacks something of its old counterpart: its owner, its
// group, an attribute ("owner 1001 not kept, group 1001 not kept").
struct NotKept {
    std::string path;
    std::string what;
};

// What a migration came to, for the caller's summary and report. In a check, what it would come
// to: nothing was written.
struct MigrationOutcome {
    std::string refusal;     // the migration may not be made as asked: nothing was done
    std::string stopped;     // why the migration could not begin (the new folder cannot be made)
    bool cancelled = false;  // the user cancelled a name list: the migration stopped there
    // Why the migration ended before its end (a signal, a log that cannot be written): every
    // file not done by then is failed with that reason, and no list is written.
    std::string interrupted;
    bool stoppedOnRequest = false;  // the user asked it to stop: it ended after the files in hand
    std::array<int, kFileTypeCount> versions{};     // per kind, the version it was read at
    std::array<bool, kFileTypeCount> converts{};    // per kind: false when carried over unchanged
    std::array<KindTally, kFileTypeCount> kinds{};  // in the order of FileType
    KindTally others;                               // files no kind claims
    std::vector<FileReport> files;         // every file of every kind's run, in the runs' order
    std::vector<CarryOver> carried;        // every file and link carried over
    std::vector<FailedFile> failed;        // every file that failed, with why
    std::vector<FailedFile> notConverted;  // files a list names that are carried over: why
    std::optional<OtherPlayerFiles> otherPlayerFiles;  // none of the player version asked for
    std::vector<LeftOutEntry> leftOut;                 // entries the new lists leave out
    std::vector<NotKept> notKept;  // what the new tree could not be given of the old
    // Why the new tree was not put in NEW's place (NEW is as it was); empty when it was.
    std::string thrownAway;
    std::vector<std::string> staleRemoved;  // what migrations that did not finish left, removed
    std::vector<RunFinding> danglingReferences;  // references that no area defines
    std::vector<std::string> leftOver;           // what runs that ended early left to say
    std::string logPath;     // the new tree's log, once the migration wrote to it (not in a check)
    bool logFailed = false;  // the log could not be written: nothing more goes to it
    std::size_t gathered = 0;  // files that went to a kind's run
    std::size_t converted = 0;
    uint32_t warnings = 0;

    // Nothing failed: every file found was converted or carried over, every list entry names
    // what its file became, and the player files, if any, were of the version asked for.
    bool Succeeded() const {
        return refusal.empty() && stopped.empty() && !cancelled && !stoppedOnRequest &&
               interrupted.empty() && failed.empty() && thrownAway.empty() && !otherPlayerFiles &&
               std::all_of(leftOut.begin(), leftOut.end(),
                           [](const LeftOutEntry& entry) { return entry.reason.empty(); });
    }
};

// Moves a whole game installation, as PlanMigration plans it: makes the new tree's folders and
// points the log there (the new tree's "Vantrel.log", carried over first when the old tree has
// one), converts each kind's files in a run of their own, gives each output its input's
// permission bits, carries the other files over, and writes the new lists. Each run talks to the
// user through ui as a run of its own would; its progress is shown as the migration's. Nothing
// in the old tree is written to; a check writes nothing at all. The log's first block names what
// is migrated and how; its last, the summary, is written by LogMigrationSummary.
MigrationOutcome Migrate(const MigrationSettings& settings, UserInterface& ui);
