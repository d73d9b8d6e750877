/*
 * Turns the outcome of a run or of a migration into JSON text and writes that text to the path the
 * user named. Both reports take their file entries and dangling references from the same helpers,
 * so those parts have one shape; the migration adds per-kind tallies and its carried, failed and
 * left-out lists. Each writer builds the complete text before the output file is opened. The
 * ordered JSON type keeps keys in the order they are inserted, so moving a line in an initializer
 * moves it in the report.
 */
#include "cli/run_report.h"

#include <nlohmann/json.hpp>

#include "core/file_paths.h"
#include "core/output_file.h"
#include "driver/file_kinds.h"

namespace {

// Failed leaves the switch for the last return, so a value without a case of its own is also
// reported as "failed".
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

Json FilesJson(const std::vector<FileReport>& reports) {
    // Started as an array so that a run without files gives [] and not null.
    Json files = Json::array();
    for (const FileReport& file : reports) {
        // The library makes an object of a braced list only when each element is a pair that
        // starts with a string; one element of another shape would turn the entry into an array.
        files.push_back({
            {"path", file.path},
            {"output", file.outputPath ? Json(*file.outputPath) : Json(nullptr)},
            {"converted", file.converted},
            {"warnings", file.warnings},
            {"messages", file.messages.Strings()},
        });
    }
    return files;
}

Json FindingsJson(const std::vector<RunFinding>& findings) {
    Json dangling = Json::array();
    for (const RunFinding& finding : findings)
        dangling.push_back(
            {{"file", finding.file}, {"line", finding.line}, {"text", finding.text}});
    return dangling;
}

// Names and messages come from the data files and may hold any bytes: what is not UTF-8 becomes
// U+FFFD rather than costing the report.
std::string Dumped(const Json& report) {
    // Two spaces of indent, and non-ASCII characters stay unescaped. With the default error
    // handler, dump would throw on a byte that is not UTF-8.
    return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Json TallyJson(const char* kind, const KindTally& tally) {
    return {{"kind", kind},
            {"found", tally.found},
            {"converted", tally.converted},
            {"carriedOver", tally.carriedOver},
            {"failed", tally.failed}};
}

// The report is the user's own file, written in a check as in a real run.
bool WriteReport(const std::string& path, const std::string& text) {
    OutputFile out;
    if (!out.Open(OutputFolder(FolderPart(path)), NamePart(path), "")) return false;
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
        {"messages", leftOver},
        {"totals",
         {
             {"gathered", outcome.gathered},
             {"converted", outcome.converted},
             {"warnings", outcome.warnings},
             {"danglingReferences", outcome.danglingReferences.size()},
         }},
    };
    return Dumped(report);
}

std::string MigrationReportJson(const MigrationOutcome& outcome,
                                const MigrationSettings& settings) {
    Json kinds = Json::array();
    for (const FileKind& kind : FileKinds()) {
        // The kind's type is the index into the outcome's per-kind arrays, and the version found
        // there is in turn an index into FormatVersions(), so the order of that table matters
        // here.
        const std::size_t i = static_cast<std::size_t>(kind.type);
        Json tally = TallyJson(kind.word, outcome.kinds[i]);
        tally["version"] = FormatVersions()[static_cast<std::size_t>(outcome.versions[i])].word;
        tally["read"] = outcome.converts[i];
        kinds.push_back(std::move(tally));
    }
    // Files of no listed kind come last, without the "version" and "read" keys that the entries
    // above have.
    kinds.push_back(TallyJson("other", outcome.others));
    Json carried = Json::array();
    for (const CarryOver& file : outcome.carried)
        carried.push_back({{"path", file.from}, {"to", file.to}, {"link", file.link}});
    Json failed = Json::array();
    for (const FailedFile& file : outcome.failed)
        failed.push_back({{"path", file.path}, {"reason", file.reason}});
    Json leftOut = Json::array();
    for (const LeftOutEntry& entry : outcome.leftOut)
        leftOut.push_back({{"list", entry.list}, {"entry", entry.entry}});

    // "finished" tells only that the migration was neither stopped nor cancelled: with three
    // failed files and no stop it is still true, and totals.failed is 3. The totals are counted
    // from the outcome, not from the arrays moved into the report below them.
    Json report = {
        {"check", settings.checkOnly},
        {"old", settings.oldPath},
        {"new", settings.newPath},
        {"finished", outcome.stopped.empty() && !outcome.cancelled},
        {"files", FilesJson(outcome.files)},
        {"danglingReferences", FindingsJson(outcome.danglingReferences)},
        {"messages", outcome.leftOver},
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
    };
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
