/*
 * Drives the convert dialog through its own controls and checks what they show, what its Browse
 * buttons ask for and what a run is handed. Functions given to SetChooser and SetConvertRun take
 * the place of the path chooser and the conversion, so a click on Browse or Convert ends up in the
 * test's own code, which notes what it got. Clicks are synchronous: when click() returns, the
 * choice or the run is over and its results can be read. Tests that expect a box therefore set up
 * a ModalAnswerer before the click. File type and version constants double as list indices, so the
 * order of the list entries matters throughout.
 */
#include "ui/convert_dialog.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/gralm_exception.h"
#include "core/messages.h"
#include "tests/support/test_files.h"
#include "tests/ui/modal_answerer.h"
#include "ui/browse_button.h"
#include "ui/program_icon.h"

namespace {

// Reads the entries in index order, so comparing the result with an expected vector checks their
// order as well as their texts.
std::vector<std::string> Items(const QComboBox* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->itemText(i).toStdString());
    return items;
}

// Gives the text as a std::string in UTF-8, which compares directly with the literals of the tests
// and prints readably on a failure.
std::string Text(const QLineEdit* field) {
    return field->text().toStdString();
}

// Stands in for the user at a browse button: remembers what the dialog asked for and
// answers with a fixed path (empty: the user chose nothing).
struct ChooserSpy {
    // The request fields are overwritten by each request, so after several clicks they describe
    // the last one only.
    QString filter;
    // Stays empty until a chooser is asked for. An empty optional equals neither true nor false,
    // so a comparison fails when the click never reached the spy, even where false is expected.
    std::optional<bool> directory;
    QString startFolder;
    QStringList recentFolders;
    // Read at the moment of the request, so a test may set it before or after handing out the
    // chooser.
    QString answer;

    // The returned function keeps a pointer to this spy. The spy must stay alive and in place for
    // as long as a button holding the function can be clicked.
    CFolvane::Chooser Chooser() {
        return [this](QWidget*, const BrowseRequest& request) {
            filter = request.filter;
            directory = request.directory;
            startFolder = request.startFolder;
            recentFolders = request.recentFolders;
            return answer;
        };
    }
};

// Fixes the state right after construction, before any control is touched; the other tests build
// on these defaults and set only what they need to differ.
TEST(ConvertDialog, OpensWithTheDefaultControls) {
    CConvertDlg dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Kestrune File Converter");

    EXPECT_EQ(Items(dialog.FileTypeList()),
              (std::vector<std::string>{"Area Files", "Class Files", "Player Files", "Race Files",
                                        "Skill Files", "Herb Files"}));
    const std::vector<std::string> versions{"Gralm 1.02a", "Gralm 1.4", "Kestrune 1.xx",
                                            "Kestrune 2.xx"};
    EXPECT_EQ(Items(dialog.InputVersionList()), versions);
    EXPECT_EQ(Items(dialog.OutputVersionList()), versions);
    // Index 0 is Area Files, 1 is Gralm 1.4 and 3 is Kestrune 2.xx in the lists above.
    EXPECT_EQ(dialog.FileTypeList()->currentIndex(), 0);
    EXPECT_EQ(dialog.InputVersionList()->currentIndex(), 1);
    EXPECT_EQ(dialog.OutputVersionList()->currentIndex(), 3);

    EXPECT_EQ(Text(dialog.InputExtensionField()), ".are");
    EXPECT_EQ(Text(dialog.OutputExtensionField()), ".are");
    EXPECT_FALSE(dialog.InputExtensionField()->isReadOnly());
    EXPECT_TRUE(dialog.OutputExtensionField()->isReadOnly());
    EXPECT_EQ(Text(dialog.InputPathField()), "");
    EXPECT_EQ(Text(dialog.OutputDirectoryField()), "");

    EXPECT_TRUE(dialog.SingleFileButton()->isChecked());
    EXPECT_FALSE(dialog.UseListButton()->isChecked());
    EXPECT_FALSE(dialog.AllInDirButton()->isChecked());
    EXPECT_TRUE(dialog.InteractiveButton()->isChecked());
    EXPECT_FALSE(dialog.AutomaticButton()->isChecked());

    EXPECT_EQ(dialog.SingleFileButton()->text().toStdString(), "Single File");
    EXPECT_EQ(dialog.UseListButton()->text().toStdString(), "Use List");
    EXPECT_EQ(dialog.AllInDirButton()->text().toStdString(), "All in Dir");
    EXPECT_EQ(dialog.InteractiveButton()->text().toStdString(), "Interactive");
    EXPECT_EQ(dialog.AutomaticButton()->text().toStdString(), "Non-Interactive (Automatic)");
    EXPECT_EQ(dialog.InputBrowse()->text().toStdString(), "Browse");
    EXPECT_EQ(dialog.OutputBrowse()->text().toStdString(), "Browse");
    EXPECT_EQ(dialog.ConvertButton()->text().toStdString(), "Convert");
    EXPECT_EQ(dialog.ExitButton()->text().toStdString(), "Exit");
    EXPECT_EQ(dialog.CreditLabel()->text().toStdString(),
              "Kestrune File Converter\nVersion 1.00b (Beta)\n For Windows NT");

    // Every fixed text of the template is on the dialog.
    std::vector<std::string> labels;
    // findChildren searches the whole tree below the dialog, so a label counts even when it sits
    // inside a nested widget.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        labels.push_back(label->text().toStdString());
    }
    // The texts are compared exactly, including the two blanks in "to  Convert:". Only their
    // presence is required; further labels on the dialog do no harm.
    for (const char* text : {"File Type to  Convert:", "File Extension:", "File Version:",
                             "Directory / File name", "Directory"}) {
        EXPECT_NE(std::find(labels.begin(), labels.end(), text), labels.end()) << text;
    }

    // A dialog gives its first control the focus when it is shown, so focusWidget() is asked for
    // only after show().
    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), dialog.FileTypeList()) << "the first control has the focus";

    // Opening ran no handler: the defaults above are the opening's own.
    const ConversionSettings settings = dialog.Settings();
    // Ties the indices checked above to the constants: the entries at 0, 1 and 3 must come back as
    // kAreaFiles, kGralm14 and kKestrune2.
    EXPECT_EQ(settings.fileType, kAreaFiles);
    EXPECT_EQ(settings.inputVersion, kGralm14);
    EXPECT_EQ(settings.outputVersion, kKestrune2);
    EXPECT_EQ(settings.selection, Selection::SingleFile);
    EXPECT_TRUE(settings.interactive);
}

// Qt makes radio buttons of one parent exclude each other unless they are grouped apart. Were the
// selection and the mode to share a group, choosing Use List would clear Interactive. The clicks
// alternate between the two sets to show that neither disturbs the other.
TEST(ConvertDialog, EachRadioGroupHoldsOneChoice) {
    CConvertDlg dialog;
    dialog.UseListButton()->click();
    EXPECT_TRUE(dialog.UseListButton()->isChecked());
    EXPECT_FALSE(dialog.SingleFileButton()->isChecked());
    EXPECT_TRUE(dialog.InteractiveButton()->isChecked()) << "the mode group is a group of its own";
    dialog.AllInDirButton()->click();
    EXPECT_FALSE(dialog.UseListButton()->isChecked());
    dialog.AutomaticButton()->click();
    EXPECT_FALSE(dialog.InteractiveButton()->isChecked());
    EXPECT_TRUE(dialog.AllInDirButton()->isChecked());
}

TEST(ConvertDialog, ListChangesSetTheExtensions) {
    struct Step {
        int fileType;
        int inputVersion;
        int outputVersion;
        const char* inputExtension;
        const char* outputExtension;
    };
    // Each step changes what differs from the one before, as a user would.
    const Step steps[] = {
        {kPlayerFiles, kGralm14, kKestrune2, "", ".dat"},
        {kPlayerFiles, kGralm102a, kGralm14, "", ""},
        {kPlayerFiles, kKestrune1, kKestrune2, ".dat", ".dat"},
        {kRaceFiles, kGralm102a, kKestrune2, "", ".race"},
        {kRaceFiles, kGralm14, kKestrune2, ".race", ".race"},
        {kRaceFiles, kKestrune1, kKestrune1, "", ""},
        {kClassFiles, kKestrune1, kKestrune1, ".class", ".class"},
        {kSkillFiles, kGralm102a, kKestrune2, ".dat", ".dat"},
        {kHerbFiles, kGralm14, kKestrune2, ".dat", ".dat"},
        {kAreaFiles, kGralm14, kKestrune2, ".are", ".are"},
    };
    // One dialog serves all steps, so each starts from the state the step before left. The second
    // step, for example, keeps Player Files and moves the output from Kestrune 2.xx to Gralm 1.4,
    // which must turn ".dat" back into an empty extension.
    CConvertDlg dialog;
    for (const Step& step : steps) {
        // setCurrentIndex also selects entries that a user cannot pick because they are disabled,
        // such as Gralm 1.4 for Player Files. Setting the index a list already has emits no
        // change. The fields are read only once all three lists are set.
        dialog.FileTypeList()->setCurrentIndex(step.fileType);
        dialog.InputVersionList()->setCurrentIndex(step.inputVersion);
        dialog.OutputVersionList()->setCurrentIndex(step.outputVersion);
        EXPECT_EQ(Text(dialog.InputExtensionField()), step.inputExtension)
            << "type " << step.fileType << " input " << step.inputVersion;
        EXPECT_EQ(Text(dialog.OutputExtensionField()), step.outputExtension)
            << "type " << step.fileType << " output " << step.outputVersion;
    }
}

TEST(ConvertDialog, EachListChangeSetsOnlyItsOwnExtensions) {
    CConvertDlg dialog;
    // ".xyz" is a marker that no list change would produce: if it is still there after a change,
    // that change did not write the input extension.
    dialog.InputExtensionField()->setText(".xyz");
    dialog.OutputVersionList()->setCurrentIndex(kGralm14);
    EXPECT_EQ(Text(dialog.InputExtensionField()), ".xyz") << "the output version leaves it";
    EXPECT_EQ(Text(dialog.OutputExtensionField()), ".are");

    // The file type belongs to both sides, so changing it rewrites both fields and the marker
    // goes. Player Files have no extension for Gralm 1.4, which is the version on both sides at
    // this point.
    dialog.FileTypeList()->setCurrentIndex(kPlayerFiles);
    EXPECT_EQ(Text(dialog.InputExtensionField()), "");
    EXPECT_EQ(Text(dialog.OutputExtensionField()), "");

    // The marker is set again because the type change removed it. The output version then changes
    // the output extension alone, and the input version after it replaces the marker with ".dat".
    dialog.InputExtensionField()->setText(".xyz");
    dialog.OutputVersionList()->setCurrentIndex(kKestrune2);
    EXPECT_EQ(Text(dialog.InputExtensionField()), ".xyz");
    EXPECT_EQ(Text(dialog.OutputExtensionField()), ".dat");
    dialog.InputVersionList()->setCurrentIndex(kKestrune1);
    EXPECT_EQ(Text(dialog.InputExtensionField()), ".dat");
}

TEST(ConvertDialog, ExtensionFieldsTakeSixCharacters) {
    CConvertDlg dialog;
    QLineEdit* input = dialog.InputExtensionField();
    // Selecting the default ".are" makes the first key replace it; otherwise the keys would be
    // added to its four characters. Of the eight characters typed, the first six stay.
    input->selectAll();
    QTest::keyClicks(input, ".abcdefg");
    EXPECT_EQ(Text(input), ".abcde");
    // The backspace leaves the five characters ".abcd", so "x" fits as the sixth and "y" no longer
    // does.
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, "xy");
    EXPECT_EQ(Text(input), ".abcdx") << "a seventh character is refused";

    QLineEdit* output = dialog.OutputExtensionField();
    // ".are" has four characters, so "zz" would fit within the limit of six. That the text stays
    // as it was is thus due to the field being read-only, not to its length.
    EXPECT_EQ(output->maxLength(), 6);
    QTest::keyClicks(output, "zz");
    EXPECT_EQ(Text(output), ".are") << "the output extension is not typed into";
}

TEST(ConvertDialog, InputBrowseFiltersBySelectionAndExtension) {
    struct Case {
        const char* name;
        int fileType;
        int inputVersion;
        // Points to the accessor rather than to a button, because each case builds a dialog of its
        // own and no button exists yet when the table is made.
        QRadioButton* (CConvertDlg::*selection)() const;
        const char* filter;
        bool directory;
    };
    const Case cases[] = {
        {"use list whatever the extension", kClassFiles, kGralm14, &CConvertDlg::UseListButton,
         "List files (*.lst)", false},
        {"single class file", kClassFiles, kGralm14, &CConvertDlg::SingleFileButton,
         "Class files (*.class)", false},
        {"all areas in a directory", kAreaFiles, kGralm14, &CConvertDlg::AllInDirButton,
         "Area files (*.are)", true},
        // Player files of Gralm 1.02a have no extension: every file is offered.
        {"all in dir, no extension", kPlayerFiles, kGralm102a, &CConvertDlg::AllInDirButton,
         "Player files (*)", true},
        {"single file, no extension", kPlayerFiles, kGralm102a, &CConvertDlg::SingleFileButton,
         "Player files (*)", false},
        {"single Kestrune 1 player", kPlayerFiles, kKestrune1, &CConvertDlg::SingleFileButton,
         "Player files (*.dat)", false},
        {"use list, directory never", kRaceFiles, kGralm14, &CConvertDlg::UseListButton,
         "List files (*.lst)", false},
    };
    for (const Case& c : cases) {
        // A new dialog for each case keeps the selection and extension of one case out of the
        // next.
        CConvertDlg dialog;
        ChooserSpy spy;
        spy.answer = QStringLiteral("/mud/chosen");
        dialog.InputBrowse()->SetChooser(spy.Chooser());
        // The lists are set before the click because they determine the extension the filter is
        // built from: Class Files with Gralm 1.4 gives ".class" and so "Class files (*.class)".
        // Use List overrides this with its own filter.
        dialog.FileTypeList()->setCurrentIndex(c.fileType);
        dialog.InputVersionList()->setCurrentIndex(c.inputVersion);
        (dialog.*c.selection)()->click();
        dialog.InputBrowse()->click();
        EXPECT_EQ(spy.filter.toStdString(), c.filter) << c.name;
        EXPECT_EQ(spy.directory, c.directory) << c.name;
        // The button must hold the same filter and mode as the request it sent, so both are
        // compared with the case.
        EXPECT_EQ(dialog.InputBrowse()->Filter().toStdString(), c.filter) << c.name;
        EXPECT_EQ(dialog.InputBrowse()->SelectsDirectory(), c.directory) << c.name;
        EXPECT_EQ(Text(dialog.InputPathField()), "/mud/chosen") << c.name;
    }
}

TEST(ConvertDialog, InputBrowseFilterFollowsATypedExtension) {
    CConvertDlg dialog;
    ChooserSpy spy;
    dialog.InputBrowse()->SetChooser(spy.Chooser());
    // The extension runs from the first dot of what was typed: "x.y.z" gives "*.y.z". A text
    // without a dot gets one, so "are" gives "*.are". A lone dot and an empty field both count as
    // no extension and offer every file.
    for (const auto& [typed, filter] :
         std::vector<std::pair<const char*, const char*>>{{"x.y.z", "Area files (*.y.z)"},
                                                          {"are", "Area files (*.are)"},
                                                          {".", "Area files (*)"},
                                                          {"", "Area files (*)"}}) {
        // Typing changes no list, so nothing rewrites the field before the click. The filter has
        // to be worked out anew at each click, since the same dialog is used for all four texts.
        dialog.InputExtensionField()->setText(QString::fromUtf8(typed));
        dialog.InputBrowse()->click();
        EXPECT_EQ(spy.filter.toStdString(), filter) << typed;
    }
}

// The output filter follows the file type and the output version. Where the output has no
// extension, as with Gralm 1.4 player files, the filter is empty, unlike the input side, which
// asks for "Player files (*)" then.
TEST(ConvertDialog, OutputBrowseAlwaysChoosesADirectory) {
    struct Case {
        int fileType;
        int outputVersion;
        const char* filter;
    };
    const Case cases[] = {
        {kAreaFiles, kKestrune2, "Area files (*.are)"},
        {kPlayerFiles, kKestrune2, "Player files (*.dat)"},
        {kPlayerFiles, kGralm14, ""},
        {kRaceFiles, kKestrune2, "Race files (*.race)"},
    };
    for (const Case& c : cases) {
        CConvertDlg dialog;
        ChooserSpy spy;
        spy.answer = QStringLiteral("/mud/new");
        dialog.OutputBrowse()->SetChooser(spy.Chooser());
        dialog.FileTypeList()->setCurrentIndex(c.fileType);
        dialog.OutputVersionList()->setCurrentIndex(c.outputVersion);
        dialog.AllInDirButton()->click();
        dialog.OutputBrowse()->click();
        EXPECT_EQ(spy.filter.toStdString(), c.filter);
        EXPECT_EQ(spy.directory, true);
        EXPECT_EQ(Text(dialog.OutputDirectoryField()), "/mud/new");
        EXPECT_EQ(Text(dialog.InputPathField()), "") << "only the output directory changes";
    }
}

TEST(ConvertDialog, BrowseWithoutAChoiceKeepsThePath) {
    CConvertDlg dialog;
    ChooserSpy spy;  // answers nothing
    dialog.InputBrowse()->SetChooser(spy.Chooser());
    dialog.OutputBrowse()->SetChooser(spy.Chooser());
    // Both fields are filled first, since a dialog that took over the spy's empty answer would
    // clear them, and that would not show on empty fields.
    dialog.InputPathField()->setText(QStringLiteral("/mud/area/limbo.are"));
    dialog.OutputDirectoryField()->setText(QStringLiteral("/mud/new"));
    dialog.InputBrowse()->click();
    dialog.OutputBrowse()->click();
    EXPECT_EQ(Text(dialog.InputPathField()), "/mud/area/limbo.are");
    EXPECT_EQ(Text(dialog.OutputDirectoryField()), "/mud/new");
}

// Uses a button without a dialog to fix the order of a click: aboutToSelect, then the chooser,
// then selected.
TEST(ConvertDialog, BrowseRaisesItsTwoEventsAroundTheChoice) {
    CFolvane browse;
    std::vector<std::string> order;
    QObject::connect(&browse, &CFolvane::aboutToSelect, [&] {
        order.push_back("pressed");
        // The filter is set only inside the handler, yet the request below must carry it. This
        // shows that the button builds its request after aboutToSelect, which lets a listener
        // settle the filter at the last moment.
        browse.SetFilter(QStringLiteral("List files (*.lst)"));
    });
    // SelectedPath() is read inside the handler, so the chosen path must be stored before selected
    // is emitted.
    QObject::connect(&browse, &CFolvane::selected,
                     [&] { order.push_back("selected " + browse.SelectedPath().toStdString()); });
    browse.SetChooser([&](QWidget*, const BrowseRequest& request) {
        order.push_back("choose " + request.filter.toStdString());
        return QStringLiteral("/a");
    });
    browse.click();
    EXPECT_EQ(order,
              (std::vector<std::string>{"pressed", "choose List files (*.lst)", "selected /a"}));
}

TEST(ConvertDialog, ConvertRunsWithTheSettingsOfTheControls) {
    CConvertDlg dialog;
    std::vector<ConversionSettings> runs;
    dialog.SetConvertRun([&](const ConversionSettings& settings, UserInterface&) {
        // Checked from inside the run, while click() has not yet returned; the last line of the
        // test checks that the button is enabled again afterwards.
        EXPECT_FALSE(dialog.ConvertButton()->isEnabled()) << "no second run inside a run";
        runs.push_back(settings);
        RunOutcome outcome;
        // An end such as Failed would open a box, and with no ModalAnswerer here nothing would
        // close it.
        outcome.end = RunEnd::Finished;
        return outcome;
    });
    // Choosing the type sets the input extension to ".race", which the first run is expected to
    // receive without anything being typed.
    dialog.FileTypeList()->setCurrentIndex(kRaceFiles);
    dialog.InputPathField()->setText(QStringLiteral("/mud/race/race.lst"));
    // The output folder is there: a missing one would be offered to be made first.
    TempDir out;
    // The blank in the name checks that the path reaches the run whole.
    const std::string outputFolder = out / "new races";
    std::filesystem::create_directory(outputFolder);
    dialog.OutputDirectoryField()->setText(QString::fromStdString(outputFolder));
    dialog.UseListButton()->click();
    dialog.AutomaticButton()->click();
    dialog.OutputVersionList()->setCurrentIndex(kKestrune1);
    dialog.ConvertButton()->click();

    // Between the runs only the extension, the selection and the mode change. No list changes
    // after this, so ".r" is still there for the second run, which shows that the settings are
    // read again at each click.
    dialog.InputExtensionField()->setText(QStringLiteral(".r"));
    dialog.AllInDirButton()->click();
    dialog.InteractiveButton()->click();
    dialog.ConvertButton()->click();

    // Stops here if a run is missing, as the lines below index both.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].fileType, kRaceFiles);
    EXPECT_EQ(runs[0].inputVersion, kGralm14);
    EXPECT_EQ(runs[0].outputVersion, kKestrune1);
    EXPECT_EQ(runs[0].inputPath, "/mud/race/race.lst");
    EXPECT_EQ(runs[0].outputDirectory, outputFolder);
    EXPECT_EQ(runs[0].inputExtension, ".race");
    EXPECT_EQ(runs[0].selection, Selection::UseList);
    EXPECT_FALSE(runs[0].interactive);
    EXPECT_EQ(runs[1].inputExtension, ".r");
    EXPECT_EQ(runs[1].selection, Selection::AllInDir);
    EXPECT_TRUE(runs[1].interactive);
    EXPECT_TRUE(dialog.ConvertButton()->isEnabled());
}

// The skill table and passing over unknown sections are options of the area row: another kind
// has them greyed, with a tooltip that says why, and its run is not given them, whatever their
// fields still hold; back on areas they are there again as they were.
TEST(ConvertDialog, AreaOptionsAreOfferedOnlyForAKindThatTakesThem) {
    CConvertDlg dialog;
    std::vector<ConversionSettings> runs;
    dialog.SetConvertRun([&runs](const ConversionSettings& settings, UserInterface&) {
        runs.push_back(settings);
        RunOutcome outcome;
        outcome.end = RunEnd::Finished;
        return outcome;
    });
    TempDir dir;
    const std::string skills = dir / "skills.dat";
    WriteFile(skills, "#END\n");
    dialog.InputPathField()->setText(QString::fromStdString(dir / "limbo.are"));
    dialog.OutputDirectoryField()->setText(QString::fromStdString(dir.Path()));
    dialog.AutomaticButton()->click();
    // Both options are filled in while the dialog is still on Area Files, its opening type, where
    // they are enabled.
    dialog.SkillsField()->setText(QString::fromStdString(skills));
    dialog.SkipUnknownSectionsBox()->setChecked(true);

    // The order matters: Class Files first greys the options, then Area Files must bring them back
    // with their contents. Run 0 is thus the class run and run 1 the area run.
    for (int type : {kClassFiles, kAreaFiles}) {
        SCOPED_TRACE(type);
        dialog.FileTypeList()->setCurrentIndex(type);
        const bool taken = type == kAreaFiles;
        EXPECT_EQ(dialog.SkillsField()->isEnabled(), taken);
        EXPECT_EQ(dialog.SkipUnknownSectionsBox()->isEnabled(), taken);
        EXPECT_EQ(dialog.SkillsField()->toolTip().toStdString(),
                  taken ? "" : "Class Files take no such option: only Area Files do");
        // The field keeps its text while it is greyed. The empty skillsPath of run 0 therefore
        // comes from the dialog leaving the option out for Class Files, not from an empty field.
        EXPECT_EQ(dialog.SkillsField()->text().toStdString(), skills);
        dialog.ConvertButton()->click();
    }
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].skillsPath, "");
    EXPECT_FALSE(runs[0].skipUnknownSections);
    EXPECT_EQ(runs[1].skillsPath, skills);
    EXPECT_TRUE(runs[1].skipUnknownSections);
}

// A run that ends early says why in a box, whatever ended it, and leaves nothing pending for the
// next run to log as its own.
TEST(ConvertDialog, ARunThatEndsEarlyShowsWhy) {
    TempDir dir;
    // With a pending message the box shows that message; without one the window words the reason
    // itself from the input path.
    const struct {
        RunEnd end;
        const char* pending;  // what the run left to say, if anything
        std::string box;
    } cases[] = {
        {RunEnd::Failed, "Unable to read race.lst", "Unable to read race.lst"},
        {RunEnd::NoSkillTable, "LoadSmallSkillTable: Can not open /mud/system/skills.dat",
         "LoadSmallSkillTable: Can not open /mud/system/skills.dat"},
        {RunEnd::NothingGathered, nullptr, "There is no folder " + (dir / "gone") + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // Empties this thread's message list before each case, so the check below that nothing is
        // pending speaks of this run alone.
        MessageScope messages;
        CConvertDlg dialog;
        dialog.SetConvertRun([&c](const ConversionSettings&, UserInterface&) {
            RunOutcome outcome;
            outcome.end = c.end;
            // The last case has no text and leaves the pending list empty; a string must not be
            // made from its null pointer.
            if (c.pending) outcome.pending.push_back(c.pending);
            return outcome;
        });
        // The folder "gone" is not created, and the run starts all the same: a missing input is
        // left for the run to report. The output folder exists, so no offer to make it adds a
        // second box.
        dialog.InputPathField()->setText(QString::fromStdString(dir / "gone"));
        dialog.OutputDirectoryField()->setText(QString::fromStdString(dir.Path()));
        dialog.AllInDirButton()->click();
        // Has to be in place before the click, which returns only after the box has been closed.
        ModalAnswerer answerer;
        dialog.ConvertButton()->click();
        // Compares the whole list, so a second box would fail the case as well.
        EXPECT_EQ(answerer.Boxes(), (std::vector<std::string>{c.box}));
        EXPECT_TRUE(theMessages.Empty());
        EXPECT_TRUE(dialog.ConvertButton()->isEnabled()) << "the next run can start";
    }
}

TEST(ConvertDialog, ExitClosesTheDialog) {
    CConvertDlg dialog;
    dialog.show();
    // Makes sure the dialog was on screen, since the check after the click would also hold for a
    // dialog never shown.
    ASSERT_TRUE(dialog.isVisible());
    dialog.ExitButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The same picture at a size a title bar uses.
QImage IconPicture(const QIcon& icon) {
    // QIcon and QPixmap have no comparison by content; QImage compares pixel by pixel.
    return icon.pixmap(32, 32).toImage();
}

TEST(ConvertDialog, LooksTidy) {
    CConvertDlg dialog;
    // Without this, two icons that failed to load would give two equal empty pictures and the
    // comparison below would pass.
    ASSERT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(IconPicture(dialog.windowIcon()), IconPicture(ProgramIcon()));

    // The output extension cannot be typed into, and looks it: no field background.
    const QPalette output = dialog.OutputExtensionField()->palette();
    // Base is the background of a text field and Window that of the dialog around it; equal
    // colours make the field look like plain text. The input extension, which can be typed into,
    // must keep them apart.
    EXPECT_EQ(output.color(QPalette::Base), output.color(QPalette::Window));
    const QPalette input = dialog.InputExtensionField()->palette();
    EXPECT_NE(input.color(QPalette::Base), input.color(QPalette::Window));

    // A long path stays readable: wide fields, and the whole path in the tool tip.
    const QString path = QStringLiteral(
        "/srv/games/the-old-mud-before-the-move/installation/area/the-city-of-midgaard.are");
    for (QLineEdit* field : {dialog.InputPathField(), dialog.OutputDirectoryField()}) {
        // The width is measured in characters of the field's own font, 56 of average width, so the
        // check holds whatever font the platform uses.
        EXPECT_GE(field->minimumWidth(), field->fontMetrics().averageCharWidth() * 56);
        // The tool tip has to follow every change of the text, including the clear() below, which
        // must leave no old path behind.
        field->setText(path);
        EXPECT_EQ(field->toolTip(), path);
    }
    dialog.InputPathField()->clear();
    EXPECT_EQ(dialog.InputPathField()->toolTip(), QString());
}

TEST(ConvertDialog, RendersIntoAPicture) {
    CConvertDlg dialog;
    // As a user would see it before a run (the README shows this picture).
    dialog.InputPathField()->setText(QStringLiteral("/srv/mud/area/midgaard.are"));
    dialog.OutputDirectoryField()->setText(QStringLiteral("/srv/mud-k2/area"));
    // The dialog is not shown here, so it is brought to the size its layout asks for before grab()
    // draws it.
    dialog.adjustSize();
    const QPixmap picture = dialog.grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), dialog.minimumSizeHint().width());

    // The macro must expand to a string literal, as QStringLiteral accepts nothing else. The
    // picture goes to that path and replaces one already there.
    const QString path = QStringLiteral(VANTREL_SCREENSHOT_PATH);
    // save() does not create folders, so the folder is made first; mkpath also succeeds when it
    // already exists.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(picture.save(path, "PNG")) << path.toStdString();
}

}  // namespace

namespace {

// Before the run the window checks the input against the selection and the output folder: the
// user learns what to choose, or that the folder is missing or cannot be written, before any
// file; a missing folder is offered to be made.
TEST(ConvertDialog, TheInputAndTheOutputFolderAreCheckedBeforeTheRun) {
    // All cases share these folders and run in order, so what one case makes is still there for
    // the next. "new" and "made" are left out on purpose, as the cases for a missing output folder
    // need them absent.
    TempDir dir;
    std::filesystem::create_directories(dir / "area");
    std::filesystem::create_directories(dir / "player/a");
    std::filesystem::create_directories(dir / "player/b");
    WriteFile(dir / "player/a/Aldric", "x\n");
    std::filesystem::create_directories(dir / "out");
    WriteFile(dir / "a file", "x\n");
    struct Case {
        const char* name;
        int fileType;
        bool allInDir;
        std::string input;
        std::string output;
        bool makeFolder;  // answer the offer to make it
        std::string box;  // empty: the run goes
    };
    // The slash binds tighter than the plus, so dir / "area" + " is a folder" first builds the
    // path and then appends the text.
    const Case cases[] = {
        {"a folder as one file", kAreaFiles, false, dir / "area", dir / "out", false,
         dir / "area" + " is a folder: choose All in Dir"},
        {"letter folders", kPlayerFiles, true, dir / "player", dir / "out", false,
         dir / "player" +
             ": player files are in letter folders: choose one, or use Migrate Installation"},
        {"one letter folder", kPlayerFiles, true, dir / "player/a", dir / "out", false, ""},
        {"missing output, not made", kAreaFiles, true, dir / "area", dir / "new/area", false,
         "The output folder " + dir / "new/area" + " is not there."},
        {"missing output, made", kAreaFiles, true, dir / "area", dir / "made/area", true,
         "The output folder " + dir / "made/area" + " is not there."},
        {"output is a file", kAreaFiles, true, dir / "area", dir / "a file", false,
         "The output folder " + dir / "a file" + " is not a folder."},
    };
    for (const Case& c : cases) {
        CConvertDlg dialog;
        // Counts the runs started; a check that stops the conversion has to leave it at 0.
        int runs = 0;
        dialog.SetConvertRun([&runs](const ConversionSettings&, UserInterface&) {
            ++runs;
            RunOutcome outcome;
            outcome.end = RunEnd::Finished;
            return outcome;
        });
        dialog.FileTypeList()->setCurrentIndex(c.fileType);
        (c.allInDir ? dialog.AllInDirButton() : dialog.SingleFileButton())->click();
        dialog.InputPathField()->setText(QString::fromStdString(c.input));
        dialog.OutputDirectoryField()->setText(QString::fromStdString(c.output));
        dialog.show();
        ModalAnswerer answerer;
        answerer.AnswerBoxesWith([&c](CMessageBox& box) {
            // Picks the button by its text, and only in the case that wants the folder made; in
            // the other cases the handler clicks nothing.
            for (QPushButton* choice : box.ChoiceButtons())
                if (c.makeFolder && choice->text() == QStringLiteral("Make the Folder"))
                    choice->click();
        });
        dialog.ConvertButton()->click();
        // The run goes when there was nothing to object to or when the missing folder was made.
        // With "made/area" both happen: the box appears and the run still follows. "player/a" runs
        // without an expected box.
        const bool goes = c.box.empty() || c.makeFolder;
        EXPECT_EQ(runs, goes ? 1 : 0) << c.name;
        if (!c.box.empty()) {
            // Guards the index below: the first box must exist before its text is compared.
            ASSERT_FALSE(answerer.Boxes().empty()) << c.name;
            EXPECT_EQ(answerer.Boxes()[0], c.box) << c.name;
        }
        // Looks at the disk itself: "made/area" must now exist, with both of its levels created,
        // while "new/area" must still be absent and "a file" must not have become a folder.
        EXPECT_EQ(std::filesystem::is_directory(c.output), c.makeFolder || c.output == dir / "out")
            << c.name;
    }
}

}  // namespace

namespace {

// The version lists keep their four entries; for the chosen type those it cannot read, and every
// output but Kestrune 2.xx, cannot be chosen and say why.
TEST(ConvertDialog, VersionsATypeCannotTakeAreUnavailableAndSayWhy) {
    // One dialog goes through all cases, so each change of type has to work out the availability
    // of the entries again.
    CConvertDlg dialog;
    struct Case {
        int fileType;
        int version;
        bool read;
        // Expected tool tip of the entry; it is empty for a version that can be read.
        const char* why;
    };
    const Case cases[] = {
        {kAreaFiles, kGralm14, true, ""},
        {kAreaFiles, kKestrune1, false, "Kestrune 1.xx Area Files are not read"},
        {kPlayerFiles, kGralm102a, true, ""},
        {kPlayerFiles, kGralm14, false, "Gralm 1.4 Player Files are not read"},
    };
    for (const Case& c : cases) {
        dialog.FileTypeList()->setCurrentIndex(c.fileType);
        // Whether an entry can be chosen, and its tool tip, belong to the items of the list's
        // model, so the test reaches through to it. The cast gives null for another kind of model,
        // which the next line catches.
        auto* inputs = qobject_cast<QStandardItemModel*>(dialog.InputVersionList()->model());
        ASSERT_NE(inputs, nullptr);
        // Entries are disabled rather than removed. Removing one would shift those after it, and
        // the version constants would no longer match the indices.
        EXPECT_EQ(dialog.InputVersionList()->count(), 4);
        EXPECT_EQ(inputs->item(c.version)->isEnabled(), c.read) << c.why;
        EXPECT_EQ(inputs->item(c.version)->toolTip().toStdString(), c.why);
        auto* outputs = qobject_cast<QStandardItemModel*>(dialog.OutputVersionList()->model());
        // The output side is the same for both types in the table: only Kestrune 2.xx can be
        // chosen, whichever input versions are read.
        EXPECT_TRUE(outputs->item(kKestrune2)->isEnabled());
        EXPECT_FALSE(outputs->item(kKestrune1)->isEnabled());
        EXPECT_EQ(outputs->item(kGralm14)->toolTip().toStdString(),
                  "Only Kestrune 2.xx files are written");
    }
}

}  // namespace
