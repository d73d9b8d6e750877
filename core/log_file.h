#pragma once

#include <string>
#include <vector>

// "Vantrel.log": one block per flush, a header line then one indented line per message,
// CR LF line ends, appended for ever. While a block is written the file is held under a
// POSIX advisory write lock; a second running copy waits, retrying every 500 ms. A block goes
// to the file in one write, so that a reader of the log never sees half of one.
class CLogFile {
  public:
    explicit CLogFile(std::string fileName = "Vantrel.log") : m_fileName(std::move(fileName)) {}
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Appends one block: a header, then one line per text. On failure cuts the file back to its
    // length before the block, logs "ERROR %d Opening or Writing Log: %s" and raises code 200.
    // Nothing is written for no texts.
    void Write(const std::vector<std::string>& texts);

    const std::string& FileName() const { return m_fileName; }
    void SetFileName(std::string fileName) { m_fileName = std::move(fileName); }

  private:
    void OpenLocked();
    void WriteAll(const std::string& bytes);
    void CloseFile();
    [[noreturn]] void Fail(int err);

    std::string m_fileName;
    int m_fd = -1;
    long long m_blockStart = -1;  // length of the file before the block being written
};

extern CLogFile theLog;

// The header fields, looked up once per process: they do not change while it runs.
const std::string& LogComputerName();
const std::string& LogUserName();
// The header line of a block for the given UTC time (seconds since the epoch).
std::string FormatLogHeader(long long utcSeconds);
// The platform's file-error cause code for an errno value.
int FileErrorCause(int err);
