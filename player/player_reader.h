#pragma once

#include <memory>
#include <string>

#include "player/player_records.h"

class TextReader;

// Reads one old player file (Gralm 1.02a, Kestrune 1.xx). No record when the file cannot be
// opened; a fault inside a field leaves as CGralmException after the file is closed.
std::unique_ptr<CCharacterV1> LoadV1pFile(const std::string& path);
// The same from a reader already opened on path; one that could not open it gives no record,
// as a path that cannot be opened does.
std::unique_ptr<CCharacterV1> LoadV1pFile(TextReader& file, const std::string& path);
