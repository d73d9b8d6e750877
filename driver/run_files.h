#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/file_identity.h"
#include "core/messages.h"
#include "core/output_file.h"
#include "driver/file_kinds.h"
#include "driver/kind_run.h"

// The files one run reads and writes, so that no output of the run replaces one of its inputs,
// an output it wrote earlier, or the file its report goes to. Files are told apart by device and
// inode, so that another spelling of a path or a hard link changes nothing. A check writes
// nothing: there the outputs of the run are told apart by their normalised paths.
//
// The inputs and outputs are looked at only when first needed: when an output's place is held,
// or a report is asked for. An output put where nothing is cannot be an input or an earlier
// output, so a run into a new or empty folder never looks at its thousands of files.
//
// A migration's runs write into a tree of their own, built aside for them: whatever is there was
// put there by the migration, so nothing there is ever replaced.
class RunFiles {
  public:
    explicit RunFiles(bool checkOnly) : m_checkOnly(checkOnly) {}
    // The files of a migration, whose every run and carry-over writes into the new tree.
    static RunFiles IntoNewTree(bool checkOnly) {
        RunFiles files(checkOnly);
        files.m_intoNewTree = true;
        return files;
    }

    // A file the run reads. A path that names nothing is passed over.
    void AddInput(std::string path) {
        m_inputPaths.push_back(std::move(path));
        m_inputs.reset();  // looked at again when next asked
    }
    // The files the run converts, left in the run's own list (which outlives this) rather than
    // copied.
    void AddInputs(std::span<const FileJob> files) {
        m_inputLists.push_back(files);
        m_inputs.reset();
    }
    bool IsInput(const std::string& path);
    // The file the caller writes its account of the run to, once the run is over.
    void ReserveForReport(const std::string& path);

    // Why the output of the input file `from` may not be put at path; nothing when it may. A file
    // carried over into a new tree (carried) hears of whatever is there that it is there.
    std::optional<std::string> Refusal(const std::string& path, bool carried = false);
    // In a real run a path where nothing is can only be refused when it is the report's.
    bool JudgesFreePlaces() const { return m_checkOnly || !m_report.empty(); }
    // The output of `from` is now at path (in a check: would be). `from` is one of the run's
    // own files, which outlive this.
    void Placed(const std::string& path, const std::string& from);
    // What a file carried over into a new tree is placed from: it was written from no input.
    static inline const std::string kCarriedOver = "a file carried over";

  private:
    const std::set<FileIdentity>& Inputs();
    const std::map<FileIdentity, std::string>& Outputs();

    bool m_checkOnly;
    bool m_intoNewTree = false;
    std::vector<std::string> m_inputPaths;
    std::vector<std::span<const FileJob>> m_inputLists;
    std::optional<std::set<FileIdentity>> m_inputs;  // once looked at
    // Outputs not looked at yet, and what each was written from; then those looked at.
    std::vector<std::pair<std::string, const std::string*>> m_unlookedOutputs;
    std::map<FileIdentity, std::string> m_outputs;
    std::map<std::string, std::string> m_checkedOutputs;  // by normalised path, in a check
    std::string m_report;                                 // normalised; empty without a report
};

// Guards the outputs of one input file of a run. The file's finished outputs are taken over and
// placed by the run's own thread once every earlier file of the run is done, so that files
// converted side by side are judged and placed one at a time, in the run's order, as one
// thread would.
class FileOutputGuard : public OutputGuard {
  public:
    // The input is one of the run's files, which outlive the guard.
    FileOutputGuard(RunFiles& files, const std::string& input) : m_files(files), m_input(input) {}

    // Places the outputs taken over, in the order they were finished. When one cannot take its
    // place the file ends there, as it would have ended in its writer: what the file said after
    // that output was finished gives way to why it was not placed, and the answer is false.
    bool PlaceTakenOver(FileMessages& said);

    // Called on the thread that converts the file, inside the file's messages.
    bool TakeOver(UnplacedFile& file) override;
    std::optional<std::string> Refusal(const std::string& path) override {
        return m_files.Refusal(path);
    }
    bool JudgesFreePlaces() const override { return m_files.JudgesFreePlaces(); }
    void Placed(const std::string& path) override { m_files.Placed(path, m_input); }

  private:
    struct Finished {
        UnplacedFile file;
        std::size_t saidBefore;  // the texts the file had said when the output was finished
    };

    RunFiles& m_files;
    const std::string& m_input;
    std::vector<Finished> m_finished;
};

// Guards a file of a migration that is placed as soon as it is written: a file carried over, a
// new list.
class PlacedAtOnceGuard : public OutputGuard {
  public:
    explicit PlacedAtOnceGuard(RunFiles& files) : m_files(files) {}
    std::optional<std::string> Refusal(const std::string& path) override {
        return m_files.Refusal(path, true);
    }
    bool JudgesFreePlaces() const override { return m_files.JudgesFreePlaces(); }
    void Placed(const std::string& path) override { m_files.Placed(path, RunFiles::kCarriedOver); }

  private:
    RunFiles& m_files;
};

// The race and class lists and the skill table a run of the kind finds beside its input (the
// table the user named, in place of the one found): files the run reads besides its own.
void AddListsFoundFor(RunFiles& files, const FileKind& kind, const std::string& inputPath,
                      const std::string& skillsPath);

// A refusal, wherever the driver judges whether something may be done (a run, a migration, a
// report's or an output's place), is a function named for what it refuses, "...Refusal", that
// answers std::optional<std::string>: nothing when it may be done, otherwise the one line that
// tells the user why not. An empty text is never an answer.

// Why a report at that place would replace one of the run's inputs or the log.
std::optional<std::string> ReportReplacementRefusal(RunFiles& files, const std::string& report,
                                                    const std::string& logFile);

// Why a report may not be written at path, which it would replace: a link, a device, a FIFO or
// a socket is there (written whole, the report takes the place of what is there, and a device
// or a link such as /dev/stdout is not the user's to lose), or a folder, which no report can
// replace. Nothing when nothing or a regular file is there.
std::optional<std::string> ReportPlaceRefusal(const std::string& path);

// The folder a report at path goes into; and why it may not go there, unless the run makes that
// folder first: it is not there, or not a folder. Nothing when it may.
std::string ReportFolder(const std::string& path);
std::optional<std::string> ReportFolderRefusal(const std::string& path);
