#pragma once

#include "driver/conversion_settings.h"
#include "driver/user_interface.h"
#include "skill/skill_slot_table.h"

// Reads the table the settings name (skillsPath), or else finds "skills.dat" beside the input or in
// the "system" folder beside the input's folder and loads it into the (empty) table. A missing file
// is shown in a box naming both places. True when the table holds at least one skill.
bool GetSkillTable(CSkillSlotTable& table, const ConversionSettings& settings, UserInterface& ui);
