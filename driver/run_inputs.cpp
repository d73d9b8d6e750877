/*
 * Gives the run its name lists first and its skill table second, and stops at the first that
 * cannot be had. outcome.end takes the reason before each step that can stop the run, so it counts
 * only when the answer is false.
 */
#include "driver/run_inputs.h"

#include "driver/file_kinds.h"
#include "driver/skill_table_lookup.h"

bool GetRunInputs(KindRun& run, const ListPlace& place, const std::string& skillsPath,
                  NameListShelf& lists, CSkillSlotTable& skillTable, CLogFile& log,
                  UserInterface& ui, RunOutcome& outcome) {
    const FileKind& kind = *run.kind;
    // The lists are built for every kind that has them, whether its converter uses them or not.
    if (kind.usesNameLists) {
        WarnOfUnreadableLists(place, run.rules.checkOnly, log, ui, outcome.warnings);
        run.warningsBeforeFiles = outcome.warnings;
        outcome.end = RunEnd::Cancelled;
        run.races = lists.Races(place, kind.type == kPlayerFiles, ui);
        if (!run.races) return false;
        run.classes = lists.Classes(place, ui);
        if (!run.classes) return false;
    } else {
        // Static because the run keeps pointers to it after this call returns.
        static const NameList none;
        run.races = run.classes = &none;
    }
    if (kind.usesSkillTable) {
        outcome.end = RunEnd::NoSkillTable;
        if (!GetSkillTable(skillTable, place.inputPath, skillsPath, ui)) return false;
        run.skillTable = &skillTable;
    }
    return true;
}
