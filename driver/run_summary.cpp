/*
 * Turns the outcome of a run or a migration into the plain text a user reads, and looks at the
 * disk again to explain an input that gave no files or does not fit the selection. FailedFilesText
 * serves both single runs and MigrationSummaryText, and LogMigrationSummary splits that same
 * summary into lines for the log. Most functions here only build and return text;
 * LogMigrationSummary also writes the log and changes the outcome it is given.
 */
#include "driver/run_summary.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core/file_access.h"
#include "core/gralm_exception.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "driver/file_kinds.h"
#include "driver/gather_files.h"

namespace {

// "    Area Files:   3 found, 2 converted, 0 carried over, 1 failed", the counts in one column.
std::string TallyLine(const std::string& name, const KindTally& tally, bool converts) {
    std::string label = name + ":";
    // Pads up to 14 characters and never cuts: "Area Files:" has 11 and gets three spaces, while a
    // longer label stays whole and pushes its counts to the right.
    if (label.size() < 14) label.resize(14, ' ');
    std::string line = "    " + label + std::to_string(tally.found) + " found, ";
    if (converts) line += std::to_string(tally.converted) + " converted, ";
    return line + std::to_string(tally.carriedOver) + " carried over, " +
           std::to_string(tally.failed) + " failed";
}

// Why nothing was gathered, as the input shows it.
std::string NothingGatheredWhy(const ConversionSettings& settings);

}  // namespace

// The indent follows each newline and the first line gets none, so the caller puts its own indent
// in front. With four spaces "a\r\nb" becomes "a\n    b", and a text that ends in a newline ends
// in a bare indent.
std::string Indented(std::string_view text, const char* indent) {
    std::string lines;
    for (char c : text) {
        if (c == '\r') continue;
        lines += c;
        if (c == '\n') lines += indent;
    }
    return lines;
}

std::string RunHeading(const KindRun& run) {
    return std::string(run.kind->name) + " of " + run.inputPath + ":";
}

std::vector<FailedFile> FailedFilesOf(const RunOutcome& outcome) {
    std::vector<FailedFile> failed;
    for (const FileReport& file : outcome.files)
        if (!file.converted) failed.push_back({file.path, file.failure});
    return failed;
}

std::string FailedFilesText(const std::vector<FailedFile>& failed) {
    if (failed.empty()) return "";
    std::string text = "Files that failed, and why:\n";
    for (const FailedFile& file : failed) {
        // Many a reason names its file first: once is enough.
        std::string reason = file.reason;
        // Searching backwards from position 0 tests the start of the reason only. For the path
        // "x.are" the reason "x.are: bad line" becomes "bad line"; the 2 covers the colon and the
        // space. A path named further on in the reason stays.
        if (reason.rfind(file.path + ": ", 0) == 0) reason.erase(0, file.path.size() + 2);
        text += "    " + Indented(file.path, "    ");
        if (!reason.empty()) text += ": " + Indented(reason, "        ");
        text += "\n";
    }
    return text;
}

std::string MigrationSummaryText(const MigrationOutcome& outcome,
                                 const MigrationSettings& settings) {
    std::string text;
    if (outcome.cancelled) text += "The migration was cancelled.\n";
    for (const std::string& stale : outcome.staleRemoved)
        text += "Removed " + stale + ", left by a migration that did not finish.\n";
    if (!outcome.interrupted.empty()) text += "The migration was " + outcome.interrupted + ".\n";
    if (outcome.stoppedOnRequest)
        text +=
            "The migration was stopped on request: the files after those in hand were "
            "neither converted nor carried over, and no new list was written.\n";
    text += settings.checkOnly
                ? "A migration of " + settings.oldPath + " into " + settings.newPath +
                      " would come to this (nothing was written):\n"
                : "Migration of " + settings.oldPath + " into " + settings.newPath + ":\n";
    for (const FileKind& kind : FileKinds()) {
        // The kind's type is the index into kinds, converts and versions alike, so the three must
        // stay in the order of the type's values.
        const std::size_t i = static_cast<std::size_t>(kind.type);
        text += TallyLine(kind.name, outcome.kinds[i], true);
        if (!outcome.converts[i])
            text += std::string(" (") +
                    FormatVersions()[static_cast<std::size_t>(outcome.versions[i])].name + " " +
                    kind.name + " are not read: carried over unchanged)";
        text += "\n";
    }
    text += TallyLine("Other Files", outcome.others, false) + "\n";
    // Set only when the outcome holds player files of another version than the one asked for; the
    // text then gives the option word that reads them.
    if (const std::optional<OtherPlayerFiles>& other = outcome.otherPlayerFiles) {
        const auto versionName = [](int version) {
            return FormatVersions()[static_cast<std::size_t>(version)];
        };
        text += std::string("No ") + versionName(settings.playerVersion).name + " " +
                KindOf(kPlayerFiles).name + " in " + other->folder + ", but " +
                versionName(other->version).name + " ones: --players-from " +
                versionName(other->version).word + " reads them\n";
    }

    if (!settings.skillsPath.empty())
        text += "Skill table used for the areas: " + settings.skillsPath + "\n";

    text += FailedFilesText(outcome.failed);
    // Counted here from the file reports, because the note needs the number and not the files.
    std::size_t unknownSections = 0;
    for (const FileReport& file : outcome.files)
        if (file.failedOnUnknownSections) ++unknownSections;
    if (unknownSections != 0) text += UnknownSectionsNote(unknownSections) + "\n";
    if (!outcome.notConverted.empty()) {
        text += "Files the lists name that are not converted:\n";
        for (const FailedFile& file : outcome.notConverted)
            text += "    " + Indented(file.path, "    ") + ": " + file.reason + "\n";
    }
    std::string list;
    for (const LeftOutEntry& left : outcome.leftOut) {
        // A heading is written whenever the list differs from that of the entry before, so entries
        // of one list have to stand together: A, A, B gives two headings, but A, B, A gives three.
        if (left.list != list) text += "Left out of " + left.list + ":\n";
        list = left.list;
        text += "    " + Indented(left.entry, "    ");
        if (!left.reason.empty()) text += ": " + left.reason;
        text += "\n";
    }
    if (!outcome.thrownAway.empty())
        text += "The new installation was not put in place (" + outcome.thrownAway +
                "): " + settings.newPath + " is as it was.\n";
    if (!outcome.notKept.empty()) {
        text += "Owners, groups and attributes not kept:\n";
        for (const NotKept& file : outcome.notKept)
            text += "    " + Indented(file.path, "    ") + ": " + file.what + "\n";
    }
    // The links are gathered before their heading is written, so that a migration without links
    // shows no empty section.
    std::string links;
    for (const CarryOver& file : outcome.carried)
        if (file.link) links += "    " + file.from + "\n";
    if (!links.empty()) text += "Symbolic links carried over as links:\n" + links;
    if (!outcome.danglingReferences.empty()) {
        text += "References that no area of the installation defines:\n";
        for (const RunFinding& finding : outcome.danglingReferences)
            text += "    " + finding.text + "\n";
    }
    return text;
}

void LogMigrationSummary(MigrationOutcome& outcome, const MigrationSettings& settings) {
    // Once logFailed is set, a further call returns here and adds no second failure.
    if (settings.checkOnly || outcome.logPath.empty() || outcome.logFailed) return;
    const std::string summary = MigrationSummaryText(outcome, settings);
    MessageList block;
    std::size_t from = 0;
    // Takes the text up to each newline, so a last piece without one would be dropped. Each part
    // of MigrationSummaryText ends its lines with a newline, and a new part must do the same to
    // reach the log.
    for (std::size_t end; (end = summary.find('\n', from)) != std::string::npos; from = end + 1)
        block.Push(summary.substr(from, end - from));
    CLogFile log(outcome.logPath);
    try {
        log.Write(block);
    } catch (const CGralmException&) {
        // The reason comes from the message list, not from the exception. The summary was built
        // before this write, so the failure shows only in a summary made afterwards from the
        // changed outcome.
        const std::string failure = theMessages.TakeLast();
        outcome.failed.push_back({outcome.logPath, failure});
        outcome.logFailed = true;
    }
}

std::string NothingGatheredReason(const ConversionSettings& settings) {
    std::string reason = NothingGatheredWhy(settings);
    if (IsUnexpandedHome(settings.inputPath)) reason += " (the shell did not expand ~)";
    return reason;
}

namespace {

std::string NothingGatheredWhy(const ConversionSettings& settings) {
    const std::string& input = settings.inputPath;
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as that folder. The mode is read
    // only when the call succeeded.
    const bool exists = ::stat(input.c_str(), &info) == 0;
    if (settings.selection == Selection::UseList) {
        // A list that is missing, is no regular file or may not be read gets the same answer; only
        // a readable one is said to name nothing.
        if (!exists || !S_ISREG(info.st_mode) || ::access(input.c_str(), R_OK) != 0)
            return "cannot read the list file " + input;
        return "the list file " + input + " names no file to convert";
    }
    if (!exists || !S_ISDIR(info.st_mode)) return "there is no folder " + input;
    const std::string extension = ExtensionText(settings.inputExtension);
    // An empty extension has its own wording, as the general one would end in "holds no . file".
    if (extension.empty()) return "the folder " + input + " holds no file without an extension";
    return "the folder " + input + " holds no ." + extension + " file";
}

}  // namespace

std::string PartWayText(const RunOutcome& outcome, const std::string& why,
                        const std::string& logFile) {
    // The caller's reason is used only when the run was not stopped on request.
    std::string text = outcome.end == RunEnd::Stopped
                           ? std::string("The run was stopped on request before its last file.\n")
                           : "The run ended before its last file: " + why + "\n";
    text += std::to_string(outcome.converted) + " of " + std::to_string(outcome.gathered) +
            " files were converted.";
    // Tens of thousands of names would hide the rest of the box: the first few tell the place.
    constexpr std::size_t kNamed = 20;
    if (!outcome.notReached.empty()) {
        text += " Not reached, so not converted:";
        // With 25 files not reached, 20 are named and the last line reads "and 5 files more".
        for (std::size_t i = 0; i < outcome.notReached.size() && i < kNamed; ++i)
            text += "\n    " + outcome.notReached[i];
        if (outcome.notReached.size() > kNamed)
            text +=
                "\n    and " + std::to_string(outcome.notReached.size() - kNamed) + " files more";
    }
    if (!logFile.empty()) text += "\nThe log was meant to be at " + logFile + ".";
    return text;
}

std::string SelectionMismatchReason(const ConversionSettings& settings,
                                    const SelectionChoiceNames& names) {
    const std::string& input = settings.inputPath;
    struct stat info {};
    // An empty text means no objection. An input that is not there, or is not a folder, leaves
    // here, so everything below deals with an existing folder.
    if (::stat(input.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "";
    if (settings.selection == Selection::SingleFile || settings.selection == Selection::UseList)
        return input + " is a folder: choose " + names.allInDir;
    // Only player files taken with All in Dir need the folder's entries looked at; other kinds fit
    // any folder.
    if (settings.selection != Selection::AllInDir || settings.fileType != kPlayerFiles) return "";
    FileList paths;
    if (!ScanDirectory(paths, input, settings.inputExtension)) return "";
    for (const std::string& path : paths) {
        const std::size_t slash = path.find_last_of('/');
        // True when exactly one character follows the last slash: in "old/player/a" the slash is
        // at 10 and the size is 12. Any character passes, not just a letter, and the entry must
        // also be a folder, so a file with a one-character name raises no objection. The first
        // such folder settles the answer.
        const bool oneLetter = slash != std::string::npos && slash + 2 == path.size();
        if (oneLetter && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return input + ": player files are in letter folders: choose one, or use " +
                   names.migrate;
    }
    return "";
}
