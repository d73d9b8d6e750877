#pragma once

#include "core/log_file.h"
#include "driver/file_driver.h"
#include "driver/file_report.h"
#include "driver/kind_run.h"
#include "driver/user_interface.h"

// Shows the pending messages (and the extra text, when given) in one box, then clears them.
// Without an extra text and without pending messages no box is shown.
void ShowMessages(UserInterface& ui, const char* extra = nullptr);

// Writes every pending message to the log as one block; clears them only when asked to.
void FlushToLog(CLogFile& log, bool clear);

// Routes what a converted file had to say, in the run's order, as if it had been said on this
// thread: the log blocks it ended go to the log, then what is left joins the messages pending
// and goes to the run's log (not after a good skill or herb table) and to a box (in an
// interactive run, or after an error). A check writes nothing to the log. A file in a version its
// chain does not write leaves its messages pending. A log that cannot be written raises
// CGralmException.
void RouteFileMessages(const FileResult& file, const KindRun& run, CLogFile& log,
                       UserInterface& ui);

// What a file came to, for the user's account of the run; what the file said is added once its
// messages are routed.
FileReport ReportOf(const FileResult& file, const KindRun& run);
