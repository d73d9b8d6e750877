#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/conversion_run.h"
#include "driver/conversion_settings.h"
#include "driver/file_report.h"
#include "driver/migration.h"

// The text without its carriage returns, every further line begun with the indent, so that a
// message of several lines keeps to the indent of its first when it is listed.
std::string Indented(std::string_view text, const char* indent);

// The heading that a migration puts above what each kind's run says: "Area Files of old/area:".
std::string RunHeading(const KindRun& run);

// The files of a run that were not converted, each with the message that says why.
std::vector<FailedFile> FailedFilesOf(const RunOutcome& outcome);

// The listing that follows a run's box texts when files failed, so that nobody needs the log to
// learn which and why: a heading, then each file's path and reason on a line of its own. Empty
// when nothing failed.
std::string FailedFilesText(const std::vector<FailedFile>& failed);

// What a migration came to, after the box texts of its runs: per kind, the files found,
// converted, carried over and failed; each failed file with its reason; the list entries left
// out; the links carried over; and the references that no area of the installation defines.
std::string MigrationSummaryText(const MigrationOutcome& outcome,
                                 const MigrationSettings& settings);

// Writes the summary, as MigrationSummaryText gives it, as the last block of the migration's log
// (none in a check, nor when the log already failed). A log that fails now is one failure more
// of the migration, named in its summary from then on.
void LogMigrationSummary(MigrationOutcome& outcome, const MigrationSettings& settings);

// Why a run gathered no file to convert, for a user who sees nothing else happen.
std::string NothingGatheredReason(const ConversionSettings& settings);

// What a run that ended before its last file tells besides its own messages: that it was
// stopped on request or ended and why, how many of its files were converted, which it never
// reached (the first twenty, then how many more), and where the log was meant to be (none named for
// a check, which keeps no log).
std::string PartWayText(const RunOutcome& outcome, const std::string& why,
                        const std::string& logFile);

// How a user interface names what a user chooses instead of a selection that does not fit: the
// window's words by default.
struct SelectionChoiceNames {
    const char* allInDir = "All in Dir";
    const char* migrate = "Migrate Installation";
};

// Why the input does not fit the run's selection, so that the user is told what to choose
// instead of a loader's failure per file: a folder given as one file or as a list ("... is a
// folder: choose All in Dir"), or a folder of player files kept in letter folders given whole.
// Empty when it fits, or when the input is not there (the run says so itself).
std::string SelectionMismatchReason(const ConversionSettings& settings,
                                    const SelectionChoiceNames& names = {});
