#include "driver/conversion_run.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "core/file_changes.h"
#include "core/gralm_exception.h"
#include "core/list_files.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/run_signals.h"
#include "driver/file_driver.h"
#include "driver/file_pipeline.h"
#include "driver/gather_files.h"
#include "driver/message_routing.h"
#include "driver/name_lists.h"
#include "driver/run_files.h"
#include "driver/skill_table_lookup.h"
#include "skill/skill_slot_table.h"

namespace {

// The summary closes a run that went through: it is shown, never logged.
void ShowSummary(const RunOutcome& outcome, const ConversionSettings& settings,
                 const FileKind& kind, UserInterface& ui) {
    theMessages.PushFormat("Done.  %d Files Converted.", static_cast<int>(outcome.converted));
    // A table the user named is named back: spells named by the wrong table go unnoticed.
    if (kind.usesSkillTable && !settings.skillsPath.empty())
        theMessages.PushFormat("Skill table used: %s", settings.skillsPath.c_str());
    if (outcome.warnings != 0)
        theMessages.PushFormat("There were %d warnings. See Log file for details.",
                               static_cast<int>(outcome.warnings));
    const std::size_t dangling = outcome.danglingReferences.size();
    if (dangling == 1)
        theMessages.Push("1 reference names a vnum that no area of this run defines.");
    else if (dangling > 1)
        theMessages.PushFormat("%d references name vnums that no area of this run defines.",
                               static_cast<int>(dangling));
    // A migration says it once, for all its areas, in its own summary.
    if (outcome.failedOnUnknownSections != 0 && settings.selection != Selection::Given)
        theMessages.Push(UnknownSectionsNote(outcome.failedOnUnknownSections));
    ShowMessages(ui);
}

// A list that is there but cannot be read is a warning of the run, in a log block of its own
// before any file's (a check, which writes no log, shows it).
void WarnOfUnreadableLists(const ConversionSettings& settings, UserInterface& ui,
                           RunOutcome& outcome) {
    for (const std::string& warning : UnreadableListWarnings(settings)) {
        ++outcome.warnings;
        if (settings.checkOnly) {
            ui.ShowBox(warning);
        } else {
            MessageList block;
            block.Push(warning);
            theLog.Write(block);
        }
    }
}

// Every file the run reads but the ones it gathers: the input file or the list naming the
// files, and the race and class lists and the skill table it looks for.
void AddOwnInputs(RunFiles& runFiles, const ConversionSettings& settings, const FileKind& kind) {
    if (settings.selection == Selection::SingleFile || settings.selection == Selection::UseList)
        runFiles.AddInput(settings.inputPath);
    if (kind.usesNameLists) {
        runFiles.AddInput(FindListFile(ListFileKind::RaceList, settings.inputPath));
        runFiles.AddInput(FindListFile(ListFileKind::ClassList, settings.inputPath));
    }
    if (kind.usesSkillTable)
        runFiles.AddInput(!settings.skillsPath.empty()
                              ? settings.skillsPath
                              : FindListFile(ListFileKind::SkillTable, settings.inputPath));
}

// Where the output of the run's file i goes.
const std::string& OutputDirectoryOf(const ConversionSettings& settings, std::size_t i) {
    if (settings.selection == Selection::Given) return settings.givenFiles[i].outputDirectory;
    return settings.outputDirectory;
}

// How many files the run converts at once: one in an interactive run, which may have to ask
// the user about a file, and never more than there are files. Unless told, one per processor.
unsigned ThreadsFor(const ConversionSettings& settings, std::size_t fileCount) {
    if (settings.interactive || fileCount < 2) return 1;
    unsigned jobs = settings.jobs;
    if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>(jobs, fileCount));
}

// Why the report may not go where it is asked to; empty when it may.
std::string ReportRefusal(RunFiles& runFiles, const std::string& report) {
    if (std::string refusal = ReportPlaceRefusal(report); !refusal.empty()) return refusal;
    if (runFiles.IsInput(report))
        return "the report would replace " + report + ", an input file of this run";
    if (SameFile(report, theLog.FileName()))
        return "the report would replace the log file " + theLog.FileName();
    return "";
}

// Refuses the run when its report may not go where it is asked to (the outcome says why), or
// keeps that place for the report.
bool RefusesReport(RunFiles& runFiles, const ConversionSettings& settings, RunOutcome& outcome) {
    if (settings.reportPath.empty()) return false;
    outcome.refusal = ReportRefusal(runFiles, settings.reportPath);
    // Its folder is judged here, not in ReportRefusal, which a migration asks before it makes
    // the folders its report may go into; a migration's runs leave that to the migration.
    if (outcome.refusal.empty() && !settings.outputFoldersMadeFirst)
        outcome.refusal = ReportFolderRefusal(settings.reportPath);
    if (outcome.refusal.empty()) {
        runFiles.ReserveForReport(settings.reportPath);
        return false;
    }
    outcome.end = RunEnd::Refused;
    return true;
}

// What the file says names its outputs where the user will find them, not where they were built.
void ShowAsNamed(FileResult& file, const ConversionSettings& settings) {
    file.said.messages.ReplaceAll(settings.writtenRoot, settings.shownRoot);
    auto show = [&settings](std::string& output) {
        if (output.compare(0, settings.writtenRoot.size(), settings.writtenRoot) == 0)
            output.replace(0, settings.writtenRoot.size(), settings.shownRoot);
    };
    show(file.chain.outputPath);
    for (std::string& extra : file.chain.extraOutputs) show(extra);
}

// The files from `from` on that the run never came to, named as not converted and why.
void NameTheFilesLeft(const FileList& files, std::size_t from, const std::string& reason,
                      RunOutcome& outcome) {
    for (std::size_t i = from; i < files.size(); ++i) {
        FileReport report;
        report.path = files[i];
        report.failure = reason;
        report.messages.Push(reason);
        outcome.files.push_back(std::move(report));
    }
}

// The code the log raises when it cannot be written.
constexpr uint32_t kLogFault = 200;

void Run(const ConversionSettings& settings, const FileKind& kind, UserInterface& ui,
         RunOutcome& outcome) {
    // The report is judged before the run reads or writes anything: a run that ends early
    // writes it all the same.
    FileList files;
    RunFiles runFiles(settings.checkOnly);
    AddOwnInputs(runFiles, settings, kind);
    if (RefusesReport(runFiles, settings, outcome)) return;

    // The lists are built for every kind that has them, whether its converter uses them or not.
    // A cancelled list ends the run; messages pending by then stay pending.
    NameList races;
    NameList classes;
    if (kind.usesNameLists) WarnOfUnreadableLists(settings, ui, outcome);
    outcome.end = RunEnd::Cancelled;
    if (kind.usesNameLists) {
        if (!GetRaceList(races, settings, ui)) return;
        if (!GetClassList(classes, settings, ui)) return;
    }

    outcome.end = RunEnd::NoSkillTable;
    CSkillSlotTable skillTable;
    if (kind.usesSkillTable && !GetSkillTable(skillTable, settings, ui)) return;

    // Nothing gathered ends the run without a box: there is nothing to report on.
    outcome.end = RunEnd::NothingGathered;
    if (!GatherFiles(files, settings)) return;
    outcome.gathered = files.size();
    // Judged again with the files gathered.
    runFiles.AddInputs(files);
    if (RefusesReport(runFiles, settings, outcome)) return;

    const bool checkAcrossFiles =
        (settings.checkOnly || settings.checkReferences) && kind.crossFileCheck != nullptr;
    const std::unique_ptr<CrossFileCheck> runCheck =
        checkAcrossFiles ? kind.crossFileCheck() : nullptr;
    const RunContext context{settings, races, classes, kind.usesSkillTable ? &skillTable : nullptr,
                             checkAcrossFiles};
    // One guard per file, made when the file is taken up (on whichever thread converts it). It
    // keeps the file's finished outputs until the run's thread places them, in the run's order.
    std::vector<std::unique_ptr<FileOutputGuard>> guards(files.size());
    // A file that changed while it was read is read again, its outputs thrown away unplaced
    // with the guard that held them, until it holds still or fails.
    auto convert = [&](std::size_t i) {
        for (int reread = 0;; ++reread) {
            guards[i] = std::make_unique<FileOutputGuard>(runFiles, files[i]);
            OutputFolder output(OutputDirectoryOf(settings, i), settings.checkOnly,
                                guards[i].get());
            output.madeBeforeWriting = settings.outputFoldersMadeFirst;
            FileResult result = ConvertFile(files[i], kind, std::move(output), context);
            if (!result.changedWhileRead) return result;
            if (reread == kRereadsOfAChangingFile) break;
        }
        guards[i] = std::make_unique<FileOutputGuard>(runFiles, files[i]);
        return NeverHeldStill(files[i]);
    };
    // A signal from here on stops the run before its next file, the workers after theirs.
    const run_signals::StopPoint stopPoint;
    auto pipeline =
        std::make_unique<FilePipeline>(files.size(), ThreadsFor(settings, files.size()), convert);
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Files converted ahead but not yet placed are dropped with the pipeline.
        if (run_signals::StopRequested()) {
            const char* signal = run_signals::SignalName(run_signals::StopSignal());
            theMessages.PushFormat("The run was stopped by %s after %d of its %d files.", signal,
                                   static_cast<int>(i), static_cast<int>(files.size()));
            NameTheFilesLeft(
                files, i, std::string("not converted: the run was stopped by ") + signal, outcome);
            outcome.end = RunEnd::Stopped;
            return;
        }
        if (ui.StopRequested()) {
            outcome.end = RunEnd::Stopped;
            outcome.notReached.assign(files.begin() + static_cast<std::ptrdiff_t>(i), files.end());
            pipeline.reset();
            ui.Progress(files.size(), files.size(), "");
            return;
        }
        ui.Progress(i, files.size(), files[i]);
        FileResult file = pipeline->Take(i);
        if (!guards[i]->PlaceTakenOver(file.said)) file.chain = ChainResult{};
        guards[i].reset();
        if (!settings.writtenRoot.empty()) ShowAsNamed(file, settings);
        if (file.crossFileCheck) runCheck->Merge(std::move(*file.crossFileCheck));
        FileReport report = ReportOf(file, kind, settings);
        outcome.warnings += report.warnings;
        if (report.converted) ++outcome.converted;
        if (report.failedOnUnknownSections) ++outcome.failedOnUnknownSections;
        try {
            RouteFileMessages(file, kind, settings, ui);
        } catch (const CGralmException& error) {
            // A log that fails ends the run; the file still counts for what it came to, and
            // every file after it is named as not converted, for the log's sake.
            report.messages = file.said.messages.TakeSaid();
            outcome.files.push_back(std::move(report));
            const std::vector<std::string> pending = theMessages.Texts();
            if (error.m_nCode == kLogFault && !pending.empty()) {
                outcome.logFailure = pending.back();
                NameTheFilesLeft(files, i + 1, outcome.logFailure, outcome);
            }
            throw;
        } catch (...) {
            report.messages = file.said.messages.TakeSaid();
            outcome.files.push_back(std::move(report));
            outcome.notReached.assign(files.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                      files.end());
            throw;
        }
        report.messages = file.said.messages.TakeSaid();
        ui.FileDone(report);
        outcome.files.push_back(std::move(report));
    }
    pipeline.reset();
    ui.Progress(files.size(), files.size(), "");

    if (runCheck) {
        outcome.danglingReferences = runCheck->Findings();
        ui.RunFindings(outcome.danglingReferences);
    }
    ShowSummary(outcome, settings, kind, ui);
    outcome.end = RunEnd::Finished;
}

}  // namespace

std::string UnknownSectionsNote(std::size_t areas) {
    if (areas == 0) return "";
    if (areas == 1)
        return "1 area failed only on sections that --skip-unknown-sections passes over: with "
               "it, it converts.";
    return std::to_string(areas) +
           " areas failed only on sections that --skip-unknown-sections passes over: with it, "
           "they convert.";
}

std::string ReportRefusalBeforeRun(const ConversionSettings& settings, const FileKind& kind) {
    if (settings.reportPath.empty()) return "";
    RunFiles runFiles(settings.checkOnly);
    AddOwnInputs(runFiles, settings, kind);
    FileList files;
    if (settings.selection == Selection::Given) {
        GatherFiles(files, settings);
        runFiles.AddInputs(files);
    }
    return ReportRefusal(runFiles, settings.reportPath);
}

RunOutcome OnConvert(const ConversionSettings& settings, UserInterface& ui) {
    return OnConvert(settings, KindOf(settings.fileType), ui);
}

RunOutcome OnConvert(const ConversionSettings& settings, const FileKind& kind, UserInterface& ui) {
    RunOutcome outcome;
    // For as long as the run lasts the user hears of a log held by another process, and the log
    // stays open from one file's block to the next.
    theLog.SetWaitingNotice([&ui] { ui.LogWaiting(theLog.FileName()); });
    theLog.KeepOpen(true);
    struct LogAfterTheRun {
        ~LogAfterTheRun() {
            theLog.KeepOpen(false);
            theLog.SetWaitingNotice(nullptr);
        }
    } logAfterTheRun;
    try {
        Run(settings, kind, ui, outcome);
    } catch (const CGralmException&) {
        // Whatever ended the run has said why; it stays pending for the caller to show.
        outcome.end = RunEnd::Failed;
    } catch (const std::bad_alloc&) {
        theMessages.Push("Not enough memory to go on with the run.");
        outcome.end = RunEnd::Failed;
    } catch (const std::exception& error) {
        theMessages.PushFormat("The run could not go on: %s", error.what());
        outcome.end = RunEnd::Failed;
    }
    return outcome;
}
