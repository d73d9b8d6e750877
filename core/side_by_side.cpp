/*
 * Runs two jobs at once, each into an Outcome of its own, and replays both on the calling thread
 * after the helper has ended.
 */
#include "core/side_by_side.h"

#include <exception>
#include <string>
#include <system_error>
#include <thread>

#include "core/messages.h"

namespace {

// Runs a job with its messages kept apart and whatever escapes it kept for later.
struct Outcome {
    CMessageStack messages;
    uint32_t warnings = 0;
    std::exception_ptr fault;

    void Run(const std::function<void()>& job) {
        MessageDiversion diversion(messages);
        const uint32_t before = g_nWarnings;
        try {
            job();
        } catch (...) {
            // An exception leaving the helper's thread function would end the program, so it is
            // carried over instead.
            fault = std::current_exception();
        }
        warnings = g_nWarnings - before;
        // Put back so that Deliver does not count twice: from 3, a job adding 2 returns to 3, and
        // Deliver makes it 5.
        g_nWarnings = before;
    }
};

void Deliver(const Outcome& outcome) {
    for (const std::string& text : outcome.messages.Texts()) theMessages.Push(text);
    g_nWarnings += outcome.warnings;
    if (outcome.fault) std::rethrow_exception(outcome.fault);
}

}  // namespace

void RunSideBySide(const std::function<void()>& first, const std::function<void()>& second) {
    Outcome firstOutcome;
    Outcome secondOutcome;
    {
        // Joins at the closing brace, so firstOutcome is complete before it is read.
        std::jthread helper;
        try {
            helper = std::jthread([&] { firstOutcome.Run(first); });
        } catch (const std::system_error&) {
            first();
            second();
            return;
        }
        secondOutcome.Run(second);
    }
    Deliver(firstOutcome);
    Deliver(secondOutcome);
}
