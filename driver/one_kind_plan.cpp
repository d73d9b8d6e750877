#include "driver/one_kind_plan.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/list_files.h"
#include "driver/gather_files.h"
#include "driver/run_inputs.h"

namespace {

// How the files of a run of the dialog or the command line are handled, as its settings say.
RunRules RulesOf(const ConversionSettings& settings) {
    RunRules rules;
    rules.checkOnly = settings.checkOnly;
    rules.interactive = settings.interactive;
    rules.jobs = settings.jobs;
    rules.checksAcrossFiles = settings.checkOnly || settings.checkReferences;
    rules.skipUnknownSections = settings.skipUnknownSections;
    rules.skillsPath = settings.skillsPath;
    return rules;
}

// Every file the run reads but the ones it gathers: the input file or the list naming the
// files, and the race and class lists and the skill table it looks for.
void AddOwnInputs(RunFiles& runFiles, const ConversionSettings& settings, const FileKind& kind) {
    if (settings.selection == Selection::SingleFile || settings.selection == Selection::UseList)
        runFiles.AddInput(settings.inputPath);
    AddListsFoundFor(runFiles, kind, settings.inputPath, settings.skillsPath);
}

// Why the report may not go where it is asked to: a place that is not a regular file, an input
// of the run, the log, or a folder that is not there.
std::optional<std::string> ReportRefusal(RunFiles& runFiles, const std::string& report,
                                         const CLogFile& log) {
    if (std::optional<std::string> refusal = ReportPlaceRefusal(report)) return refusal;
    if (std::optional<std::string> refusal =
            ReportReplacementRefusal(runFiles, report, log.FileName()))
        return refusal;
    return ReportFolderRefusal(report);
}

// Refuses the run when its report may not go where it is asked to (the outcome says why), or
// keeps that place for the report.
bool RefusesReport(RunFiles& runFiles, const ConversionSettings& settings, const CLogFile& log,
                   RunOutcome& outcome) {
    if (settings.reportPath.empty()) return false;
    if (std::optional<std::string> refusal = ReportRefusal(runFiles, settings.reportPath, log)) {
        outcome.refusal = std::move(*refusal);
        outcome.end = RunEnd::Refused;
        return true;
    }
    runFiles.ReserveForReport(settings.reportPath);
    return false;
}

// The run's files, each with the one output folder of the run.
std::vector<FileJob> JobsOf(FileList&& files, const std::string& outputDirectory) {
    std::vector<FileJob> jobs;
    jobs.reserve(files.size());
    for (std::string& file : files) jobs.push_back({std::move(file), outputDirectory});
    return jobs;
}

}  // namespace

bool PlanOneKindRun(const ConversionSettings& settings, const FileKind& kind, UserInterface& ui,
                    CLogFile& log, OneKindPlan& plan, RunOutcome& outcome) {
    // The report is judged before the run reads or writes anything: a run that ends early
    // writes it all the same.
    RunFiles& runFiles = plan.guard;
    AddOwnInputs(runFiles, settings, kind);
    if (RefusesReport(runFiles, settings, log, outcome)) return false;

    KindRun& run = plan.run;
    run.kind = &kind;
    run.inputVersion = settings.inputVersion;
    run.outputVersion = settings.outputVersion;
    run.inputPath = settings.inputPath;
    run.rules = RulesOf(settings);

    // A cancelled list ends the run; messages pending by then stay pending.
    const ListPlace place{settings.inputVersion, settings.inputPath, settings.interactive};
    if (!GetRunInputs(run, place, settings.skillsPath, plan.lists, plan.skillTable, log, ui,
                      outcome))
        return false;

    // Nothing gathered ends the run without a box: there is nothing to report on.
    outcome.end = RunEnd::NothingGathered;
    FileList files;
    if (!GatherFiles(files, settings)) return false;
    plan.files = JobsOf(std::move(files), settings.outputDirectory);
    run.files = plan.files;
    // Judged again with the files gathered.
    runFiles.AddInputs(plan.files);
    if (RefusesReport(runFiles, settings, log, outcome)) return false;

    run.warningsBeforeFiles = outcome.warnings;
    return true;
}
