#include "core/side_by_side.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/messages.h"
#include "tests/support/test_files.h"

namespace {

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

// Whatever the two jobs say or raise, the caller sees what running them one after the other
// would have shown: first's messages, then second's, and the first fault in that order.
TEST(RunSideBySide, EndsAsRunningOneAfterTheOtherWould) {
    const struct {
        const char* name;
        bool firstFails;
        bool secondFails;
        std::vector<std::string> messages;
        const char* fault;  // nullptr: none
    } cases[] = {
        {"both succeed", false, false, {"first 1", "first 2", "second 1", "second 2"}, nullptr},
        {"first fails", true, false, {"first 1", "first 2"}, "first"},
        {"second fails", false, true, {"first 1", "first 2", "second 1", "second 2"}, "second"},
        {"both fail", true, true, {"first 1", "first 2"}, "first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageScope scope;
        std::thread::id firstThread;
        auto job = [](const char* name, bool fails) {
            theMessages.PushFormat("%s 1", name);
            theMessages.PushFormat("%s 2", name);
            if (fails) throw Fault(name);
        };
        std::string fault;
        try {
            RunSideBySide(
                [&] {
                    firstThread = std::this_thread::get_id();
                    job("first", c.firstFails);
                },
                [&] { job("second", c.secondFails); });
        } catch (const Fault& raised) {
            fault = raised.what();
        }
        EXPECT_EQ(theMessages.Texts(), c.messages);
        EXPECT_EQ(fault, c.fault ? c.fault : "");
        EXPECT_NE(firstThread, std::this_thread::get_id());
    }
}

// The messages reach where this thread's go, a diversion of the caller included.
TEST(RunSideBySide, MessagesGoWhereTheCallersGo) {
    MessageScope scope;
    CMessageStack diverted;
    {
        MessageDiversion diversion(diverted);
        RunSideBySide([] { theMessages.Push("first"); }, [] { theMessages.Push("second"); });
    }
    EXPECT_EQ(diverted.Texts(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(theMessages.Empty());
}
