#pragma once

#include <string>

// What an area file is, judged from its start alone, without reading it as an area.

// Whether a file of an area list holds help texts rather than an area: its first section is
// "#HELPS".
bool IsHelpFile(const std::string& path);
