#include "driver/migration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "core/file_identity.h"
#include "core/file_paths.h"
#include "core/gralm_exception.h"
#include "core/list_files.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/run_signals.h"
#include "driver/carry_over.h"
#include "driver/file_kinds.h"
#include "driver/file_system_probe.h"
#include "driver/message_routing.h"
#include "driver/migration_log.h"
#include "driver/migration_refusal.h"
#include "driver/name_lists.h"
#include "driver/new_tree.h"
#include "driver/run_executor.h"
#include "driver/run_files.h"
#include "driver/run_inputs.h"
#include "driver/tree_folders.h"
#include "skill/skill_slot_table.h"

namespace {

// How the files of each kind's run of a migration are handled: as the migration is asked, and as
// a tree built aside for a whole installation needs (every file of a folder taken, the log read
// without the run at hand, what is said naming NEW, the references told once in the summary).
RunRules RulesOf(const MigrationSettings& migration) {
    RunRules rules;
    rules.checkOnly = migration.checkOnly;
    rules.interactive = migration.interactive;
    rules.jobs = migration.jobs;
    rules.checksAcrossFiles = true;
    rules.findingsToldByCaller = true;
    rules.skipUnknownSections = migration.skipUnknownSections;
    rules.summaryNamesUnknownSections = false;
    rules.outputFoldersMadeFirst = true;
    rules.outputsKeepInputAttributes = true;
    rules.logNamesFailedFiles = true;
    rules.otherFilesHandedBack = true;
    return rules;
}

// Why the areas of a run without a skill table were not converted.
std::string NoSkillTableReason(const std::string& inputPath, const std::string& skillsPath) {
    const std::string table =
        !skillsPath.empty() ? skillsPath : FindListFile(ListFileKind::SkillTable, inputPath);
    if (!table.empty()) return table + " holds no skill";
    const ListFileName name = ListFileNameOf(ListFileKind::SkillTable);
    const std::string folder = GetDirectory(inputPath);
    return std::string("there is no ") + name.fileName + " in " + folder + " or in " +
           ParentDirectory(folder) + "/" + name.folderBeside;
}

// A file of the new tree that could not be written, as its message says: a full disk or a folder
// that takes no files. A file that could not be read or converted fails on its own.
bool IsWriteFailure(const std::string& why) {
    for (const char* start : {"Cannot write ", "Cannot open ", "Cannot make "})
        if (why.rfind(start, 0) == 0) return true;
    return why.find(" lacks the ") != std::string::npos;
}

class Migration {
  public:
    Migration(const MigrationSettings& settings, UserInterface& ui)
        : m_settings(settings),
          m_ui(ui),
          m_files(RunFiles::IntoNewTree(settings.checkOnly)),
          m_carried(m_files) {}

    MigrationOutcome Run() {
        if (std::optional<std::string> refusal = MigrationRefusal(m_settings)) {
            m_outcome.refusal = *refusal;
            return std::move(m_outcome);
        }
        // A file system that cannot hold owners or bits would quietly open private files to all,
        // or change set-ID ones: nothing is written there then.
        const FileSystemLimits limits = ProbeFileSystem(m_settings.newPath, m_settings.checkOnly);
        if (std::optional<std::string> exposed = ExposedByLimits(limits, m_settings.oldPath)) {
            m_outcome.refusal = m_settings.newPath + " lies on a file system that does not keep " +
                                limits.Lacking() + ": " + *exposed +
                                " would be exposed or changed there";
            return std::move(m_outcome);
        }
        m_plan = PlanMigration(m_settings);
        if (!m_plan.newInsideOld.empty()) {
            m_outcome.refusal = m_settings.newPath + " lies inside " + m_settings.oldPath +
                                ", which a migration never writes to (it is " +
                                m_plan.newInsideOld + " under another name)";
            return std::move(m_outcome);
        }
        if (!m_settings.reportPath.empty()) {
            if (std::optional<std::string> refusal =
                    PlannedReportRefusal(m_plan, m_settings.reportPath, m_settings.checkOnly)) {
                m_outcome.refusal = *refusal;
                return std::move(m_outcome);
            }
            // Nor may it replace a file some run reads, wherever a list or a link leads.
            if (std::optional<std::string> refusal = ReportInputRefusal()) {
                m_outcome.refusal = std::move(*refusal);
                return std::move(m_outcome);
            }
        }
        // From the moment the tree is begun until it is in place, a signal stops the migration
        // (its tree is then thrown away): the program does not end while the tree is written.
        const run_signals::StopPoint stopPoint;
        // Built aside and put in place whole; a check writes nothing, not even a lock.
        if (!m_settings.checkOnly) {
            std::string why;
            switch (m_tree.Begin(m_settings.newPath, why)) {
                case NewTree::Start::Begun:
                    break;
                case NewTree::Start::Refused:
                    m_outcome.refusal = why;
                    return std::move(m_outcome);
                case NewTree::Start::Failed:
                    m_outcome.stopped = why;
                    return std::move(m_outcome);
            }
            m_outcome.staleRemoved = m_tree.StaleRemoved();
        }
        // A report in NEW goes there once the tree is in place; until then its place is in the
        // tree being built, and nothing of the tree may take it.
        if (!m_settings.reportPath.empty()) m_files.ReserveForReport(ReportInTree());
        m_outcome.versions = m_plan.versions;
        m_outcome.converts = m_plan.converts;
        m_outcome.notConverted = m_plan.notConverted;
        m_outcome.otherPlayerFiles = m_plan.otherPlayerFiles;
        for (const FailedFile& failed : m_plan.failed) Fail(m_outcome.others, failed);
        if (!m_settings.checkOnly) MakeFolders();
        Migrate();
        if (!m_settings.checkOnly) PutTreeInPlace();
        return std::move(m_outcome);
    }

  private:
    // Why the report may not replace what is at its place, or a file that one of the runs reads
    // (its files, the race and class lists and the skill table found for it), or the program's
    // log.
    std::optional<std::string> ReportInputRefusal() const {
        const std::string& report = m_settings.reportPath;
        if (std::optional<std::string> refusal = ReportPlaceRefusal(report)) return refusal;
        RunFiles inputs(m_settings.checkOnly);
        for (const PlannedRun& run : m_plan.runs) {
            AddListsFoundFor(inputs, KindOf(run.kind), run.inputPath, m_settings.skillsPath);
            inputs.AddInputs(run.files);
        }
        return ReportReplacementRefusal(inputs, report, theLog.FileName());
    }

    // Where the report lies in the tree being built, however the user spelled it: a report
    // spelled "./NEW/..." or "NEW/../NEW/..." goes into NEW all the same, over whatever the tree
    // put at its place. A check builds no tree, and its guard compares normalised paths.
    std::string ReportInTree() const {
        const std::string& report = m_settings.reportPath;
        if (m_settings.checkOnly) return report;
        const std::string normal = NormalisedPath(report);
        const std::string root = NormalisedPath(m_plan.newRoot);
        if (!LiesInside(normal, root)) return report;
        return Rerooted(normal, root, m_tree.Written(m_plan.newRoot));
    }

    // Converts, carries over and writes the new lists, into the tree being built, with the log
    // the user chose or the new tree's own.
    void Migrate() {
        m_log.SetFileName(
            m_tree.Written(m_settings.logPath.empty() ? m_plan.logPath : m_settings.logPath));
        RunInNewTree();
    }

    // What the new tree is given once its folders are there and the log points into it.
    void RunInNewTree() {
        std::size_t converted = 0;
        for (const PlannedRun& run : m_plan.runs) converted += run.files.size();
        const std::size_t total = converted + m_plan.carried.size();
        // The reports of every run, made room for at once: tens of thousands are not moved again
        // each time the list grows.
        m_outcome.files.reserve(converted);
        m_total = total;
        m_carriedOver.assign(m_plan.carried.size(), false);

        // An old log of the installation goes on in the new tree: the migration's blocks follow it.
        for (std::size_t i = 0; i < m_plan.carried.size(); ++i)
            if (m_plan.carried[i].to == m_plan.logPath) Carry(i);

        // The migration's own first block names what is migrated and how; its last, the summary,
        // is the caller's to write (LogMigrationSummary).
        if (!m_settings.checkOnly)
            m_outcome.logPath = m_settings.logPath.empty() ? m_plan.logPath : m_settings.logPath;
        if (!LogBlock(MigrationOpeningBlock(m_settings)) || !LogPlannedFailures()) {
            FailTheRest(0, 0);
            return;
        }
        // A signal from here on stops the migration before its next file.
        const run_signals::StopPoint stopPoint;
        std::size_t offset = 0;
        m_outputs.resize(m_plan.runs.size());
        for (std::size_t r = 0; r < m_plan.runs.size(); ++r) {
            if (!ConvertKind(r, {offset, m_total})) {
                if (!m_outcome.interrupted.empty()) FailTheRest(r + 1, 0);
                ProgressDone();
                return;
            }
            offset += m_plan.runs[r].files.size();
        }
        for (std::size_t i = 0; i < m_plan.carried.size(); ++i) {
            if (m_plan.carried[i].to == m_plan.logPath) continue;
            if (run_signals::StopRequested() || m_outcome.logFailed) {
                if (m_outcome.interrupted.empty()) m_outcome.interrupted = StoppedReason();
                FailTheRest(m_plan.runs.size(), i);
                ProgressDone();
                return;
            }
            if (m_ui.StopRequested()) {
                m_outcome.stoppedOnRequest = true;
                ProgressDone();
                return;
            }
            m_ui.Progress(offset + i, m_total, m_plan.carried[i].from);
            Carry(i);
        }
        ProgressDone();
        for (const PlannedList& list : m_plan.lists) WriteList(list);
        if (!m_settings.checkOnly) FinishFolders();
    }

    // The tree takes NEW's place whole, unless the migration did not go through: a cancel, a
    // log that could not be written, anything of the tree that could not be written. Files that
    // failed to convert are named, and leave the rest of the tree as it is.
    void PutTreeInPlace() {
        if (run_signals::StopRequested() && m_outcome.interrupted.empty())
            m_outcome.interrupted = StoppedReason();
        ShowOutcomeAsNamed();
        std::string why = m_treeFailure;
        if (m_outcome.cancelled) why = "the migration was cancelled";
        if (m_outcome.stoppedOnRequest) why = "the migration was stopped on request";
        if (!m_outcome.interrupted.empty()) why = "the migration was " + m_outcome.interrupted;
        if (why.empty()) {
            if (std::optional<std::string> failed = m_tree.PutInPlace()) why = *failed;
        }
        if (why.empty()) return;
        // A log in the tree goes with it.
        if (m_tree.Written(m_outcome.logPath) != m_outcome.logPath) m_outcome.logPath.clear();
        m_tree.ThrowAway();
        m_outcome.thrownAway = why;
    }

    // One progress line goes from the first file of the migration to its last.
    void ProgressDone() { m_ui.Progress(m_total, m_total, ""); }

    // Something of the new tree itself could not be written: the tree is not put in place.
    void TreeFailed(const std::string& why) {
        if (m_treeFailure.empty()) m_treeFailure = why;
    }

    // What the migration tells names NEW as the user named it, never the folder it was built in
    // (a log that failed names itself there, say).
    void ShowOutcomeAsNamed() {
        for (FailedFile& file : m_outcome.failed) file.reason = m_tree.Shown(file.reason);
        for (FileReport& file : m_outcome.files) file.failure = m_tree.Shown(file.failure);
        for (std::string& text : m_outcome.leftOver) text = m_tree.Shown(text);
        m_outcome.interrupted = m_tree.Shown(m_outcome.interrupted);
        m_treeFailure = m_tree.Shown(m_treeFailure);
    }
    // Writes one block of the migration's own into the log (a check writes none). False when
    // the log cannot be written: what it said is kept for the summary, and the migration ends.
    bool LogBlock(const MessageList& block) {
        if (m_settings.checkOnly) return true;
        if (m_outcome.logFailed) return false;
        try {
            m_log.Write(block);
            return true;
        } catch (const CGralmException&) {
            const std::vector<std::string> said = theMessages.Texts();
            theMessages.Clear();
            const std::string failure = said.empty() ? "the log cannot be written" : said.back();
            m_outcome.leftOver.push_back(failure);
            m_outcome.logFailed = true;
            if (m_outcome.interrupted.empty())
                m_outcome.interrupted = "ended by the log (" + failure + ")";
            return false;
        }
    }

    // What the planning found it cannot take (a FIFO in the old tree, a link where the log goes),
    // one block each, as the runs log a file that fails.
    bool LogPlannedFailures() {
        for (const FailedFile& failed : m_plan.failed) {
            if (!LogBlock(PlannedFailureBlock(failed))) return false;
        }
        return true;
    }

    static std::string StoppedReason() {
        return std::string("stopped by ") + run_signals::SignalName(run_signals::StopSignal());
    }

    // The migration was interrupted: the files of the runs from `run` on and the carry-overs
    // from `carry` on are failed, with the reason it was.
    void FailTheRest(std::size_t run, std::size_t carry) {
        const std::string reason = "not done: the migration was " + m_outcome.interrupted;
        for (std::size_t r = run; r < m_plan.runs.size(); ++r)
            for (const FileJob& file : m_plan.runs[r].files)
                Fail(TallyOf(m_plan.runs[r].kind), {file.input, reason});
        for (std::size_t i = carry; i < m_plan.carried.size(); ++i)
            if (m_plan.carried[i].to != m_plan.logPath)
                Fail(TallyOf(m_plan.carried[i].kind), {m_plan.carried[i].from, reason});
    }

    void Fail(KindTally& tally, FailedFile failed) {
        ++tally.found;
        ++tally.failed;
        m_outcome.failed.push_back(std::move(failed));
    }

    KindTally& TallyOf(int kind) {
        return kind == kOtherFiles ? m_outcome.others
                                   : m_outcome.kinds[static_cast<std::size_t>(kind)];
    }

    // The folders inside the tree (its top folder the tree made when it began). A folder that
    // cannot be made is listed as failed, and so are the files that go into it. Each is private
    // to the process until it is complete (FinishFolders): what it holds is never open to more
    // users than in the old tree.
    void MakeFolders() {
        for (std::size_t i = 1; i < m_plan.folders.size(); ++i) {
            const std::string& folder = m_plan.folders[i].to;
            if (::mkdir(m_tree.Written(folder).c_str(), 0700) != 0) {
                const std::string why =
                    "Cannot make the folder " + folder + ": " + std::strerror(errno);
                m_outcome.failed.push_back({folder, why});
                TreeFailed(why);
            }
        }
    }

    // Every folder made gets its old counterpart's owner, group, ACLs, attributes, permission bits
    // and times once everything in it is written, the deepest first.
    void FinishFolders() {
        for (std::size_t i = m_plan.folders.size(); i-- > 0;) {
            // NEW that was there keeps what it has.
            if (i == 0 && m_tree.NewExisted()) continue;
            const PlannedFolder& folder = m_plan.folders[i];
            if (std::optional<std::string> why = FinishFolder(folder)) {
                m_outcome.failed.push_back({folder.to, *why});
                TreeFailed(*why);
            }
        }
    }

    std::optional<std::string> FinishFolder(const PlannedFolder& folder) {
        std::vector<std::string> notKept;
        std::optional<std::string> why =
            GiveFolderItsOld(folder.from, m_tree.Written(folder.to), folder.to, notKept);
        NoteNotKept(folder.to, notKept);
        return why;
    }

    void NoteNotKept(const std::string& path, const std::vector<std::string>& what) {
        if (what.empty()) return;
        std::string text;
        for (const std::string& each : what) text += (text.empty() ? "" : ", ") + each;
        m_outcome.notKept.push_back({path, std::move(text)});
    }

    // One kind's run, as planned. False when the migration ends there: the user cancelled a list
    // or stopped it, a signal stopped it, the log failed.
    bool ConvertKind(std::size_t r, ProgressPlace place) {
        const PlannedRun& planned = m_plan.runs[r];
        KindRun run;
        run.kind = &KindOf(planned.kind);
        run.inputVersion = planned.version;
        run.outputVersion = kKestrune2;
        run.inputPath = planned.inputPath;
        run.rules = m_rules;
        if (run.kind->options.skillsPath) run.rules.skillsPath = m_settings.skillsPath;
        // The outputs go into the tree being built; what the run says names NEW.
        run.files = planned.files;
        if (!m_settings.checkOnly) {
            run.rules.writtenRoot = m_tree.Written(m_plan.newRoot);
            run.rules.shownRoot = m_plan.newRoot;
        }
        m_ui.RunStarting(run);
        RunOutcome result;
        CSkillSlotTable skillTable;
        // A list that cannot be read, a log that cannot be written, ends the run: it has said
        // why.
        bool ready = false;
        {
            // The user hears of a log held by another process from the run's first block on, the
            // warnings of its lists among them, as in a run of its own.
            const LogKeptOpen logKeptOpen(m_log, m_ui);
            const ListPlace listPlace{planned.version, planned.inputPath, m_settings.interactive};
            EndingOnAFault(result, [&] {
                ready = GetRunInputs(run, listPlace, m_settings.skillsPath, m_lists, skillTable,
                                     m_log, m_ui, result);
            });
            if (ready) result = ExecuteRun(run, m_files, m_log, m_ui, place);
        }
        KeepPending(result);
        KindTally& tally = TallyOf(planned.kind);
        // Only a kind with a list needs its outputs again, to name them in its new list.
        const bool listed =
            std::any_of(m_plan.lists.begin(), m_plan.lists.end(),
                        [&planned](const PlannedList& list) { return list.kind == planned.kind; });
        if (listed) m_outputs[r].assign(planned.files.size(), std::nullopt);
        std::size_t others = 0;
        for (std::size_t i = 0; i < result.files.size(); ++i) {
            FileReport& report = result.files[i];
            if (report.otherFile) {
                // No file of the kind: it goes over among the other files, as it is.
                ++others;
                CarryFound(report.path,
                           JoinPath(planned.files[i].outputDirectory, NamePart(report.path)));
                continue;
            }
            if (report.converted && report.outputPath) {
                ++tally.found;
                ++tally.converted;
                NoteNotKept(*report.outputPath, report.notKept);
                if (listed) m_outputs[r][i] = *report.outputPath;
                if (listed && !report.extraOutputs.empty())
                    m_extraOutputs[{r, i}] = report.extraOutputs;
            } else {
                if (IsWriteFailure(report.failure)) TreeFailed(report.failure);
                Fail(tally, {report.path, report.failure});
            }
            m_outcome.files.push_back(std::move(report));
        }
        m_outcome.gathered += planned.files.size() - others;
        m_outcome.converted += result.converted;
        m_outcome.warnings += result.warnings;
        for (RunFinding& finding : result.danglingReferences)
            m_outcome.danglingReferences.push_back(std::move(finding));
        if (result.end == RunEnd::Cancelled) {
            m_outcome.cancelled = true;
            return false;
        }
        if (result.end == RunEnd::Stopped && !run_signals::StopRequested()) {
            m_outcome.stoppedOnRequest = true;
            return false;
        }
        if (result.end == RunEnd::Stopped) m_outcome.interrupted = StoppedReason();
        if (!result.logFailure.empty()) {
            m_outcome.logFailed = true;
            m_outcome.interrupted = "ended by the log (" + result.logFailure + ")";
        }
        if (result.Finished()) return true;
        // A log that could not be written leaves the tree without its account.
        if (result.end == RunEnd::Failed) TreeFailed("the run of " + planned.inputPath + " failed");

        // A run that ended early leaves its files undone, and what it had to say pending.
        std::string reason = result.refusal;
        if (result.end == RunEnd::NoSkillTable)
            reason = NoSkillTableReason(planned.inputPath, m_settings.skillsPath);
        const std::vector<std::string>& leftOver = result.pending;
        if (reason.empty() && !leftOver.empty()) reason = leftOver.back();
        if (reason.empty()) reason = "the run ended before this file";
        m_outcome.leftOver.insert(m_outcome.leftOver.end(), leftOver.begin(), leftOver.end());
        ShowTexts(m_ui, leftOver);
        for (std::size_t i = result.files.size(); i < planned.files.size(); ++i)
            Fail(tally, {planned.files[i].input, reason});
        return m_outcome.interrupted.empty();
    }

    void Carry(std::size_t i) {
        const CarryOver& file = m_plan.carried[i];
        std::vector<std::string> notKept;
        const std::string to = m_tree.Written(file.to);
        std::optional<std::string> why =
            file.link ? CarryOverLink(file.from, to, m_carried, m_settings.checkOnly, notKept)
                      : CarryOverFile(file.from, to, m_carried, m_settings.checkOnly, m_hardLinks,
                                      notKept);
        NoteNotKept(file.to, notKept);
        if (why) {
            *why = m_tree.Shown(*why);
            // A file that could not be read fails alone; one that could not be written, the tree.
            if (IsWriteFailure(*why)) TreeFailed(*why);
        }
        KindTally& tally = TallyOf(file.kind);
        if (why) {
            MessageList block;
            block.Push("Not carried over: " + file.from);
            block.Push(*why);
            LogBlock(block);
            Fail(tally, {file.from, *why});
            return;
        }
        ++tally.found;
        ++tally.carriedOver;
        m_carriedOver[i] = true;
        m_outcome.carried.push_back(file);
    }

    // A file a run handed back as none of its kind.
    void CarryFound(const std::string& from, const std::string& to) {
        std::vector<std::string> notKept;
        std::optional<std::string> why = CarryOverFile(from, m_tree.Written(to), m_carried,
                                                       m_settings.checkOnly, m_hardLinks, notKept);
        NoteNotKept(to, notKept);
        if (why) {
            *why = m_tree.Shown(*why);
            if (IsWriteFailure(*why)) TreeFailed(*why);
            Fail(m_outcome.others, {from, *why});
            return;
        }
        ++m_outcome.others.found;
        ++m_outcome.others.carriedOver;
        m_outcome.carried.push_back({from, to, false, kOtherFiles});
    }

    // The new list names what each old entry's file became (see NewListText); the entries it
    // leaves out are logged in a block of their own.
    void WriteList(const PlannedList& list) {
        const std::vector<std::optional<std::string>>* outputs = nullptr;
        std::size_t run = 0;
        for (std::size_t r = 0; r < m_plan.runs.size(); ++r)
            if (m_plan.runs[r].kind == list.kind) {
                outputs = &m_outputs[r];
                run = r;
            }
        auto became = [&](const ListEntry& entry) {
            EntryBecame file{std::nullopt, nullptr, false};
            if (entry.job != kNoIndex && outputs && (*outputs)[entry.job]) {
                file.output = (*outputs)[entry.job];
                const auto extras = m_extraOutputs.find({run, entry.job});
                if (extras != m_extraOutputs.end()) file.extras = &extras->second;
            } else {
                file.carriedOver = entry.carried != kNoIndex && m_carriedOver[entry.carried];
            }
            return file;
        };
        const std::size_t leftOutBefore = m_outcome.leftOut.size();
        const std::string text = NewListText(list, became, m_outcome.leftOut);
        if (leftOutBefore < m_outcome.leftOut.size()) {
            MessageList block;
            block.Push("Left out of " + list.newPath + ":");
            for (std::size_t i = leftOutBefore; i < m_outcome.leftOut.size(); ++i)
                block.Push(m_outcome.leftOut[i].entry);
            LogBlock(block);
        }
        std::vector<std::string> notKept;
        if (std::optional<std::string> why =
                WriteNewFile(m_tree.Written(list.newPath), text, NewListAttributes(list.oldPath),
                             m_carried, m_settings.checkOnly, notKept)) {
            m_outcome.failed.push_back({list.newPath, m_tree.Shown(*why)});
            TreeFailed(m_tree.Shown(*why));
        }
        NoteNotKept(list.newPath, notKept);
    }

    const MigrationSettings& m_settings;
    UserInterface& m_ui;
    MigrationPlan m_plan;
    MigrationOutcome m_outcome;
    const RunRules m_rules = RulesOf(m_settings);
    // Every file the migration puts into the new tree, so that nothing there is replaced.
    RunFiles m_files;
    PlacedAtOnceGuard m_carried;  // for the files carried over and the new lists
    CLogFile m_log;               // the migration's own, in the tree being built
    NameListShelf m_lists;
    std::size_t m_total = 0;  // files converted or carried over
    HardLinks m_hardLinks;    // the old tree's files of several names, as carried over
    NewTree m_tree;
    std::string m_treeFailure;  // why the tree is not put in place, once something of it failed
    std::vector<bool> m_carriedOver;  // per planned carry-over: done
    // Per run and file: the output written (in a check: that would be).
    std::vector<std::vector<std::optional<std::string>>> m_outputs;
    // Per run and file that has them: the files written beside its output, in order.
    std::map<std::pair<std::size_t, std::size_t>, std::vector<std::string>> m_extraOutputs;
};

}  // namespace

MigrationOutcome Migrate(const MigrationSettings& settings, UserInterface& ui) {
    return Migration(settings, ui).Run();
}
