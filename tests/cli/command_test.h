#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/run_vantrel.h"
#include "tests/driver/log_reading.h"
#include "tests/support/test_files.h"

// A fresh working directory with an empty "out/", in which the built vantrel program runs. A
// fixture puts its input files there in its SetUp.
class CommandTest : public ::testing::Test {
  protected:
    CommandTest() {
        std::filesystem::create_directories(dir / "out");
        options.workingDirectory = dir.Path();
    }

    RunResult Run(const std::vector<std::string>& arguments) {
        return RunVantrel(arguments, options);
    }
    std::vector<LogBlock> Log() const { return ReadLogBlocks(dir / "Vantrel.log"); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir / name); }

    // The sample game's skill table in "system/", where an area run beside it looks for it.
    void AddSkillTable() {
        std::filesystem::create_directories(dir / "system");
        std::filesystem::copy_file(SourcePath("examples/system/skills.dat"),
                                   dir / "system/skills.dat");
    }

    TempDir dir;
    RunOptions options;
};
