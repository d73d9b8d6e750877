#include "core/messages.h"

#include <cstdarg>
#include <cstdio>

#include "core/gralm_exception.h"
#include "core/log_file.h"
#include "core/user_interface.h"

uint32_t g_nWarnings = 0;
CMessageStack theMessages;

void ThrowGralmException(uint32_t code) {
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
    CMessageStack& receiver = Receiver();
    if (receiver.m_transcript) receiver.m_transcript->push_back(text);
    receiver.m_texts.push_back(std::move(text));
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

MessageDiversion::MessageDiversion(CMessageStack& into) : m_previous(t_diverted) {
    t_diverted = &into;
}

MessageDiversion::~MessageDiversion() {
    t_diverted = m_previous;
}

CMessageStack& MessageDiversion::Target() {
    return t_diverted ? *t_diverted : theMessages;
}

std::string CMessageStack::Joined() const {
    std::string joined;
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += m_texts[i];
    }
    return joined;
}

void ShowMessages(UserInterface& ui, const char* extra) {
    if (!extra && theMessages.Empty()) return;
    if (extra) theMessages.Push(extra);
    std::string text = theMessages.Joined();
    ui.ShowBox(text);
    theMessages.Clear();
}

void FlushToLog(CLogFile& log, bool clear) {
    const std::vector<std::string>& texts = theMessages.Texts();
    if (!log.Suppressed()) {
        for (std::size_t i = 0; i < texts.size(); ++i) log.Write(texts[i], i + 1 < texts.size());
    }
    if (clear) theMessages.Clear();
}
