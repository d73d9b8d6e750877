#include "driver/conversion_run.h"

#include <exception>
#include <new>
#include <vector>

#include "area/area_references.h"
#include "core/gralm_exception.h"
#include "core/messages.h"
#include "driver/file_driver.h"
#include "driver/gather_files.h"
#include "driver/message_routing.h"
#include "driver/name_lists.h"
#include "driver/skill_table_lookup.h"
#include "skill/skill_slot_table.h"

namespace {

// The summary closes a run that went through: it is shown, never logged.
void ShowSummary(const RunOutcome& outcome, UserInterface& ui) {
    theMessages.PushFormat("Done.  %d Files Converted.", static_cast<int>(outcome.converted));
    if (outcome.warnings != 0)
        theMessages.PushFormat("There were %d warnings. See Log file for details.",
                               static_cast<int>(outcome.warnings));
    const std::size_t dangling = outcome.danglingReferences.size();
    if (dangling == 1)
        theMessages.Push("1 reference names a vnum that no area of this run defines.");
    else if (dangling > 1)
        theMessages.PushFormat("%d references name vnums that no area of this run defines.",
                               static_cast<int>(dangling));
    ShowMessages(ui);
}

void Run(const ConversionSettings& settings, const FileKind& kind, UserInterface& ui,
         RunOutcome& outcome) {
    // The lists are built for every kind that has them, whether its converter uses them or not.
    // A cancelled list ends the run; messages pending by then stay pending.
    NameList races;
    NameList classes;
    if (kind.usesNameLists) {
        if (!GetRaceList(races, settings, ui)) return;
        if (!GetClassList(classes, settings, ui)) return;
    }

    CSkillSlotTable skillTable;
    if (kind.usesSkillTable && !GetSkillTable(skillTable, settings, ui)) return;

    // Nothing gathered ends the run without a word: there is nothing to report on.
    FileList files;
    if (!GatherFiles(files, settings)) return;
    outcome.gathered = files.size();

    AreaReferenceIndex areaIndex;
    const bool checkAreas = settings.checkOnly && kind.type == kAreaFiles;
    const RunContext context{settings, races, classes, kind.usesSkillTable ? &skillTable : nullptr,
                             checkAreas ? &areaIndex : nullptr};
    const OutputFolder output(settings.outputDirectory, settings.checkOnly);
    for (std::size_t i = 0; i < files.size(); ++i) {
        ui.Progress(i, files.size(), files[i]);
        const FileResult file = ConvertFile(files[i], kind, output, context);
        outcome.files.push_back(ReportOf(file, kind, settings));
        const FileReport& report = outcome.files.back();
        outcome.warnings += report.warnings;
        if (report.converted) ++outcome.converted;
        RouteFileMessages(file, kind, settings, ui);
        ui.FileDone(report);
    }
    ui.Progress(files.size(), files.size(), "");

    if (checkAreas) {
        outcome.danglingReferences = areaIndex.FindDangling();
        ui.RunFindings(outcome.danglingReferences);
    }
    ShowSummary(outcome, ui);
    outcome.finished = true;
}

}  // namespace

RunOutcome OnConvert(const ConversionSettings& settings, UserInterface& ui) {
    return OnConvert(settings, KindOf(settings.fileType), ui);
}

RunOutcome OnConvert(const ConversionSettings& settings, const FileKind& kind, UserInterface& ui) {
    RunOutcome outcome;
    try {
        Run(settings, kind, ui, outcome);
    } catch (const CGralmException&) {
        // Whatever ended the run has said why; it stays pending for the caller to show.
        outcome.failed = true;
    } catch (const std::bad_alloc&) {
        theMessages.Push("Not enough memory to go on with the run.");
        outcome.failed = true;
    } catch (const std::exception& error) {
        theMessages.PushFormat("The run could not go on: %s", error.what());
        outcome.failed = true;
    }
    return outcome;
}
