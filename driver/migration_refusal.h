#pragma once

#include <optional>
#include <string>

#include "driver/migration_plan.h"

// Refusals answer as driver/run_files.h says: nothing when it may be done, or the line that says
// why not.

// Why the migration may not be made as asked, as a usage error names it; nothing when it may.
// The old folder must be an installation's, and the new one neither it, inside it, holding it,
// nor a folder with anything in it; the report may not lie inside the old folder.
std::optional<std::string> MigrationRefusal(const MigrationSettings& settings);

// Why the report may not go where it is asked to in this plan (a file or folder the migration
// writes, a folder that is not there and that the migration, or a check, does not make); nothing
// when it may.
std::optional<std::string> PlannedReportRefusal(const MigrationPlan& plan,
                                                const std::string& report, bool checkOnly);
