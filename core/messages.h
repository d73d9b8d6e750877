#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/message_list.h"

inline constexpr const char* g_szAppName = "Vantrel";
inline constexpr const char* g_szAppVersion = "1.00";

// Everything the converter has to say about the file at hand waits here until the driver
// decides whether it goes to the log, to a box, or both. Nothing is ever dropped or cut.
class CMessageStack {
  public:
    void Push(std::string_view text);
    void PushFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Forgets everything: the pending texts, the ended log blocks and the failure mark.
    void Clear();

    // The pending texts: what was said and not yet sent to the log in a block of its own.
    bool Empty() const { return m_pendingFrom == m_said.Size(); }
    std::vector<std::string> Texts() const { return m_said.Strings(m_pendingFrom); }
    MessageSpan Pending() const { return {&m_said, m_pendingFrom, m_said.Size()}; }
    // Takes the last pending text off the stack; there must be one.
    std::string TakeLast();
    // The pending texts joined by line feeds, as a box shows them.
    std::string Joined() const;

    // The texts pending so far go to the log now, as a block of their own, and are no longer
    // pending. They wait here until the driver writes what was said about the file, so that
    // files converted side by side still reach the log in the run's order.
    void EndLogBlock();
    std::vector<MessageSpan> LogBlocks() const;

    // The text pushed last is the one that tells why the file failed (a fault raised, an output
    // refused); a later mark replaces an earlier one.
    void MarkFailure();
    // The marked text, or else the last text said; nothing when nothing was said.
    std::optional<std::string> FailureText() const;
    // Where the marked text lies in Said(); nothing when no text is marked.
    std::optional<std::size_t> MarkedFailure() const { return m_failure; }
    // Why the file failed, in more words than the marked text, for whoever lists the failed files
    // (the log keeps the marked text as it is): it goes with the text marked last.
    void SetFailureReason(std::string reason);
    // That reason while its text is the marked one, or else FailureText.
    std::optional<std::string> FailureReason() const;

    // Everything said, the ended blocks first and then the pending texts, in order.
    const MessageList& Said() const { return m_said; }
    // Everything said, taken away; the stack is left empty.
    MessageList TakeSaid();
    // Every text said with each `from` in it spelled `to` instead.
    void ReplaceAll(std::string_view from, std::string_view to) { m_said.ReplaceAll(from, to); }
    // Forgets every text said after the first `count`, as if they had never been said.
    void TruncateTo(std::size_t count);

  private:
    MessageList m_said;
    std::vector<std::size_t> m_blockEnds;  // where each ended log block ends in m_said
    std::size_t m_pendingFrom = 0;
    std::optional<std::size_t> m_failure;    // the marked text's place in m_said
    std::optional<std::size_t> m_reasonFor;  // the marked place the reason goes with
    std::string m_reason;
};

// Each thread has its own message stack and warning count: a thread converts one file at a time,
// and the driver takes the file's messages and warnings with it when the file is done
// (FileMessageScope). Warnings are counted per file and added up per run.
extern thread_local CMessageStack theMessages;
extern thread_local uint32_t g_nWarnings;

// What was said about one file and how many warnings it counted.
struct FileMessages {
    CMessageStack messages;
    uint32_t warnings = 0;
};

// While it lives, theMessages and g_nWarnings of this thread belong to one file: they start empty,
// Take hands over what the file said, and at the end what was there before is put back.
class FileMessageScope {
  public:
    FileMessageScope();
    ~FileMessageScope();
    FileMessageScope(const FileMessageScope&) = delete;
    FileMessageScope& operator=(const FileMessageScope&) = delete;

    FileMessages Take();

  private:
    FileMessages m_saved;
};
