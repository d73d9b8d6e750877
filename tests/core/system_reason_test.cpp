/*
 * Checks SystemReason against a table of errno values and the exact English texts expected,
 * including a number with no text of its own.
 */
#include "core/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(SystemReason, GivesTheSystemsOwnWordsForAnErrorNumber) {
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {EISDIR, "Is a directory"},     {ENOENT, "No such file or directory"},
        {EACCES, "Permission denied"},  {ENAMETOOLONG, "File name too long"},
        {99999, "Unknown error 99999"},  // a number the system has no words for
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so the streamed number tells which row
    // failed.
    for (const auto& c : cases) EXPECT_EQ(SystemReason(c.error), c.reason) << c.error;
}
