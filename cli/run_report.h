#pragma once

#include <string>
#include <vector>

#include "driver/conversion_run.h"
#include "driver/migration.h"

// The account of one run that --report writes as JSON: every gathered file with its output
// path, whether it was converted, its warnings and its messages; the references a check of
// areas found dangling; the messages the run left pending when it ended early; and the totals.
std::string RunReportJson(const RunOutcome& outcome, bool check,
                          const std::vector<std::string>& leftOver);

// Writes the report whole or not at all, also in a check run. False when it could not be
// written; the reason is pending in theMessages then.
bool WriteRunReport(const std::string& path, const RunOutcome& outcome, bool check,
                    const std::vector<std::string>& leftOver);

// The account of a migration that --report writes: the same as a run's for every file of every
// kind's run, with the totals of each kind, the files carried over, the files that failed with
// why, and the list entries left out.
std::string MigrationReportJson(const MigrationOutcome& outcome, const MigrationSettings& settings);

// Writes the migration's report whole or not at all, also in a check. False when it could not
// be written; the reason is pending in theMessages then.
bool WriteMigrationReport(const std::string& path, const MigrationOutcome& outcome,
                          const MigrationSettings& settings);
