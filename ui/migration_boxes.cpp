/*
 * Sorts a migration's boxes by where the run stands: Progress opens a file and FileDone or
 * RunStarting closes it, and ShowBox goes by that whether to show a text at once or collect it.
 */
#include "ui/migration_boxes.h"

#include "driver/run_summary.h"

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

void MigrationBoxes::RunStarting(const ConversionSettings& settings) {
    m_inFile = false;
    m_heading = RunHeading(settings);
    m_dialog.RunStarting(settings);
}
