#include "core/driver/conversion_run.h"

#include "core/driver/file_driver.h"
#include "core/driver/gather_files.h"
#include "core/driver/skill_table_lookup.h"
#include "core/messages.h"
#include "core/name_lists.h"
#include "skill/skill_slot_table.h"

RunOutcome OnConvert(const ConversionSettings& settings, UserInterface& ui) {
    g_nWarnings = 0;
    RunOutcome outcome;

    // Every type but the skill and herb tables gets both lists, whether its converter uses
    // them or not. A cancelled list ends the run; messages pending by then stay pending.
    NameList races;
    NameList classes;
    bool isTable = settings.fileType == kSkillFiles || settings.fileType == kHerbFiles;
    if (!isTable) {
        if (!GetRaceList(races, settings, ui)) return outcome;
        if (!GetClassList(classes, settings, ui)) return outcome;
    }

    CSkillSlotTable skillTable;
    bool isArea = settings.fileType == kAreaFiles;
    if (isArea && !GetSkillTable(skillTable, settings, ui)) return outcome;

    // Nothing gathered ends the run without a word: there is nothing to report on.
    FileList files;
    if (!GatherFiles(files, settings)) return outcome;
    outcome.gathered = files.size();

    RunContext context{settings, races, classes, isArea ? &skillTable : nullptr};
    for (std::size_t i = 0; i < files.size(); ++i) {
        ui.Progress(i, files.size(), files[i]);
        if (ConvertFile(files[i], context, ui)) ++outcome.converted;
    }
    ui.Progress(files.size(), files.size(), "");

    theMessages.PushFormat("Done.  %d Files Converted.", static_cast<int>(outcome.converted));
    if (g_nWarnings != 0)
        theMessages.PushFormat("There were %d warnings. See Log file for details.",
                               static_cast<int>(g_nWarnings));
    ShowMessages(ui);
    outcome.finished = true;
    return outcome;
}
