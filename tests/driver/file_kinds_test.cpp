// The rows of the kinds: the versions each reads, and its place in a game installation.
#include "driver/file_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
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

// A run of the kind between the versions, with the race and class names given.
KindRun RunOf(const FileKind& kind, int input, int output, const NameList& races,
              const NameList& classes) {
    KindRun run;
    run.kind = &kind;
    run.inputVersion = input;
    run.outputVersion = output;
    run.races = &races;
    run.classes = &classes;
    return run;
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
            const KindRun run = RunOf(kind, version, kKestrune2, races, classes);
            MessageScope messages;
            const FileResult result = ConvertFile(SourcePath(std::string("examples/") + row.sample),
                                                  OutputFolder(out.Path()), run);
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
            const KindRun run = RunOf(kind, row.versions.front(), output, races, classes);
            MessageScope messages;

            const FileResult loaded = ConvertFile(SourcePath(std::string("examples/") + row.sample),
                                                  OutputFolder(out.Path()), run);
            EXPECT_TRUE(loaded.read);
            EXPECT_EQ(loaded.chain.outcome, ChainOutcome::Skipped);
            EXPECT_FALSE(loaded.endedInError);
            EXPECT_TRUE(ListDir(out.Path()).empty());

            const std::string missing = out / "missing";
            const FileResult failed = ConvertFile(missing, OutputFolder(out.Path()), run);
            EXPECT_TRUE(failed.read);
            EXPECT_NE(failed.chain.outcome, ChainOutcome::Skipped);
            EXPECT_NE(failed.chain.outcome, ChainOutcome::Written);
            EXPECT_FALSE(failed.said.messages.Empty());
            EXPECT_TRUE(ListDir(out.Path()).empty());
        }
    }
}

// Stand-in stages that count their calls: a row made of them shows what the one chain does with
// each version's rows.
struct StageCalls {
    int loads = 0;
    int converts = 0;
    int writes = 0;
    std::vector<std::string> added;  // the files added to the check across files
};
StageCalls g_stages;

Loaded CountedLoad(const FileWork&, const KindRun&) {
    ++g_stages.loads;
    return {Record(std::make_unique<int>(7)), {}};
}

// Loads nothing and hands the file back: none of the kind.
Loaded HandBackLoad(const FileWork&, const KindRun&) {
    ++g_stages.loads;
    return {Record(), OtherFileResult()};
}

Record CountedConvert(Record loaded, const KindRun&) {
    ++g_stages.converts;
    EXPECT_EQ(loaded.Get<int>(), 7);
    return loaded;
}

Record NoRecordConvert(Record, const KindRun&) {
    ++g_stages.converts;
    return {};
}

ChainResult CountedWrite(Record converted, const FileWork& file, const KindRun&) {
    ++g_stages.writes;
    EXPECT_EQ(converted.Take<int>().operator*(), 7);
    return WriterResult(file.output.path + "/written");
}

class AddedCheck : public CrossFileCheck {
  public:
    void Add(const std::string& path, const Record&) override { g_stages.added.push_back(path); }
    void Merge(CrossFileCheck&&) override {}
    std::vector<RunFinding> Findings() const override { return {}; }
    std::string SummaryOf(std::size_t) const override { return ""; }
};

std::unique_ptr<CrossFileCheck> NewAddedCheck() {
    return std::make_unique<AddedCheck>();
}

// A kind that reads Gralm 1.02a (converting to nothing), Gralm 1.4 (handing every file back)
// and Kestrune 1.xx, and writes Kestrune 1.xx alone.
FileKind StandInKind() {
    FileKind kind = KindOf(kClassFiles);
    kind.readers = ReadBy({{kGralm102a, CountedLoad, NoRecordConvert},
                           {kGralm14, HandBackLoad, CountedConvert},
                           {kKestrune1, CountedLoad, CountedConvert}});
    kind.writers = WriteBy({{kKestrune1, CountedWrite}});
    kind.crossFileCheck = NewAddedCheck;
    return kind;
}

// The versions read and written are the rows', nothing else: a version no row reads is refused
// before any stage, one no row writes is loaded (and checked) but never converted.
TEST(FileKinds, TheRowsAloneSayWhatIsReadAndWritten) {
    const FileKind kind = StandInKind();
    for (int version = -1; version <= kVersionCount; ++version) {
        EXPECT_EQ(kind.Reads(version), version >= kGralm102a && version <= kKestrune1) << version;
        EXPECT_EQ(kind.Writes(version), version == kKestrune1) << version;
    }
    EXPECT_EQ(NotWrittenReason(kind), "Only Kestrune 1.xx files are written");
    FileKind twoWritten = kind;
    twoWritten.writers = WriteBy({{kKestrune1, CountedWrite}, {kKestrune2, CountedWrite}});
    EXPECT_EQ(NotWrittenReason(twoWritten), "Only Kestrune 1.xx, Kestrune 2.xx files are written");

    const struct {
        int input;
        int output;
        bool read;
        ChainOutcome outcome;
        int loads, converts, writes;
    } kCases[] = {
        {kKestrune2, kKestrune1, false, ChainOutcome::Skipped, 0, 0, 0},
        {kKestrune1, kKestrune1, true, ChainOutcome::Written, 1, 1, 1},
        {kKestrune1, kKestrune2, true, ChainOutcome::Skipped, 1, 0, 0},
        {kGralm102a, kKestrune1, true, ChainOutcome::NotWritten, 1, 1, 0},
        {kGralm14, kKestrune1, true, ChainOutcome::OtherFile, 1, 0, 0},
    };
    const NameList none;
    TempDir dir;
    const std::string input = dir / "input";
    WriteFile(input, "whatever\n");
    for (const auto& row : kCases) {
        SCOPED_TRACE(std::string(FormatVersions()[row.input].name) + " to " +
                     FormatVersions()[row.output].name);
        for (bool checks : {false, true}) {
            KindRun run = RunOf(kind, row.input, row.output, none, none);
            run.rules.checksAcrossFiles = checks;
            g_stages = {};
            MessageScope messages;
            const FileResult result = ConvertFile(input, OutputFolder(dir.Path()), run);
            EXPECT_EQ(result.read, row.read);
            EXPECT_EQ(result.chain.outcome, row.outcome);
            EXPECT_FALSE(result.endedInError);
            EXPECT_EQ(g_stages.loads, row.loads);
            EXPECT_EQ(g_stages.converts, row.converts);
            EXPECT_EQ(g_stages.writes, row.writes);
            if (row.outcome == ChainOutcome::Written) {
                EXPECT_EQ(result.chain.outputPath, dir / "written");
            }
            // Only a record loaded is added, whether it goes on or not.
            const bool added = checks && row.read && row.outcome != ChainOutcome::OtherFile;
            EXPECT_EQ(g_stages.added,
                      added ? std::vector<std::string>{input} : std::vector<std::string>{});
            EXPECT_EQ(result.crossFileCheck != nullptr, checks && row.read);
        }
    }
}

// A stage handed a record of another kind gives up the file instead of reading it as its own.
TEST(FileKinds, ARecordOfAnotherKindIsNotTakenForOne) {
    Record record(std::make_unique<int>(1));
    EXPECT_THROW(record.Get<std::string>(), std::logic_error);
    EXPECT_THROW(record.Take<long>(), std::logic_error);
    EXPECT_TRUE(record);
    EXPECT_EQ(*record.Take<int>(), 1);
    EXPECT_FALSE(record);
    EXPECT_THROW(record.Take<int>(), std::logic_error);
}

// Passing over unknown sections and naming the skill table are the areas' own options; the
// table a row lets the user name is the one its run loads.
TEST(FileKinds, OnlyTheAreaRowHasOptionsOfItsOwn) {
    for (const FileKind& kind : FileKinds()) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(kind.options.skipUnknownSections, kind.type == kAreaFiles);
        EXPECT_EQ(kind.options.skillsPath, kind.type == kAreaFiles);
        EXPECT_EQ(kind.options.skillsPath, kind.usesSkillTable);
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
