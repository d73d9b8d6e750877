#include "core/driver/conversion_run.h"

#include <vector>

#include "area/area_references.h"
#include "core/driver/file_driver.h"
#include "core/driver/gather_files.h"
#include "core/driver/skill_table_lookup.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/name_lists.h"
#include "core/output_file.h"
#include "skill/skill_slot_table.h"

namespace {

// Holds a check run off the disk for as long as it lasts, however it ends.
class CheckScope {
  public:
    explicit CheckScope(bool checkOnly)
        : m_dryRun(OutputFile::IsDryRun()), m_suppressed(theLog.Suppressed()) {
        if (!checkOnly) return;
        OutputFile::SetDryRun(true);
        theLog.SetSuppressed(true);
    }
    ~CheckScope() {
        OutputFile::SetDryRun(m_dryRun);
        theLog.SetSuppressed(m_suppressed);
    }
    CheckScope(const CheckScope&) = delete;
    CheckScope& operator=(const CheckScope&) = delete;

  private:
    bool m_dryRun;
    bool m_suppressed;
};

}  // namespace

RunOutcome OnConvert(const ConversionSettings& settings, UserInterface& ui) {
    CheckScope check(settings.checkOnly);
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

    AreaReferenceIndex areaIndex;
    const bool checkAreas = isArea && settings.checkOnly;
    RunContext context{settings, races, classes, isArea ? &skillTable : nullptr,
                       checkAreas ? &areaIndex : nullptr};
    for (std::size_t i = 0; i < files.size(); ++i) {
        ui.Progress(i, files.size(), files[i]);
        if (ConvertFile(files[i], context, ui)) ++outcome.converted;
    }
    ui.Progress(files.size(), files.size(), "");

    if (checkAreas) {
        std::vector<RunFinding> dangling = areaIndex.FindDangling();
        outcome.danglingReferences = dangling.size();
        ui.RunFindings(dangling);
    }

    theMessages.PushFormat("Done.  %d Files Converted.", static_cast<int>(outcome.converted));
    if (g_nWarnings != 0)
        theMessages.PushFormat("There were %d warnings. See Log file for details.",
                               static_cast<int>(g_nWarnings));
    if (outcome.danglingReferences == 1)
        theMessages.Push("1 reference names a vnum that no area of this run defines.");
    else if (outcome.danglingReferences > 1)
        theMessages.PushFormat("%d references name vnums that no area of this run defines.",
                               static_cast<int>(outcome.danglingReferences));
    ShowMessages(ui);
    outcome.finished = true;
    return outcome;
}
