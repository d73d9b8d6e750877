#include "driver/migration.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "core/file_paths.h"
#include "core/list_files.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "driver/carry_over.h"
#include "driver/conversion_run.h"
#include "driver/file_kinds.h"
#include "driver/message_routing.h"

namespace {

// Passes everything a kind's run says on to the user, its progress counted in the migration's
// files, so that one progress line goes from the first file of the migration to its last.
class MigrationProgress : public UserInterface {
  public:
    MigrationProgress(UserInterface& ui, std::size_t total) : m_ui(ui), m_total(total) {}

    // The run about to start begins at this file of the migration.
    void StartAt(std::size_t offset) { m_offset = offset; }
    void Done() { m_ui.Progress(m_total, m_total, ""); }
    // The migration is at this file of its own (one it carries over).
    void At(std::size_t index, const std::string& file) { m_ui.Progress(index, m_total, file); }

    void ShowBox(const std::string& text) override { m_ui.ShowBox(text); }
    void ShowBoxOf(std::span<const MessageSpan> texts) override { m_ui.ShowBoxOf(texts); }
    std::optional<std::string> EditList(ListKind kind, const std::string& sourceText,
                                        const std::string& listText) override {
        return m_ui.EditList(kind, sourceText, listText);
    }
    void Progress(std::size_t done, std::size_t total, const std::string& currentFile) override {
        if (done < total)
            m_ui.Progress(m_offset + done, m_total, currentFile);
        else
            Done();
    }
    void FileDone(const FileReport& report) override { m_ui.FileDone(report); }
    void LogWaiting(const std::string& logFile) override { m_ui.LogWaiting(logFile); }
    // The references no area defines are told once, by the migration's summary.
    void RunFindings(const std::vector<RunFinding>&) override {}
    void RunStarting(const ConversionSettings& settings) override { m_ui.RunStarting(settings); }
    bool StopRequested() override { return m_ui.StopRequested(); }

  private:
    UserInterface& m_ui;
    std::size_t m_total;
    std::size_t m_offset = 0;
};

// The log goes into the new tree for as long as the migration lasts.
class LogInNewTree {
  public:
    explicit LogInNewTree(const std::string& path) : m_saved(theLog.FileName()) {
        theLog.SetFileName(path);
    }
    ~LogInNewTree() { theLog.SetFileName(m_saved); }
    LogInNewTree(const LogInNewTree&) = delete;
    LogInNewTree& operator=(const LogInNewTree&) = delete;

  private:
    std::string m_saved;
};

ConversionSettings SettingsOf(const PlannedRun& run, const MigrationSettings& migration) {
    ConversionSettings settings;
    settings.fileType = run.kind;
    settings.inputVersion = run.version;
    settings.outputVersion = kKestrune2;
    settings.inputPath = run.inputPath;
    settings.outputDirectory = run.files.front().outputDirectory;
    settings.inputExtension = GetExtension(run.kind, run.version);
    settings.selection = Selection::Given;
    settings.givenFiles = run.files;
    settings.interactive = migration.interactive;
    settings.checkOnly = migration.checkOnly;
    settings.reportPath = migration.reportPath;
    settings.checkReferences = true;  // the summary names what no area of the installation defines
    settings.jobs = migration.jobs;
    settings.outputFoldersMadeFirst = true;
    settings.outputsKeepInputPermissions = true;
    return settings;
}

// Why the areas of a run without a skill table were not converted.
std::string NoSkillTableReason(const std::string& inputPath) {
    const std::string table = FindListFile(ListFileKind::SkillTable, inputPath);
    if (!table.empty()) return table + " holds no skill";
    const ListFileName name = ListFileNameOf(ListFileKind::SkillTable);
    const std::string folder = GetDirectory(inputPath);
    return std::string("there is no ") + name.fileName + " in " + folder + " or in " +
           ParentDirectory(folder) + "/" + name.folderBeside;
}

class Migration {
  public:
    Migration(const MigrationSettings& settings, UserInterface& ui)
        : m_settings(settings), m_ui(ui), m_guard(settings.checkOnly) {}

    MigrationOutcome Run() {
        if (std::optional<std::string> refusal = MigrationRefusal(m_settings)) {
            m_outcome.refusal = *refusal;
            return std::move(m_outcome);
        }
        m_plan = PlanMigration(m_settings);
        if (!m_settings.reportPath.empty()) {
            if (std::optional<std::string> refusal = ReportRefusal(m_plan, m_settings.reportPath)) {
                m_outcome.refusal = *refusal;
                return std::move(m_outcome);
            }
            // Nor may it replace a file some run reads, wherever a list or a link leads.
            for (const PlannedRun& run : m_plan.runs) {
                m_outcome.refusal =
                    ReportRefusalBeforeRun(SettingsOf(run, m_settings), KindOf(run.kind));
                if (!m_outcome.refusal.empty()) return std::move(m_outcome);
            }
        }
        m_outcome.versions = m_plan.versions;
        m_outcome.converts = m_plan.converts;
        for (const FailedFile& failed : m_plan.failed) Fail(m_outcome.others, failed);
        if (!m_settings.checkOnly && !MakeFolders()) return std::move(m_outcome);

        const LogInNewTree log(m_settings.logPath.empty() ? m_plan.logPath : m_settings.logPath);
        std::size_t converted = 0;
        for (const PlannedRun& run : m_plan.runs) converted += run.files.size();
        const std::size_t total = converted + m_plan.carried.size();
        // The reports of every run, made room for at once: tens of thousands are not moved again
        // each time the list grows.
        m_outcome.files.reserve(converted);
        MigrationProgress progress(m_ui, total);
        m_carriedOver.assign(m_plan.carried.size(), false);

        // An old log of the installation goes on in the new tree: the migration's blocks follow it.
        for (std::size_t i = 0; i < m_plan.carried.size(); ++i)
            if (m_plan.carried[i].to == m_plan.logPath) Carry(i);

        std::size_t offset = 0;
        m_outputs.resize(m_plan.runs.size());
        for (std::size_t r = 0; r < m_plan.runs.size(); ++r) {
            progress.StartAt(offset);
            if (!ConvertKind(r, progress)) {
                progress.Done();
                return std::move(m_outcome);
            }
            offset += m_plan.runs[r].files.size();
        }
        for (std::size_t i = 0; i < m_plan.carried.size(); ++i) {
            if (m_plan.carried[i].to == m_plan.logPath) continue;
            if (m_ui.StopRequested()) {
                m_outcome.stoppedOnRequest = true;
                progress.Done();
                return std::move(m_outcome);
            }
            progress.At(offset + i, m_plan.carried[i].from);
            Carry(i);
        }
        progress.Done();
        for (const PlannedList& list : m_plan.lists) WriteList(list);
        return std::move(m_outcome);
    }

  private:
    void Fail(KindTally& tally, FailedFile failed) {
        ++tally.found;
        ++tally.failed;
        m_outcome.failed.push_back(std::move(failed));
    }

    KindTally& TallyOf(int kind) {
        return kind == kOtherFiles ? m_outcome.others
                                   : m_outcome.kinds[static_cast<std::size_t>(kind)];
    }

    // The new tree and its folders. False when the new tree itself cannot be made; a folder
    // inside it that cannot be made is listed as failed, and so are the files that go into it.
    bool MakeFolders() {
        for (std::size_t i = 0; i < m_plan.folders.size(); ++i) {
            const std::string& folder = m_plan.folders[i];
            std::error_code error;
            if (i == 0) {
                std::filesystem::create_directories(folder, error);
                if (error) {
                    m_outcome.stopped = "cannot make the folder " + folder + ": " + error.message();
                    return false;
                }
            } else if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
                m_outcome.failed.push_back(
                    {folder, "Cannot make the folder " + folder + ": " + std::strerror(errno)});
            }
        }
        return true;
    }

    // One kind's run. False when the user cancelled it: the migration ends there.
    bool ConvertKind(std::size_t r, MigrationProgress& progress) {
        const PlannedRun& run = m_plan.runs[r];
        const ConversionSettings settings = SettingsOf(run, m_settings);
        progress.RunStarting(settings);
        RunOutcome result = OnConvert(settings, progress);

        KindTally& tally = TallyOf(run.kind);
        // Only a kind with a list needs its outputs again, to name them in its new list.
        const bool listed =
            std::any_of(m_plan.lists.begin(), m_plan.lists.end(),
                        [&run](const PlannedList& list) { return list.kind == run.kind; });
        if (listed) m_outputs[r].assign(run.files.size(), std::nullopt);
        for (std::size_t i = 0; i < result.files.size(); ++i) {
            FileReport& report = result.files[i];
            if (report.converted && report.outputPath) {
                ++tally.found;
                ++tally.converted;
                if (listed) m_outputs[r][i] = *report.outputPath;
                m_guard.Taken(*report.outputPath);
            } else {
                Fail(tally, {report.path, report.failure});
            }
            m_outcome.files.push_back(std::move(report));
        }
        m_outcome.gathered += run.files.size();
        m_outcome.converted += result.converted;
        m_outcome.warnings += result.warnings;
        for (RunFinding& finding : result.danglingReferences)
            m_outcome.danglingReferences.push_back(std::move(finding));
        if (result.end == RunEnd::Cancelled) {
            m_outcome.cancelled = true;
            return false;
        }
        if (result.end == RunEnd::Stopped) {
            m_outcome.stoppedOnRequest = true;
            return false;
        }
        if (result.Finished()) return true;

        // A run that ended early leaves its files undone, and what it had to say pending.
        std::string reason = result.refusal;
        if (result.end == RunEnd::NoSkillTable) reason = NoSkillTableReason(run.inputPath);
        const std::vector<std::string> leftOver = theMessages.Texts();
        if (reason.empty() && !leftOver.empty()) reason = leftOver.back();
        if (reason.empty()) reason = "the run ended before this file";
        m_outcome.leftOver.insert(m_outcome.leftOver.end(), leftOver.begin(), leftOver.end());
        ShowMessages(progress);
        for (std::size_t i = result.files.size(); i < run.files.size(); ++i)
            Fail(tally, {run.files[i].input, reason});
        return true;
    }

    void Carry(std::size_t i) {
        const CarryOver& file = m_plan.carried[i];
        const std::optional<std::string> why =
            file.link ? CarryOverLink(file.from, file.to, m_guard, m_settings.checkOnly)
                      : CarryOverFile(file.from, file.to, m_guard, m_settings.checkOnly);
        KindTally& tally = TallyOf(file.kind);
        if (why) {
            Fail(tally, {file.from, *why});
            return;
        }
        ++tally.found;
        ++tally.carriedOver;
        m_carriedOver[i] = true;
        m_outcome.carried.push_back(file);
    }

    // The new list names what each old entry's file became: a converted file's output, a file
    // carried over as the old list named it. An entry whose file failed is left out.
    void WriteList(const PlannedList& list) {
        const std::vector<std::optional<std::string>>* outputs = nullptr;
        for (std::size_t r = 0; r < m_plan.runs.size(); ++r)
            if (m_plan.runs[r].kind == list.kind) outputs = &m_outputs[r];
        std::string text;
        for (const ListEntry& entry : list.entries) {
            if (entry.job != kNoIndex && outputs && (*outputs)[entry.job])
                text += NamePart(*(*outputs)[entry.job]) + "\n";
            else if (entry.carried != kNoIndex && m_carriedOver[entry.carried])
                text += entry.text + "\n";
            else
                m_outcome.leftOut.push_back({list.newPath, entry.text});
        }
        text += "$\n";
        struct stat info {};
        const mode_t mode = ::stat(list.oldPath.c_str(), &info) == 0 ? info.st_mode : 0644;
        if (std::optional<std::string> why =
                WriteNewFile(list.newPath, text, mode, m_guard, m_settings.checkOnly))
            m_outcome.failed.push_back({list.newPath, *why});
    }

    const MigrationSettings& m_settings;
    UserInterface& m_ui;
    MigrationPlan m_plan;
    MigrationOutcome m_outcome;
    NewTreeGuard m_guard;
    std::vector<bool> m_carriedOver;  // per planned carry-over: done
    // Per run and file: the output written (in a check: that would be).
    std::vector<std::vector<std::optional<std::string>>> m_outputs;
};

}  // namespace

MigrationOutcome Migrate(const MigrationSettings& settings, UserInterface& ui) {
    return Migration(settings, ui).Run();
}
