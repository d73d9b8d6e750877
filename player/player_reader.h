#pragma once

#include <memory>
#include <string>

#include "player/player_records.h"

class TextReader;

// Whether the open file's first non-blank line begins with a key this reader knows (or a
// comment, which it passes over): a file that begins otherwise is no player file. The file is
// read again from its start afterwards; a file that is not open answers true, and fails to load.
bool BeginsAsAPlayerFile(TextReader& file);

// Reads one old player file (Gralm 1.02a, Kestrune 1.xx). No record when the file cannot be
// opened; a fault inside a field leaves as CGralmException after the file is closed.
std::unique_ptr<CCharacterV1> LoadV1pFile(const std::string& path);
// The same from a reader already opened on path; one that could not open it gives no record,
// as a path that cannot be opened does.
std::unique_ptr<CCharacterV1> LoadV1pFile(TextReader& file, const std::string& path);
