/*
 * Runs sample areas from reading through conversion to writing and compares the result with stored
 * files. The skill table is loaded once and shared by the cases, while messages, warning count and
 * output folder belong to a single case. The area is moved from step to step, so a step's input is
 * gone once the next has it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "area/area_convert.h"
#include "area/area_reader.h"
#include "area/area_writer.h"
#include "core/file_types.h"
#include "skill/skill_slot_table.h"
#include "tests/support/test_files.h"

namespace {

struct GoldenCase {
    const char* input;   // under examples/area
    const char* output;  // the file the area's name gives, under tests/golden/area
    std::vector<std::string> messages;
    uint32_t warnings;
};

// The sample areas go through the whole chain and must come out byte for byte as the
// hand-written Kestrune V2 files.
TEST(AreaGolden, SampleAreasConvertToTheHandWrittenFiles) {
    CSkillSlotTable skills;
    LoadSmallSkillTable(SourcePath("examples/system/skills.dat"), skills);
    // The loader returns nothing and leaves the table empty when the file cannot be opened, so
    // that failure has to be caught here.
    ASSERT_GT(skills.GetSize(), 0);

    const GoldenCase cases[] = {
        {"millbrook.are",
         "Millbrook.are",
         {SourcePath("examples/area/millbrook.are") + ": No Version Found, Assuming Ver 0.",
          "Warning: Invalid Mob race (95) for #3003. Set to HUMAN.",
          "ResetError: No Mob for reset 'E' 1 3011 0 1."},
         1},
        {"harbor.are", "Saltmarsh Harbor.are", {}, 0},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.input);
        MessageScope scope;
        TempDir out;
        auto area = LoadV14AreaFile(SourcePath(std::string("examples/area/") + c.input));
        ASSERT_NE(area, nullptr) << theMessages.Joined();
        auto converted = ConvertArea(std::move(area), skills);
        ASSERT_NE(converted, nullptr);
        ASSERT_TRUE(WriteV2AreaFile(out.Path(), std::move(converted)));

        // The writer's two messages come after those of reading and converting. Of the three
        // earlier ones for Millbrook just the race warning is counted, hence 1.
        std::vector<std::string> messages = c.messages;
        messages.push_back("Area File Created:");
        messages.push_back(out / c.output);
        EXPECT_EQ(theMessages.Texts(), messages);
        EXPECT_EQ(g_nWarnings, c.warnings);
        // No second file may appear beside the expected one.
        EXPECT_EQ(ListDir(out.Path()), std::vector<std::string>{c.output});
        EXPECT_EQ(ReadFile(out / c.output),
                  ReadFile(SourcePath(std::string("tests/golden/area/") + c.output)));
    }
}

}  // namespace
