/*
 * Decides whether a run may write to a path: its inputs, the report's place and outputs already
 * recorded are protected. Existing files are compared by FileIdentity, while a check and the
 * report's place go by normalised path. Finished outputs wait in a FileOutputGuard until
 * PlaceTakenOver places them in the order they were taken over. Placed records what was written
 * and from which file, and Refusal judges later paths against that record.
 */
#include "driver/run_files.h"

#include <sys/stat.h>

#include "core/list_files.h"

// Uses lstat, so a symbolic link is refused even when it points to a regular file. A path that
// cannot be looked up, such as a report not there yet, passes.
std::optional<std::string> ReportPlaceRefusal(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return "the report " + path + " is a folder";
    return "the report would replace " + path + ", which is not a regular file";
}

// Cuts at the last slash: "out/r.txt" gives "out", "/r.txt" gives "/" and "r.txt" gives ".".
std::string ReportFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> ReportFolderRefusal(const std::string& path) {
    // Judged before the run, so that a run is never made for a report that is then lost.
    const std::string folder = ReportFolder(path);
    struct stat info {};
    // stat follows links, unlike the lstat above, so a link to a folder will do.
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return std::nullopt;
    return "the report " + path + " would go into " + folder + ", which is not a folder";
}

void AddListsFoundFor(RunFiles& files, const FileKind& kind, const std::string& inputPath,
                      const std::string& skillsPath) {
    if (kind.usesNameLists) {
        files.AddInput(FindListFile(ListFileKind::RaceList, inputPath));
        files.AddInput(FindListFile(ListFileKind::ClassList, inputPath));
    }
    if (kind.usesSkillTable)
        files.AddInput(!skillsPath.empty() ? skillsPath
                                           : FindListFile(ListFileKind::SkillTable, inputPath));
}

std::optional<std::string> ReportReplacementRefusal(RunFiles& files, const std::string& report,
                                                    const std::string& logFile) {
    if (files.IsInput(report))
        return "the report would replace " + report + ", an input file of this run";
    if (SameFile(report, logFile)) return "the report would replace the log file " + logFile;
    return std::nullopt;
}

// Collects the identities while m_inputs is unset and hands back the same set after that. An input
// without an identity is left out and so matches nothing.
const std::set<FileIdentity>& RunFiles::Inputs() {
    if (!m_inputs) {
        m_inputs.emplace();
        for (const std::string& path : m_inputPaths)
            if (const auto identity = IdentityOf(path)) m_inputs->insert(*identity);
        for (std::span<const FileJob> list : m_inputLists)
            for (const FileJob& file : list)
                if (const auto identity = IdentityOf(file.input)) m_inputs->insert(*identity);
    }
    return *m_inputs;
}

bool RunFiles::IsInput(const std::string& path) {
    const auto identity = IdentityOf(path);
    return identity && Inputs().count(*identity) > 0;
}

void RunFiles::ReserveForReport(const std::string& path) {
    m_report = NormalisedPath(path);
}

std::optional<std::string> RunFiles::Refusal(const std::string& path, bool carried) {
    // One look at what is there answers both questions of a real run; paths are only normalised
    // when a check or a report needs them.
    const auto identity = IdentityOf(path);
    if (!m_intoNewTree && identity && Inputs().count(*identity) > 0)
        return path + " is an input file of this run and is not replaced.";
    const std::string normal = m_checkOnly || !m_report.empty() ? NormalisedPath(path) : "";
    if (!m_report.empty() && normal == m_report)
        return path + " is where the report of this run goes and is not replaced.";
    const std::string* from = nullptr;
    // A check leaves no written output to identify, so its earlier outputs are found by normalised
    // path.
    if (m_checkOnly) {
        const auto found = m_checkedOutputs.find(normal);
        if (found != m_checkedOutputs.end()) from = &found->second;
    } else if (identity) {
        const auto found = Outputs().find(*identity);
        if (found != m_outputs.end()) from = &found->second;
    }
    // What was carried over may give way to a converted output here, but not in a new tree, where
    // the test below still refuses it.
    if (from && *from != kCarriedOver && !carried)
        return path + " was written from " + *from + " earlier in this run and is not replaced.";
    if (m_intoNewTree) {
        // Whatever is there was put there by the migration: a file carried over, a new list.
        struct stat info {};
        // A check has only its record to go by; a real run also looks at the disk, where lstat
        // counts even a dangling link as there.
        if (from || (!m_checkOnly && ::lstat(path.c_str(), &info) == 0))
            return path + " is already there and is not replaced.";
    }
    return std::nullopt;
}

const std::map<FileIdentity, std::string>& RunFiles::Outputs() {
    // Lookups are put off until a path that exists has to be judged. emplace keeps the first
    // source recorded for an identity.
    for (const auto& [path, from] : m_unlookedOutputs)
        if (const auto identity = IdentityOf(path)) m_outputs.emplace(*identity, *from);
    m_unlookedOutputs.clear();
    return m_outputs;
}

// A real run keeps only the address of `from` until Outputs() copies the text, so the caller's
// string must live until then.
void RunFiles::Placed(const std::string& path, const std::string& from) {
    if (m_checkOnly) {
        m_checkedOutputs.emplace(NormalisedPath(path), from);
        return;
    }
    m_unlookedOutputs.emplace_back(path, &from);
}

// The count of messages said so far marks where to cut if placing this output fails.
bool FileOutputGuard::TakeOver(UnplacedFile& file) {
    m_finished.push_back({std::move(file), theMessages.Said().Size()});
    return true;
}

// Stops at the first output that cannot be placed. With outputs finished after 3 and 5 messages, a
// failure of the second cuts the file's messages back to 5 and appends the reason.
bool FileOutputGuard::PlaceTakenOver(FileMessages& said) {
    for (std::size_t i = 0; i < m_finished.size(); ++i) {
        FileMessageScope scope;  // what placing says belongs to the file
        if (m_finished[i].file.Place(this)) continue;
        const FileMessages why = scope.Take();
        said.messages.TruncateTo(m_finished[i].saidBefore);
        const MessageList& texts = why.messages.Said();
        // The text that tells why stays the one placing marked, or else the last.
        const std::optional<std::size_t> marked = why.messages.MarkedFailure();
        for (std::size_t t = 0; t < texts.Size(); ++t) {
            said.messages.Push(texts[t]);
            if (marked == t) said.messages.MarkFailure();
        }
        if (!marked) said.messages.MarkFailure();
        // And so does what it says of it in more words (the system's reason).
        if (const std::optional<std::string> reason = why.messages.FailureReason())
            said.messages.SetFailureReason(*reason);
        m_finished.clear();  // what the file would not have gone on to write
        return false;
    }
    m_finished.clear();
    return true;
}
