#pragma once

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/message_list.h"

// "Vantrel.log": one block per flush, a header line then one indented line per message,
// CR LF line ends, appended for ever. Every further line of a message is indented like its
// first, so that no message can pass for a header. While a block is written the file is held
// under a POSIX advisory write lock; a second running copy waits, retrying every 500 ms.
class CLogFile {
  public:
    explicit CLogFile(std::string fileName = "Vantrel.log") : m_fileName(std::move(fileName)) {}
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Appends one block: a header, then one line per text of the parts, in order. On failure
    // cuts the file back to its length before the block, logs "ERROR %d Opening or Writing Log:
    // %s" and raises code 200. Nothing is written for no texts.
    void Write(std::span<const MessageSpan> parts);
    void Write(const MessageList& texts) { Write({{{&texts, 0, texts.Size()}}}); }

    const std::string& FileName() const { return m_fileName; }
    void SetFileName(std::string fileName) {
        CloseFile();
        m_fileName = std::move(fileName);
    }

    // Kept open, the file stays open from one block to the next (for a run that writes many),
    // and only the lock is let go between them; otherwise it is closed after each block.
    void KeepOpen(bool keep);

    // While another process holds the log, a block waits: after `notice` the notice given here
    // is called once (the user is told), after `giveUp` the block fails as a log that cannot be
    // written does. VANTREL_LOG_WAIT="NOTICE,GIVE_UP" (seconds) sets both for a process.
    struct LockWait {
        std::chrono::milliseconds notice{2000};
        std::chrono::milliseconds giveUp{60000};
    };
    void SetWaitingNotice(std::function<void()> notice) { m_waitingNotice = std::move(notice); }

  private:
    void OpenLocked();
    const std::string& Header(long long utcSeconds);
    void WriteAll(const std::string& bytes);
    void CloseFile();
    void EndBlock();
    void LetGo();
    [[noreturn]] void Fail(int err);
    [[noreturn]] void FailWithCause(int cause);
    // The cause code of a log that is not a regular file: invalid file.
    static constexpr int kNotARegularFile = 6;

    std::string m_fileName;
    int m_fd = -1;
    // The bytes of the block being written that are in the file, once the lock is held; -1
    // outside a block.
    long long m_blockWritten = -1;
    bool m_keptOpen = false;
    bool m_locked = false;
    long long m_headerTime = -1;  // the second m_header was made for
    std::string m_header;
    std::string m_block;  // the block being written
    std::function<void()> m_waitingNotice;
};

extern CLogFile theLog;

// The header fields, looked up once per process: they do not change while it runs.
const std::string& LogComputerName();
const std::string& LogUserName();
// The header line of a block for the given UTC time (seconds since the epoch).
std::string FormatLogHeader(long long utcSeconds);
// The platform's file-error cause code for an errno value.
int FileErrorCause(int err);

// The waiting times of VANTREL_LOG_WAIT ("2,60" or "0.1,0.5", in seconds, at most a day), or
// the usual ones.
CLogFile::LockWait LockWaitOf(const char* setting);
