#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "driver/kind_run.h"
#include "driver/run_files.h"
#include "driver/run_outcome.h"
#include "driver/user_interface.h"

// Where a run's progress falls in a longer one: a migration counts its files from the first file
// of its first run to the last of its last. Nothing given: the run counts its own.
struct ProgressPlace {
    std::size_t before = 0;  // files of the longer one before this run's first
    std::size_t total = 0;   // files of the longer one; 0: the run's own
};

// Carries out a planned run: converts its files through the chain of its kind, as many at once as
// its rules let, and places their outputs, routes what each said to the log and the user, and
// counts it, in the run's order, as a one-thread run would; then shows the run's summary. The
// guard keeps each output from replacing what the run may not replace. A signal, or the user,
// stops it between files; a log that cannot be written ends it. Whatever it still had to say when
// it ended is in the outcome, and nothing is left pending.
RunOutcome ExecuteRun(const KindRun& run, RunFiles& guard, CLogFile& log, UserInterface& ui,
                      ProgressPlace place = {});

// For as long as a run lasts the user hears of its log held by another process, and the log
// stays open from one file's block to the next.
class LogKeptOpen {
  public:
    LogKeptOpen(CLogFile& log, UserInterface& ui);
    ~LogKeptOpen();
    LogKeptOpen(const LogKeptOpen&) = delete;
    LogKeptOpen& operator=(const LogKeptOpen&) = delete;

  private:
    CLogFile& m_log;
};

// The texts as one box, as the run's own boxes are shown; none for no texts.
void ShowTexts(UserInterface& ui, const std::vector<std::string>& texts);

// Takes the step of a run; a fault that ends the run ends it as Failed, with what says why
// pending (the fault's own message, or one of the run's for memory run out and the like).
void EndingOnAFault(RunOutcome& outcome, const std::function<void()>& step);

// Moves what is pending on this thread into the outcome: a run ends with nothing pending.
void KeepPending(RunOutcome& outcome);
