// A Browse button's chooser offers every file of a folder, whatever bytes its name holds, and the
// path it gives goes back to the file system byte for byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_files.h"
#include "ui/browse_button.h"
#include "ui/path_field.h"

namespace {

TEST(PathFields, ANameThatIsNotUtf8GoesBackByteForByte) {
    const std::string names[] = {
        "/mud/area/plain.are",
        "/mud/area/caf\xe9.are",            // Latin-1
        "/mud/\xff\xfe/\xc3\xa9t\xc3\xa9",  // stray bytes, then UTF-8
        "/mud/\xc3/\xe2\x82",               // cut sequences
        "/mud/\xc0\xaf/\xed\xa0\x80",       // an overlong "/", an encoded surrogate
        "/mud/\xf0\x9f\x90\x89.are",        // a character beyond 16 bits
    };
    for (const std::string& name : names) {
        EXPECT_EQ(LocalPath(ShownPath(name)), name);
        EXPECT_EQ(IsUtf8(name), name == names[0] || name == names[5]) << name;
    }
    // What is UTF-8 is shown as it reads.
    EXPECT_EQ(ShownPath("/mud/\xc3\xa9t\xc3\xa9"), QStringLiteral("/mud/\u00e9t\u00e9"));
    EXPECT_EQ(LocalPath(QStringLiteral("/mud/\u00e9t\u00e9")), "/mud/\xc3\xa9t\xc3\xa9");
}

// What the chooser shows of a folder, noted while it is open, and what it gave.
struct ChooserSeen {
    bool notUtf8Shown = false;
    std::vector<std::string> notUtf8;  // the names in the list of names that are not UTF-8
    std::string chosen;                // LocalPath of what the chooser returned
};

// Opens Qt's own chooser on the folder; `choose` picks the list's row to activate (-1 cancels).
ChooserSeen Browse(const std::string& folder, const BrowseRequest& base, int choose) {
    ChooserSeen seen;
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        auto* list = chooser->findChild<QListWidget*>(QStringLiteral("namesNotUtf8"));
        ASSERT_NE(list, nullptr);
        seen.notUtf8Shown = list->isVisible();
        for (int row = 0; row < list->count(); ++row)
            seen.notUtf8.push_back(LocalPath(list->item(row)->text()));
        if (choose >= 0 && choose < list->count())
            emit list->itemActivated(list->item(choose));
        else
            chooser->reject();
    });
    BrowseRequest request = base;
    request.startFolder = ShownPath(folder);
    seen.chosen = LocalPath(CFolvane::ChooseWithFileDialog(nullptr, request));
    return seen;
}

TEST(BrowseNames, AFileWhoseNameIsNotUtf8IsListedAndChosen) {
    TempDir dir;
    WriteFile(dir / "plain.are", "#AREA Plain~\n");
    WriteFile(dir / "caf\xe9.are", "#AREA Cafe~\n");
    WriteFile(dir / "\xff notes.txt", "notes\n");
    std::filesystem::create_directories(dir / "old\xe9");
    BrowseRequest areas;
    areas.filter = QStringLiteral("Area files (*.are)");

    // The filter takes the area, not the notes or the folder.
    ChooserSeen seen = Browse(dir.Path(), areas, 0);
    EXPECT_TRUE(seen.notUtf8Shown);
    EXPECT_EQ(seen.notUtf8, std::vector<std::string>{"caf\xe9.are"});
    EXPECT_EQ(seen.chosen, dir / "caf\xe9.are");

    seen = Browse(dir.Path(), areas, -1);
    EXPECT_EQ(seen.chosen, "") << "cancelled";

    BrowseRequest any;
    seen = Browse(dir.Path(), any, -1);
    EXPECT_EQ(seen.notUtf8, (std::vector<std::string>{"caf\xe9.are", "\xff notes.txt"}));

    BrowseRequest folder;
    folder.directory = true;
    seen = Browse(dir.Path(), folder, 0);
    EXPECT_EQ(seen.notUtf8, std::vector<std::string>{"old\xe9"});
    EXPECT_EQ(seen.chosen, dir / "old\xe9");
}

// A folder whose names are all UTF-8 shows the chooser as it always was.
TEST(BrowseNames, AFolderOfUtf8NamesShowsNoSuchList) {
    TempDir dir;
    WriteFile(dir / "plain.are", "#AREA Plain~\n");
    WriteFile(dir / "\xc3\xa9t\xc3\xa9.are", "#AREA Summer~\n");
    const ChooserSeen seen = Browse(dir.Path(), BrowseRequest{}, -1);
    EXPECT_FALSE(seen.notUtf8Shown);
    EXPECT_TRUE(seen.notUtf8.empty());
}

}  // namespace
