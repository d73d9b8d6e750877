// What a run that ended before its last file tells, whoever shows it.
#include <gtest/gtest.h>

#include <string>

#include "driver/run_summary.h"

namespace {

// Compares the whole text, so the order of its parts and the lack of a final line break are fixed
// too.
TEST(PartWayText, SaysWhyHowManyWhichAndWhereTheLogWasMeantToBe) {
    struct Case {
        const char* name;
        RunEnd end;
        std::size_t notReached;
        std::string log;
        std::string expected;
    };
    // The reason is passed in every case but shows only when the run failed. At most 20 files are
    // named: of 23 not reached, f0 to f19 are listed and the other 3 are counted. With none left
    // and no log path, the text ends after the count.
    const Case cases[] = {
        {"stopped", RunEnd::Stopped, 2, "/home/u/Vantrel.log",
         "The run was stopped on request before its last file.\n"
         "1 of 3 files were converted. Not reached, so not converted:\n"
         "    /mud/f0\n    /mud/f1\n"
         "The log was meant to be at /home/u/Vantrel.log."},
        {"failed, a check", RunEnd::Failed, 0, "",
         "The run ended before its last file: the log could not be written\n"
         "1 of 1 files were converted."},
        {"many not reached", RunEnd::Stopped, 23, "/l",
         "The run was stopped on request before its last file.\n"
         "1 of 24 files were converted. Not reached, so not converted:\n"
         "    /mud/f0\n    /mud/f1\n    /mud/f2\n    /mud/f3\n    /mud/f4\n    /mud/f5\n"
         "    /mud/f6\n    /mud/f7\n    /mud/f8\n    /mud/f9\n    /mud/f10\n    /mud/f11\n"
         "    /mud/f12\n    /mud/f13\n    /mud/f14\n    /mud/f15\n    /mud/f16\n    /mud/f17\n"
         "    /mud/f18\n    /mud/f19\n    and 3 files more\n"
         "The log was meant to be at /l."},
    };
    for (const Case& c : cases) {
        RunOutcome outcome;
        outcome.end = c.end;
        outcome.converted = 1;
        // One file is converted and the rest are not reached, so 2 left over give "1 of 3".
        outcome.gathered = 1 + c.notReached;
        for (std::size_t i = 0; i < c.notReached; ++i)
            outcome.notReached.push_back("/mud/f" + std::to_string(i));
        // The reason is the same for stopped runs, to show that they leave it out.
        EXPECT_EQ(PartWayText(outcome, "the log could not be written", c.log), c.expected)
            << c.name;
    }
}

}  // namespace
