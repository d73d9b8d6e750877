// An output that cannot be made while a desktop run goes: the file's box and the closing box give
// the system's reason, not only the path.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "tests/support/test_files.h"
#include "tests/ui/modal_answerer.h"
#include "ui/convert_dialog.h"

namespace {

namespace fs = std::filesystem;

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The sample classes (Mage, Cleric, Thief, Warrior in the list's order) converted into "out/" of
// the test's own folder, the log beside it.
struct ClassesIntoOut {
    MessageScope messages;
    TempDir dir;
    std::string previousLog = theLog.FileName();
    CConvertDlg dialog;

    explicit ClassesIntoOut(bool interactive) {
        fs::create_directories(dir / "out");
        theLog.SetFileName(dir / "Vantrel.log");
        dialog.FileTypeList()->setCurrentIndex(kClassFiles);
        dialog.InputVersionList()->setCurrentIndex(kGralm14);
        dialog.UseListButton()->click();
        (interactive ? dialog.InteractiveButton() : dialog.AutomaticButton())->click();
        dialog.InputPathField()->setText(
            QString::fromStdString(SourcePath("examples/classes/class.lst")));
        dialog.OutputDirectoryField()->setText(QString::fromStdString(dir / "out"));
        dialog.show();
    }
    ~ClassesIntoOut() { theLog.SetFileName(previousLog); }

    std::string Out() const { return dir / "out"; }
};

// The boxes of the files, without the closing one.
std::vector<std::string> FileBoxes(const ModalAnswerer& answerer) {
    std::vector<std::string> boxes = answerer.Boxes();
    if (!boxes.empty()) boxes.pop_back();
    return boxes;
}

// A folder where an output goes: the closing box names it in the reason it gives for the file,
// and an interactive run's box of the file has the system's words after the writer's message (an
// automatic run shows no box for a file whose output could not be made).
TEST(OutputFailure, AFolderInTheOutputsPlaceIsNamedInTheBoxes) {
    for (bool interactive : {false, true}) {
        SCOPED_TRACE(interactive ? "interactive" : "automatic");
        ClassesIntoOut run(interactive);
        fs::create_directories(run.Out() + "/Cleric.class");
        ModalAnswerer answerer;
        run.dialog.ConvertButton()->click();
        ASSERT_FALSE(answerer.Boxes().empty());
        const std::string opened = "Cannot open " + run.Out() + "/Cleric.class for writing";
        EXPECT_TRUE(
            Holds(answerer.Boxes().back(), opened + ": " + run.Out() + "/Cleric.class is a folder"))
            << answerer.Boxes().back();
        const std::vector<std::string> boxes = FileBoxes(answerer);
        EXPECT_EQ(boxes.size(), interactive ? 4u : 0u);
        if (interactive) {
            ASSERT_EQ(boxes.size(), 4u);
            EXPECT_TRUE(Holds(boxes[1], opened + "\nIs a directory")) << boxes[1];
        }
        EXPECT_TRUE(fs::is_directory(run.Out() + "/Cleric.class"));
    }
}

// The output folder goes away after the first file: each later file's box says so after its
// "Cannot open ... for writing", which is all the log keeps, and the closing box says it for each.
TEST(OutputFailure, AnOutputFolderGoneDuringTheRunIsTheReasonOfEachLaterFile) {
    ClassesIntoOut run(true);
    ModalAnswerer answerer;
    answerer.AnswerBoxesWith([&run](CMessageBox&) { fs::remove_all(run.Out()); });
    run.dialog.ConvertButton()->click();
    const std::vector<std::string> boxes = FileBoxes(answerer);
    ASSERT_EQ(boxes.size(), 4u) << answerer.Boxes().back();
    const std::string why = run.Out() + ": No such file or directory";
    EXPECT_FALSE(Holds(boxes[0], why)) << boxes[0];
    for (const char* name : {"Cleric", "Thief", "Warrior"}) {
        const std::string opened =
            "Cannot open " + run.Out() + "/" + std::string(name) + ".class for writing";
        bool told = false;
        for (std::size_t i = 1; i < boxes.size(); ++i)
            told = told || Holds(boxes[i], opened + "\n" + why);
        EXPECT_TRUE(told) << name;
        EXPECT_TRUE(Holds(answerer.Boxes().back(), opened + ": " + why)) << answerer.Boxes().back();
    }
    // The log keeps the writer's own message as it is.
    const std::string log = ReadFile(run.dir / "Vantrel.log");
    EXPECT_TRUE(Holds(log, "Cannot open " + run.Out() + "/Cleric.class for writing")) << log;
    EXPECT_FALSE(Holds(log, why)) << log;
}

// A folder made read-only during the run: the system refuses root nothing, so this is seen only
// by another user.
TEST(OutputFailure, AnOutputFolderMadeReadOnlyDuringTheRunGivesPermissionDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write into a read-only folder";
    ClassesIntoOut run(true);
    ModalAnswerer answerer;
    answerer.AnswerBoxesWith([&run](CMessageBox&) { ::chmod(run.Out().c_str(), 0555); });
    run.dialog.ConvertButton()->click();
    ::chmod(run.Out().c_str(), 0755);
    const std::string opened = "Cannot open " + run.Out() + "/Cleric.class for writing";
    const std::string why = run.Out() + ": Permission denied";
    bool told = false;
    for (const std::string& box : FileBoxes(answerer))
        told = told || Holds(box, opened + "\n" + why);
    EXPECT_TRUE(told);
    EXPECT_TRUE(Holds(answerer.Boxes().back(), opened + ": " + why)) << answerer.Boxes().back();
}

}  // namespace
