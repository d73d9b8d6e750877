// Whole sample tables through load, conversion and writing, against files written by hand.
#include <gtest/gtest.h>

#include "tests/skill/skill_test_support.h"

namespace {

// One sample run: input and golden are paths relative to the source tree, while outputName is the
// bare name the writer must choose for fileType, 4 for skills and 5 for herbs.
struct SampleTable {
    const char* input;
    bool oldFormat;  // Gralm 1.02a rather than Gralm 1.4
    int fileType;
    const char* outputName;
    const char* golden;
};

const SampleTable kSamples[] = {
    {"tests/fixtures/skill/skills-1.02a.dat", true, 4, "skills.dat",
     "tests/golden/skill/skills-from-1.02a.dat"},
    {"tests/fixtures/skill/skills-1.4.dat", false, 4, "skills.dat",
     "tests/golden/skill/skills-from-1.4.dat"},
    {"examples/system/herbs.dat", false, 5, "herbs.dat", "tests/golden/skill/herbs.dat"},
};

TEST(SkillTables, SampleTablesConvertToTheirGoldenFiles) {
    for (const SampleTable& sample : kSamples) {
        SCOPED_TRACE(sample.input);
        SkillScratch scratch;
        CSkillV14List converted;
        // The two formats load into different list types, so each branch needs its own list.
        // ConvertSkillList accepts both, and a 1.4 table also goes through it before it is
        // written.
        if (sample.oldFormat) {
            CSkillV1List old;
            ASSERT_TRUE(LoadV1SkillList(SourcePath(sample.input), old));
            ConvertSkillList(old, converted);
        } else {
            CSkillV14List old;
            ASSERT_TRUE(LoadV14SkillList(SourcePath(sample.input), old));
            ConvertSkillList(old, converted);
        }
        ASSERT_TRUE(WriteSkillFile(sample.fileType, scratch.Path(), converted));

        // The input is read from the source tree, not copied here, so the written file must be the
        // only entry.
        EXPECT_EQ(ListDir(scratch.Path()), std::vector<std::string>{sample.outputName});
        EXPECT_EQ(ReadFile(scratch / sample.outputName), ReadFile(SourcePath(sample.golden)));
        // A clean table leaves nothing in the log and only the writer's notice pending.
        EXPECT_EQ(scratch.Log(), "");
        EXPECT_EQ(theMessages.Texts(),
                  (std::vector<std::string>{
                      sample.fileType == 4 ? "Skill File Created:" : "Herb File Created:",
                      scratch / sample.outputName}));
    }
}

// Puts a carriage return before each line feed and expects the same golden file as for the
// unchanged table, so carriage returns may not reach names or multi-line strings.
TEST(SkillTables, LineEndsOfTheInputDoNotMatter) {
    SkillScratch scratch;
    std::string text = ReadFile(SourcePath("tests/fixtures/skill/skills-1.4.dat"));
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    EXPECT_EQ(scratch.ConvertV14(crlf),
              ReadFile(SourcePath("tests/golden/skill/skills-from-1.4.dat")));
}

}  // namespace
