#include "driver/run_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/test_files.h"

namespace {

// A migration's guard of its new tree: an output of one of its runs keeps its place and names the
// file it was written from; whatever else is there (a file carried over, anything in the tree)
// is there already. In a check nothing is written, and what would be there counts.
TEST(RunFilesIntoNewTree, NothingThereIsReplacedAndAnOutputNamesItsInput) {
    for (bool check : {false, true}) {
        SCOPED_TRACE(check ? "check" : "real");
        TempDir dir;
        RunFiles files = RunFiles::IntoNewTree(check);
        PlacedAtOnceGuard carried(files);
        const std::string from = dir / "old/mage.class";
        const std::string output = dir / "new/Mage.class";
        const std::string copy = dir / "new/notes.txt";
        const std::string other = dir / "new/other.txt";
        if (!check) {
            std::filesystem::create_directories(dir / "new");
            WriteFile(output, "");
            WriteFile(copy, "");
            WriteFile(other, "");
        }
        files.Placed(output, from);
        carried.Placed(copy);

        EXPECT_EQ(files.Refusal(output), output + " was written from " + from +
                                             " earlier in this run and is not replaced.");
        EXPECT_EQ(carried.Refusal(copy), copy + " is already there and is not replaced.");
        EXPECT_EQ(files.Refusal(dir / "new/free.txt"), std::nullopt);
        EXPECT_EQ(files.JudgesFreePlaces(), check);
        if (!check) {
            EXPECT_EQ(files.Refusal(other), other + " is already there and is not replaced.");
        }
    }
}

// A report asked for is a place no output of the tree takes, and every free place is judged.
TEST(RunFilesIntoNewTree, TheReportsPlaceIsKept) {
    TempDir dir;
    RunFiles files = RunFiles::IntoNewTree(false);
    const std::string report = dir / "new/report.json";
    files.ReserveForReport(report);
    EXPECT_TRUE(files.JudgesFreePlaces());
    EXPECT_EQ(files.Refusal(report),
              report + " is where the report of this run goes and is not replaced.");
}

// A file carried over where a run's output already is hears that the place is taken, as it would
// of anything else there: it was written from no input, and the output it would replace is not
// its own run's earlier one.
TEST(RunFilesIntoNewTree, AFileCarriedOverFindsAnOutputThereAlready) {
    for (bool check : {false, true}) {
        SCOPED_TRACE(check ? "check" : "real");
        TempDir dir;
        RunFiles files = RunFiles::IntoNewTree(check);
        PlacedAtOnceGuard carried(files);
        const std::string from = dir / "old/mage.class";
        const std::string output = dir / "new/Mage.class";
        if (!check) {
            std::filesystem::create_directories(dir / "new");
            WriteFile(output, "");
        }
        files.Placed(output, from);
        EXPECT_EQ(carried.Refusal(output), output + " is already there and is not replaced.");
        EXPECT_EQ(files.Refusal(output), output + " was written from " + from +
                                             " earlier in this run and is not replaced.");
    }
}

}  // namespace
