#pragma once

#include <string>

#include "skill/skill_records.h"

// Writes the list as the Kestrune V2 "skills.dat" (Skill Files) or "herbs.dat" (any other
// file type) in the output directory; every section header follows the file type, whatever
// the record's own type. True only when the file was written whole; an empty list makes no
// file.
bool WriteSkillFile(int fileType, const std::string& outputDirectory, const CSkillV14List& list);
