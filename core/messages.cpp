#include "core/messages.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "core/gralm_exception.h"

thread_local CMessageStack theMessages;
thread_local uint32_t g_nWarnings = 0;

void ThrowGralmException(uint32_t code) {
    theMessages.MarkFailure();
    throw CGralmException(code);
}

namespace {

// The stack that takes, on this thread, what is pushed onto theMessages; see MessageDiversion.
thread_local CMessageStack* t_diverted = nullptr;

}  // namespace

CMessageStack& CMessageStack::Receiver() {
    return this == &theMessages && t_diverted ? *t_diverted : *this;
}

void CMessageStack::Push(std::string text) {
    Receiver().m_texts.push_back(std::move(text));
}

void CMessageStack::PushFormat(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return;
    }
    if (static_cast<std::size_t>(length) < sizeof small) {
        Push(std::string(small, static_cast<std::size_t>(length)));
    } else {
        std::string text(static_cast<std::size_t>(length), '\0');
        std::vsnprintf(text.data(), text.size() + 1, format, again);
        Push(std::move(text));
    }
    va_end(again);
}

void CMessageStack::Clear() {
    m_texts.clear();
    m_logBlocks.clear();
    m_failure.reset();
}

std::string CMessageStack::Joined() const {
    std::string joined;
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += m_texts[i];
    }
    return joined;
}

void CMessageStack::EndLogBlock() {
    CMessageStack& receiver = Receiver();
    if (receiver.m_texts.empty()) return;  // an empty flush writes nothing
    receiver.m_logBlocks.push_back(std::move(receiver.m_texts));
    receiver.m_texts.clear();
}

void CMessageStack::MarkFailure() {
    CMessageStack& receiver = Receiver();
    if (!receiver.m_texts.empty()) receiver.m_failure = receiver.m_texts.back();
}

std::optional<std::string> CMessageStack::FailureText() const {
    if (m_failure) return m_failure;
    if (!m_texts.empty()) return m_texts.back();
    if (!m_logBlocks.empty()) return m_logBlocks.back().back();
    return std::nullopt;
}

std::vector<std::string> CMessageStack::Everything() const {
    std::vector<std::string> all;
    for (const std::vector<std::string>& block : m_logBlocks)
        all.insert(all.end(), block.begin(), block.end());
    all.insert(all.end(), m_texts.begin(), m_texts.end());
    return all;
}

FileMessageScope::FileMessageScope() {
    m_saved.messages = std::exchange(theMessages, CMessageStack());
    m_saved.warnings = std::exchange(g_nWarnings, 0u);
}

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

MessageDiversion::MessageDiversion(CMessageStack& into) : m_previous(t_diverted) {
    t_diverted = &into;
}

MessageDiversion::~MessageDiversion() {
    t_diverted = m_previous;
}

CMessageStack& MessageDiversion::Target() {
    return t_diverted ? *t_diverted : theMessages;
}
