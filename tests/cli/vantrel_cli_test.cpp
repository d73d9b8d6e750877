/*
 * Runs the vantrel command in a scratch folder and checks what a user can see of it: exit status,
 * both output streams, the files written and the log. Each test starts from its own copy of the
 * sample classes, sets terminal input, environment or limits in options before calling Run, and
 * then compares the results. Status 0 means the run succeeded, 1 that something failed or nothing
 * was converted, and 2 that the command line was refused. The log grows from run to run, so a test
 * that wants one run's entries alone removes it first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/command_test.h"
#include "tests/driver/log_reading.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// A working directory holding a copy of the sample classes in "classes/".
class VantrelCommand : public CommandTest {
  protected:
    void SetUp() override { fs::copy(SourcePath("tests/fixtures/cli/classes"), dir / "classes"); }
};

// Both options only print and leave; neither may create a log.
TEST_F(VantrelCommand, VersionAndHelp) {
    RunResult version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Vantrel 1.00\n");

    RunResult help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    // The texts are looked for one by one, so the help's layout and order may change, but the
    // option names, choices and defaults (the part after "=") may not.
    for (const char* text : {"Usage: vantrel", "-t,--type area|class|player|race|skill|herb=area",
                             "-f,--from 1.02a|1.4|k1|k2=1.4", "--to 1.02a|1.4|k1|k2=k2",
                             "-s,--select file|list|dir=file", "-e,--ext EXT", "-o,--output DIR=.",
                             "-i,--interactive", "--check", "--report FILE", "--version", "INPUT"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    EXPECT_FALSE(Exists("Vantrel.log"));
}

// A refused command line must leave no trace: nothing on standard output, no log, no report and no
// converted file.
TEST_F(VantrelCommand, UsageErrorsGiveAReasonAndAPointerToHelpWithStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;  // the first line in full, or nullptr: any reason will do
    };
    // Where the reason is null only the form of the message is checked. In the last case
    // "--report=" is already complete, so "notes.json" becomes a second input and the run is
    // refused, as with "first" and "second". Had it been taken as the report's name, the run would
    // have gone ahead.
    const Case cases[] = {
        {{}, nullptr},
        {{"-t", "gold", "x"}, nullptr},
        {{"--type=Class", "x"}, nullptr},
        {{"-f", "2.0", "x"}, nullptr},
        {{"--to", "k3", "x"}, nullptr},
        {{"-s", "all", "x"}, nullptr},
        {{"--bogus", "x"}, nullptr},
        {{"-o"}, nullptr},
        {{"first", "second"}, nullptr},
        // An empty output folder would put the files into the root folder.
        {{"-t", "class", "-o", "", "classes/mage.class"}, "vantrel: --output must name a folder"},
        {{"-t", "class", "--output", "", "classes/mage.class"},
         "vantrel: --output must name a folder"},
        {{"-t", "class", "-o", " \t ", "classes/mage.class"},
         "vantrel: --output must name a folder"},
        {{"-t", "class", "--report", "", "classes/mage.class"},
         "vantrel: --report must name a file"},
        // "--name=" gives an empty value: the next word is never taken for it.
        {{"-t", "class", "--output=", "classes/mage.class"},
         "vantrel: --output must name a folder"},
        {{"-t", "class", "--report=", "classes/mage.class"}, "vantrel: --report must name a file"},
        {{"-t", "class", "--report=", "notes.json", "classes/mage.class"}, nullptr},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets make empty and blank arguments visible in a failure message.
        for (const std::string& argument : c.arguments) shown += "[" + argument + "] ";
        RunResult result = Run(c.arguments);
        EXPECT_EQ(result.status, 2) << shown;
        EXPECT_EQ(result.out, "") << shown;
        // One line saying what is wrong, one pointing to the help; never the whole help.
        const std::size_t firstEnd = result.err.find('\n');
        ASSERT_NE(firstEnd, std::string::npos) << shown << result.err;
        const std::string firstLine = result.err.substr(0, firstEnd);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(firstLine.rfind("vantrel: ", 0), 0u) << shown << result.err;
        EXPECT_GT(firstLine.size(), std::string("vantrel: ").size()) << shown;
        if (c.reason) {
            EXPECT_EQ(firstLine, c.reason) << shown;
        }
        // Everything after the first line has to equal the pointer exactly, so a further line or
        // the full help text would fail.
        EXPECT_EQ(result.err.substr(firstEnd + 1), "Run 'vantrel --help' for more.\n")
            << shown << result.err;
    }
    EXPECT_FALSE(Exists("Vantrel.log"));
    EXPECT_FALSE(Exists("notes.json"));
    EXPECT_EQ(ListDir(dir / "out"), Lines{});
    EXPECT_FALSE(fs::exists("/Mage.class")) << "nothing lands in the root folder";
}

// The output's name is not simply the input's: mage.class becomes Mage.class. A successful
// conversion is recorded in the log, while standard output gets the count only.
TEST_F(VantrelCommand, ConvertsOneFileAndLogsIt) {
    RunResult result = Run({"--type", "class", "-o", "out", "classes/mage.class"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Done.  1 Files Converted.\n");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(Exists("out/Mage.class"));
    EXPECT_EQ(Log(), (std::vector<LogBlock>{{"Class File Created:", "out/Mage.class"}}));

    // The log is appended to; the output goes to "." by default.
    result = Run({"-t", "class", "classes/thief.class"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(Exists("Thief.class"));
    EXPECT_EQ(Log(), (std::vector<LogBlock>{{"Class File Created:", "out/Mage.class"},
                                            {"Class File Created:", "./Thief.class"}}));
}

// With --log the entries go to the named file instead of Vantrel.log, not to both.
TEST_F(VantrelCommand, LogOptionChoosesWhereTheLogGoes) {
    // The folder is made beforehand, so this test says nothing about a log in a missing folder.
    fs::create_directories(dir / "logs");
    RunResult result =
        Run({"--log", "logs/run.log", "-t", "class", "-o", "out", "classes/mage.class"});
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(Exists("Vantrel.log"));
    EXPECT_EQ(ReadLogBlocks(dir / "logs/run.log"),
              (std::vector<LogBlock>{{"Class File Created:", "out/Mage.class"}}));

    // An empty log name is a usage error, hence status 2 and not 1.
    result = Run({"--log", "", "-t", "class", "classes/mage.class"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("--log must name a file"), std::string::npos) << result.err;
}

// The lines that an automatic run only logs are also printed here, before the closing count, and
// the log still gets them.
TEST_F(VantrelCommand, InteractiveRunPrintsEachFilesMessagesAfterIt) {
    // Standard input is no terminal here: the name lists are taken as they are.
    RunResult result = Run({"-i", "-t", "class", "-o", "out", "classes/mage.class"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Class File Created:\nout/Mage.class\nDone.  1 Files Converted.\n");
    EXPECT_EQ(Log(), (std::vector<LogBlock>{{"Class File Created:", "out/Mage.class"}}));
}

// One bad file doesn't stop the rest of a list, but it does turn the status to 1 although another
// file was converted.
TEST_F(VantrelCommand, FileThatFailsIsPrintedAndTheRunGoesOn) {
    // The sample is stored as broken.txt, so runs over the whole folder that pick up .class files
    // pass it by. Only this test gives it that extension.
    fs::copy_file(dir / "classes/broken.txt", dir / "classes/broken.class");
    // Names in a list are taken from the list's own folder: "broken.class" is reported as
    // classes/broken.class.
    WriteFile(dir / "classes/some.lst", "broken.class\nmage.class\n");
    RunResult result = Run({"-t", "class", "-s", "list", "-o", "out", "classes/some.lst"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "ParseNumber: bad format. (n)\n"
              "Done.  1 Files Converted.\n"
              "Files that failed, and why:\n"
              "    classes/broken.class: ParseNumber: bad format. (n)\n");
    EXPECT_TRUE(Exists("out/Mage.class"));
    EXPECT_FALSE(Exists("out/Broken.class"));
    // The size is asserted because indexing an empty log would be undefined behaviour. The two
    // blocks are the failure and then the file that converted.
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0], LogBlock{"ParseNumber: bad format. (n)"});
}

// The log keeps the order of the list, Mage before Cleric, whereas the folder listing comes back
// sorted.
TEST_F(VantrelCommand, UseListTakesTheNamedFilesUpToTheEndMark) {
    RunResult result = Run({"-t", "class", "-s", "list", "-o", "out", "classes/files.lst"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Done.  2 Files Converted.\n");
    EXPECT_EQ(ListDir(dir / "out"), (Lines{"Cleric.class", "Mage.class"}));
    EXPECT_EQ(Log(), (std::vector<LogBlock>{{"Class File Created:", "out/Mage.class"},
                                            {"Class File Created:", "out/Cleric.class"}}));
}

// A folder run selects by name alone, so a subfolder with a matching extension is gathered too and
// then fails as an input. Files whose names start with a dot are left out.
TEST_F(VantrelCommand, AllInDirTakesTheExtensionInAnyCaseIncludingADirectory) {
    fs::create_directories(dir / "classes/old.class");
    WriteFile(dir / "classes/.hidden.class", "Name Hidden~\nEnd\n");
    RunResult result = Run({"-t", "class", "-s", "dir", "-o", "out", "classes"});

    // CLERIC.CLASS, mage.class, old.class (a directory: it cannot be opened), thief.class.
    EXPECT_EQ(result.status, 1);
    // The failure in the middle doesn't end the run: thief.class comes after old.class and is
    // still converted.
    EXPECT_EQ(result.out,
              "Done.  3 Files Converted.\n"
              "Files that failed, and why:\n"
              "    classes/old.class: is a folder\n");
    EXPECT_EQ(result.err, "");  // no progress line when standard error is no terminal
    EXPECT_EQ(ListDir(dir / "out"), (Lines{"Cleric.class", "Mage.class", "Thief.class"}));
    // The log has the loader's wording for the folder, while the printed list gives the plainer
    // reason "is a folder".
    EXPECT_EQ(Log(), (std::vector<LogBlock>{{"Class File Created:", "out/Cleric.class"},
                                            {"Class File Created:", "out/Mage.class"},
                                            {"LoadV14ClassFile: Can not open: classes/old.class"},
                                            {"Class File Created:", "out/Thief.class"}}));

    fs::remove(dir / "classes/old.class");
    fs::remove_all(dir / "out");
    // The output folder must be made again after it was removed, because a run doesn't create a
    // missing one; with "nowhere" as its output folder a class run fails.
    fs::create_directories(dir / "out");
    // An extension in capitals and a slash after the folder change nothing: the same three classes
    // are found.
    result = Run({"-t", "class", "-s", "dir", "-e", ".CLASS", "-o", "out", "classes/"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Done.  3 Files Converted.\n");

    // An empty extension takes the names without any ".".
    fs::copy_file(dir / "classes/thief.class", dir / "classes/rogue");
    // "rogue" is the only name without a dot in the folder, so exactly one file is converted.
    result = Run({"-t", "class", "-s", "dir", "-e", "", "-o", "out", "classes"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Done.  1 Files Converted.\n");
}

// An empty selection and a missing list both end before any file is handled, so there is no
// closing count and no log, and only the status tells that nothing was done.
TEST_F(VantrelCommand, NothingToGatherEndsQuietlyWithStatusOne) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-t", "class", "-s", "dir", "-e", ".race", "classes"},
          std::vector<std::string>{"-t", "class", "-s", "list", "classes/missing.lst"}}) {
        RunResult result = Run(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
    }
    EXPECT_FALSE(Exists("Vantrel.log"));
}

// No -t is given, so this is an area run, which needs a skill table. It is looked for beside the
// input and then in ./system, and the run ends there without the usual "Done." line.
TEST_F(VantrelCommand, MissingSkillTableIsPrintedAndNothingLogged) {
    RunResult result = Run({"classes/limbo.are"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "Unable to find a Skills.dat file in classes,\n"
              "or in ./system\n"
              "\n"
              "Area file not converted.\n");
    EXPECT_FALSE(Exists("Vantrel.log"));
}

TEST_F(VantrelCommand, RunLeftByAnErrorPrintsWhatWasPending) {
    // A skill table that cannot be read ends the run outside any file.
    WriteFile(dir / "classes/skills.dat", "#SKILL\nType Spell\n");
    RunResult result = Run({"classes/limbo.are"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "LoadSmallSkillTable: Error: 'Name' not found.\n");

    // A log that cannot be written ends the run; its complaint is printed.
    fs::create_directories(dir / "Vantrel.log");
    result = Run({"-t", "class", "-o", "out", "classes/mage.class"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("ERROR 5 Opening or Writing Log: Vantrel.log\n"), std::string::npos)
        << result.out;
    // The missing count shows that the run was broken off, not finished with a failed file.
    EXPECT_EQ(result.out.find("Done."), std::string::npos);
}

// A conversion counts only once its file is fully written. A failed open and a failed write both
// give status 1 and a count of 0.
TEST_F(VantrelCommand, FailedWritesAreReportedNotCounted) {
    // An output folder that does not exist.
    RunResult result = Run({"-t", "class", "-o", "nowhere", "classes/mage.class"});
    EXPECT_EQ(result.status, 1);
    // The reason names the output file, then the folder that is missing, then the system's
    // message. The log holds just the first part.
    EXPECT_EQ(
        result.out,
        "Done.  0 Files Converted.\nFiles that failed, and why:\n"
        "    classes/mage.class: Cannot open nowhere/Mage.class for writing: nowhere: No such "
        "file or directory\n");
    EXPECT_EQ(Log(), std::vector<LogBlock>{{"Cannot open nowhere/Mage.class for writing"}});

    // A file-size limit below the class file's size: the write fails, the program carries on.
    fs::remove(dir / "Vantrel.log");
    // The limit must stay below the size of the converted class, or the write would succeed. If
    // the sample class shrinks, this number has to follow.
    options.fileSizeLimit = 400;
    result = Run({"-t", "class", "-o", "out", "classes/mage.class"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "Done.  0 Files Converted.\nFiles that failed, and why:\n"
              "    classes/mage.class: Cannot write out/Mage.class: File too large\n");
    EXPECT_EQ(Log(), std::vector<LogBlock>{{"Cannot write out/Mage.class"}});
    // The part written before the limit was reached must not remain as a cut-off file.
    EXPECT_EQ(ListDir(dir / "out"), Lines{});
}

// The bytes are written, but a folder in the output's place keeps the file from being opened
// there: a real run and a check say so alike, with the system's reason, and the folder stays.
TEST_F(VantrelCommand, AFolderInTheOutputsPlaceIsReportedWithTheSystemsReason) {
    // The folder takes the exact name that the converted class would get, so the clash appears
    // only when the output is put in place.
    fs::create_directories(dir / "out/Mage.class");
    RunResult result = Run({"-t", "class", "-o", "out", "classes/mage.class"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "Done.  0 Files Converted.\nFiles that failed, and why:\n"
              "    classes/mage.class: Cannot open out/Mage.class for writing: out/Mage.class is a "
              "folder\n");
    // The log keeps the system's own words, "Is a directory", where the closing list says "is a
    // folder".
    EXPECT_EQ(
        Log(),
        (std::vector<LogBlock>{{"Cannot open out/Mage.class for writing", "Is a directory"}}));
    EXPECT_EQ(ListDir(dir / "out"), Lines{"Mage.class"});
    EXPECT_EQ(ListDir(dir / "out/Mage.class"), Lines{});

    // Removing the log lets the last checks show that --check writes none.
    fs::remove(dir / "Vantrel.log");
    result = Run({"--check", "-t", "class", "-o", "out", "classes/mage.class"});
    EXPECT_EQ(result.status, 1);
    // A check prints under the input's name, indented, the same two lines that the real run put
    // into the log. The closing list is the same for both.
    EXPECT_EQ(result.out,
              "classes/mage.class\n"
              "    Cannot open out/Mage.class for writing\n"
              "    Is a directory\n"
              "Done.  0 Files Converted.\nFiles that failed, and why:\n"
              "    classes/mage.class: Cannot open out/Mage.class for writing: out/Mage.class is a "
              "folder\n");
    EXPECT_FALSE(Exists("Vantrel.log"));
    EXPECT_EQ(ListDir(dir / "out"), Lines{"Mage.class"});
}

// An unsupported version is a failure of the file, not of the command line: k1 is a valid choice
// for both options, so the status is 1 and not 2.
TEST_F(VantrelCommand, OtherOutputVersionWritesNothing) {
    RunResult result = Run({"-t", "class", "--to", "k1", "-o", "out", "classes/mage.class"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "Done.  0 Files Converted.\nFiles that failed, and why:\n"
              "    classes/mage.class: Only Kestrune 2.xx files are written\n");
    EXPECT_EQ(ListDir(dir / "out"), Lines{});

    // Class files are read from Gralm 1.4 only.
    result = Run({"-t", "class", "-f", "k1", "-o", "out", "classes/mage.class"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "Done.  0 Files Converted.\nFiles that failed, and why:\n"
              "    classes/mage.class: Kestrune 1.xx Class Files are not read\n");
}

TEST_F(VantrelCommand, ListsAreOfferedOnTheTerminal) {
    // Accept the race list; edit the class list, then accept it.
    options.terminalInput = "a\ne\na\n";
    // EDITOR holds a command with arguments, so it must not be taken as a single program name. sed
    // changes the file in place and needs no terminal.
    options.environment = {"EDITOR=sed -i s/Mage/Wizard/"};
    RunResult result = Run({"-i", "-t", "class", "-o", "out", "classes/mage.class"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The lists are shown on standard error, so standard output still holds nothing but the
    // results.
    EXPECT_NE(result.err.find("Here is the list of Races for use in this Conversion."),
              std::string::npos);
    EXPECT_NE(result.err.find("Default for Gralm Version 1"), std::string::npos);
    // After an edit the list is shown again with the change in it: Mage, which stood before
    // Cleric, is now Wizard.
    EXPECT_NE(result.err.find("Wizard\nCleric\n"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "Class File Created:\nout/Mage.class\nDone.  1 Files Converted.\n");
}

// A run ended by a signal while the user edits a list leaves no copy of the list behind.
TEST_F(VantrelCommand, ASignalWhileAListIsEditedLeavesNoFileBehind) {
    fs::create_directories(dir / "tmp");
    // The script stands in for an editor and sends the signal to the process that started it, so
    // the signal arrives while the list is out for editing.
    WriteFile(dir / "editor", "#!/bin/sh\nkill -TERM $PPID\n");
    // Without execute permission the script could not be started, and the signal would never be
    // sent.
    fs::permissions(dir / "editor", fs::perms::owner_all);
    options.terminalInput = "e\n";
    // TMPDIR points to a folder of the test's own, so a leftover copy of the list can be seen
    // there.
    options.environment = {"EDITOR=" + (dir / "editor"), "TMPDIR=" + (dir / "tmp")};
    RunResult result = Run({"-i", "-t", "class", "-o", "out", "classes/mage.class"});
    // Only a non-zero status is asked for; the exact value for an end by signal is left open.
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(ListDir(dir / "tmp"), Lines{});
    EXPECT_EQ(ListDir(dir / "out"), Lines{});
}

TEST_F(VantrelCommand, ProgressLineOnlyOnATerminalAndOnlyForManyFiles) {
    options.terminalError = true;
    RunResult result = Run({"-t", "class", "-s", "list", "-o", "out", "classes/files.lst"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Done.  2 Files Converted.\n");
    // Each step returns to the start of the line and erases it before writing the next name. The
    // final erase leaves the line empty once the run is over.
    EXPECT_EQ(result.err,
              "\r\033[K[1/2] classes/mage.class"
              "\r\033[K[2/2] classes/CLERIC.CLASS"
              "\r\033[K");

    // Standard error still counts as a terminal here, so it is the single input that keeps the
    // progress line away.
    result = Run({"-t", "class", "-o", "out", "classes/mage.class"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
}

// Cancelling at the first list ends the run before any file is read: no count, no output file and
// no log, but status 1, so a calling script can tell it from success.
TEST_F(VantrelCommand, CancelOnTheTerminalEndsTheRun) {
    options.terminalInput = "c\n";
    RunResult result = Run({"-i", "-t", "class", "-o", "out", "classes/mage.class"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ListDir(dir / "out"), Lines{});
    EXPECT_FALSE(Exists("Vantrel.log"));
}

}  // namespace
