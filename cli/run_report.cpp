#include "cli/run_report.h"

#include <nlohmann/json.hpp>

#include "core/output_file.h"

void RunReport::AddFindings(const std::vector<RunFinding>& findings) {
    m_findings.insert(m_findings.end(), findings.begin(), findings.end());
}

std::string RunReport::Json(const RunOutcome& outcome, bool check, uint32_t warnings) const {
    using Json = nlohmann::ordered_json;
    Json files = Json::array();
    for (const FileReport& file : m_files) {
        files.push_back({
            {"path", file.path},
            {"output", file.outputPath ? Json(*file.outputPath) : Json(nullptr)},
            {"converted", file.converted},
            {"warnings", file.warnings},
            {"messages", file.messages},
        });
    }
    Json dangling = Json::array();
    for (const RunFinding& finding : m_findings)
        dangling.push_back(
            {{"file", finding.file}, {"line", finding.line}, {"text", finding.text}});

    Json report = {
        {"check", check},
        {"finished", outcome.finished},
        {"files", std::move(files)},
        {"danglingReferences", std::move(dangling)},
        {"messages", m_leftOver},
        {"totals",
         {
             {"gathered", outcome.gathered},
             {"converted", outcome.converted},
             {"warnings", warnings},
             {"danglingReferences", outcome.danglingReferences},
         }},
    };
    // Names and messages come from the data files and may hold any bytes: what is not UTF-8
    // becomes U+FFFD rather than costing the report.
    return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool RunReport::Write(const std::string& path, const RunOutcome& outcome, bool check,
                      uint32_t warnings) const {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    OutputFile out(OutputFile::DryRun::Ignored);
    if (!out.Open(folder, name, "")) return false;
    out.Write(Json(outcome, check, warnings));
    return out.Commit();
}
