#pragma once

#include <string>

// Why the log cannot be written where it is named: the log's own complaint ("ERROR 2 Opening or
// Writing Log: ..."), then the system's reason and what to do. Empty when it can. Nothing is left
// behind by asking: a log that was not there is not there afterwards.
std::string LogRefusal(const std::string& logFile);

// Why no file can be made in the folder, as the system says it; empty when one can. The probe
// it makes is gone again at once.
std::string WriteRefusal(const std::string& folder);

// The log's full path, as a user who does not know the program's working folder needs it.
std::string AbsoluteLogPath(const std::string& logFile);

// Names the log of the runs for as long as it lives, when the user named one; the usual log
// otherwise.
class LogForTheRun {
  public:
    explicit LogForTheRun(const std::string& chosen);
    ~LogForTheRun();
    LogForTheRun(const LogForTheRun&) = delete;
    LogForTheRun& operator=(const LogForTheRun&) = delete;

  private:
    std::string m_saved;
    bool m_changed = false;
};
