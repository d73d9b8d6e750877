#pragma once

#include <vector>

#include "core/log_file.h"
#include "driver/conversion_settings.h"
#include "driver/file_kinds.h"
#include "driver/kind_run.h"
#include "driver/name_lists.h"
#include "driver/run_files.h"
#include "driver/run_outcome.h"
#include "driver/user_interface.h"
#include "skill/skill_slot_table.h"

// A run of one file, a list or a folder, as the dialog or the command line asks for it, planned:
// the one kind's run and everything it holds for as long as it lasts.
struct OneKindPlan {
    explicit OneKindPlan(bool checkOnly) : guard(checkOnly) {}
    OneKindPlan(const OneKindPlan&) = delete;
    OneKindPlan& operator=(const OneKindPlan&) = delete;

    KindRun run;     // its lists, table and files are those below
    RunFiles guard;  // the run's own inputs, and the report's place
    NameListShelf lists;
    CSkillSlotTable skillTable;
    std::vector<FileJob> files;
};

// Plans the run in the order its user sees it: the report's place is judged, the race and class
// lists built (a list that cannot be read is warned of in the log, and the user, in an
// interactive run, edits or cancels each list), the skill table read, the files gathered, and the
// report's place judged again against them. False when the run ends there: the outcome says how
// (Refused, Cancelled, NoSkillTable, NothingGathered), and what was said is still pending. A list
// file or a log that cannot be read or written raises CGralmException.
bool PlanOneKindRun(const ConversionSettings& settings, const FileKind& kind, UserInterface& ui,
                    CLogFile& log, OneKindPlan& plan, RunOutcome& outcome);
