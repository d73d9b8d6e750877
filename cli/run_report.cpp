#include "cli/run_report.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "core/file_paths.h"
#include "core/output_file.h"
#include "driver/file_kinds.h"

namespace {

const char* EndName(RunEnd end) {
    switch (end) {
        case RunEnd::Finished:
            return "finished";
        case RunEnd::Cancelled:
            return "cancelled";
        case RunEnd::NoSkillTable:
            return "noSkillTable";
        case RunEnd::NothingGathered:
            return "nothingGathered";
        case RunEnd::Refused:
            return "refused";
        case RunEnd::Stopped:
            return "stopped";
        case RunEnd::Failed:
            break;
    }
    return "failed";
}

using Json = nlohmann::ordered_json;

// The length of the well-formed UTF-8 sequence the text begins with; 0 when it begins none.
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        if (first == 0xE0) low = 0xA0;   // no overlong form
        if (first == 0xED) high = 0x9F;  // no surrogate
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        if (first == 0xF0) low = 0x90;
        if (first == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

// The text as valid UTF-8, each byte that is not part of a well-formed sequence replaced by
// U+FFFD; nothing when the text is valid UTF-8 already.
std::optional<std::string> RepairedUtf8(std::string_view text) {
    std::optional<std::string> repaired;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text.substr(i));
        if (length == 0 && !repaired) repaired.emplace(text.substr(0, i));
        if (repaired) repaired->append(length == 0 ? "\xEF\xBF\xBD" : text.substr(i, length));
        i += length == 0 ? 1 : length;
    }
    return repaired;
}

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1) group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        text += left > 1 ? kDigits[(group >> 6) & 63] : '=';
        text += left > 2 ? kDigits[group & 63] : '=';
    }
    return text;
}

// Names and messages come from the file system and the data files and may hold any bytes. A
// text that is not UTF-8 is written with U+FFFD for each bad byte, which names no file, so its
// exact bytes go beside it in base64: "path" has "pathBytes", "messages" "messageBytes".
std::string BytesKey(const std::string& key) {
    return (key == "messages" ? std::string("message") : key) + "Bytes";
}

void PutText(Json& object, const std::string& key, const std::string& text) {
    std::optional<std::string> repaired = RepairedUtf8(text);
    object[key] = repaired ? *repaired : text;
    if (repaired) object[BytesKey(key)] = Base64(text);
}

// A list of texts, and beside it, when one of them is not UTF-8, the list of their bytes (null
// for each that is).
void PutTexts(Json& object, const std::string& key, const std::vector<std::string>& texts) {
    Json values = Json::array();
    Json bytes = Json::array();
    bool anyRepaired = false;
    for (const std::string& text : texts) {
        std::optional<std::string> repaired = RepairedUtf8(text);
        anyRepaired = anyRepaired || repaired.has_value();
        values.push_back(repaired ? *repaired : text);
        bytes.push_back(repaired ? Json(Base64(text)) : Json(nullptr));
    }
    object[key] = std::move(values);
    if (anyRepaired) object[BytesKey(key)] = std::move(bytes);
}

Json FilesJson(const std::vector<FileReport>& reports) {
    Json files = Json::array();
    for (const FileReport& file : reports) {
        Json entry = Json::object();
        PutText(entry, "path", file.path);
        if (file.outputPath)
            PutText(entry, "output", *file.outputPath);
        else
            entry["output"] = nullptr;
        entry["converted"] = file.converted;
        entry["warnings"] = file.warnings;
        PutTexts(entry, "messages", file.messages.Strings());
        // Only where there is something to say: most files write one output and fail, if they
        // fail, for a reason of their own.
        if (!file.extraOutputs.empty()) PutTexts(entry, "otherOutputs", file.extraOutputs);
        if (!file.converted) PutText(entry, "failure", file.failure);
        if (file.failedOnUnknownSections) entry["failedOnUnknownSections"] = true;
        files.push_back(std::move(entry));
    }
    return files;
}

std::size_t FailedOnUnknownSections(const std::vector<FileReport>& reports) {
    std::size_t areas = 0;
    for (const FileReport& file : reports)
        if (file.failedOnUnknownSections) ++areas;
    return areas;
}

Json FindingsJson(const std::vector<RunFinding>& findings) {
    Json dangling = Json::array();
    for (const RunFinding& finding : findings) {
        Json entry = Json::object();
        PutText(entry, "file", finding.file);
        entry["line"] = finding.line;
        PutText(entry, "text", finding.text);
        dangling.push_back(std::move(entry));
    }
    return dangling;
}

// Whatever is not UTF-8 has been made so already; this only keeps the report whole.
std::string Dumped(const Json& report) {
    return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Json TallyJson(const char* kind, const KindTally& tally) {
    return {{"kind", kind},
            {"found", tally.found},
            {"converted", tally.converted},
            {"carriedOver", tally.carriedOver},
            {"failed", tally.failed}};
}

// The report is the user's own file, written in a check as in a real run. It quotes the lines of
// player files: a new one is the user's alone, one written again keeps the owner and bits it had.
FileAttributes ReportAttributes(const std::string& path) {
    FileAttributes attributes;
    attributes.owner = ::geteuid();
    attributes.group = ::getegid();
    attributes.mode = 0600;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        attributes.owner = info.st_uid;
        attributes.group = info.st_gid;
        attributes.mode = info.st_mode & 07777;
    }
    return attributes;
}

bool WriteReport(const std::string& path, const std::string& text) {
    OutputFile out;
    OutputFolder folder(FolderPart(path));
    const FileAttributes attributes = ReportAttributes(path);
    folder.attributes = &attributes;
    if (!out.Open(folder, NamePart(path), "")) return false;
    out.Write(text);
    return out.Commit();
}

}  // namespace

std::string RunReportJson(const RunOutcome& outcome, bool check,
                          const std::vector<std::string>& leftOver) {
    Json report = {
        {"check", check},
        {"finished", outcome.Finished()},
        {"end", EndName(outcome.end)},
        {"files", FilesJson(outcome.files)},
        {"danglingReferences", FindingsJson(outcome.danglingReferences)},
    };
    PutTexts(report, "messages", leftOver);
    report["totals"] = {
        {"gathered", outcome.gathered},
        {"converted", outcome.converted},
        {"warnings", outcome.warnings},
        {"danglingReferences", outcome.danglingReferences.size()},
    };
    if (outcome.failedOnUnknownSections != 0)
        report["totals"]["failedOnUnknownSections"] = outcome.failedOnUnknownSections;
    return Dumped(report);
}

std::string MigrationReportJson(const MigrationOutcome& outcome,
                                const MigrationSettings& settings) {
    Json kinds = Json::array();
    for (const FileKind& kind : FileKinds()) {
        const std::size_t i = static_cast<std::size_t>(kind.type);
        Json tally = TallyJson(kind.word, outcome.kinds[i]);
        tally["version"] = FormatVersions()[static_cast<std::size_t>(outcome.versions[i])].word;
        tally["read"] = outcome.converts[i];
        kinds.push_back(std::move(tally));
    }
    kinds.push_back(TallyJson("other", outcome.others));
    Json otherPlayers = nullptr;
    if (const std::optional<OtherPlayerFiles>& other = outcome.otherPlayerFiles) {
        const char* word = FormatVersions()[static_cast<std::size_t>(other->version)].word;
        otherPlayers = Json::object();
        PutText(otherPlayers, "folder", other->folder);
        otherPlayers["version"] = word;
        otherPlayers["option"] = std::string("--players-from ") + word;
    }
    Json carried = Json::array();
    for (const CarryOver& file : outcome.carried) {
        Json entry = Json::object();
        PutText(entry, "path", file.from);
        PutText(entry, "to", file.to);
        entry["link"] = file.link;
        carried.push_back(std::move(entry));
    }
    const auto filesWithWhy = [](const std::vector<FailedFile>& files) {
        Json list = Json::array();
        for (const FailedFile& file : files) {
            Json entry = Json::object();
            PutText(entry, "path", file.path);
            PutText(entry, "reason", file.reason);
            list.push_back(std::move(entry));
        }
        return list;
    };
    Json failed = filesWithWhy(outcome.failed);
    Json notConverted = filesWithWhy(outcome.notConverted);
    Json notKept = Json::array();
    for (const NotKept& file : outcome.notKept) {
        Json entry = Json::object();
        PutText(entry, "path", file.path);
        entry["notKept"] = file.what;
        notKept.push_back(std::move(entry));
    }
    Json leftOut = Json::array();
    for (const LeftOutEntry& left : outcome.leftOut) {
        Json entry = Json::object();
        PutText(entry, "list", left.list);
        PutText(entry, "entry", left.entry);
        if (!left.reason.empty()) PutText(entry, "reason", left.reason);
        leftOut.push_back(std::move(entry));
    }

    Json report = {{"check", settings.checkOnly}};
    PutText(report, "old", settings.oldPath);
    PutText(report, "new", settings.newPath);
    report["finished"] = outcome.stopped.empty() && !outcome.cancelled &&
                         outcome.thrownAway.empty() && outcome.interrupted.empty();
    report["files"] = FilesJson(outcome.files);
    report["danglingReferences"] = FindingsJson(outcome.danglingReferences);
    PutTexts(report, "messages", outcome.leftOver);
    const Json rest = {
        {"totals",
         {
             {"gathered", outcome.gathered},
             {"converted", outcome.converted},
             {"warnings", outcome.warnings},
             {"danglingReferences", outcome.danglingReferences.size()},
             {"carriedOver", outcome.carried.size()},
             {"failed", outcome.failed.size()},
         }},
        {"kinds", std::move(kinds)},
        {"carriedOver", std::move(carried)},
        {"failed", std::move(failed)},
        {"leftOut", std::move(leftOut)},
        {"notConverted", std::move(notConverted)},
        {"otherPlayerFiles", std::move(otherPlayers)},
        {"notKept", std::move(notKept)},
    };
    for (const auto& [key, value] : rest.items()) report[key] = value;
    if (!outcome.thrownAway.empty()) PutText(report, "thrownAway", outcome.thrownAway);
    if (const std::size_t areas = FailedOnUnknownSections(outcome.files); areas != 0)
        report["totals"]["failedOnUnknownSections"] = areas;
    return Dumped(report);
}

bool WriteRunReport(const std::string& path, const RunOutcome& outcome, bool check,
                    const std::vector<std::string>& leftOver) {
    return WriteReport(path, RunReportJson(outcome, check, leftOver));
}

bool WriteMigrationReport(const std::string& path, const MigrationOutcome& outcome,
                          const MigrationSettings& settings) {
    return WriteReport(path, MigrationReportJson(outcome, settings));
}
