// What the Browse buttons ask their choosers for: named filters, the folder to open in and the
// folders chosen before.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>
#include <string>

#include "tests/support/test_files.h"
#include "tests/ui/qt_printing.h"
#include "tests/ui/temp_settings.h"
#include "ui/browse_button.h"
#include "ui/browse_filters.h"
#include "ui/convert_dialog.h"

namespace {

namespace fs = std::filesystem;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Answers every chooser with a fixed path and remembers each request.
struct RecordingChooser {
    std::vector<BrowseRequest> requests;
    QString answer;

    CFolvane::Chooser Chooser() {
        return [this](QWidget*, const BrowseRequest& request) {
            requests.push_back(request);
            return answer;
        };
    }
};

TEST(BrowseFilters, ATypeFilterIsNamedAndAllFilesFollowUnlessItTakesAll) {
    struct Case {
        QString filter;
        QStringList offered;
    };
    const Case cases[] = {
        {TypeFilter(kAreaFiles, QStringLiteral(".are")),
         {QStringLiteral("Area files (*.are)"), QStringLiteral("All files (*)")}},
        {ListFilter(), {QStringLiteral("List files (*.lst)"), QStringLiteral("All files (*)")}},
        {TypeFilter(kPlayerFiles, QString()), {QStringLiteral("Player files (*)")}},
        {TypeFilter(kHerbFiles, QStringLiteral(".dat")),
         {QStringLiteral("Herb files (*.dat)"), QStringLiteral("All files (*)")}},
        {QString(), {QStringLiteral("All files (*)")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooserFilters(c.filter), c.offered) << c.filter.toStdString();
}

TEST(BrowseFilters, TheChooserStartsInTheFolderOfThePath) {
    TempDir dir;
    fs::create_directories(dir / "mud/area");
    fs::create_directories(dir / "recent");
    WriteFile(dir / "mud/area/limbo.are", "#AREA\n");
    const QStringList recent = {Q(dir / "gone"), Q(dir / "recent"), Q(dir / "mud")};
    struct Case {
        std::string path;  // relative to dir, "" for an empty field
        std::string folder;
    };
    const Case cases[] = {
        {"mud/area/limbo.are", "mud/area"},  // a file: its folder
        {"mud/area", "mud/area"},            // a folder: itself
        {"mud/area/", "mud/area"},
        {"mud/area/new.are", "mud/area"},  // not there yet: the folder it would be in
        {"mud/gone/deeper/x.are", "mud"},  // the nearest folder that exists
        {"", "recent"},                    // nothing typed: the most recent folder still there
    };
    for (const Case& c : cases) {
        const QString path = c.path.empty() ? QString() : Q(dir / c.path);
        EXPECT_EQ(FolderToStartIn(path, recent), QDir(Q(dir / c.folder)).absolutePath()) << c.path;
    }
    EXPECT_EQ(FolderToStartIn(QString(), {}), QString()) << "no field, no history";
    EXPECT_EQ(FolderToStartIn(QStringLiteral("   "), {Q(dir / "gone")}), QString());
}

TEST(BrowseButtons, OpenInTheFieldsFolderAndRememberTheChosenOnes) {
    TempDir dir;
    fs::create_directories(dir / "mud/area");
    fs::create_directories(dir / "new");
    WriteFile(dir / "mud/area/limbo.are", "#AREA\n");
    TempSettings settings;
    {
        CConvertDlg dialog;
        dialog.RememberIn(&settings.store);
        RecordingChooser input;
        RecordingChooser output;
        input.answer = Q(dir / "mud/area/limbo.are");
        output.answer = Q(dir / "new");
        dialog.InputBrowse()->SetChooser(input.Chooser());
        dialog.OutputBrowse()->SetChooser(output.Chooser());

        dialog.InputBrowse()->click();
        ASSERT_EQ(input.requests.size(), 1u);
        EXPECT_TRUE(input.requests[0].startFolder.isEmpty()) << "first start: the platform's";
        EXPECT_TRUE(input.requests[0].recentFolders.isEmpty());
        dialog.InputBrowse()->click();
        EXPECT_EQ(input.requests[1].startFolder, Q(dir / "mud/area")) << "the field's folder";
        EXPECT_EQ(input.requests[1].recentFolders, QStringList{Q(dir / "mud/area")});

        // The output chooser opens, with nothing typed, where the input was found.
        dialog.OutputBrowse()->click();
        EXPECT_EQ(output.requests[0].startFolder, Q(dir / "mud/area"));
        EXPECT_TRUE(output.requests[0].directory);
        EXPECT_EQ(dialog.OutputDirectoryField()->text(), Q(dir / "new"));
    }
    // The next session offers both folders, the latest first.
    CConvertDlg next;
    next.RememberIn(&settings.store);
    RecordingChooser input;
    next.InputBrowse()->SetChooser(input.Chooser());
    next.InputPathField()->clear();
    next.InputBrowse()->click();
    EXPECT_EQ(input.requests[0].recentFolders, (QStringList{Q(dir / "new"), Q(dir / "mud/area")}));
    EXPECT_EQ(input.requests[0].startFolder, Q(dir / "new"));
}

}  // namespace
