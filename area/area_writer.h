#pragma once

#include <memory>
#include <optional>
#include <string>

#include "area/area_records.h"
#include "core/output_file.h"

// Writes the converted area as the Kestrune V2 file "<area name>.are" in the output folder and
// releases the area, at once. Gives the path only when the file was written whole; the outcome
// is logged ("Area File Created:" and the path, or why the file could not be written). No area,
// no file. An area with help entries of its own (CAreaDataV2::Helps) has them written first, as
// they were read, to "<area name>.help.are" beside it ("Help File Created:" and the path, given
// in helpPath); when that file cannot be written the area is not written either.
std::optional<std::string> WriteV2AreaFile(const OutputFolder& folder,
                                           std::unique_ptr<CAreaDataV2> area,
                                           std::string* helpPath = nullptr);

// The whole Kestrune V2 area text.
void WriteV2Area(OutputFile& out, const CAreaDataV2& area);
