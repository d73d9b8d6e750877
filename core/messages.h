#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CLogFile;
class UserInterface;

inline constexpr const char* g_szAppName = "Vantrel";
inline constexpr const char* g_szAppVersion = "1.00";

// Warnings counted during one conversion run; the driver sets it to 0 when a run starts.
extern uint32_t g_nWarnings;

// Everything the converter has to say about the file at hand waits here until the driver
// decides whether it goes to the log, to a box, or both. Nothing is ever dropped or cut.
class CMessageStack {
  public:
    void Push(std::string text);
    void PushFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Clear() { m_texts.clear(); }

    bool Empty() const { return m_texts.empty(); }
    const std::vector<std::string>& Texts() const { return m_texts; }
    // The pending texts joined by line feeds, as a box shows them.
    std::string Joined() const;

    // While a transcript is given, every text pushed is also appended to it, whether it is
    // later logged, shown or cleared. nullptr ends the transcript.
    void SetTranscript(std::vector<std::string>* transcript) { m_transcript = transcript; }

  private:
    // This stack, or for theMessages the stack a MessageDiversion of this thread names.
    CMessageStack& Receiver();

    std::vector<std::string> m_texts;
    std::vector<std::string>* m_transcript = nullptr;
};

extern CMessageStack theMessages;

// While it lives, what this thread pushes onto theMessages goes to another stack instead, so
// that a second thread reading part of a file keeps its messages apart until they are known to
// belong to the run, and in which place. Other threads are not affected.
class MessageDiversion {
  public:
    explicit MessageDiversion(CMessageStack& into);
    ~MessageDiversion();
    MessageDiversion(const MessageDiversion&) = delete;
    MessageDiversion& operator=(const MessageDiversion&) = delete;

    // The stack that takes, on this thread, what is pushed onto theMessages: for a thread that
    // does part of this thread's work and must leave its messages where this thread would.
    static CMessageStack& Target();

  private:
    CMessageStack* m_previous;
};

// Shows the pending messages (and the extra text, when given) in one box, then clears them.
// Without an extra text and without pending messages no box is shown.
void ShowMessages(UserInterface& ui, const char* extra = nullptr);

// Writes every pending message to the log as one block; clears them only when asked to.
void FlushToLog(CLogFile& log, bool clear);
