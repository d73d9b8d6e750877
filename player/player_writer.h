#pragma once

#include <memory>
#include <string>

#include "player/player_records.h"

// Writes the character to outputDirectory/<Name>.dat and consumes it. True only when the file
// was written whole; no character, a name that cannot be a file name or a failed write give
// false (the reason is logged).
bool WriteV2PlayerFile(const std::string& outputDirectory, std::unique_ptr<CCharacterV2> character);
