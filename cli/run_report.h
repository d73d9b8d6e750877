#pragma once

#include <string>
#include <vector>

#include "driver/conversion_run.h"

// The account of one run that --report writes as JSON: every gathered file with its output
// path, whether it was converted, its warnings and its messages; the references a check of
// areas found dangling; the messages the run left pending when it ended early; and the totals.
std::string RunReportJson(const RunOutcome& outcome, bool check,
                          const std::vector<std::string>& leftOver);

// Writes the report whole or not at all, also in a check run. False when it could not be
// written; the reason is pending in theMessages then.
bool WriteRunReport(const std::string& path, const RunOutcome& outcome, bool check,
                    const std::vector<std::string>& leftOver);
