#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/output_file.h"
#include "player/player_records.h"

// Writes the character to <output folder>/<Name>.dat and consumes it. Gives the path only when
// the file was written whole; no character, a name that cannot be a file name or a failed write
// give nothing (the reason is logged).
std::optional<std::string> WriteV2PlayerFile(const OutputFolder& folder,
                                             std::unique_ptr<CCharacterV2> character);
