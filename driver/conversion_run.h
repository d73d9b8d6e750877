#pragma once

#include "core/log_file.h"
#include "driver/conversion_settings.h"
#include "driver/file_kinds.h"
#include "driver/run_outcome.h"
#include "driver/user_interface.h"

// One press of Convert: a plan of one kind's run (the report's place judged, the name lists and
// the skill table built, the input files gathered), carried out by ExecuteRun, talking to the
// user only through ui and writing to the log given (the program's own by default). A check run
// (settings.checkOnly) writes no output file and nothing to the log.
RunOutcome OnConvert(const ConversionSettings& settings, UserInterface& ui);
RunOutcome OnConvert(const ConversionSettings& settings, UserInterface& ui, CLogFile& log);

// The same run with the given kind in place of the file type's own row (tests give a kind of
// their own).
RunOutcome OnConvert(const ConversionSettings& settings, const FileKind& kind, UserInterface& ui);
