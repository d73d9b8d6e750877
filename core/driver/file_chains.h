#pragma once

#include <string>

#include "core/driver/file_chain.h"

// The chain of each file type: load, convert, write. Each lives in its own <kind>_chain.cpp.
ChainOutcome ConvertClassFile(const std::string& path, const RunContext& context);
