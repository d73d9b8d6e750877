#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "driver/conversion_run.h"
#include "driver/conversion_settings.h"

// What the last box of a run adds when files were not converted: which ones and why, and where
// the user looks further.
struct RunAccount {
    struct NotConverted {
        QString path;  // as the run had it
        QString why;   // the message that tells, on one line; empty when the file said nothing
    };
    std::vector<NotConverted> notConverted;  // in the run's order
    QString logFile;        // absolute; empty when there is no log to look at (a check writes none)
    QString outputFolder;   // absolute; empty when the folder is not there
    uint32_t warnings = 0;  // counted over the run's files: the log says more
    bool wrote = false;     // some file was written (never in a check)

    bool Empty() const { return notConverted.empty(); }
};

// The account of a run that used these settings and this log (as the log names itself).
RunAccount AccountOf(const std::vector<FileReport>& files, const ConversionSettings& settings,
                     const std::string& logFile);

// The lines that go under the texts of the box: a line per file not converted with why, then
// the log. When every file was converted, only the log for a run that counted warnings; empty
// otherwise.
QString AccountText(const RunAccount& account);
