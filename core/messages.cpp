/*
 * Keeps a thread's messages as one list of texts, with indexes into it marking where log blocks
 * end, where pending texts begin and which text tells of a failure. Ending a block moves only
 * indexes, so texts stay in order until taken or cleared. Anything that shortens the list must
 * also pull these indexes back. A scope object swaps the thread's stack and warning count out and
 * back in.
 */
#include "core/messages.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "core/gralm_exception.h"
#include "core/text_format.h"

thread_local CMessageStack theMessages;
thread_local uint32_t g_nWarnings = 0;

void ThrowGralmException(uint32_t code) {
    // Marks the text pushed last, so the explanation must be pushed before this call.
    theMessages.MarkFailure();
    throw CGralmException(code);
}

void CMessageStack::Push(std::string_view text) {
    m_said.Push(text);
}

void CMessageStack::PushFormat(const char* format, ...) {
    char small[512];
    std::string large;
    va_list args;
    va_start(args, format);
    const int length = FormatTextInto(small, sizeof small, large, format, args);
    va_end(args);
    if (length < 0) return;
    // A length of 512 already goes to the large string, as the terminator needs a byte too.
    if (static_cast<std::size_t>(length) < sizeof small)
        Push(std::string_view(small, static_cast<std::size_t>(length)));
    else
        Push(large);
}

void CMessageStack::Clear() {
    m_said.Clear();
    m_blockEnds.clear();
    m_pendingFrom = 0;
    m_failure.reset();
    m_reasonFor.reset();
    m_reason.clear();
}

std::string CMessageStack::TakeLast() {
    std::string last(m_said[m_said.Size() - 1]);
    if (m_failure == m_said.Size() - 1) m_failure.reset();
    m_said.PopBack();
    return last;
}

MessageList CMessageStack::TakeSaid() {
    MessageList said = std::move(m_said);
    // Resets the indexes, which would otherwise point into a list that is gone.
    Clear();
    return said;
}

void CMessageStack::TruncateTo(std::size_t count) {
    while (m_said.Size() > count) m_said.PopBack();
    while (!m_blockEnds.empty() && m_blockEnds.back() > count) m_blockEnds.pop_back();
    // With blocks ending at 3 and 5, cutting to 4 drops the end at 5, and the text at index 3 is
    // pending again.
    if (m_pendingFrom > count) m_pendingFrom = m_blockEnds.empty() ? 0 : m_blockEnds.back();
    if (m_failure && *m_failure >= count) m_failure.reset();
    if (m_reasonFor && *m_reasonFor >= count) m_reasonFor.reset();
}

std::string CMessageStack::Joined() const {
    std::string joined;
    for (std::size_t i = m_pendingFrom; i < m_said.Size(); ++i) {
        if (i > m_pendingFrom) joined += '\n';
        joined += m_said[i];
    }
    return joined;
}

void CMessageStack::EndLogBlock() {
    if (Empty()) return;  // an empty flush writes nothing
    m_pendingFrom = m_said.Size();
    m_blockEnds.push_back(m_pendingFrom);
}

// Ends 3 and 5 give [0,3) and [3,5). The spans point into this stack, so it must outlive them
// unchanged.
std::vector<MessageSpan> CMessageStack::LogBlocks() const {
    std::vector<MessageSpan> blocks;
    std::size_t from = 0;
    for (std::size_t end : m_blockEnds) {
        blocks.push_back({&m_said, from, end});
        from = end;
    }
    return blocks;
}

void CMessageStack::MarkFailure() {
    if (!m_said.Empty()) m_failure = m_said.Size() - 1;
}

std::optional<std::string> CMessageStack::FailureText() const {
    if (m_said.Empty()) return std::nullopt;
    return std::string(m_said[m_failure.value_or(m_said.Size() - 1)]);
}

void CMessageStack::SetFailureReason(std::string reason) {
    m_reasonFor = m_failure;
    m_reason = std::move(reason);
}

std::optional<std::string> CMessageStack::FailureReason() const {
    // Two empty optionals compare equal, hence the first test: a reason set without a mark is
    // ignored.
    if (m_reasonFor && m_reasonFor == m_failure) return m_reason;
    return FailureText();
}

FileMessageScope::FileMessageScope() {
    m_saved.messages = std::exchange(theMessages, CMessageStack());
    m_saved.warnings = std::exchange(g_nWarnings, 0u);
}

// Whatever was said since the last Take is discarded here.
FileMessageScope::~FileMessageScope() {
    theMessages = std::move(m_saved.messages);
    g_nWarnings = m_saved.warnings;
}

FileMessages FileMessageScope::Take() {
    FileMessages taken;
    taken.messages = std::exchange(theMessages, CMessageStack());
    taken.warnings = std::exchange(g_nWarnings, 0u);
    return taken;
}
