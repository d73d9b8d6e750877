#pragma once

#include <string>

#include "driver/user_interface.h"
#include "skill/skill_slot_table.h"

// Reads the table the user named (skillsPath), or else finds "skills.dat" beside the input or in
// the "system" folder beside the input's folder and loads it into the (empty) table. A missing file
// is shown in a box naming both places. True when the table holds at least one skill.
bool GetSkillTable(CSkillSlotTable& table, const std::string& inputPath,
                   const std::string& skillsPath, UserInterface& ui);
