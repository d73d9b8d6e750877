#pragma once

#include <memory>
#include <optional>
#include <string>

#include "classrace/race_records.h"
#include "core/output_file.h"

// Writes the race as "<output folder>/<Name>.race" and logs "Race File Created:" with the path.
// Gives the path only when the file was written whole; given no record it writes nothing.
std::optional<std::string> WriteV2RaceFile(const OutputFolder& folder,
                                           std::unique_ptr<CRaceData> record);
