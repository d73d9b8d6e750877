#pragma once

#include <string>

#include "core/driver/file_chain.h"
#include "core/user_interface.h"

// Converts one file through the chain of the run's file type and routes what it had to say:
// to the log (and, in an interactive run or after an error, to a box). True only when the
// output file was written whole.
bool ConvertFile(const std::string& path, const RunContext& context, UserInterface& ui);
