// The migration window as a desktop user drives it: a whole installation moved or checked, a
// migration that may not be made, the choices kept, and the window opened from the convert page.
#include "ui/migrate_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "tests/support/test_files.h"
#include "tests/ui/modal_answerer.h"
#include "tests/ui/qt_printing.h"
#include "tests/ui/temp_settings.h"
#include "ui/browse_button.h"
#include "ui/convert_dialog.h"
#include "ui/migration_boxes.h"

namespace {

namespace fs = std::filesystem;

// Exact, case-sensitive search. The tests pass the line breaks and indentation along with the
// words, so a change in a report's layout fails them too.
bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

QString Shown(const std::string& path) {
    return QString::fromStdString(path);
}

// A shown migration window over the sample installation, its new tree in a folder of the test's
// own. Whatever the window offers to open is noted instead of opened.
struct SampleMigration {
    MessageScope messages;
    TempDir dir;
    std::string oldTree = SourcePath("examples");
    // Only a path: the folder itself is not created here, so a test can tell from its existence
    // whether the window wrote anything. It needs dir, which must therefore stay declared above
    // it.
    std::string newTree = dir / "new";
    // Taken before any migration runs, so that a test can check that the log has gone back to this
    // name.
    std::string logBefore = theLog.FileName();
    CMigrateDlg window;
    std::vector<QUrl> opened;

    SampleMigration() {
        // The lambda holds this, so the opener notes its links in this very object. Returning true
        // tells the window that the link was opened.
        window.SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        window.OldFolderField()->setText(Shown(oldTree));
        window.NewFolderField()->setText(Shown(newTree));
        window.show();
        QApplication::setActiveWindow(&window);
        // A constructor cannot hold the fatal ASSERT form, so a window that never becomes active
        // is reported as a failure and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Presses the button by keyboard, giving it the focus first, so a test can check afterwards
    // where the focus ended up. The tests read their results as soon as this returns, so the run
    // and its boxes have to be over within the key click. A ModalAnswerer must exist before the
    // call if boxes may open, or nobody would close them.
    void Press(QPushButton* button) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
};

TEST(MigrateDialog, MovesTheSampleInstallationAndSaysWhatItCameTo) {
    SampleMigration migration;
    // Made before the press because its timer does the answering: it fires inside the event loop
    // of the open box, reads it and accepts it.
    ModalAnswerer answerer;
    migration.Press(migration.window.MigrateButton());

    ASSERT_EQ(answerer.Boxes().size(), 1u) << "one box ends the migration, none before it";
    const std::string& box = answerer.Boxes()[0];
    // The counts add up: 2 converted, 1 carried over and 2 failed make the 5 found. The searched
    // text runs from the heading into the Area Files line, so that line has to come first.
    EXPECT_TRUE(Holds(box, "Migration of " + migration.oldTree + " into " + migration.newTree +
                               ":\n    Area Files:   5 found, 2 converted, 1 carried over, "
                               "2 failed\n"))
        << box;
    // The reason has to follow the heading directly, so the failure in ruins.are is the first one
    // listed.
    EXPECT_TRUE(Holds(box, "Files that failed, and why:\n    " + migration.oldTree +
                               "/area/ruins.are: Resets: Old Ruins (1) bad command 'X'.\n"))
        << box;
    // Each kind's run says its summary under its heading, as the command line prints it.
    EXPECT_TRUE(Holds(
        box, "Class Files of " + migration.oldTree + "/classes:\n    Done.  4 Files Converted.\n"))
        << box;
    EXPECT_EQ(answerer.BoxKinds()[0], BoxKind::Warning) << "ruins.are failed";
    // Compared as a whole list, so the order of the buttons counts and a further one would fail
    // the test. OK is not among them.
    EXPECT_EQ(answerer.BoxOffers()[0],
              (std::vector<std::string>{"Open Log", "Open Output Folder"}));

    // Two area files failed, yet the list, the log and the other kinds' files are there: a failed
    // file does not stop the rest of the migration.
    EXPECT_TRUE(fs::is_regular_file(migration.newTree + "/area/area.lst"));
    EXPECT_TRUE(fs::is_regular_file(migration.newTree + "/Vantrel.log"));
    EXPECT_TRUE(fs::is_regular_file(migration.newTree + "/system/skills.dat"));
    EXPECT_EQ(theLog.FileName(), migration.logBefore) << "the log goes back where it was";
    // The button that started the migration has the focus once the box is closed and can be
    // pressed again.
    EXPECT_EQ(migration.window.focusWidget(), migration.window.MigrateButton());
    EXPECT_TRUE(migration.window.MigrateButton()->isEnabled());
}

TEST(MigrateDialog, AnInteractiveMigrationShowsEachFilesBoxAndAsksForTheLists) {
    SampleMigration migration;
    migration.window.InteractiveBox()->setChecked(true);
    // No list answer is set, so each list dialog is accepted unchanged, and the migration goes on
    // with the lists it proposed.
    ModalAnswerer answerer;
    migration.Press(migration.window.MigrateButton());

    // The class list once, the race list once for the kinds that read race.lst and once for
    // the players, whose dialog says so.
    ASSERT_EQ(answerer.Lists().size(), 3u);
    EXPECT_EQ(answerer.Lists()[0].caption, "List Entry");
    EXPECT_EQ(answerer.Lists()[1].caption, "Dialog");
    EXPECT_EQ(answerer.Lists()[2].caption, "List Entry");
    EXPECT_FALSE(Holds(answerer.Lists()[0].source, "player")) << answerer.Lists()[0].source;
    EXPECT_TRUE(Holds(answerer.Lists()[2].source, "(for the player files)"))
        << answerer.Lists()[2].source;
    // A box for each of the 17 files the kinds' runs take, then the one that ends the migration.
    ASSERT_EQ(answerer.Boxes().size(), 18u);
    EXPECT_TRUE(Holds(answerer.Boxes().back(), "Migration of " + migration.oldTree))
        << answerer.Boxes().back();
    // Looks at boxes 0 to 16 and leaves out the last, the closing one. Adding 1 to i, instead of
    // taking 1 from the unsigned size, keeps the bound right even for an empty list.
    for (std::size_t i = 0; i + 1 < answerer.Boxes().size(); ++i)
        EXPECT_FALSE(Holds(answerer.Boxes()[i], "Migration of ")) << answerer.Boxes()[i];
    EXPECT_TRUE(fs::is_regular_file(migration.newTree + "/classes/class.lst"));
}

TEST(MigrateDialog, CheckWritesNothingAndOffersNothingToOpen) {
    SampleMigration migration;
    ModalAnswerer answerer;
    migration.Press(migration.window.CheckButton());

    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_TRUE(Holds(answerer.Boxes()[0], " would come to this (nothing was written):\n"))
        << answerer.Boxes()[0];
    // A check leaves no log and no output folder behind, so its box has no button besides OK.
    EXPECT_TRUE(answerer.BoxOffers()[0].empty());
    EXPECT_FALSE(fs::exists(migration.newTree));
    EXPECT_EQ(migration.window.focusWidget(), migration.window.CheckButton());
}

TEST(MigrateDialog, WhatCannotBeMigratedIsAWarningAndTheFolderGetsTheFocus) {
    // One refused migration: how to set it up, and a part of the text that the warning has to
    // hold.
    struct Case {
        const char* name;
        bool oldBlank;
        bool newHoldsAFile;
        const char* says;
    };
    const Case cases[] = {
        {"no installation", true, false, "There is no installation to migrate yet"},
        {"a new folder in use", false, true, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleMigration migration;
        // Spaces instead of an empty text, so the test also shows that a field with nothing but
        // blanks counts as not filled in.
        if (c.oldBlank) migration.window.OldFolderField()->setText(QStringLiteral("  "));
        if (c.newHoldsAFile) {
            fs::create_directory(migration.newTree);
            WriteFile(migration.newTree + "/mine.txt", "kept\n");
        }
        bool ran = false;
        // Only the blank case replaces the run, to show that the window refuses before starting
        // it. The folder in use keeps the window's own run, and there the folder's content shows
        // that nothing was done.
        if (c.oldBlank)
            migration.window.SetMigrateRun([&ran](const MigrationSettings&, UserInterface&) {
                ran = true;
                return MigrationOutcome{};
            });
        ModalAnswerer answerer;
        migration.Press(migration.window.MigrateButton());

        ASSERT_EQ(answerer.Boxes().size(), 1u);
        EXPECT_TRUE(Holds(answerer.Boxes()[0], c.says)) << answerer.Boxes()[0];
        EXPECT_EQ(answerer.BoxKinds()[0], BoxKind::Warning);
        EXPECT_FALSE(ran);
        if (c.oldBlank) {
            EXPECT_EQ(migration.window.focusWidget(), migration.window.OldFolderField());
        } else {
            // The whole listing is compared: the user's file is still there, and no log or
            // subfolder has joined it.
            EXPECT_EQ(ListDir(migration.newTree), std::vector<std::string>{"mine.txt"});
        }
    }
}

TEST(MigrateDialog, PlayerFilesFollowTheInstallationUntilTheUserChooses) {
    CMigrateDlg window;
    const MigrationSettings opening = window.Settings();
    EXPECT_EQ(opening.version, kGralm14);
    EXPECT_EQ(opening.playerVersion, kGralm102a);
    EXPECT_FALSE(opening.interactive);

    // Entries are looked up by the version they carry, not by position, so the test does not
    // depend on the order of the list.
    window.VersionList()->setCurrentIndex(window.VersionList()->findData(kKestrune1));
    EXPECT_EQ(window.Settings().playerVersion, kKestrune1);
    // The user picks the player files' version from the list; it stays when the installation's
    // version changes after.
    QComboBox* players = window.PlayerVersionList();
    players->setFocus();
    // Up moves from kKestrune1 to the entry before it, kGralm102a. A key press counts as the
    // user's choice and makes QComboBox emit activated, which setCurrentIndex does not.
    QTest::keyClick(players, Qt::Key_Up);
    EXPECT_EQ(window.Settings().version, kKestrune1);
    EXPECT_EQ(window.Settings().playerVersion, kGralm102a);
    // The version has to leave kKestrune1 and come back, since setting the current entry again
    // would change nothing. Without the user's choice the players would follow to kKestrune1, as
    // they did above.
    window.VersionList()->setCurrentIndex(window.VersionList()->findData(kGralm14));
    window.VersionList()->setCurrentIndex(window.VersionList()->findData(kKestrune1));
    EXPECT_EQ(window.Settings().playerVersion, kGralm102a);
    // Only versions something reads are offered.
    EXPECT_EQ(window.VersionList()->findData(kKestrune2), -1);
    // findData gives -1 for a value that is not in the list. An installation can be kGralm14 while
    // player files cannot, which is why the window opens with kGralm102a for the players.
    EXPECT_EQ(window.PlayerVersionList()->findData(kGralm14), -1);
}

TEST(MigrateDialog, TheNextSessionStartsWithTheLastChoices) {
    TempSettings settings;
    {
        // The inner block destroys the first window before the second is made, so the values can
        // only travel through the store. The settings are declared outside it because both windows
        // use them.
        CMigrateDlg window;
        window.RememberIn(&settings.store);
        EXPECT_EQ(window.Settings().oldPath, "") << "nothing kept yet: the opening values";
        // Changed after RememberIn, so what the second window shows must have been stored later
        // than that call.
        window.OldFolderField()->setText(QStringLiteral("/srv/mud"));
        window.NewFolderField()->setText(QStringLiteral("/srv/mud-k2"));
        window.VersionList()->setCurrentIndex(window.VersionList()->findData(kKestrune1));
        window.InteractiveBox()->setChecked(true);
        window.CloseButton()->click();
    }
    CMigrateDlg window;
    window.RememberIn(&settings.store);
    const MigrationSettings kept = window.Settings();
    EXPECT_EQ(kept.oldPath, "/srv/mud");
    EXPECT_EQ(kept.newPath, "/srv/mud-k2");
    EXPECT_EQ(kept.version, kKestrune1);
    // Nobody chose this one: it followed the installation's version in the first window and comes
    // back the same.
    EXPECT_EQ(kept.playerVersion, kKestrune1);
    EXPECT_TRUE(kept.interactive);
}

TEST(MigrateDialog, BrowseChoosesFoldersStartingWhereTheFieldPoints) {
    TempDir dir;
    fs::create_directories(dir / "srv/mud/area");
    CMigrateDlg window;
    std::vector<BrowseRequest> requests;
    for (CFolvane* browse : {window.OldBrowse(), window.NewBrowse()})
        browse->SetChooser([&requests, &dir](QWidget*, const BrowseRequest& request) {
            requests.push_back(request);
            return Shown(dir / "chosen");
        });
    window.OldFolderField()->setText(Shown(dir / "srv/mud"));
    window.OldBrowse()->click();
    window.NewBrowse()->click();

    // The requests stand in the order of the clicks: 0 is the old folder's, 1 the new folder's.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].directory);
    EXPECT_TRUE(requests[0].filter.isEmpty());
    EXPECT_EQ(requests[0].startFolder, Shown(dir / "srv/mud"));
    EXPECT_TRUE(requests[1].directory);
    // The chosen path goes into the field as it is; the folder "chosen" was never created.
    EXPECT_EQ(window.OldFolderField()->text(), Shown(dir / "chosen"));
    EXPECT_EQ(window.NewFolderField()->text(), Shown(dir / "chosen"));
}

TEST(MigrateDialog, OpensFromTheConvertPageAndKeepsItsFieldsForTheSession) {
    CConvertDlg dialog;
    dialog.show();
    // The window is made at the first click, so callers must expect a null pointer before that.
    EXPECT_EQ(dialog.MigrationWindow(), nullptr);
    dialog.MigrateInstallationButton()->click();
    CMigrateDlg* window = dialog.MigrationWindow();
    ASSERT_NE(window, nullptr);
    // No ModalAnswerer is at work here: click comes back with the window still open, so the page
    // does not wait for it to close, although it is modal.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isModal());
    window->OldFolderField()->setText(QStringLiteral("/srv/mud"));
    window->CloseButton()->click();
    EXPECT_FALSE(window->isVisible());

    dialog.MigrateInstallationButton()->click();
    // The same object as before: closing only hides the window, and that is how the typed folder
    // survives until the next opening.
    EXPECT_EQ(dialog.MigrationWindow(), window);
    EXPECT_EQ(window->OldFolderField()->text(), QStringLiteral("/srv/mud"));
    window->CloseButton()->click();
}

TEST(MigrateDialog, RendersIntoAPicture) {
    CMigrateDlg window;
    // As a user would see it before a migration (the README shows this picture).
    window.OldFolderField()->setText(QStringLiteral("/srv/mud"));
    window.NewFolderField()->setText(QStringLiteral("/srv/mud-k2"));
    window.adjustSize();
    const QPixmap picture = window.grab();
    ASSERT_FALSE(picture.isNull());
    // Only the folder of the configured path is used: "/out/main.png" would give
    // "/out/vantrel-migrate.png".
    const QString path = QFileInfo(QStringLiteral(VANTREL_SCREENSHOT_PATH)).absolutePath() +
                         QStringLiteral("/vantrel-migrate.png");
    // Saving a picture does not create missing folders, so this comes first. mkpath also succeeds
    // when the folder is already there.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
}

// Notes what reaches the dialog's own interface.
struct SeenByDialog : UserInterface {
    std::vector<std::string> boxes;
    void ShowBox(const std::string& text) override { boxes.push_back(text); }
    // The runs played below never ask for a list, so this only completes the interface.
    std::optional<std::string> EditList(ListKind, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// The settings of a kind's run over the folder, as a migration starts it.
KindRun RunOver(int fileType, const std::string& folder) {
    KindRun run;
    // The run keeps a pointer to the kind that KindOf refers to, not a copy of it.
    run.kind = &KindOf(fileType);
    run.inputPath = folder;
    return run;
}

// Plays the calls of three runs by hand. A box shown between Progress and FileDone belongs to that
// file and goes to the dialog; one shown outside that span belongs to the run and is kept for
// RunTexts.
TEST(MigrationBoxes, KeepsEachRunsBoxesUnderItsHeadingAndPassesAFilesOwnOnWhenInteractive) {
    SeenByDialog dialog;
    MigrationBoxes boxes(dialog, true);
    boxes.RunStarting(RunOver(kAreaFiles, "old/area"));
    boxes.Progress(0, 1, "old/area/limbo.are");
    boxes.ShowBox("limbo.are: a file's own box");
    boxes.FileDone(FileReport{});
    boxes.Progress(1, 1, "");
    // Comes after FileDone, so it is the run's own box. Its "\r\n" turns into a plain line break,
    // and each of its lines is indented by four spaces under the heading.
    boxes.ShowBox("Done.  1 Files Converted.\r\nThere were 1 warnings. See Log file for details.");
    boxes.RunStarting(RunOver(kRaceFiles, "old/races"));  // says nothing: no heading
    boxes.RunStarting(RunOver(kClassFiles, "old/classes"));
    boxes.ShowBox("No Class List Found");

    // The file's box went to the dialog only: it does not turn up again in the texts below.
    EXPECT_EQ(dialog.boxes, std::vector<std::string>{"limbo.are: a file's own box"});
    EXPECT_EQ(boxes.RunTexts(),
              "Area Files of old/area:\n"
              "    Done.  1 Files Converted.\n"
              "    There were 1 warnings. See Log file for details.\n"
              "Class Files of old/classes:\n"
              "    No Class List Found\n");
}

TEST(MigrationBoxes, AnAutomaticMigrationKeepsAFilesBoxToo) {
    SeenByDialog dialog;
    // With false for interactive, the same order of calls leads elsewhere: the box between
    // Progress and FileDone is kept under the run's heading, and the dialog sees nothing.
    MigrationBoxes boxes(dialog, false);
    boxes.RunStarting(RunOver(kSkillFiles, "old/system"));
    boxes.Progress(0, 1, "old/system/skills.dat");
    boxes.ShowBox("Skill File Created:\r\nnew/system/skills.dat");
    boxes.FileDone(FileReport{});

    EXPECT_TRUE(dialog.boxes.empty());
    EXPECT_EQ(boxes.RunTexts(),
              "Skill Files of old/system:\n"
              "    Skill File Created:\n"
              "    new/system/skills.dat\n");
}

}  // namespace

namespace {

// A migration whose files all went through but with warnings shows the warning icon; a check
// says that nothing was written and no log kept.
TEST(MigrateDialog, WarningsShowTheWarningIconAndACheckSaysNothingWasWritten) {
    for (bool check : {false, true}) {
        SampleMigration migration;
        // The replaced run returns one warning and no failed file, so the icon can only come from
        // the warning.
        migration.window.SetMigrateRun([](const MigrationSettings&, UserInterface&) {
            MigrationOutcome outcome;
            outcome.warnings = 1;
            return outcome;
        });
        ModalAnswerer answerer;
        migration.Press(check ? migration.window.CheckButton() : migration.window.MigrateButton());
        ASSERT_EQ(answerer.Boxes().size(), 1u);
        EXPECT_EQ(answerer.BoxKinds()[0], BoxKind::Warning);
        // Compared with check, so this tests both ways: the sentence must be there after a check
        // and must be missing after a migration.
        EXPECT_EQ(Holds(answerer.Boxes()[0], "Nothing was written, and no log was kept."), check)
            << answerer.Boxes()[0];
    }
}

}  // namespace

namespace {

// An installation whose areas are Kestrune 2.xx files already is named before the migration,
// which goes only when the user says so.
TEST(MigrateDialog, AreasThatAreKestrune2AlreadyAreAskedAbout) {
    for (bool anyway : {false, true}) {
        TempDir dir;
        fs::create_directories(dir / "mud/area");
        WriteFile(dir / "mud/area/area.lst", "* the areas\nlimbo.are\n$\n");
        // The version line is what the window has to notice; the box is expected to name this file
        // and quote the number 1000.
        WriteFile(dir / "mud/area/limbo.are", "#AREADATA\n#VERSION 1000\n");
        CMigrateDlg window;
        int runs = 0;
        window.SetMigrateRun([&runs](const MigrationSettings&, UserInterface&) {
            ++runs;
            return MigrationOutcome{};
        });
        window.OldFolderField()->setText(Shown(dir / "mud"));
        window.NewFolderField()->setText(Shown(dir / "new"));
        window.show();
        ModalAnswerer answerer;
        // Runs before the answerer presses OK. With anyway set it clicks Migrate Anyway; otherwise
        // OK alone closes the box, and that must not start the migration.
        answerer.AnswerBoxesWith([anyway](CMessageBox& box) {
            for (QPushButton* choice : box.ChoiceButtons())
                if (anyway && choice->text() == QStringLiteral("Migrate Anyway")) choice->click();
        });
        window.MigrateButton()->click();
        // Only the first box is of interest, and a migration that goes ahead may show more, so
        // their number is not fixed.
        ASSERT_FALSE(answerer.Boxes().empty());
        // The slash binds tighter than the plus: the path is joined to the folder first, and the
        // words are appended to the result.
        EXPECT_TRUE(Holds(answerer.Boxes()[0], dir / "mud/area/limbo.are" + " holds #VERSION 1000"))
            << answerer.Boxes()[0];
        EXPECT_EQ(runs, anyway ? 1 : 0);
    }
}

}  // namespace

namespace {

// Made smaller than its fields need (a screen too small for it), the window scrolls its fields
// and squashes none; the buttons stay in sight.
TEST(MigrateDialog, ASmallWindowScrollsItsFieldsAndSquashesNone) {
    CMigrateDlg window;
    window.show();
    // A widget cannot be resized below its minimum size, so the minimum is lifted before the
    // height is set to 200.
    window.setMinimumSize(0, 0);
    window.resize(window.width(), 200);
    // Lets the pending resize and layout events through, so that the heights read below are those
    // of the small window.
    QApplication::processEvents();
    // The element type is spelled out because the controls are of different classes and share only
    // the QWidget base.
    for (QWidget* control : std::initializer_list<QWidget*>{
             window.OldFolderField(), window.NewFolderField(), window.VersionList(),
             window.LogFileField(), window.SkillsField()})
        EXPECT_GE(control->height(), control->minimumSizeHint().height());
    EXPECT_TRUE(window.MigrateButton()->isVisible());
    EXPECT_GE(window.MigrateButton()->height(), window.MigrateButton()->minimumSizeHint().height());
}

}  // namespace
