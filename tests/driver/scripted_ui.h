#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver/user_interface.h"

// A user interface that remembers every box, list dialog and progress step of a run, and
// answers each list dialog through a function of the test (accepts unchanged without one).
class ScriptedUi : public UserInterface {
  public:
    struct ListRequest {
        ListKind kind;
        std::string sourceText;
        std::string listText;
    };
    struct ProgressStep {
        std::size_t done;
        std::size_t total;
        std::string file;
    };

    void ShowBox(const std::string& text) override { boxes.push_back(text); }

    std::optional<std::string> EditList(ListKind kind, const std::string& sourceText,
                                        const std::string& listText) override {
        lists.push_back({kind, sourceText, listText});
        if (answer) return answer(lists.back());
        return listText;  // Accept without changes
    }

    void Progress(std::size_t done, std::size_t total, const std::string& file) override {
        progress.push_back({done, total, file});
    }

    void FileDone(const FileReport& report) override { reports.push_back(report); }

    void RunFindings(const std::vector<RunFinding>& found) override { findings.push_back(found); }

    // The user asks the run to stop once this many files are done (never by default).
    bool StopRequested() override { return reports.size() >= stopAfter; }
    std::size_t stopAfter = static_cast<std::size_t>(-1);

    std::vector<std::string> boxes;
    std::vector<ListRequest> lists;
    std::vector<ProgressStep> progress;
    std::vector<FileReport> reports;
    std::vector<std::vector<RunFinding>> findings;  // one list per call
    std::function<std::optional<std::string>(const ListRequest&)> answer;
};
