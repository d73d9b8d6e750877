#pragma once

#include <optional>

#include "driver/migration_plan.h"

// What "vantrel migrate" asks for: either a migration with its settings, or an exit status right
// away (0 after --help, 2 after a usage error; the texts are already printed).
struct MigrateCommandLine {
    MigrationSettings settings;
    // Migrate an installation whose areas are Kestrune 2.xx files already.
    bool force = false;
    std::optional<int> exitNow;
};

// vantrel migrate [options] OLD NEW; argv[0] is the word "migrate".
MigrateCommandLine ParseMigrateCommandLine(int argc, char** argv);
