#pragma once

#include <string>
#include <vector>

#include "core/driver/conversion_run.h"
#include "core/file_report.h"

// The account of one run that --report writes as JSON: every gathered file with its output
// path, whether it was converted, its warnings and its messages; the references a check of
// areas found dangling; and the totals.
class RunReport {
  public:
    void AddFile(const FileReport& file) { m_files.push_back(file); }
    void AddFindings(const std::vector<RunFinding>& findings);
    // Messages the run left pending when it ended early (a cancelled list, no skill table...).
    void SetLeftOver(std::vector<std::string> messages) { m_leftOver = std::move(messages); }

    std::string Json(const RunOutcome& outcome, bool check, uint32_t warnings) const;

    // Writes the report whole or not at all, also in a check run. False when it could not be
    // written; the reason is pending in theMessages then.
    bool Write(const std::string& path, const RunOutcome& outcome, bool check,
               uint32_t warnings) const;

  private:
    std::vector<FileReport> m_files;
    std::vector<RunFinding> m_findings;
    std::vector<std::string> m_leftOver;
};
