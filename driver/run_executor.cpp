#include "driver/run_executor.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "core/file_changes.h"
#include "core/file_paths.h"
#include "core/gralm_exception.h"
#include "core/messages.h"
#include "core/run_signals.h"
#include "core/text_format.h"
#include "driver/file_driver.h"
#include "driver/file_kinds.h"
#include "driver/file_pipeline.h"
#include "driver/message_routing.h"

namespace {

// The summary closes a run that went through: it is shown, after what the run's files left
// pending, and never logged.
std::vector<std::string> SummaryOf(const RunOutcome& outcome, const KindRun& run,
                                   const CrossFileCheck* check) {
    std::vector<std::string> summary;
    summary.push_back(
        FormatText("Done.  %d Files Converted.", static_cast<int>(outcome.converted)));
    // A table the user named is named back: spells named by the wrong table go unnoticed.
    if (run.kind->usesSkillTable && !run.rules.skillsPath.empty())
        summary.push_back("Skill table used: " + run.rules.skillsPath);
    if (outcome.warnings != 0)
        summary.push_back(FormatText("There were %d warnings. See Log file for details.",
                                     static_cast<int>(outcome.warnings)));
    if (check && !outcome.danglingReferences.empty())
        summary.push_back(check->SummaryOf(outcome.danglingReferences.size()));
    if (outcome.failedOnUnknownSections != 0 && run.rules.summaryNamesUnknownSections)
        summary.push_back(UnknownSectionsNote(outcome.failedOnUnknownSections));
    return summary;
}

// How many files the run converts at once: one in an interactive run, which may have to ask
// the user about a file, and never more than there are files. Unless told, one per processor.
unsigned ThreadsFor(const RunRules& rules, std::size_t fileCount) {
    if (rules.interactive || fileCount < 2) return 1;
    unsigned jobs = rules.jobs;
    if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>(jobs, fileCount));
}

// What the file says names its outputs where the user will find them, not where they were built.
void ShowAsNamed(FileResult& file, const RunRules& rules) {
    file.said.messages.ReplaceAll(rules.writtenRoot, rules.shownRoot);
    auto show = [&rules](std::string& output) {
        output = Rerooted(output, rules.writtenRoot, rules.shownRoot);
    };
    show(file.chain.outputPath);
    for (std::string& extra : file.chain.extraOutputs) show(extra);
}

// The files from `from` on that the run never came to, named as not converted and why.
void NameTheFilesLeft(std::span<const FileJob> files, std::size_t from, const std::string& reason,
                      RunOutcome& outcome) {
    for (std::size_t i = from; i < files.size(); ++i) {
        FileReport report;
        report.path = files[i].input;
        report.failure = reason;
        report.messages.Push(reason);
        outcome.files.push_back(std::move(report));
    }
}

void NoteNotReached(std::span<const FileJob> files, std::size_t from, RunOutcome& outcome) {
    for (std::size_t i = from; i < files.size(); ++i) outcome.notReached.push_back(files[i].input);
}

// The code the log raises when it cannot be written.
constexpr uint32_t kLogFault = 200;

class Execution {
  public:
    Execution(const KindRun& run, RunFiles& guard, CLogFile& log, UserInterface& ui,
              ProgressPlace place)
        : m_run(run), m_guard(guard), m_log(log), m_ui(ui), m_place(place) {}

    void Run(RunOutcome& outcome) {
        const std::span<const FileJob> files = m_run.files;
        const RunRules& rules = m_run.rules;
        outcome.gathered = files.size();
        const std::unique_ptr<CrossFileCheck> runCheck =
            rules.checksAcrossFiles && m_run.kind->crossFileCheck ? m_run.kind->crossFileCheck()
                                                                  : nullptr;
        // One guard per file, made when the file is taken up (on whichever thread converts it).
        // It keeps the file's finished outputs until the run's thread places them, in the run's
        // order.
        std::vector<std::unique_ptr<FileOutputGuard>> guards(files.size());
        // A file that changed while it was read is read again, its outputs thrown away unplaced
        // with the guard that held them, until it holds still or fails.
        auto convert = [&](std::size_t i) {
            const std::string& path = files[i].input;
            for (int reread = 0;; ++reread) {
                guards[i] = std::make_unique<FileOutputGuard>(m_guard, path);
                OutputFolder output(
                    Rerooted(files[i].outputDirectory, rules.shownRoot, rules.writtenRoot),
                    rules.checkOnly, guards[i].get());
                output.madeBeforeWriting = rules.outputFoldersMadeFirst;
                FileResult result = ConvertFile(path, std::move(output), m_run);
                if (!result.changedWhileRead) return result;
                if (reread == kRereadsOfAChangingFile) break;
            }
            guards[i] = std::make_unique<FileOutputGuard>(m_guard, path);
            return NeverHeldStill(path);
        };
        // A signal from here on stops the run before its next file, the workers after theirs.
        const run_signals::StopPoint stopPoint;
        auto pipeline =
            std::make_unique<FilePipeline>(files.size(), ThreadsFor(rules, files.size()), convert);
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Files converted ahead but not yet placed are dropped with the pipeline.
            if (run_signals::StopRequested()) {
                const char* signal = run_signals::SignalName(run_signals::StopSignal());
                theMessages.PushFormat("The run was stopped by %s after %d of its %d files.",
                                       signal, static_cast<int>(i), static_cast<int>(files.size()));
                NameTheFilesLeft(files, i,
                                 std::string("not converted: the run was stopped by ") + signal,
                                 outcome);
                outcome.end = RunEnd::Stopped;
                return;
            }
            if (m_ui.StopRequested()) {
                outcome.end = RunEnd::Stopped;
                NoteNotReached(files, i, outcome);
                pipeline.reset();
                Progress(files.size(), "");
                return;
            }
            Progress(i, files[i].input);
            FileResult file = pipeline->Take(i);
            if (!guards[i]->PlaceTakenOver(file.said)) file.chain = ChainResult{};
            guards[i].reset();
            if (!rules.writtenRoot.empty()) ShowAsNamed(file, rules);
            if (file.crossFileCheck) runCheck->Merge(std::move(*file.crossFileCheck));
            FileReport report = ReportOf(file, m_run);
            outcome.warnings += report.warnings;
            if (report.converted) ++outcome.converted;
            if (report.failedOnUnknownSections) ++outcome.failedOnUnknownSections;
            try {
                RouteFileMessages(file, m_run, m_log, m_ui);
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
                NoteNotReached(files, i + 1, outcome);
                throw;
            }
            report.messages = file.said.messages.TakeSaid();
            m_ui.FileDone(report);
            outcome.files.push_back(std::move(report));
        }
        pipeline.reset();
        Progress(files.size(), "");

        if (runCheck) {
            outcome.danglingReferences = runCheck->Findings();
            if (!rules.findingsToldByCaller) m_ui.RunFindings(outcome.danglingReferences);
        }
        outcome.summary = SummaryOf(outcome, m_run, runCheck.get());
        for (const std::string& text : outcome.summary) theMessages.Push(text);
        ShowMessages(m_ui);
        outcome.end = RunEnd::Finished;
    }

  private:
    // The run is at file `done` of its own; at its end once done is its number of files.
    void Progress(std::size_t done, const std::string& file) {
        const std::size_t count = m_run.files.size();
        const std::size_t total = m_place.total != 0 ? m_place.total : count;
        if (done < count)
            m_ui.Progress(m_place.before + done, total, file);
        else
            m_ui.Progress(total, total, "");
    }

    const KindRun& m_run;
    RunFiles& m_guard;
    CLogFile& m_log;
    UserInterface& m_ui;
    ProgressPlace m_place;
};

}  // namespace

LogKeptOpen::LogKeptOpen(CLogFile& log, UserInterface& ui) : m_log(log) {
    m_log.SetWaitingNotice([&ui, &log] { ui.LogWaiting(log.FileName()); });
    m_log.KeepOpen(true);
}

LogKeptOpen::~LogKeptOpen() {
    m_log.KeepOpen(false);
    m_log.SetWaitingNotice(nullptr);
}

void ShowTexts(UserInterface& ui, const std::vector<std::string>& texts) {
    if (texts.empty()) return;
    MessageList box;
    for (const std::string& text : texts) box.Push(text);
    const MessageSpan parts[] = {{&box, 0, box.Size()}};
    ui.ShowBoxOf(parts);
}

void KeepPending(RunOutcome& outcome) {
    std::vector<std::string> texts = theMessages.Texts();
    theMessages.Clear();
    outcome.pending.insert(outcome.pending.end(), std::make_move_iterator(texts.begin()),
                           std::make_move_iterator(texts.end()));
}

RunOutcome ExecuteRun(const KindRun& run, RunFiles& guard, CLogFile& log, UserInterface& ui,
                      ProgressPlace place) {
    RunOutcome outcome;
    outcome.warnings = run.warningsBeforeFiles;
    const LogKeptOpen logKeptOpen(log, ui);
    EndingOnAFault(outcome, [&] { Execution(run, guard, log, ui, place).Run(outcome); });
    KeepPending(outcome);
    return outcome;
}

void EndingOnAFault(RunOutcome& outcome, const std::function<void()>& step) {
    try {
        step();
    } catch (const CGralmException&) {
        // Whatever ended the run has said why; it goes back with the outcome.
        outcome.end = RunEnd::Failed;
    } catch (const std::bad_alloc&) {
        theMessages.Push("Not enough memory to go on with the run.");
        outcome.end = RunEnd::Failed;
    } catch (const std::exception& error) {
        theMessages.PushFormat("The run could not go on: %s", error.what());
        outcome.end = RunEnd::Failed;
    }
}
