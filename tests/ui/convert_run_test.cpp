// Runs of the real conversion through the desktop dialog, with the test in the user's chair.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <filesystem>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "tests/support/test_files.h"
#include "tests/ui/modal_answerer.h"
#include "tests/ui/qt_printing.h"
#include "ui/convert_dialog.h"

namespace {

// Keeps the run's log inside the test's own directory.
class LogInto {
  public:
    // The name in force is read before the body replaces it. Declare the directory a path points
    // into before this object, so that the log's name is put back before the directory goes.
    explicit LogInto(const std::string& path) : m_previous(theLog.FileName()) {
        theLog.SetFileName(path);
    }
    // theLog is shared by the tests, so the old name also has to come back when an ASSERT leaves a
    // test early. The destructor takes care of that.
    ~LogInto() { theLog.SetFileName(m_previous); }

  private:
    std::string m_previous;
};

// A text shorter than the start compares unequal, and position 0 is valid even for an empty text,
// so compare does not throw here.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// The order of the members matters: log takes its path from out, so out has to be built first.
// Destruction runs backwards: the dialog goes first, then the log's name is restored, then the
// directory goes.
struct SampleClassRun {
    MessageScope messages;
    TempDir out;
    LogInto log{out / "Vantrel.log"};
    CConvertDlg dialog;

    SampleClassRun() {
        dialog.FileTypeList()->setCurrentIndex(kClassFiles);
        dialog.InputVersionList()->setCurrentIndex(kGralm14);
        // With this button pressed, the input path below names a list of files to convert instead
        // of one file.
        dialog.UseListButton()->click();
        dialog.InputPathField()->setText(
            QString::fromStdString(SourcePath("examples/classes/class.lst")));
        dialog.OutputDirectoryField()->setText(QString::fromStdString(out.Path()));
        dialog.show();
    }

    // The log is written into the output directory as well, so it is left out here and the rest
    // can be counted as converted files.
    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        for (const std::string& name : ListDir(out.Path())) {
            if (name != "Vantrel.log") names.push_back(name);
        }
        return names;
    }
};

TEST(ConvertRun, SampleClassesConvertInteractively) {
    SampleClassRun run;
    // The answerer has to exist before the click: the run opens its dialogs inside click(), which
    // returns when the run is over.
    ModalAnswerer answerer;
    run.dialog.ConvertButton()->click();

    // A fatal check, since the lines below index both entries. The races are asked for first, then
    // the classes.
    ASSERT_EQ(answerer.Lists().size(), 2u);
    EXPECT_EQ(answerer.Lists()[0].caption, "List Entry");
    // Both lists come from the sample game's list files, and the dialogs say which ones.
    EXPECT_NE(answerer.Lists()[0].source.find("races/race.lst"), std::string::npos)
        << answerer.Lists()[0].source;
    EXPECT_EQ(answerer.Lists()[0].list, "human\r\nelf\r\ndwarf\r\nlizardman\r\n");
    EXPECT_EQ(answerer.Lists()[1].caption, "Dialog");
    EXPECT_NE(answerer.Lists()[1].source.find("classes/class.lst"), std::string::npos)
        << answerer.Lists()[1].source;
    EXPECT_EQ(answerer.Lists()[1].list, "mage\r\ncleric\r\nthief\r\nwarrior\r\n");

    // One file for each of the four names in the class list above.
    EXPECT_EQ(run.Written().size(), 4u);
    // Interactive: a box after each file, then the summary.
    ASSERT_EQ(answerer.Boxes().size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(answerer.Boxes()[i].find("Class File Created:"), std::string::npos)
            << answerer.Boxes()[i];
    }
    // Only the start is compared, because the summary goes on after the count, for instance with
    // the path of the log.
    EXPECT_TRUE(StartsWith(answerer.Boxes().back(), "Done.  4 Files Converted."))
        << answerer.Boxes().back();
    EXPECT_EQ(answerer.BoxKinds(), std::vector<BoxKind>(5, BoxKind::Information));
    EXPECT_TRUE(run.dialog.isVisible()) << "the dialog stays open for the next run";
    EXPECT_TRUE(run.dialog.ConvertButton()->isEnabled());
}

TEST(ConvertRun, AutomaticRunShowsOnlyTheSummary) {
    SampleClassRun run;
    // Pressed after the fixture has set up the dialog, so this run differs from the interactive
    // one in this button alone.
    run.dialog.AutomaticButton()->click();
    ModalAnswerer answerer;
    run.dialog.ConvertButton()->click();
    // No list is asked for and no file gets its own box, yet the same four files are written
    // below.
    EXPECT_TRUE(answerer.Lists().empty());
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_TRUE(StartsWith(answerer.Boxes()[0], "Done.  4 Files Converted."));
    EXPECT_EQ(run.Written().size(), 4u);
}

// A list of a class file that cannot be read and one that converts, in a folder of the test's
// own, with the dialog set for it and its offers to open noted instead of opened.
struct BrokenClassRun {
    // The struct holds no LogInto, since each test picks its own log. A test creates that after
    // the run, as its path lies in dir. The vector opened stands before the dialog because the
    // dialog's opener writes to it.
    MessageScope messages;
    TempDir dir;
    std::vector<QUrl> opened;
    CConvertDlg dialog;

    BrokenClassRun() {
        // A folder apart from the inputs: a test can expect it to be empty when nothing was
        // converted, and another uses it as a log path that is a directory.
        std::filesystem::create_directories(dir / "out");
        std::filesystem::copy_file(SourcePath("tests/fixtures/cli/classes/broken.txt"),
                                   dir / "broken.class");
        std::filesystem::copy_file(SourcePath("tests/fixtures/cli/classes/mage.class"),
                                   dir / "mage.class");
        // The names are relative to the list's own folder. The broken file comes first, so a
        // converted mage.class shows that a failure does not end the run.
        WriteFile(dir / "some.lst", "broken.class\nmage.class\n");
        // The lambda keeps this pointer, so the struct must stay where it was built; a copy would
        // still report into the first one.
        dialog.SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        dialog.FileTypeList()->setCurrentIndex(kClassFiles);
        dialog.UseListButton()->click();
        dialog.AutomaticButton()->click();
        dialog.InputPathField()->setText(QString::fromStdString(dir / "some.lst"));
        dialog.OutputDirectoryField()->setText(QString::fromStdString(dir / "out"));
        dialog.show();
    }
};

// Presses every offer of every box.
void PressEveryOffer(CMessageBox& box) {
    // Both offers of a box can be pressed in turn, so pressing one must not close the box. A box
    // without offers is left as it is.
    for (QPushButton* button : box.OpenButtons()) button->click();
}

TEST(ConvertRun, AFileThatFailsIsNamedWithWhyInTheSummary) {
    BrokenClassRun run;
    LogInto log{run.dir / "Vantrel.log"};
    ModalAnswerer answerer;
    // Set before the click, so that it applies to both boxes of the run.
    answerer.AnswerBoxesWith(PressEveryOffer);
    run.dialog.ConvertButton()->click();
    // The slash binds tighter than the plus, so each path is complete before it joins the text.
    // Even an automatic run shows the failure in a box of its own, and the summary repeats it
    // beside the file's full path.
    EXPECT_EQ(answerer.Boxes(),
              (std::vector<std::string>{
                  "ParseNumber: bad format. (n)",
                  "Done.  1 Files Converted.\n\nFiles not converted:\n" + run.dir / "broken.class" +
                      ": ParseNumber: bad format. (n)\n\nLog file: " + run.dir / "Vantrel.log"}));
    EXPECT_EQ(answerer.BoxKinds(), (std::vector<BoxKind>{BoxKind::Warning, BoxKind::Warning}));
    // The failure's box offers nothing; the two offers belong to the summary. That is why exactly
    // two addresses were noted, in the order of the buttons.
    EXPECT_EQ(answerer.BoxOffers(),
              (std::vector<std::vector<std::string>>{{}, {"Open Log", "Open Output Folder"}}));
    EXPECT_EQ(run.opened, (std::vector<QUrl>{
                              QUrl::fromLocalFile(QString::fromStdString(run.dir / "Vantrel.log")),
                              QUrl::fromLocalFile(QString::fromStdString(run.dir / "out"))}));
    EXPECT_NE(run.dialog.focusWidget(), run.dialog.ConvertButton())
        << "a second Enter would run it all again";
}

// A log that cannot be written refuses the run before its first file, with the log's own
// complaint, the system's reason and the full path: nothing is converted.
TEST(ConvertRun, ALogThatCannotBeWrittenRefusesTheRunBeforeItsFirstFile) {
    // The cause is the number printed after "ERROR" in the log's own complaint, while the reason
    // is the text in the second half of the same box.
    struct Case {
        const char* name;
        std::string log;     // relative to the run's folder
        const char* reason;  // the system's
        int cause;
    };
    const Case cases[] = {
        {"missing folder", "no-such-folder/Vantrel.log", "No such file or directory", 2},
        {"a folder", "out", "Is a directory", 5},
    };
    // Both ways of naming the log share one run, so the second pass also shows that the dialog can
    // still be used after a refusal.
    for (const Case& c : cases) {
        BrokenClassRun run;
        const std::string logFile = run.dir / c.log;
        // First the bad path is the log's usual name; then the usual name is a plain one and the
        // bad path stands in the dialog's field. Both must end in the same box.
        for (bool inField : {false, true}) {
            LogInto log{inField ? "Vantrel.log" : logFile};
            if (inField) run.dialog.LogFileField()->setText(QString::fromStdString(logFile));
            ModalAnswerer answerer;
            run.dialog.ConvertButton()->click();
            // The whole vector is compared, so a second box, such as a summary, would fail the
            // test too. The path appears twice: in the complaint and in the refusal.
            EXPECT_EQ(
                answerer.Boxes(),
                std::vector<std::string>{"ERROR " + std::to_string(c.cause) +
                                         " Opening or Writing Log: " + logFile + "\n\nThe log " +
                                         logFile + " cannot be written: " + c.reason +
                                         ".\nNothing was converted. Choose a log file you "
                                         "can write to under Log file."})
                << c.name;
            EXPECT_EQ(answerer.BoxKinds(), std::vector<BoxKind>{BoxKind::Warning}) << c.name;
            EXPECT_TRUE(ListDir(run.dir / "out").empty()) << c.name;
            // The focus goes to the field the message tells the user to change.
            EXPECT_EQ(run.dialog.focusWidget(), run.dialog.LogFileField()) << c.name;
            EXPECT_EQ(theLog.FileName(), inField ? "Vantrel.log" : logFile)
                << "the field names the log for its run only";
            run.dialog.LogFileField()->clear();
        }
    }
}

// A log named in the field takes the run's blocks; the usual one is left alone.
TEST(ConvertRun, TheLogFieldChoosesWhereTheLogGoes) {
    BrokenClassRun run;
    // The usual log lies in the run's folder too, so the test can check that no such file
    // appeared.
    LogInto log{run.dir / "Vantrel.log"};
    run.dialog.LogFileField()->setText(QString::fromStdString(run.dir / "chosen.log"));
    ModalAnswerer answerer;
    run.dialog.ConvertButton()->click();
    EXPECT_TRUE(std::filesystem::is_regular_file(run.dir / "chosen.log"));
    EXPECT_FALSE(std::filesystem::exists(run.dir / "Vantrel.log"));
    ASSERT_FALSE(answerer.Boxes().empty());
    // The summary has to name the log that was really used, so that the user looks in the right
    // place.
    EXPECT_NE(answerer.Boxes().back().find("Log file: " + run.dir / "chosen.log"),
              std::string::npos)
        << answerer.Boxes().back();
}

TEST(ConvertRun, CancelInAListEntryDialogEndsTheRunWithoutSummary) {
    // At 0 the list of races is cancelled; at 1 the races are accepted and the list of classes is
    // cancelled.
    for (int cancelAt : {0, 1}) {
        SampleClassRun run;
        ModalAnswerer answerer;
        // Counts the dialogs as they open. With cancelAt 1 the first compares 0 with 1 and is
        // accepted, the second compares 1 with 1 and is cancelled.
        int seen = 0;
        answerer.AnswerListsWith([&](CListEntryDlg& dialog) {
            (seen++ == cancelAt ? dialog.CancelButton() : dialog.AcceptButton())->click();
        });
        run.dialog.ConvertButton()->click();
        // The cancelled dialog is counted as well and no other follows it: one list for cancelAt
        // 0, two for cancelAt 1.
        EXPECT_EQ(answerer.Lists().size(), static_cast<std::size_t>(cancelAt + 1));
        EXPECT_TRUE(answerer.Boxes().empty()) << "no summary, no file box";
        EXPECT_TRUE(run.Written().empty()) << "nothing converted";
        // The window's status line says what came of it, until the next run.
        EXPECT_EQ(run.dialog.StatusLine()->text().toStdString(),
                  "Cancelled: nothing was converted.");
        // The same dialog runs again with every list accepted, which has to empty the status line.
        // This answer also replaces the one that counts.
        answerer.AnswerListsWith([](CListEntryDlg& dialog) { dialog.AcceptButton()->click(); });
        run.dialog.ConvertButton()->click();
        EXPECT_EQ(run.dialog.StatusLine()->text().toStdString(), "");
    }
}

}  // namespace

namespace {

// The box of a file in an interactive run holds every message of the file: the warning the race
// converter logs on its own comes with the rest.
TEST(ConvertRun, AFilesBoxHoldsEveryMessageOfTheFile) {
    MessageScope messages;
    TempDir out;
    LogInto log{out / "Vantrel.log"};
    CConvertDlg dialog;
    dialog.FileTypeList()->setCurrentIndex(kRaceFiles);
    // The path names one file directly, as the list button is not pressed here.
    dialog.InputPathField()->setText(
        QString::fromStdString(SourcePath("examples/races/dwarf.race")));
    dialog.OutputDirectoryField()->setText(QString::fromStdString(out.Path()));
    dialog.show();
    ModalAnswerer answerer;
    dialog.ConvertButton()->click();
    // At least the file's own box and the summary; the checks below look at the first one.
    ASSERT_GE(answerer.Boxes().size(), 2u);
    // Searching backwards from position 0 can match nowhere but at the start, so the converter's
    // warning must come first, with the created file right after it.
    EXPECT_EQ(
        answerer.Boxes()[0].rfind("Dwarf: No Class #5 in Class List.\nRace File Created:\n", 0), 0u)
        << answerer.Boxes()[0];
    // The file was created, yet its warning is enough to change the icon.
    EXPECT_EQ(answerer.BoxKinds()[0], BoxKind::Warning);
}

}  // namespace

namespace {

// The closing box names the file that failed and the line where its reader gave up.
TEST(ConvertRun, AFailedAreaIsNamedWithItsLine) {
    MessageScope messages;
    TempDir out;
    LogInto log{out / "Vantrel.log"};
    CConvertDlg dialog;
    // No file type is chosen, so the dialog's initial choice has to take an area file.
    dialog.AutomaticButton()->click();
    const std::string ruins = SourcePath("examples/area/ruins.are");
    dialog.InputPathField()->setText(QString::fromStdString(ruins));
    dialog.OutputDirectoryField()->setText(QString::fromStdString(out.Path()));
    dialog.show();
    ModalAnswerer answerer;
    dialog.ConvertButton()->click();
    ASSERT_FALSE(answerer.Boxes().empty());
    // The path, the line and the reader's message must stand together in one piece; the rest of
    // the summary is left open.
    EXPECT_NE(
        answerer.Boxes().back().find(ruins + ": line 12: Resets: Old Ruins (1) bad command 'X'."),
        std::string::npos)
        << answerer.Boxes().back();
}

}  // namespace
