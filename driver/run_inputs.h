#pragma once

#include <string>

#include "core/log_file.h"
#include "driver/kind_run.h"
#include "driver/name_lists.h"
#include "driver/run_outcome.h"
#include "driver/user_interface.h"
#include "skill/skill_slot_table.h"

// Gets what a kind's run converts its files with, before its first file: the lists that are
// there but cannot be read are warned of (counted in outcome.warnings and in the run's
// warningsBeforeFiles), the race and class lists are taken from the shelf (which reads each, and
// lets the user edit it, once), and the skill table is read into skillTable (the one the user
// named, or the one found beside the input). Sets the run's races, classes and skillTable. False
// when the run ends here: outcome.end says why (Cancelled, NoSkillTable). A list file or a log
// that cannot be read or written raises CGralmException.
bool GetRunInputs(KindRun& run, const ListPlace& place, const std::string& skillsPath,
                  NameListShelf& lists, CSkillSlotTable& skillTable, CLogFile& log,
                  UserInterface& ui, RunOutcome& outcome);
