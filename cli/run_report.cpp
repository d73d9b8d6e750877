#include "cli/run_report.h"

#include <nlohmann/json.hpp>

#include "core/output_file.h"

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
        case RunEnd::Failed:
            break;
    }
    return "failed";
}

}  // namespace

std::string RunReportJson(const RunOutcome& outcome, bool check,
                          const std::vector<std::string>& leftOver) {
    using Json = nlohmann::ordered_json;
    Json files = Json::array();
    for (const FileReport& file : outcome.files) {
        files.push_back({
            {"path", file.path},
            {"output", file.outputPath ? Json(*file.outputPath) : Json(nullptr)},
            {"converted", file.converted},
            {"warnings", file.warnings},
            {"messages", file.messages.Strings()},
        });
    }
    Json dangling = Json::array();
    for (const RunFinding& finding : outcome.danglingReferences)
        dangling.push_back(
            {{"file", finding.file}, {"line", finding.line}, {"text", finding.text}});

    Json report = {
        {"check", check},
        {"finished", outcome.Finished()},
        {"end", EndName(outcome.end)},
        {"files", std::move(files)},
        {"danglingReferences", std::move(dangling)},
        {"messages", leftOver},
        {"totals",
         {
             {"gathered", outcome.gathered},
             {"converted", outcome.converted},
             {"warnings", outcome.warnings},
             {"danglingReferences", outcome.danglingReferences.size()},
         }},
    };
    // Names and messages come from the data files and may hold any bytes: what is not UTF-8
    // becomes U+FFFD rather than costing the report.
    return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool WriteRunReport(const std::string& path, const RunOutcome& outcome, bool check,
                    const std::vector<std::string>& leftOver) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The report is the user's own file, written in a check as in a real run.
    OutputFile out;
    if (!out.Open(OutputFolder(folder), name, "")) return false;
    out.Write(RunReportJson(outcome, check, leftOver));
    return out.Commit();
}
