// The dialog as a desktop user drives it: the keyboard after a run, Enter on buttons, empty
// fields, files dropped on the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_files.h"
#include "tests/ui/modal_answerer.h"
#include "ui/browse_button.h"
#include "ui/convert_dialog.h"
#include "ui/migrate_dialog.h"

namespace {

namespace fs = std::filesystem;

// A shown, active dialog with its run replaced by one that counts and shows one box.
struct CountingDialog {
    TempDir out;  // the output folder is there: a missing one would be offered to be made
    CConvertDlg dialog;
    int runs = 0;

    CountingDialog() {
        dialog.SetConvertRun([this](const ConversionSettings&, UserInterface& ui) {
            ++runs;
            ui.ShowBox("Done.  1 Files Converted.");
            return RunOutcome{};
        });
        dialog.InputPathField()->setText(QStringLiteral("/mud/area/limbo.are"));
        dialog.OutputDirectoryField()->setText(QString::fromStdString(out.Path()));
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // The focused control is looked up at each call, so a key goes wherever the previous step left
    // the focus.
    void Press(Qt::Key key) { QTest::keyClick(dialog.focusWidget(), key); }
};

// After a run the focus is back on the control the user had before Convert: a second Enter
// there neither converts again nor quits.
TEST(Keyboard, AfterARunTheFocusIsBackWhereTheUserWasSoEnterDoesNotConvertAgain) {
    CountingDialog window;
    ModalAnswerer answerer;
    window.dialog.OutputDirectoryField()->setFocus();
    window.Press(Qt::Key_Tab);
    ASSERT_EQ(window.dialog.focusWidget(), window.dialog.OutputBrowse());
    window.dialog.ConvertButton()->setFocus();
    window.Press(Qt::Key_Return);
    EXPECT_EQ(window.runs, 1);
    EXPECT_EQ(window.dialog.focusWidget(), window.dialog.OutputBrowse());

    // The box closed, the window system gives the window back its activation.
    QApplication::setActiveWindow(&window.dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.dialog));
    window.dialog.InputPathField()->setFocus();
    window.dialog.ConvertButton()->setFocus();
    window.Press(Qt::Key_Space);
    EXPECT_EQ(window.runs, 2);
    EXPECT_EQ(window.dialog.focusWidget(), window.dialog.InputPathField());
    window.Press(Qt::Key_Return);
    EXPECT_EQ(window.runs, 2) << "a second Enter does not convert again";
    EXPECT_TRUE(window.dialog.isVisible()) << "nor does it quit";
    EXPECT_EQ(answerer.Boxes().size(), 2u);
}

TEST(Keyboard, EnterPressesTheFocusedButtonAndNothingElse) {
    CountingDialog window;
    ModalAnswerer answerer;
    std::vector<BrowseRequest> chooserCalls;
    // Stands in for the file chooser so that no window opens; the test looks only at how often it
    // was called.
    window.dialog.InputBrowse()->SetChooser([&](QWidget*, const BrowseRequest& request) {
        chooserCalls.push_back(request);
        return QString();
    });

    // Key_Return is the main key and Key_Enter the one on the number pad. Each has to press the
    // button once, which gives the two runs expected below.
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        window.dialog.ConvertButton()->setFocus();
        window.Press(enter);
    }
    EXPECT_EQ(window.runs, 2);

    window.dialog.InputBrowse()->setFocus();
    window.Press(Qt::Key_Return);
    EXPECT_EQ(chooserCalls.size(), 1u);

    // In a field or a list Enter neither converts nor closes.
    for (QWidget* control :
         std::vector<QWidget*>{window.dialog.InputPathField(), window.dialog.InputExtensionField(),
                               window.dialog.FileTypeList()}) {
        control->setFocus();
        window.Press(Qt::Key_Return);
    }
    // Still the two runs of the first loop, so neither Enter on Browse nor Enter in the three
    // controls started another.
    EXPECT_EQ(window.runs, 2);
    EXPECT_TRUE(window.dialog.isVisible());

    // Exit comes last because it hides the dialog the earlier steps need.
    window.dialog.ExitButton()->setFocus();
    window.Press(Qt::Key_Return);
    EXPECT_FALSE(window.dialog.isVisible());
}

TEST(EmptyFields, ABoxAsksForWhatIsMissingAndNothingRuns) {
    struct Case {
        const char* input;
        const char* output;
        const char* box;
        // The getter of the field that should hold the focus after the box, kept as a member
        // pointer so that each row can name its own.
        QLineEdit* (CConvertDlg::*focused)() const;
    };
    const char* const noInput =
        "There is nothing to convert yet: enter the input file, list file or folder under Input "
        "Files, or press its Browse button.";
    const char* const noOutput =
        "The output folder is empty: enter the folder the converted files go to under Output "
        "Files, or press its Browse button.";
    // Blanks and tabs count as empty. With both fields empty, as in the third row, only the input
    // is asked for, so the input is checked before the output.
    const Case cases[] = {
        {"", "/mud/new", noInput, &CConvertDlg::InputPathField},
        {"  \t", "/mud/new", noInput, &CConvertDlg::InputPathField},
        {"", "", noInput, &CConvertDlg::InputPathField},
        {"/mud/area/limbo.are", "", noOutput, &CConvertDlg::OutputDirectoryField},
        {"/mud/area/limbo.are", "   ", noOutput, &CConvertDlg::OutputDirectoryField},
    };
    for (const Case& c : cases) {
        CountingDialog window;
        // Replaces the paths that the constructor filled in.
        window.dialog.InputPathField()->setText(QString::fromUtf8(c.input));
        window.dialog.OutputDirectoryField()->setText(QString::fromUtf8(c.output));
        // A new answerer for each case, so the lists compared below hold this case's box alone.
        ModalAnswerer answerer;
        window.dialog.ConvertButton()->click();
        EXPECT_EQ(window.runs, 0) << c.input << "|" << c.output;
        // Comparing the whole list also proves that there was exactly one box.
        EXPECT_EQ(answerer.Boxes(), std::vector<std::string>{c.box});
        EXPECT_EQ(answerer.BoxKinds(), std::vector<BoxKind>{BoxKind::Warning});
        EXPECT_EQ(window.dialog.focusWidget(), (window.dialog.*c.focused)());
        EXPECT_TRUE(window.dialog.ConvertButton()->isEnabled());
    }
}

// Sends a drag of the urls onto a control of the dialog, then the drop when it was taken.
bool Drop(QWidget* target, const QList<QUrl>& urls) {
    // The events keep only a pointer to this data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls(urls);
    // The address is offered as text too. A line edit takes dropped text by itself, so a drop on
    // the field would insert the address unless the dialog deals with it first.
    data.setText(urls.isEmpty() ? QString() : urls.first().toString());
    const QPointF at(target->width() / 2, target->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A desktop sends no drop to a target that refused the drag, so neither does this; false can
    // therefore come from either step.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

TEST(Drop, AFileOrFolderDroppedFillsTheInputAndPicksTheSelection) {
    TempDir dir;
    fs::create_directories(dir / "area");
    WriteFile(dir / "area/limbo.are", "#AREA\n");
    WriteFile(dir / "area/area.lst", "limbo.are\n$\n");
    // The capital letters show that the list extension is recognised in either case.
    WriteFile(dir / "area/OLD.LST", "limbo.are\n$\n");
    WriteFile(dir / "Ilvara", "Name Ilvara~\n");  // an old player file, without extension
    struct Case {
        std::string path;
        QRadioButton* (CConvertDlg::*selection)() const;
    };
    // A folder picks the whole directory, a .lst file picks the list, and any other file is taken
    // as a single one, with or without an extension.
    const Case cases[] = {
        {dir / "area", &CConvertDlg::AllInDirButton},
        {dir / "area/area.lst", &CConvertDlg::UseListButton},
        {dir / "area/OLD.LST", &CConvertDlg::UseListButton},
        {dir / "area/limbo.are", &CConvertDlg::SingleFileButton},
        {dir / "Ilvara", &CConvertDlg::SingleFileButton},
    };
    for (const Case& c : cases) {
        // Five paths on two targets make ten drops, each on a new dialog.
        for (bool onTheField : {false, true}) {
            CConvertDlg dialog;
            dialog.show();
            // Start from another selection, so that each case shows its own.
            (c.selection == &CConvertDlg::AllInDirButton ? dialog.UseListButton()
                                                         : dialog.AllInDirButton())
                ->click();
            // The casts give both branches one type, as a line edit and a dialog have no common
            // one that the conditional would find.
            QWidget* target = onTheField ? static_cast<QWidget*>(dialog.InputPathField())
                                         : static_cast<QWidget*>(&dialog);
            EXPECT_TRUE(Drop(target, {QUrl::fromLocalFile(QString::fromStdString(c.path))}))
                << c.path;
            // The field holds the plain local path, not the file address that was dropped.
            EXPECT_EQ(dialog.InputPathField()->text().toStdString(), c.path);
            EXPECT_TRUE((dialog.*c.selection)()->isChecked()) << c.path;
        }
    }
}

// A drop fills the field it lands on: a file on the output field gives its folder there and
// leaves the input alone; the log and skills fields take a file.
TEST(Drop, ADropFillsTheFieldItLandsOn) {
    TempDir dir;
    fs::create_directories(dir / "area");
    WriteFile(dir / "area/area.lst", "limbo.are\n$\n");
    WriteFile(dir / "system-skills.dat", "#END\n");
    CConvertDlg dialog;
    dialog.show();
    dialog.InputPathField()->setText(QStringLiteral("/mud/area/limbo.are"));
    EXPECT_TRUE(Drop(dialog.OutputDirectoryField(),
                     {QUrl::fromLocalFile(QString::fromStdString(dir / "area/area.lst"))}));
    EXPECT_EQ(dialog.OutputDirectoryField()->text().toStdString(), dir / "area");
    EXPECT_EQ(dialog.InputPathField()->text().toStdString(), "/mud/area/limbo.are");
    EXPECT_TRUE(dialog.SingleFileButton()->isChecked());
    EXPECT_TRUE(Drop(dialog.SkillsField(),
                     {QUrl::fromLocalFile(QString::fromStdString(dir / "system-skills.dat"))}));
    EXPECT_EQ(dialog.SkillsField()->text().toStdString(), dir / "system-skills.dat");
    EXPECT_TRUE(Drop(dialog.LogFileField(),
                     {QUrl::fromLocalFile(QString::fromStdString(dir / "area/area.lst"))}));
    EXPECT_EQ(dialog.LogFileField()->text().toStdString(), dir / "area/area.lst");
    EXPECT_EQ(dialog.InputPathField()->text().toStdString(), "/mud/area/limbo.are");
}

// A dropped folder named and filled as an installation keeps a kind's files chooses that kind;
// any other folder leaves the type alone.
TEST(Drop, AKindsFolderChoosesTheKind) {
    TempDir dir;
    fs::create_directories(dir / "classes");
    WriteFile(dir / "classes/mage.class", "Name Mage~\n");
    fs::create_directories(dir / "races");
    WriteFile(dir / "races/notes.txt", "x\n");
    fs::create_directories(dir / "mine");
    WriteFile(dir / "mine/mage.class", "Name Mage~\n");
    struct Case {
        const char* folder;
        int fileType;
    };
    for (const Case& c :
         {Case{"classes", kClassFiles}, Case{"races", kAreaFiles}, Case{"mine", kAreaFiles}}) {
        CConvertDlg dialog;
        dialog.show();
        EXPECT_TRUE(Drop(&dialog, {QUrl::fromLocalFile(QString::fromStdString(dir / c.folder))}));
        EXPECT_EQ(dialog.FileTypeList()->currentIndex(), c.fileType) << c.folder;
        EXPECT_TRUE(dialog.AllInDirButton()->isChecked()) << c.folder;
    }
}

// The migration window takes a dropped folder as the installation, or as the new one on its
// field; a file is refused.
TEST(Drop, TheMigrationWindowTakesAFolder) {
    TempDir dir;
    fs::create_directories(dir / "mud");
    fs::create_directories(dir / "mud-new");
    WriteFile(dir / "file.txt", "x\n");
    CMigrateDlg window;
    window.show();
    // Anywhere but on the new folder's field a folder is the installation.
    EXPECT_TRUE(
        Drop(window.VersionList(), {QUrl::fromLocalFile(QString::fromStdString(dir / "mud"))}));
    EXPECT_EQ(window.OldFolderField()->text().toStdString(), dir / "mud");
    EXPECT_TRUE(Drop(window.NewFolderField(),
                     {QUrl::fromLocalFile(QString::fromStdString(dir / "mud-new"))}));
    EXPECT_EQ(window.NewFolderField()->text().toStdString(), dir / "mud-new");
    EXPECT_EQ(window.OldFolderField()->text().toStdString(), dir / "mud");
    EXPECT_FALSE(Drop(&window, {QUrl::fromLocalFile(QString::fromStdString(dir / "file.txt"))}));
}

TEST(Drop, OnlyOneLocalFileOrFolderIsTaken) {
    CConvertDlg dialog;
    dialog.show();
    // A known path goes in first, so that a refused drop that still touched the field would show
    // at the end.
    dialog.InputPathField()->setText(QStringLiteral("/mud/area/limbo.are"));
    // Three refusals: an address that is not a local file, two local files at once, and a drag
    // with no address at all.
    EXPECT_FALSE(Drop(&dialog, {QUrl(QStringLiteral("https://example.org/limbo.are"))}));
    EXPECT_FALSE(Drop(&dialog, {QUrl::fromLocalFile(QStringLiteral("/a.are")),
                                QUrl::fromLocalFile(QStringLiteral("/b.are"))}));
    EXPECT_FALSE(Drop(&dialog, {}));
    EXPECT_EQ(dialog.InputPathField()->text().toStdString(), "/mud/area/limbo.are");
}

}  // namespace

namespace {

// Alt+letter reaches every control without a caption changing: a button is pressed, a radio
// button chosen, a field or a list takes the focus. The output extension is no tab stop.
TEST(Keyboard, AccessKeysReachTheControls) {
    CountingDialog window;
    ModalAnswerer answerer;
    auto alt = [&](Qt::Key key) { QTest::keyClick(&window.dialog, key, Qt::AltModifier); };
    alt(Qt::Key_A);
    EXPECT_TRUE(window.dialog.AllInDirButton()->isChecked());
    EXPECT_EQ(window.dialog.AllInDirButton()->text().toStdString(), "All in Dir");
    alt(Qt::Key_N);
    EXPECT_TRUE(window.dialog.AutomaticButton()->isChecked());
    alt(Qt::Key_D);
    EXPECT_EQ(window.dialog.focusWidget(), window.dialog.InputPathField());
    alt(Qt::Key_T);
    EXPECT_EQ(window.dialog.focusWidget(), window.dialog.FileTypeList());
    alt(Qt::Key_L);
    EXPECT_EQ(window.dialog.focusWidget(), window.dialog.LogFileField());
    alt(Qt::Key_C);
    EXPECT_EQ(window.runs, 1);

    window.dialog.OutputVersionList()->setFocus();
    QTest::keyClick(window.dialog.focusWidget(), Qt::Key_Tab);
    EXPECT_NE(window.dialog.focusWidget(), window.dialog.OutputExtensionField());
    EXPECT_EQ(window.dialog.OutputExtensionField()->focusPolicy(), Qt::ClickFocus);
}

}  // namespace
