#pragma once

#include <cstddef>

#include "core/driver/conversion_settings.h"
#include "core/user_interface.h"

// How a run ended, for callers that report it (the command line's exit status).
struct RunOutcome {
    bool finished = false;  // false: ended early (cancelled list, no skill table, nothing gathered)
    std::size_t gathered = 0;
    std::size_t converted = 0;
    std::size_t danglingReferences = 0;  // area check runs only
};

// One press of Convert: builds the name lists, gathers the input files and converts each one,
// talking to the user only through ui. An error outside the per-file drivers (a list file
// that cannot be read, the log failing twice) leaves the run as CGralmException; messages
// logged by then stay pending. A check run (settings.checkOnly) writes no output file and
// nothing to the log while it lasts.
RunOutcome OnConvert(const ConversionSettings& settings, UserInterface& ui);
