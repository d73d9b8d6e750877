#include "ui/migration_boxes.h"

#include <filesystem>
#include <system_error>

#include "core/file_types.h"
#include "driver/run_summary.h"

namespace {

// The list file a source line names, as the file system finds it, so that "area/../classes"
// and "classes" are one list; a built-in list keeps its name.
std::string SameSource(const std::string& source) {
    std::error_code error;
    const std::filesystem::path found = std::filesystem::canonical(source, error);
    return error ? source : found.string();
}

}  // namespace

std::optional<std::string> MigrationBoxes::EditList(ListKind kind, const std::string& sourceText,
                                                    const std::string& listText) {
    const std::string source = SameSource(sourceText);
    // The players' race list is read apart from the others': asked apart, and it says so.
    const bool players = m_playersRun && kind == ListKind::Race;
    for (const Answer& answer : m_answers)
        if (answer.kind == kind && answer.source == source && answer.players == players &&
            answer.listText == listText)
            return answer.edited;
    const std::string shown = players ? sourceText + " (for the player files)" : sourceText;
    std::optional<std::string> edited = m_dialog.EditList(kind, shown, listText);
    m_answers.push_back({kind, source, players, listText, edited});
    return edited;
}

void MigrationBoxes::ShowBox(const std::string& text) {
    if (m_interactive && m_inFile) {
        m_dialog.ShowBox(text);
        return;
    }
    // The heading is written with the run's first kept box and then emptied, so later boxes of the
    // run go below it without a second one.
    if (!m_heading.empty()) {
        m_runTexts += m_heading + "\n";
        m_heading.clear();
    }
    m_runTexts += "    " + Indented(text, "    ") + "\n";
}

void MigrationBoxes::Progress(std::size_t done, std::size_t total, const std::string& currentFile) {
    m_inFile = done < total;
    m_dialog.Progress(done, total, currentFile);
}

void MigrationBoxes::FileDone(const FileReport& report) {
    m_inFile = false;
    m_dialog.FileDone(report);
}

void MigrationBoxes::RunStarting(const KindRun& run) {
    m_inFile = false;
    m_heading = RunHeading(run);
    m_playersRun = run.kind->type == kPlayerFiles;
    m_dialog.RunStarting(run);
}
