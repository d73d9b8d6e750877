#pragma once

#include <memory>
#include <string>

#include "area/area_records.h"

class OutputFile;

// Writes the converted area as the Kestrune V2 file "<area name>.are" in the output directory
// and releases the area, at once. True only when the file was written whole; the outcome is logged
// ("Area File Created:" and the path, or why the file could not be written). No area, no file.
bool WriteV2AreaFile(const std::string& outputDirectory, std::unique_ptr<CAreaDataV2> area);

// The whole Kestrune V2 area text.
void WriteV2Area(OutputFile& out, const CAreaDataV2& area);
