#pragma once

#include <optional>
#include <string>

#include "core/output_file.h"
#include "skill/skill_records.h"

// Writes the list as the Kestrune V2 "skills.dat" (Skill Files) or "herbs.dat" (any other
// file type) in the output folder; every section header follows the file type, whatever the
// record's own type. Gives the path only when the file was written whole; an empty list makes
// no file.
std::optional<std::string> WriteSkillFile(int fileType, const OutputFolder& folder,
                                          const CSkillV14List& list);
