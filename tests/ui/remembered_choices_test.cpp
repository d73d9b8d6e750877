// The dialog's choices come back in the next session; the first session starts as ever.
#include "ui/remembered_choices.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "tests/ui/modal_answerer.h"
#include "tests/ui/temp_settings.h"
#include "ui/convert_dialog.h"
#include "ui/migrate_dialog.h"

namespace {

// Turns the field's text into a standard string, which compares with plain literals and prints
// readably when a test fails.
std::string Text(const QLineEdit* field) {
    return field->text().toStdString();
}

TEST(RememberedChoices, TheFirstStartShowsTheOpeningValues) {
    TempSettings settings;
    CConvertDlg dialog;
    dialog.RememberIn(&settings.store);
    // The constants are compared with list positions, so the order of the entries has to match
    // their values.
    EXPECT_EQ(dialog.FileTypeList()->currentIndex(), kAreaFiles);
    EXPECT_EQ(dialog.InputVersionList()->currentIndex(), kGralm14);
    EXPECT_EQ(dialog.OutputVersionList()->currentIndex(), kKestrune2);
    EXPECT_EQ(Text(dialog.InputExtensionField()), ".are");
    EXPECT_EQ(Text(dialog.OutputExtensionField()), ".are");
    EXPECT_EQ(Text(dialog.InputPathField()), "");
    EXPECT_EQ(Text(dialog.OutputDirectoryField()), "");
    EXPECT_TRUE(dialog.SingleFileButton()->isChecked());
    EXPECT_TRUE(dialog.InteractiveButton()->isChecked());
    // Looking at the store must not write the opening values into it.
    EXPECT_TRUE(settings.store.allKeys().isEmpty()) << "opening stores nothing";
}

TEST(RememberedChoices, TheLastChoicesComeBackInTheNextSession) {
    TempSettings settings;
    {
        CConvertDlg dialog;
        dialog.RememberIn(&settings.store);
        dialog.show();
        dialog.FileTypeList()->setCurrentIndex(kPlayerFiles);
        dialog.InputVersionList()->setCurrentIndex(kKestrune1);
        dialog.OutputVersionList()->setCurrentIndex(kGralm14);
        dialog.AllInDirButton()->click();
        dialog.AutomaticButton()->click();
        dialog.InputPathField()->setText(QStringLiteral("/mud/player"));
        dialog.OutputDirectoryField()->setText(QStringLiteral("/mud/new player"));
        dialog.ExitButton()->click();
    }
    CConvertDlg next;
    next.RememberIn(&settings.store);
    EXPECT_EQ(next.FileTypeList()->currentIndex(), kPlayerFiles);
    EXPECT_EQ(next.InputVersionList()->currentIndex(), kKestrune1);
    // Gralm 1.4 is never written: the kept choice gives way to the one that is.
    EXPECT_EQ(next.OutputVersionList()->currentIndex(), kKestrune2);
    EXPECT_TRUE(next.AllInDirButton()->isChecked());
    EXPECT_FALSE(next.SingleFileButton()->isChecked());
    EXPECT_TRUE(next.AutomaticButton()->isChecked());
    EXPECT_EQ(Text(next.InputPathField()), "/mud/player");
    EXPECT_EQ(Text(next.OutputDirectoryField()), "/mud/new player");
    // The extensions follow from the type and the versions, as the lists set them.
    EXPECT_EQ(Text(next.InputExtensionField()), ".dat");
    EXPECT_EQ(Text(next.OutputExtensionField()), ".dat");
}

TEST(RememberedChoices, AConvertKeepsTheChoicesOfItsRun) {
    TempSettings settings;
    CConvertDlg dialog;
    dialog.RememberIn(&settings.store);
    dialog.SetConvertRun([](const ConversionSettings&, UserInterface&) { return RunOutcome{}; });
    dialog.FileTypeList()->setCurrentIndex(kSkillFiles);
    dialog.InputPathField()->setText(QStringLiteral("/mud/system/skills.dat"));
    TempDir out;  // there: a missing output folder would be offered to be made first
    dialog.OutputDirectoryField()->setText(QString::fromStdString(out.Path()));
    dialog.ConvertButton()->click();
    const std::optional<ConversionSettings> kept = LoadChoices(settings.store);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->fileType, kSkillFiles);
    EXPECT_EQ(kept->inputPath, "/mud/system/skills.dat");
    EXPECT_EQ(kept->outputDirectory, out.Path());
}

TEST(RememberedChoices, ValuesThatNameNoChoiceAreLeftAtTheirOpening) {
    TempSettings settings;
    // Each entry fails in its own way: a number beyond the file types, text where a number
    // belongs, a number below zero, and a word that names no selection. Only the mode is valid,
    // and one bad entry must not spoil it.
    settings.store.setValue(QStringLiteral("ConvertDialog/FileType"), 9);
    settings.store.setValue(QStringLiteral("ConvertDialog/InputVersion"), QStringLiteral("x"));
    settings.store.setValue(QStringLiteral("ConvertDialog/OutputVersion"), -1);
    settings.store.setValue(QStringLiteral("ConvertDialog/Selection"), QStringLiteral("all"));
    settings.store.setValue(QStringLiteral("ConvertDialog/Mode"), QStringLiteral("automatic"));
    CConvertDlg dialog;
    dialog.RememberIn(&settings.store);
    EXPECT_EQ(dialog.FileTypeList()->currentIndex(), kAreaFiles);
    EXPECT_EQ(dialog.InputVersionList()->currentIndex(), kGralm14);
    EXPECT_EQ(dialog.OutputVersionList()->currentIndex(), kKestrune2);
    EXPECT_TRUE(dialog.SingleFileButton()->isChecked());
    EXPECT_TRUE(dialog.AutomaticButton()->isChecked()) << "a good value is taken all the same";
}

TEST(RememberedChoices, RecentFoldersAreTheLatestEightWithoutRepeats) {
    TempSettings settings;
    // Ten folders go in, /f0 to /f9, newest first, so the limit of eight pushes out /f0 and /f1.
    for (int i = 0; i < 10; ++i) AddRecentFolder(settings.store, QStringLiteral("/f%1").arg(i));
    // Already in the list, so it moves to the front instead of appearing twice, and nothing else
    // drops out.
    AddRecentFolder(settings.store, QStringLiteral("/f5"));
    // An empty folder name is ignored; otherwise it would stand first and push out /f2.
    AddRecentFolder(settings.store, QString());
    EXPECT_EQ(LoadRecentFolders(settings.store),
              (QStringList{"/f5", "/f9", "/f8", "/f7", "/f6", "/f4", "/f3", "/f2"}));
}

TEST(RememberedChoices, WithoutAStoreNothingIsKept) {
    // The dialog of the tests and of anyone embedding it keeps nothing unless asked to.
    CConvertDlg dialog;
    // RememberIn is not called on either dialog. Had the first one kept its choice anywhere by
    // itself, the second would open on kRaceFiles.
    dialog.FileTypeList()->setCurrentIndex(kRaceFiles);
    dialog.ExitButton()->click();
    CConvertDlg next;
    EXPECT_EQ(next.FileTypeList()->currentIndex(), kAreaFiles);
}

}  // namespace

namespace {

// The log field is kept in both windows; the skill table and the choice to skip sections are
// not, so that a stale one never changes a later run without a word. Both reach the run's
// settings.
TEST(RememberedChoices, TheLogIsKeptButTheSkillTableAndSkippingAreNot) {
    TempSettings settings;
    {
        CConvertDlg dialog;
        dialog.RememberIn(&settings.store);
        dialog.LogFileField()->setText(QStringLiteral("/srv/logs/convert.log"));
        dialog.SkillsField()->setText(QStringLiteral("/mud/system/skills.dat"));
        dialog.SkipUnknownSectionsBox()->setChecked(true);
        const ConversionSettings run = dialog.Settings();
        EXPECT_TRUE(run.skipUnknownSections);
        EXPECT_EQ(run.skillsPath, "/mud/system/skills.dat");

        CMigrateDlg migration;
        migration.RememberIn(&settings.store);
        migration.LogFileField()->setText(QStringLiteral("/srv/logs/migrate.log"));
        migration.SkillsField()->setText(QStringLiteral("/mud/other/skills.dat"));
        migration.SkipUnknownSectionsBox()->setChecked(true);
        const MigrationSettings moved = migration.Settings();
        EXPECT_TRUE(moved.skipUnknownSections);
        EXPECT_EQ(moved.skillsPath, "/mud/other/skills.dat");
        EXPECT_EQ(moved.logPath, "/srv/logs/migrate.log");
        migration.CloseButton()->click();
        dialog.ExitButton()->click();
    }
    CConvertDlg next;
    next.RememberIn(&settings.store);
    EXPECT_EQ(Text(next.LogFileField()), "/srv/logs/convert.log");
    EXPECT_EQ(Text(next.SkillsField()), "");
    EXPECT_FALSE(next.SkipUnknownSectionsBox()->isChecked());
    EXPECT_FALSE(next.Settings().skipUnknownSections);
    EXPECT_EQ(next.Settings().skillsPath, "");
    CMigrateDlg nextMigration;
    nextMigration.RememberIn(&settings.store);
    EXPECT_EQ(Text(nextMigration.LogFileField()), "/srv/logs/migrate.log");
    EXPECT_EQ(Text(nextMigration.SkillsField()), "");
    EXPECT_FALSE(nextMigration.SkipUnknownSectionsBox()->isChecked());
}

}  // namespace

namespace {

// The window opens where it was left, as large as it was, where the window system allows; Help >
// About names the program and its version.
TEST(RememberedChoices, TheWindowsPlaceAndSizeAreKept) {
    TempSettings settings;
    QSize size;
    {
        CConvertDlg dialog;
        dialog.RememberIn(&settings.store);
        dialog.show();
        dialog.resize(dialog.size() + QSize(40, 30));
        size = dialog.size();
        dialog.ExitButton()->click();
    }
    EXPECT_TRUE(settings.store.contains(QStringLiteral("ConvertDialog/Geometry")));
    CConvertDlg next;
    next.RememberIn(&settings.store);
    EXPECT_EQ(next.size(), size);
}

TEST(RememberedChoices, AboutNamesTheProgramAndItsVersion) {
    CConvertDlg dialog;
    ModalAnswerer answerer;
    dialog.AboutAction()->trigger();
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_EQ(answerer.Boxes()[0].rfind("Vantrel 1.00\n", 0), 0u) << answerer.Boxes()[0];
}

}  // namespace
