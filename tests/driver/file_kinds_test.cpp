// The rows of the kinds: the versions each reads, and its place in a game installation.
#include "driver/file_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/name_list.h"
#include "driver/conversion_settings.h"
#include "driver/file_driver.h"
#include "tests/support/test_files.h"

namespace {

std::string Text(const char* text) {
    return text ? text : "(none)";
}

// Which input versions each kind reads: the converters take whatever reaches them as of these.
const struct {
    int type;
    std::vector<int> versions;
    const char* sample;  // a file of the kind that converts, under examples/
} kReadVersions[] = {
    {kAreaFiles, {kGralm14}, "area/harbor.are"},
    {kClassFiles, {kGralm14}, "classes/mage.class"},
    {kPlayerFiles, {kGralm102a, kKestrune1}, "player/k/Korrin"},
    {kRaceFiles, {kGralm14}, "races/dwarf.race"},
    {kSkillFiles, {kGralm102a, kGralm14, kKestrune1}, "system/skills.dat"},
    {kHerbFiles, {kGralm102a, kGralm14, kKestrune1}, "system/herbs.dat"},
};

TEST(FileKinds, VersionsEachKindReads) {
    for (const auto& row : kReadVersions) {
        const FileKind& kind = KindOf(row.type);
        for (int version = -1; version <= kVersionCount; ++version) {
            const bool read =
                std::find(row.versions.begin(), row.versions.end(), version) != row.versions.end();
            EXPECT_EQ(kind.Reads(version), read) << kind.name << " " << version;
            EXPECT_EQ(kind.ReaderFor(version) != nullptr, read) << kind.name << " " << version;
        }
    }
}

// A file of a version its kind does not read is refused before any chain: it is not opened, says
// nothing and writes nothing, however well it would convert.
TEST(FileKinds, AVersionNotReadNeverReachesAChain) {
    const NameList races = {"Human"};
    const NameList classes = {"Mage"};
    for (const auto& row : kReadVersions) {
        for (int version = 0; version < kVersionCount; ++version) {
            const FileKind& kind = KindOf(row.type);
            if (kind.Reads(version)) continue;
            SCOPED_TRACE(std::string(kind.name) + " " + FormatVersions()[version].name);
            TempDir out;
            ConversionSettings settings;
            settings.fileType = row.type;
            settings.inputVersion = version;
            settings.outputDirectory = out.Path();
            const RunContext context{settings, races, classes, nullptr, false};
            MessageScope messages;
            const FileResult result = ConvertFile(SourcePath(std::string("examples/") + row.sample),
                                                  kind, OutputFolder(out.Path()), context);
            EXPECT_FALSE(result.read);
            EXPECT_EQ(result.chain.outcome, ChainOutcome::Skipped);
            EXPECT_FALSE(result.endedInError);
            EXPECT_TRUE(result.said.messages.Empty());
            EXPECT_EQ(result.said.warnings, 0u);
            EXPECT_TRUE(theMessages.Empty());
            EXPECT_TRUE(ListDir(out.Path()).empty());
        }
    }
}

TEST(FileKinds, EveryKindWritesKestrune2Only) {
    for (const FileKind& kind : FileKinds())
        for (int version = -1; version <= kVersionCount; ++version)
            EXPECT_EQ(kind.Writes(version), version == kKestrune2) << kind.name << " " << version;
}

// A file read for an output version its kind does not write is still loaded, so that its loader
// says what it says and fails where it fails, but nothing is converted or written.
TEST(FileKinds, AVersionNotWrittenIsLoadedAndPassedOver) {
    const NameList races = {"Human"};
    const NameList classes = {"Mage"};
    for (const auto& row : kReadVersions) {
        const FileKind& kind = KindOf(row.type);
        for (int output = 0; output < kVersionCount; ++output) {
            if (kind.Writes(output)) continue;
            SCOPED_TRACE(std::string(kind.name) + " to " + FormatVersions()[output].name);
            TempDir out;
            ConversionSettings settings;
            settings.fileType = row.type;
            settings.inputVersion = row.versions.front();
            settings.outputVersion = output;
            settings.outputDirectory = out.Path();
            const RunContext context{settings, races, classes, nullptr, false};
            MessageScope messages;

            const FileResult loaded = ConvertFile(SourcePath(std::string("examples/") + row.sample),
                                                  kind, OutputFolder(out.Path()), context);
            EXPECT_TRUE(loaded.read);
            EXPECT_EQ(loaded.chain.outcome, ChainOutcome::Skipped);
            EXPECT_FALSE(loaded.endedInError);
            EXPECT_TRUE(ListDir(out.Path()).empty());

            const std::string missing = out / "missing";
            const FileResult failed = ConvertFile(missing, kind, OutputFolder(out.Path()), context);
            EXPECT_TRUE(failed.read);
            EXPECT_NE(failed.chain.outcome, ChainOutcome::Skipped);
            EXPECT_NE(failed.chain.outcome, ChainOutcome::Written);
            EXPECT_FALSE(failed.said.messages.Empty());
            EXPECT_TRUE(ListDir(out.Path()).empty());
        }
    }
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
