#pragma once

#include <optional>
#include <string>

#include "driver/conversion_settings.h"

// What the command line asks for: either a run with its settings (settings.reportPath: where
// --report puts the JSON account of the run), or an exit status right away (0 after --help or
// --version, 2 after a usage error; the texts are already printed).
struct CommandLine {
    ConversionSettings settings;
    std::string logPath;  // --log: where the log goes (empty: Vantrel.log in the working folder)
    std::optional<int> exitNow;
};

// vantrel [options] INPUT
CommandLine ParseCommandLine(int argc, char** argv);
