// The rows of the kinds: what each says of its place in a game installation.
#include "driver/file_kinds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const char* text) {
    return text ? text : "(none)";
}

TEST(FileKinds, EachKindsPlaceInAnInstallation) {
    struct Part {
        int type;
        const char* folder;
        const char* listFile;
        const char* fileName;
        bool descends;
        bool listNamesHelpFiles;
    };
    const Part expected[] = {
        {kAreaFiles, "area", "area.lst", nullptr, false, true},
        {kClassFiles, "classes", "class.lst", nullptr, false, false},
        {kPlayerFiles, "player", nullptr, nullptr, true, false},
        {kRaceFiles, "races", "race.lst", nullptr, false, false},
        {kSkillFiles, "system", nullptr, "skills.dat", false, false},
        {kHerbFiles, "system", nullptr, "herbs.dat", false, false},
    };
    ASSERT_EQ(FileKinds().size(), std::size(expected));
    for (const Part& part : expected) {
        const FileKind& kind = KindOf(part.type);
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(kind.type, part.type);
        EXPECT_EQ(&kind, &FileKinds()[static_cast<std::size_t>(part.type)]);
        EXPECT_EQ(Text(kind.folder), Text(part.folder));
        EXPECT_EQ(Text(kind.listFile), Text(part.listFile));
        EXPECT_EQ(Text(kind.fileName), Text(part.fileName));
        EXPECT_EQ(kind.descends, part.descends);
        EXPECT_EQ(kind.listNamesHelpFiles, part.listNamesHelpFiles);
    }
}

}  // namespace
