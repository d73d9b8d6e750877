#include "driver/conversion_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>

#include "core/gralm_exception.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/output_file.h"
#include "core/run_signals.h"
#include "driver/file_kinds.h"
#include "skill/skill_slot_table.h"
#include "tests/driver/log_reading.h"
#include "tests/driver/scripted_ui.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// What the stand-in chain was handed for one file.
struct ChainCall {
    std::string path;
    NameList races;
    NameList classes;
    int skillCount;  // -1 without a table
};
std::vector<ChainCall> g_calls;
std::atomic<int> g_changesLeft{0};  // how many more readings "change" changes its file during
std::mutex g_callsMutex;            // files may be converted on several threads

// What a scripted file came to when it was loaded: whether it comes out whole, and where.
struct ScriptResult {
    bool write = false;
    std::string written;
};

// A loader whose input files are scripts: "say TEXT" logs a text, "warn TEXT" logs a warning,
// "fail" gives up the file, "nomem" and "oops" raise other errors, "flush" logs and clears what
// is pending (as the skill loaders do), "change" makes the file longer while it is read (while
// g_changesLeft says so), "write" makes the file come out whole, and "commit NAME"
// writes NAME into the output folder for real.
Loaded ScriptedLoad(const FileWork& file, const KindRun& run) {
    const std::string& path = file.path;
    const OutputFolder& output = file.output;
    {
        std::lock_guard<std::mutex> lock(g_callsMutex);
        g_calls.push_back(
            {path, *run.races, *run.classes, run.skillTable ? run.skillTable->GetSize() : -1});
    }
    std::ifstream in(path);
    if (!in) {
        theMessages.PushFormat("FakeLoad: Can not open: %s", path.c_str());
        return {};
    }
    auto script = std::make_unique<ScriptResult>();
    script->written = output.path + "/out";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("say ", 0) == 0) theMessages.Push(line.substr(4));
        if (line.rfind("warn ", 0) == 0) {
            theMessages.Push(line.substr(5));
            ++g_nWarnings;
        }
        if (line == "fail") {
            theMessages.Push("FakeRead: failed");
            ThrowGralmException(100);
        }
        if (line == "nomem") throw std::bad_alloc();
        if (line == "oops") throw std::runtime_error("boom");
        if (line == "write") script->write = true;
        if (line == "flush") theMessages.EndLogBlock();
        if (line == "change" && g_changesLeft-- > 0) {
            std::ofstream grow(path, std::ios::app);
            grow << "say grown\n";
        }
        if (line.rfind("commit ", 0) == 0) {
            OutputFile out;
            if (!out.Open(output, line.substr(7), "")) continue;
            out.Write("converted from " + path + "\n");
            script->write = out.Commit();
            script->written = out.Path();
        }
    }
    return {Record(std::move(script)), {}};
}

Record ScriptedConvert(Record loaded, const KindRun&) {
    return loaded;
}

ChainResult ScriptedWrite(Record converted, const FileWork& file, const KindRun&) {
    const ScriptResult& script = converted.Get<ScriptResult>();
    if (!script.write) return {};
    theMessages.Push("Fake File Created:");
    theMessages.Push(file.output.path + "/out");
    return WriterResult(script.written);
}

// A check across files that finds each file added, by its path, in the order they come to it.
class PathsCheck : public CrossFileCheck {
  public:
    void Add(const std::string& path, const Record&) override {
        m_found.push_back({path, 0, "added " + path});
    }
    void Merge(CrossFileCheck&& other) override {
        auto& found = static_cast<PathsCheck&>(other).m_found;
        m_found.insert(m_found.end(), found.begin(), found.end());
        found.clear();
    }
    std::vector<RunFinding> Findings() const override { return m_found; }
    std::string SummaryOf(std::size_t findings) const override {
        return std::to_string(findings) + " files added.";
    }

  private:
    std::vector<RunFinding> m_found;
};

std::unique_ptr<CrossFileCheck> NewPathsCheck() {
    return std::make_unique<PathsCheck>();
}

// The row of a file type with the scripted stages in place of its own, and a check of the
// paths in place of its check across files.
FileKind Scripted(FileType type) {
    FileKind kind = KindOf(type);
    for (Reader& reader : kind.readers)
        if (reader.load) reader = {ScriptedLoad, ScriptedConvert};
    for (Writer& writer : kind.writers)
        if (writer) writer = ScriptedWrite;
    if (kind.crossFileCheck) kind.crossFileCheck = NewPathsCheck;
    return kind;
}

// Holds what one run needs: a temporary folder, settings for a non-interactive run over class
// files, the scripted kind and a user interface that records what it is shown. Tests change
// settings and kind before calling Run. A test that runs twice has to clear the log and the
// recorded boxes itself if it compares them.
class ConversionRun : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls.clear();
        theLog.SetFileName(LogPath());
        settings.fileType = kClassFiles;
        settings.inputVersion = kGralm14;
        // Sets the path without creating the folder. Tests whose scripts commit files create it
        // first.
        settings.outputDirectory = dir / "out";
        settings.interactive = false;
    }
    // theLog outlives the test, and its file name would otherwise keep pointing into a temporary
    // folder that goes away with the fixture.
    void TearDown() override { theLog.SetFileName("Vantrel.log"); }

    std::string LogPath() const { return dir / "Vantrel.log"; }
    std::vector<LogBlock> Log() const { return ReadLogBlocks(LogPath()); }

    // Writes the files and points the settings at a list naming them.
    void UseList(const std::vector<std::pair<std::string, std::string>>& files) {
        std::string list;
        for (const auto& [name, script] : files) {
            // An empty script leaves the name in the list but writes no file, which is how a test
            // gets an input that cannot be opened.
            if (!script.empty()) WriteFile(dir / name, script);
            // The list holds bare names, while the tests expect full paths in reports and
            // messages: names are taken relative to the folder of the list.
            list += name + "\n";
        }
        WriteFile(dir / "files.lst", list);
        settings.selection = Selection::UseList;
        settings.inputPath = dir / "files.lst";
    }

    RunOutcome Run() { return OnConvert(settings, kind, ui); }

    MessageScope messages;
    TempDir dir;
    ScriptedUi ui;
    ConversionSettings settings;
    // Must agree with settings.fileType; a test that changes one changes the other too.
    FileKind kind = Scripted(kClassFiles);
};

// Without interaction the files' messages go to the log, one block per file, and the one box is
// the summary. Its second line appears because b warned twice.
TEST_F(ConversionRun, NonInteractiveRunLogsEveryFileAndShowsOnlyTheSummary) {
    UseList({{"a.class", "say A note\nwrite\n"},
             {"b.class", "warn B warned\nwarn B again\nwrite\n"},
             {"c.class", "write\n"}});
    RunOutcome outcome = Run();

    EXPECT_TRUE(outcome.Finished());
    EXPECT_EQ(outcome.gathered, 3u);
    EXPECT_EQ(outcome.converted, 3u);
    EXPECT_TRUE(ui.lists.empty());
    EXPECT_EQ(ui.boxes,
              std::vector<std::string>{"Done.  3 Files Converted.\n"
                                       "There were 2 warnings. See Log file for details."});
    std::string out = dir / "out/out";
    EXPECT_EQ(Log(), (std::vector<LogBlock>{{"A note", "Fake File Created:", out},
                                            {"B warned", "B again", "Fake File Created:", out},
                                            {"Fake File Created:", out}}));
    EXPECT_TRUE(theMessages.Empty());
}

// Every gathered file is reported with everything said about it, also what was logged and
// cleared while it was at hand, and with the file it became.
TEST_F(ConversionRun, ReportsEveryFileWithItsMessagesAndOutput) {
    fs::create_directories(dir / "out");
    UseList({{"a.class", "say A one\nflush\nwarn A two\ncommit A.class\n"},
             {"b.class", "say B one\nfail\n"},
             {"missing.class", ""}});
    Run();

    ASSERT_EQ(ui.reports.size(), 3u);
    const FileReport& a = ui.reports[0];
    EXPECT_EQ(a.path, dir / "a.class");
    EXPECT_EQ(a.outputPath, std::optional<std::string>(dir / "out/A.class"));
    EXPECT_TRUE(a.converted);
    EXPECT_EQ(a.warnings, 1u);
    const std::string created = dir / "out/out";
    EXPECT_EQ(a.messages.Strings(),
              (std::vector<std::string>{"A one", "A two", "Fake File Created:", created}));
    EXPECT_EQ(ui.reports[1].outputPath, std::nullopt);
    EXPECT_FALSE(ui.reports[1].converted);
    EXPECT_EQ(ui.reports[1].messages.Strings(),
              (std::vector<std::string>{"B one", "FakeRead: failed"}));
    EXPECT_EQ(ui.reports[2].messages.Strings(),
              std::vector<std::string>{"FakeLoad: Can not open: " + dir / "missing.class"});
    // Three files give four blocks: the "flush" in a splits its messages after "A one", and the
    // other two files give one block each.
    EXPECT_EQ(Log(), (std::vector<LogBlock>{{"A one"},
                                            {"A two", "Fake File Created:", created},
                                            {"B one", "FakeRead: failed"},
                                            {"FakeLoad: Can not open: " + dir / "missing.class"}}));
}

// A check run goes the same way and reports the same, but leaves the disk and the log alone.
TEST_F(ConversionRun, CheckRunWritesNothing) {
    fs::create_directories(dir / "out");
    settings.checkOnly = true;
    // The second name steps out of the output folder. The check run has to report that it cannot
    // be opened, so one of the two files counts as converted.
    UseList({{"a.class", "say A one\ncommit A.class\n"}, {"b.class", "commit ../b\n"}});
    RunOutcome outcome = Run();

    EXPECT_EQ(outcome.converted, 1u);
    ASSERT_EQ(ui.reports.size(), 2u);
    EXPECT_EQ(ui.reports[0].outputPath, std::optional<std::string>(dir / "out/A.class"));
    EXPECT_EQ(ui.reports[0].messages.Strings(),
              (std::vector<std::string>{"A one", "Fake File Created:", dir / "out/out"}));
    EXPECT_EQ(ui.reports[1].messages.Strings(),
              std::vector<std::string>{"Cannot open " + dir / "out/../b for writing"});
    EXPECT_EQ(ui.boxes, std::vector<std::string>{"Done.  1 Files Converted."});
    EXPECT_FALSE(fs::exists(LogPath()));
    EXPECT_EQ(ListDir(dir / "out"), std::vector<std::string>{});
}

TEST_F(ConversionRun, InteractiveRunAlsoShowsEveryFileInABox) {
    settings.interactive = true;
    UseList({{"a.class", "say A note\nwrite\n"}, {"b.class", "write\n"}});
    Run();

    std::string out = dir / "out/out";
    // The race list and the class list, offered once each for the whole run; that there are also
    // two files is a coincidence.
    EXPECT_EQ(ui.lists.size(), 2u);
    EXPECT_EQ(ui.boxes, (std::vector<std::string>{"A note\nFake File Created:\n" + out,
                                                  "Fake File Created:\n" + out,
                                                  "Done.  2 Files Converted."}));
    EXPECT_EQ(Log(), (std::vector<LogBlock>{{"A note", "Fake File Created:", out},
                                            {"Fake File Created:", out}}));
}

// Everything a run shows, logs, counts and writes, for comparing two runs.
struct RunTrace {
    RunEnd end;
    std::size_t converted;
    uint32_t warnings;
    std::vector<std::string> boxes;
    std::vector<LogBlock> log;
    std::vector<std::vector<std::string>> reports;  // path, output, failure, then the messages
    std::map<std::string, std::string> outputs;     // name and content

    // Compares every field, so a field added to the trace is also compared between the two runs
    // without a change here.
    bool operator==(const RunTrace&) const = default;
};

// Converted on four threads, a run shows, logs, counts and writes exactly what it does on one,
// in the same order; the earlier of two files that want one name wins it.
TEST_F(ConversionRun, FourThreadsGiveWhatOneThreadGives) {
    std::vector<std::pair<std::string, std::string>> files;
    // Five rounds of the six scripts, chosen by i % 6, so that successes, warnings, errors and the
    // contested name "Same" are mixed throughout the list.
    for (int i = 0; i < 30; ++i) {
        const std::string n = std::to_string(i);
        const char* const scripts[] = {
            "say note {}\ncommit F{}.class\n",
            "warn careful {}\nflush\nsay after\ncommit Same\n",
            "say half {}\nfail\n",
            "nomem\n",
            "say read only {}\n",
            "warn twice {}\nwarn again\nwrite\n",
        };
        std::string script = scripts[i % 6];
        // Puts the file's number in place of each "{}", so messages and names tell the files
        // apart. The loop ends because the digits put in never contain "{}". For i = 7 the script
        // begins with "warn careful 7".
        for (std::size_t at; (at = script.find("{}")) != std::string::npos;)
            script.replace(at, 2, n);
        files.push_back({"f" + n + ".class", script});
    }
    files.push_back({"missing.class", ""});
    UseList(files);

    auto trace = [&](unsigned jobs) {
        // Both runs must start from an empty output folder, no log and a fresh interface.
        // Otherwise files or blocks left by the first run would show up as differences in the
        // second.
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        fs::remove(LogPath());
        ui = ScriptedUi();
        settings.jobs = jobs;
        const RunOutcome outcome = Run();
        RunTrace trace{outcome.end, outcome.converted, outcome.warnings, ui.boxes, Log(), {}, {}};
        for (const FileReport& report : outcome.files) {
            // The order matters to the check below that picks field 2: path, output or "-",
            // failure, then the messages.
            std::vector<std::string> line = {report.path, report.outputPath.value_or("-"),
                                             report.failure};
            for (const std::string& message : report.messages.Strings()) line.push_back(message);
            trace.reports.push_back(line);
        }
        for (const std::string& name : ListDir(dir / "out"))
            trace.outputs[name] = ReadFile(dir / ("out/" + name));
        return trace;
    };
    const RunTrace one = trace(1);
    const RunTrace four = trace(4);
    EXPECT_EQ(one, four);
    EXPECT_EQ(one.end, RunEnd::Finished);
    // Five commits of F0, F6, F12, F18 and F24, one "Same" from f1, and five plain writes from f5,
    // f11, f17, f23 and f29 make 11.
    EXPECT_EQ(one.converted, 11u);  // every F{n}, the first Same and every plain write
    EXPECT_EQ(one.outputs.at("Same"), "converted from " + dir / "f1.class\n");
    // Reports keep the order of the list, so index 7 is f7.class, the second file to ask for
    // "Same". Field 2 is its failure text, which names the file that got there first.
    EXPECT_EQ(one.reports[7][2], dir / "out/Same was written from " + dir / "f1.class" +
                                     " earlier in this run and is not replaced.");
}

// A run that a log failure ends early leaves the outputs a one-thread run leaves: a file
// converted ahead on another thread never puts its output in place.
TEST_F(ConversionRun, ARunEndedEarlyLeavesTheOutputsOfOneThread) {
    fs::create_directories(dir / "out");
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 8; ++i)
        files.push_back({"f" + std::to_string(i) + ".class",
                         "say " + std::to_string(i) + "\ncommit F" + std::to_string(i) + "\n"});
    UseList(files);
    theLog.SetFileName(dir / "no-such-folder/Vantrel.log");
    settings.jobs = 4;
    const RunOutcome outcome = Run();
    EXPECT_EQ(outcome.end, RunEnd::Failed);
    EXPECT_EQ(ListDir(dir / "out"), std::vector<std::string>{"F0"});
    // Every file after the one whose block failed is named, the log's failure as its reason.
    const std::string failure = "ERROR 2 Opening or Writing Log: " + theLog.FileName();
    EXPECT_EQ(outcome.logFailure, failure);
    ASSERT_EQ(outcome.files.size(), 8u);
    EXPECT_TRUE(outcome.files[0].converted);
    for (std::size_t i = 1; i < 8; ++i) {
        EXPECT_FALSE(outcome.files[i].converted) << i;
        EXPECT_EQ(outcome.files[i].path, dir / ("f" + std::to_string(i) + ".class"));
        EXPECT_EQ(outcome.files[i].failure, failure) << i;
        EXPECT_EQ(outcome.files[i].messages.Strings(), std::vector<std::string>{failure}) << i;
    }
}

// A file that changes while it is read (a server saving it) is read again until it holds still:
// only the outputs of the last reading are placed, and only its messages said. One that never
// holds still fails with the message that says so, and none of its outputs is placed.
TEST_F(ConversionRun, AFileThatChangesWhileItIsReadIsReadAgainUntilItHoldsStill) {
    struct Case {
        int changes;
        std::size_t readings;
        bool converted;
    };
    for (const Case c : {Case{0, 1, true}, Case{2, 3, true}, Case{3, 4, true}, Case{4, 4, false}}) {
        SCOPED_TRACE(c.changes);
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        fs::remove(LogPath());
        g_calls.clear();
        UseList({{"a.class", "say read\ncommit A\nchange\n"}, {"b.class", "commit B\n"}});
        g_changesLeft = c.changes;
        const RunOutcome outcome = Run();
        g_changesLeft = 0;
        std::size_t readingsOfA = 0;
        for (const ChainCall& call : g_calls) readingsOfA += call.path == dir / "a.class";
        EXPECT_EQ(readingsOfA, c.readings);
        ASSERT_EQ(outcome.files.size(), 2u);
        EXPECT_EQ(outcome.files[0].converted, c.converted);
        if (c.converted) {
            EXPECT_EQ(ListDir(dir / "out"), (std::vector<std::string>{"A", "B"}));
            EXPECT_EQ(ReadFile(dir / "out/A"), "converted from " + (dir / "a.class") + "\n");
            // What the last reading said, once: the lines the file grew by are in it by then.
            std::vector<std::string> said = {"read"};
            said.insert(said.end(), static_cast<std::size_t>(c.changes), "grown");
            said.push_back("Fake File Created:");
            said.push_back(dir / "out/out");
            EXPECT_EQ(outcome.files[0].messages.Strings(), said);
        } else {
            const std::string message = (dir / "a.class") +
                                        " changed while it was read, each time it was read: "
                                        "stop the server that writes it first, then run again.";
            EXPECT_EQ(ListDir(dir / "out"), std::vector<std::string>{"B"});
            EXPECT_EQ(outcome.files[0].failure, message);
            EXPECT_EQ(Log().front(), LogBlock{message});
        }
        EXPECT_TRUE(outcome.files[1].converted);
    }
}

// A signal's stop is seen before each file: the files routed stay, the workers' files not yet
// routed are never placed, and every file not converted is named with the signal as the reason.
TEST_F(ConversionRun, AStopRequestEndsTheRunBeforeItsNextFile) {
    struct StoppingUi : ScriptedUi {
        void FileDone(const FileReport& report) override {
            ScriptedUi::FileDone(report);
            if (reports.size() == 2) run_signals::RequestStopForTest(SIGTERM);
        }
    };
    for (unsigned jobs : {1u, 4u}) {
        SCOPED_TRACE(jobs);
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        std::vector<std::pair<std::string, std::string>> files;
        for (int i = 0; i < 8; ++i)
            files.push_back({"f" + std::to_string(i) + ".class", "commit F" + std::to_string(i)});
        UseList(files);
        settings.jobs = jobs;
        StoppingUi stopping;
        const RunOutcome outcome = OnConvert(settings, kind, stopping);
        run_signals::ClearStopForTest();
        EXPECT_EQ(outcome.end, RunEnd::Stopped);
        EXPECT_EQ(outcome.converted, 2u);
        EXPECT_EQ(ListDir(dir / "out"), (std::vector<std::string>{"F0", "F1"}));
        ASSERT_EQ(outcome.files.size(), 8u);
        for (std::size_t i = 2; i < 8; ++i) {
            EXPECT_FALSE(outcome.files[i].converted) << i;
            EXPECT_EQ(outcome.files[i].failure, "not converted: the run was stopped by SIGTERM");
        }
        EXPECT_EQ(outcome.pending, std::vector<std::string>{
                                       "The run was stopped by SIGTERM after 2 of its 8 files."});
        EXPECT_TRUE(theMessages.Empty());
    }
}

TEST_F(ConversionRun, FileThatEndsInAnErrorIsLoggedAndShownInBothModes) {
    for (bool interactive : {false, true}) {
        SCOPED_TRACE(interactive);
        // The loop reuses one fixture, so the log and the boxes of the first pass would otherwise
        // be counted in the second.
        fs::remove(LogPath());
        ui.boxes.clear();
        settings.interactive = interactive;
        UseList({{"a.class", "write\n"},
                 {"b.class", "say B half\nfail\nwrite\n"},
                 {"c.class", "write\n"}});
        RunOutcome outcome = Run();

        EXPECT_EQ(outcome.converted, 2u);
        std::string out = dir / "out/out";
        std::vector<std::string> boxes = {"B half\nFakeRead: failed", "Done.  2 Files Converted."};
        if (interactive) {
            boxes.insert(boxes.begin(), "Fake File Created:\n" + out);
            // After the first insertion the boxes are created, failed, done. Position 2 is then
            // just before the summary, where the box of c belongs.
            boxes.insert(boxes.begin() + 2, "Fake File Created:\n" + out);
        }
        EXPECT_EQ(ui.boxes, boxes);
        EXPECT_EQ(Log(), (std::vector<LogBlock>{{"Fake File Created:", out},
                                                {"B half", "FakeRead: failed"},
                                                {"Fake File Created:", out}}));
    }
}

// Errors other than CGralmException must not end the run: each is shown in a box naming its file,
// even without interaction, and c is still converted. The text after the colon is what() of the
// exception.
TEST_F(ConversionRun, OtherErrorsAreCaughtPerFileAndNamed) {
    UseList({{"a.class", "nomem\n"}, {"b.class", "oops\n"}, {"c.class", "write\n"}});
    RunOutcome outcome = Run();

    EXPECT_EQ(outcome.converted, 1u);
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0], "Not enough memory to convert " + dir / "a.class");
    EXPECT_EQ(ui.boxes[1], "Unable to convert " + dir / "b.class" + ": boom");
    EXPECT_EQ(ui.boxes[2], "Done.  1 Files Converted.");
}

TEST_F(ConversionRun, OnlyAFileWrittenWholeCounts) {
    // b is read but never written; c cannot be opened: it is logged without a box.
    UseList({{"a.class", "write\n"}, {"b.class", "say read only\n"}, {"c.class", ""}});
    RunOutcome outcome = Run();

    EXPECT_TRUE(outcome.Finished());
    EXPECT_EQ(outcome.gathered, 3u);
    EXPECT_EQ(outcome.converted, 1u);
    EXPECT_EQ(ui.boxes, std::vector<std::string>{"Done.  1 Files Converted."});
    std::string out = dir / "out/out";
    EXPECT_EQ(Log(), (std::vector<LogBlock>{{"Fake File Created:", out},
                                            {"read only"},
                                            {"FakeLoad: Can not open: " + dir / "c.class"}}));
}

// The run decides this before calling the chain, so g_calls stays empty. With no messages there is
// nothing to log, and the log file is never created.
TEST_F(ConversionRun, InputVersionWithoutLoaderPassesEveryFileOverSilently) {
    settings.inputVersion = kGralm102a;
    UseList({{"a.class", "say never read\nwrite\n"}});
    RunOutcome outcome = Run();

    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(outcome.Finished());
    EXPECT_EQ(outcome.converted, 0u);
    EXPECT_EQ(ui.boxes, std::vector<std::string>{"Done.  0 Files Converted."});
    EXPECT_FALSE(fs::exists(LogPath()));
}

TEST_F(ConversionRun, FileTypeWithoutChainConvertsNothing) {
    kind = KindOf(kRaceFiles);
    kind.readers = {};
    settings.fileType = kRaceFiles;
    UseList({{"a.race", "write\n"}});
    EXPECT_EQ(Run().converted, 0u);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ui.boxes, std::vector<std::string>{"Done.  0 Files Converted."});
}

TEST_F(ConversionRun, OtherOutputVersionReadsButKeepsMessagesForTheSummary) {
    settings.outputVersion = kKestrune1;
    UseList({{"a.class", "say A read\nwrite\n"}, {"b.class", "say B read\n"}});
    RunOutcome outcome = Run();

    EXPECT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(outcome.converted, 0u);
    // The skipped files' messages are neither logged nor cleared between files, so they pile up
    // and come out in front of the summary text.
    EXPECT_EQ(ui.boxes, std::vector<std::string>{"A read\nB read\nDone.  0 Files Converted."});
    EXPECT_FALSE(fs::exists(LogPath()));
}

// Table files differ from class files: a good one is shown in a box but not logged, and neither
// name lists nor a skill table are prepared. A failed one is both shown and logged.
TEST_F(ConversionRun, TableFilesShowAGoodFileInABoxWithoutLogging) {
    kind = Scripted(kSkillFiles);
    settings.fileType = kSkillFiles;
    settings.interactive = true;
    UseList({{"skills.dat", "say Skill note\nwrite\n"}, {"herbs.dat", "say Herb half\nfail\n"}});
    RunOutcome outcome = Run();

    // No name lists for the tables.
    EXPECT_TRUE(ui.lists.empty());
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_TRUE(g_calls[0].races.empty());
    EXPECT_TRUE(g_calls[0].classes.empty());
    EXPECT_EQ(g_calls[0].skillCount, -1);

    std::string out = dir / "out/out";
    EXPECT_EQ(outcome.converted, 1u);
    EXPECT_EQ(ui.boxes, (std::vector<std::string>{"Skill note\nFake File Created:\n" + out,
                                                  "Herb half\nFakeRead: failed",
                                                  "Done.  1 Files Converted."}));
    // Only the file that failed reaches the log.
    EXPECT_EQ(Log(), (std::vector<LogBlock>{{"Herb half", "FakeRead: failed"}}));
}

TEST_F(ConversionRun, ChainsGetTheListsOfTheRun) {
    // The lists lie beside the input list and name files; the chain must get the names without
    // their extensions, "gnome" for "gnome.race".
    WriteFile(dir / "race.lst", "gnome.race\n");
    WriteFile(dir / "class.lst", "bard.class\nsage.class\n");
    UseList({{"a.class", "write\n"}});
    Run();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].races, NameList{"gnome"});
    EXPECT_EQ(g_calls[0].classes, (NameList{"bard", "sage"}));
    EXPECT_EQ(g_calls[0].skillCount, -1);
}

TEST_F(ConversionRun, ReportsProgressAndStartsTheWarningCountAfresh) {
    // A count left from earlier must not leak into this run: if it did, the summary would have a
    // second line about warnings.
    g_nWarnings = 7;
    UseList({{"a.class", "write\n"}, {"b.class", "write\n"}});
    Run();
    EXPECT_EQ(ui.boxes, std::vector<std::string>{"Done.  2 Files Converted."});
    // One report of progress before each file and a last one after them all, so two files give
    // three, with done reaching the total at the end.
    ASSERT_EQ(ui.progress.size(), 3u);
    EXPECT_EQ(ui.progress[0].done, 0u);
    EXPECT_EQ(ui.progress[0].total, 2u);
    EXPECT_EQ(ui.progress[0].file, dir / "a.class");
    EXPECT_EQ(ui.progress[1].file, dir / "b.class");
    EXPECT_EQ(ui.progress[2].done, 2u);
}

// What was pending when the run ended goes back with its outcome, whatever said it.
TEST_F(ConversionRun, CancelledRaceListEndsTheRunKeepingPendingMessages) {
    settings.interactive = true;
    UseList({{"a.class", "write\n"}});
    theMessages.Push("left from before");
    ui.answer = [](const ScriptedUi::ListRequest&) { return std::optional<std::string>(); };
    RunOutcome outcome = Run();

    EXPECT_FALSE(outcome.Finished());
    EXPECT_EQ(ui.lists.size(), 1u);  // the class list is never offered
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(outcome.pending, std::vector<std::string>{"left from before"});
    EXPECT_TRUE(theMessages.Empty());
}

TEST_F(ConversionRun, CancelledClassListEndsTheRun) {
    settings.interactive = true;
    UseList({{"a.class", "write\n"}});
    ui.answer = [](const ScriptedUi::ListRequest& request) -> std::optional<std::string> {
        if (request.kind == ListKind::Class) return std::nullopt;
        // Giving the offered text back unchanged accepts the race list, so the run gets as far as
        // the class list, which is cancelled.
        return request.listText;
    };
    RunOutcome outcome = Run();
    EXPECT_FALSE(outcome.Finished());
    EXPECT_EQ(ui.lists.size(), 2u);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ConversionRun, NothingGatheredEndsTheRunWithoutABox) {
    settings.selection = Selection::UseList;
    settings.inputPath = dir / "missing.lst";
    RunOutcome outcome = Run();
    EXPECT_FALSE(outcome.Finished());
    EXPECT_EQ(outcome.gathered, 0u);
    EXPECT_TRUE(ui.boxes.empty());

    // The second way to gather nothing: the folder exists but holds no file with the extension.
    settings.selection = Selection::AllInDir;
    settings.inputPath = dir.Path();
    settings.inputExtension = ".class";
    EXPECT_FALSE(Run().Finished());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(g_calls.empty());
}

// Runs a single area file, for which OnConvert needs a skill table before it calls the chain. The
// input lies two folders deep so that a test can put skills.dat either beside it or in a "system"
// folder next to its own folder.
class AreaRun : public ConversionRun {
  protected:
    void SetUp() override {
        // Has to come first, because it sets the file type to class files, which the lines below
        // replace.
        ConversionRun::SetUp();
        settings.fileType = kAreaFiles;
        settings.inputPath = dir / "mud-1.4/area/limbo.are";
        fs::create_directories(dir / "mud-1.4/area");
        WriteFile(settings.inputPath, "write\n");
        kind = Scripted(kAreaFiles);
    }
};

const char* const kTwoSkills =
    "#SKILL\nName armor~\nType Spell\nSlot 1\nEnd\n\n"
    "#SKILL\nName bash~\nType Skill\nEnd\n\n#END\n";

// The search covers the input's own folder and the neighbouring system folder. If both fail, the
// run ends with a box and no log, and the area file is never handed to the chain.
TEST_F(AreaRun, MissingSkillTableNamesBothPlacesInABox) {
    RunOutcome outcome = Run();
    EXPECT_FALSE(outcome.Finished());
    EXPECT_TRUE(g_calls.empty());
    std::string area = dir / "mud-1.4/area";
    std::string game = dir / "mud-1.4";
    EXPECT_EQ(ui.boxes,
              std::vector<std::string>{"Unable to find a Skills.dat file in " + area + ",\nor in " +
                                       game + "/system\n\nArea file not converted."});
    EXPECT_FALSE(fs::exists(LogPath()));
}

// The area folder has no table here, so the count of 2 that the chain sees must come from the
// second place searched.
TEST_F(AreaRun, SkillTableBesideTheInputFolderIsLoadedForTheChain) {
    fs::create_directories(dir / "mud-1.4/system");
    WriteFile(dir / "mud-1.4/system/skills.dat", kTwoSkills);
    RunOutcome outcome = Run();
    EXPECT_TRUE(outcome.Finished());
    EXPECT_EQ(outcome.converted, 1u);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].skillCount, 2);
}

// A table that loads but holds no skills ends the run too, this time without a word to the user.
TEST_F(AreaRun, EmptySkillTableEndsTheRunWithoutABox) {
    WriteFile(dir / "mud-1.4/area/skills.dat", "#END\n");
    EXPECT_FALSE(Run().Finished());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(AreaRun, BrokenSkillTableLeavesTheRunWithItsMessagePending) {
    WriteFile(dir / "mud-1.4/area/skills.dat", "#SKILL\nType Spell\n");
    RunOutcome outcome = Run();
    EXPECT_FALSE(outcome.Finished());
    EXPECT_TRUE(outcome.Failed());
    EXPECT_EQ(outcome.pending,
              std::vector<std::string>{"LoadSmallSkillTable: Error: 'Name' not found."});
    EXPECT_TRUE(theMessages.Empty());
    EXPECT_TRUE(ui.boxes.empty());
}

// The files of a check run are added to the kind's check across files as they are loaded, on
// whichever thread, and come to the check in the run's order; a file that never loads adds
// nothing. Only a check run (or one told to check) of a kind with such a check has findings.
TEST_F(AreaRun, TheCheckAcrossFilesTakesTheLoadedFilesInTheRunsOrder) {
    WriteFile(dir / "skills.dat", kTwoSkills);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"a.are", "say A\nwrite\n"}, {"b.are", ""}, {"c.are", "say C\n"}, {"d.are", "write\n"}};
    const std::vector<std::string> found = {"added " + dir / "a.are", "added " + dir / "c.are",
                                            "added " + dir / "d.are"};
    const struct {
        bool checkOnly;
        bool checkReferences;
        bool checks;
    } kCases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    for (const auto& run : kCases) {
        for (unsigned jobs : {1u, 4u}) {
            SCOPED_TRACE(std::to_string(run.checkOnly) + std::to_string(run.checkReferences) +
                         " jobs " + std::to_string(jobs));
            settings.checkOnly = run.checkOnly;
            settings.checkReferences = run.checkReferences;
            settings.jobs = jobs;
            ui = ScriptedUi();
            UseList(files);
            const RunOutcome outcome = Run();
            ASSERT_TRUE(outcome.Finished());
            auto texts = [](const std::vector<RunFinding>& findings) {
                std::vector<std::string> texts;
                for (const RunFinding& finding : findings) texts.push_back(finding.text);
                return texts;
            };
            EXPECT_EQ(texts(outcome.danglingReferences),
                      run.checks ? found : std::vector<std::string>{});
            // Shown once, before the summary, which says them in the check's words.
            ASSERT_EQ(ui.findings.size(), run.checks ? 1u : 0u);
            EXPECT_EQ(std::count(outcome.summary.begin(), outcome.summary.end(), "3 files added."),
                      run.checks ? 1 : 0);
            if (run.checks) {
                EXPECT_EQ(texts(ui.findings[0]), found);
            }
        }
    }
}

TEST_F(ConversionRun, AKindWithoutACheckAcrossFilesHasNoFindings) {
    settings.checkOnly = true;
    UseList({{"a.class", "write\n"}});
    EXPECT_TRUE(Run().Finished());
    EXPECT_TRUE(ui.findings.empty());
}

TEST_F(ConversionRun, LogThatCannotBeWrittenLeavesTheRun) {
    theLog.SetFileName(dir / "no-such-folder/Vantrel.log");
    UseList({{"a.class", "write\n"}});
    RunOutcome outcome = Run();
    EXPECT_FALSE(outcome.Finished());
    EXPECT_TRUE(outcome.Failed());
    ASSERT_FALSE(outcome.pending.empty());
    EXPECT_EQ(outcome.pending.back(),
              "ERROR 2 Opening or Writing Log: " + dir / "no-such-folder/Vantrel.log");
}

// A list that cannot be read is a warning of the run even when the log it is written to fails
// and ends the run there: the run's account counts it.
TEST_F(ConversionRun, AnUnreadableListCountsWhenTheLogEndsTheRunOnIt) {
    fs::create_directory(dir / "class.lst");
    theLog.SetFileName(dir / "no-such-folder/Vantrel.log");
    UseList({{"a.class", "write\n"}});
    RunOutcome outcome = Run();
    EXPECT_TRUE(outcome.Failed());
    EXPECT_EQ(outcome.warnings, 1u);
    EXPECT_TRUE(g_calls.empty());
    ASSERT_FALSE(outcome.pending.empty());
    EXPECT_EQ(outcome.pending.back(),
              "ERROR 2 Opening or Writing Log: " + dir / "no-such-folder/Vantrel.log");
}

TEST(GetExtension, UsualExtensionOfEachTypeAndVersion) {
    // Rows are file types and columns are input versions, both in the order of their numeric
    // values, so reordering either enumeration means reordering this table. An empty string stands
    // for a pair with no usual extension.
    const char* const expected[kFileTypeCount][kVersionCount] = {
        {".are", ".are", ".are", ".are"}, {".class", ".class", ".class", ".class"},
        {"", "", ".dat", ".dat"},         {"", ".race", "", ".race"},
        {".dat", ".dat", ".dat", ".dat"}, {".dat", ".dat", ".dat", ".dat"},
    };
    for (int type = 0; type < kFileTypeCount; ++type)
        for (int version = 0; version < kVersionCount; ++version)
            EXPECT_EQ(GetExtension(type, version), expected[type][version])
                << KindOf(type).name << " " << FormatVersions()[version].name;
}

}  // namespace

// Asked to stop, a run ends after the files in hand: what it placed stays, the files after them
// are named as never reached, and no summary is shown.
TEST_F(ConversionRun, StopRequestedEndsTheRunAfterTheFilesInHand) {
    for (unsigned jobs : {1u, 4u}) {
        for (std::size_t after : {std::size_t{0}, std::size_t{2}}) {
            TempDir out;
            settings.outputDirectory = out.Path();
            settings.jobs = jobs;
            UseList({{"a.class", "commit a\n"},
                     {"b.class", "commit b\n"},
                     {"c.class", "commit c\n"},
                     {"d.class", "commit d\n"}});
            ui = ScriptedUi();
            ui.stopAfter = after;
            RunOutcome outcome = Run();
            EXPECT_EQ(outcome.end, RunEnd::Stopped);
            EXPECT_EQ(outcome.gathered, 4u);
            EXPECT_EQ(outcome.converted, after);
            EXPECT_EQ(outcome.files.size(), after);
            std::vector<std::string> notReached;
            for (const char* name : {"a.class", "b.class", "c.class", "d.class"})
                notReached.push_back(dir / name);
            notReached.erase(notReached.begin(),
                             notReached.begin() + static_cast<std::ptrdiff_t>(after));
            EXPECT_EQ(outcome.notReached, notReached);
            std::vector<std::string> written = {"a", "b"};
            written.resize(after);
            EXPECT_EQ(ListDir(out.Path()), written) << "jobs " << jobs;
            EXPECT_TRUE(ui.boxes.empty()) << "no summary";
        }
    }
}
