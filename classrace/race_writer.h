#pragma once

#include <memory>
#include <string>

#include "classrace/race_records.h"

// Writes the race as "<outputDirectory>/<Name>.race" and logs "Race File Created:" with the
// path. True only when the file was written whole; given no record it writes nothing.
bool WriteV2RaceFile(const std::string& outputDirectory, std::unique_ptr<CRaceData> record);
