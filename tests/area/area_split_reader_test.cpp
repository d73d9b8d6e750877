/*
 * Checks that reading an area file in two halves on two threads cannot be told apart from reading
 * it in one go. ReadAfterHeader reads a file with a given size threshold and packs the outcome
 * into a Reading. The main test writes each text variant to disk, reads it with both extreme
 * thresholds and compares the two Readings field by field. It then repeats the halved reading
 * under a message diversion. The last test makes the same comparison through LoadV14AreaFile.
 */
#include "area/area_split_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "area/area_reader.h"
#include "core/messages.h"
#include "core/text_reader.h"
#include "tests/support/area_dump.h"
#include "tests/support/test_files.h"

namespace {

struct Reading {
    bool loaded = false;
    uint32_t lineCount = 0;
    std::string area;
    std::vector<std::string> messages;
    // Set by ReadAreaSections through a pointer. It tells which way the reading went, so it is the
    // one field that may differ between two readings of the same text.
    bool tookSecondHalf = false;
};

// Reads the sections of a file whose first two lines are its "#AREA" and "#VERSION" lines.
Reading ReadAfterHeader(const std::string& path, uint64_t readInHalvesFrom) {
    MessageScope scope;
    Reading reading;
    TextReader file;
    EXPECT_TRUE(file.Open(path));
    // The two header lines must be consumed first, because ReadAreaSections starts at the
    // sections. The same counter runs through all three calls, so the final count covers the whole
    // file.
    file.ReadLine(reading.lineCount, true);
    file.ReadLine(reading.lineCount, true);
    CAreaDataV2 area("Split", 1);
    reading.loaded = ReadAreaSections(area, file, reading.lineCount, path, readInHalvesFrom,
                                      &reading.tookSecondHalf);
    reading.area = DumpArea(area);
    reading.messages = theMessages.Texts();
    return reading;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // EXPECT_NE lets the function go on after a failure, hence the check below: replace at npos
    // would throw. A fixture edit that removes the searched text thus shows up as a failed test.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string CrLf(const std::string& text) {
    std::string result;
    for (char c : text) {
        // Puts a carriage return before each newline, so "a\nb" becomes "a\r\nb". The input must
        // have bare newlines, or the returns would double.
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

}  // namespace

// Read in two halves, a file gives exactly what one reading gives, whichever way the reading
// went; the second half is taken only where it began at a true section boundary.
TEST(ReadAreaSections, TwoHalvesReadAsOneReadingDoes) {
    const std::string complete = ReadFile(SourcePath("tests/fixtures/area/complete.are"));
    const std::string extraMobile =
        "#MOBILES\n#9003\nrat~\na rat~\nA rat.\n~\nSmall.\n~\n0 0 0 S\n1 20 10 1d4+1 1d2+0\n0 "
        "0\n8 8 0\n#0\n";
    // 300 lines of 18 bytes make 5400 bytes, more than the 4100 blanks put in front of the
    // mobiles.
    std::string manySpecials;  // enough to keep the middle of the file after the long line
    for (int i = 0; i < 300; ++i) manySpecials += "M 9001 spec_guard\n";
    const struct {
        const char* name;
        std::string text;
        bool takesSecondHalf;
    } cases[] = {
        {"the complete area", complete, true},
        {"CR LF line ends", CrLf(complete), true},
        {"empty lines before the section", Replaced(complete, "#0\n#ROOMS", "#0\n\n \n\n#ROOMS"),
         true},
        {"a section line inside a string",
         Replaced(complete, "It smells fresh.~", "It smells\n#ROOMS\nfresh.~"), false},
        {"a blank line longer than a line piece (counted twice) in the first half",
         Replaced(Replaced(complete, "#MOBILES", std::string(4100, ' ') + "\n#MOBILES"),
                  "M 9001 spec_guard\n", manySpecials),
         false},
        {"a fault in the first half", Replaced(complete, "1|64 8 350 S", "1|64 8 350 X"), false},
        {"a fault in the second half", Replaced(complete, "R 0 9020 6", "X 0 9020 6"), true},
        {"an area field in the second half", Replaced(complete, "#$", "#AUTHOR Somebody Else~\n#$"),
         false},
        {"mobiles after the rooms", Replaced(complete, "#$", extraMobile + "#$"), true},
        {"no end mark", Replaced(complete, "#$", ""), true},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / "split.are";
        WriteFile(path, c.text);
        // UINT64_MAX as the threshold keeps the reading in one piece, and 0 asks for halves
        // whatever the size. Both use the same path, so messages that name the file can still be
        // equal.
        const Reading once = ReadAfterHeader(path, UINT64_MAX);
        const Reading halves = ReadAfterHeader(path, 0);
        EXPECT_FALSE(once.tookSecondHalf);
        EXPECT_EQ(halves.tookSecondHalf, c.takesSecondHalf);
        EXPECT_EQ(halves.loaded, once.loaded);
        EXPECT_EQ(halves.lineCount, once.lineCount);
        EXPECT_EQ(halves.area, once.area);
        EXPECT_EQ(halves.messages, once.messages);

        // The halves are read on two threads; what either says goes where this thread's
        // messages go, a diversion too.
        CMessageStack diverted;
        {
            MessageDiversion diversion(diverted);
            EXPECT_EQ(ReadAfterHeader(path, 0).area, once.area);
        }
        EXPECT_EQ(diverted.Texts(), once.messages);
        EXPECT_TRUE(theMessages.Empty()) << theMessages.Joined();
    }
}

TEST(LoadV14AreaFile, ReadsALargeFileInTwoHalvesToTheSameArea) {
    const std::string path = SourcePath("tests/fixtures/area/complete.are");
    MessageScope scope;
    auto once = LoadV14AreaFile(path, UINT64_MAX);
    auto halves = LoadV14AreaFile(path, 0);
    // Must be an ASSERT, since the next line dereferences both pointers.
    ASSERT_TRUE(once && halves) << theMessages.Joined();
    EXPECT_EQ(DumpArea(*halves), DumpArea(*once));
    EXPECT_TRUE(theMessages.Empty()) << theMessages.Joined();
}
