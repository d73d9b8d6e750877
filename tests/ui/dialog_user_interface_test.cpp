#include "ui/dialog_user_interface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <string>

#include "tests/ui/modal_answerer.h"
#include "ui/list_entry_dialog.h"
#include "ui/message_box.h"

namespace {

const char* const kDefaultRaces =
    "Human\r\nElf\r\nDwarf\r\nHalfling\r\nPixie\r\n_Vampire_\r\nHalf-Ogre\r\nHalf-Orc\r\n"
    "Half-Troll\r\nHalf-Elf\r\nGith\r\n";

std::vector<std::string> LabelTexts(const QWidget& widget) {
    std::vector<std::string> texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        texts.push_back(label->text().toStdString());
    }
    return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ListEntryDialog, ShowsTheTextsOfEachList) {
    CRaceListDlg races(QStringLiteral("Default for Gralm Version 1"),
                       QString::fromUtf8(kDefaultRaces), nullptr);
    EXPECT_EQ(races.windowTitle().toStdString(), "List Entry");
    std::vector<std::string> texts = LabelTexts(races);
    EXPECT_TRUE(Holds(texts,
                      "Here is the list of Races for use in this Conversion.\nYou may edit the "
                      "list, accept it, or cancel the conversion.  This list is from:"));
    EXPECT_TRUE(Holds(texts,
                      "Kestrune convert needs a list of races in the order that they are "
                      "defined for the mud files being converted.  It is important to have the "
                      "right list or else the converted files may have the wrong race names.  "
                      "But if you"));
    EXPECT_TRUE(Holds(texts,
                      "are not sure, then you can convert anyway, and edit the converted "
                      "files later."));

    CClassListDlg classes(QStringLiteral("Default for Gralm Version 1"), QStringLiteral("Mage\r\n"),
                          nullptr);
    EXPECT_EQ(classes.windowTitle().toStdString(), "Dialog");
    texts = LabelTexts(classes);
    EXPECT_TRUE(Holds(texts,
                      "Here is the list of Classes for use in this Conversion.\nYou may edit the "
                      "list, accept it, or cancel the conversion.  This list is from:"));
    EXPECT_TRUE(Holds(texts,
                      "Kestrune convert needs a list of classes in the order that they are "
                      "defined for the mud files being converted.  It is important to have the "
                      "right list or else the converted files may have the wrong class names.  "
                      "But if you"));

    for (const CListEntryDlg* dialog :
         {static_cast<CListEntryDlg*>(&races), static_cast<CListEntryDlg*>(&classes)}) {
        EXPECT_EQ(dialog->SourceField()->text().toStdString(), "Default for Gralm Version 1");
        EXPECT_TRUE(dialog->SourceField()->isReadOnly());
        EXPECT_FALSE(dialog->ListField()->isReadOnly());
        EXPECT_EQ(dialog->AcceptButton()->text().toStdString(), "Accept");
        EXPECT_TRUE(dialog->AcceptButton()->isDefault());
        EXPECT_EQ(dialog->CancelButton()->text().toStdString(), "Cancel");
        EXPECT_FALSE(dialog->CancelButton()->isDefault());
    }
    EXPECT_EQ(races.ListText().toStdString(), kDefaultRaces) << "unchanged, with CR LF";
}

TEST(ListEntryDialog, EnterInTheListAcceptsAndControlEnterStartsALine) {
    CClassListDlg dialog(QStringLiteral("Default for Gralm Version 1"),
                         QStringLiteral("Mage\r\nCleric\r\n"), nullptr);
    dialog.show();
    QPlainTextEdit* list = dialog.ListField();
    list->moveCursor(QTextCursor::End);
    QTest::keyClicks(list, "Thief");
    QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ListText().toStdString(), "Mage\r\nCleric\r\nThief\r\n");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(DialogUserInterface, EditListGivesTheEditedTextOrNothing) {
    QDialog owner;
    DialogUserInterface ui(&owner);
    ModalAnswerer answerer;

    EXPECT_EQ(ui.EditList(ListKind::Race, "Default for Gralm Version 1", kDefaultRaces),
              std::optional<std::string>(kDefaultRaces))
        << "Accept without changes gives the same text back";

    answerer.AnswerListsWith([](CListEntryDlg& dialog) {
        dialog.ListField()->setPlainText(QStringLiteral("Mage\nSage"));
        dialog.AcceptButton()->click();
    });
    EXPECT_EQ(ui.EditList(ListKind::Class, "Default for Gralm Version 1", "Mage\r\n"),
              std::optional<std::string>("Mage\r\nSage"));

    answerer.AnswerListsWith([](CListEntryDlg& dialog) { dialog.CancelButton()->click(); });
    EXPECT_EQ(ui.EditList(ListKind::Class, "Default for Gralm Version 1", "Mage\r\n"),
              std::nullopt);

    ASSERT_EQ(answerer.Lists().size(), 3u);
    EXPECT_EQ(answerer.Lists()[0].caption, "List Entry");
    EXPECT_EQ(answerer.Lists()[1].caption, "Dialog");
    EXPECT_EQ(answerer.Lists()[2].source, "Default for Gralm Version 1");
}

TEST(DialogUserInterface, ShowBoxWaitsForOk) {
    QDialog owner;
    DialogUserInterface ui(&owner);
    ModalAnswerer answerer;
    ui.ShowBox("Done.  2 Files Converted.\nThere were 1 warnings. See Log file for details.");
    EXPECT_EQ(answerer.Boxes(),
              (std::vector<std::string>{
                  "Done.  2 Files Converted.\nThere were 1 warnings. See Log file for details."}));
}

TEST(MessageBox, HoldsTheTextAndOneOkButton) {
    CMessageBox box(QStringLiteral("Class File Created:\n/mud/new/mage.class"), nullptr);
    EXPECT_EQ(box.Text().toStdString(), "Class File Created:\n/mud/new/mage.class");
    const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text().remove(QLatin1Char('&')).toStdString(), "OK");
    EXPECT_TRUE(box.isModal());
    buttons[0]->click();
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(MessageBox, ALongTextScrollsInsideTheScreen) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "CClassDataV2::Read: (mage) no match: Skil\n";
    CMessageBox box(QString::fromStdString(text), nullptr);
    box.show();
    const QSize available = QApplication::primaryScreen()->availableSize();
    EXPECT_LE(box.height(), available.height());
    EXPECT_LE(box.width(), available.width());
    const QScrollArea* scroll = box.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the rest is reached by scrolling";

    CMessageBox shortBox(QStringLiteral("Done.  1 Files Converted."), nullptr);
    shortBox.show();
    EXPECT_EQ(shortBox.findChild<QScrollArea*>()->verticalScrollBar()->maximum(), 0);
}

TEST(DialogUserInterface, ProgressShowsOnlyForManyFiles) {
    QDialog owner;
    owner.show();
    {
        DialogUserInterface ui(&owner);
        for (std::size_t i = 0; i < DialogUserInterface::kProgressAbove; ++i) {
            ui.Progress(i, DialogUserInterface::kProgressAbove, "a.are");
        }
        EXPECT_EQ(owner.findChild<QProgressDialog*>(), nullptr);
    }
    {
        DialogUserInterface ui(&owner);
        ui.Progress(0, 5, "/mud/area/limbo.are");
        ui.Progress(3, 5, "/mud/area/midgaard.are");
        const QProgressDialog* progress = owner.findChild<QProgressDialog*>();
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(progress->isVisible());
        EXPECT_EQ(progress->maximum(), 5);
        EXPECT_EQ(progress->value(), 3);
        EXPECT_TRUE(progress->labelText().contains(QStringLiteral("midgaard.are")));
        ui.Finish();
        EXPECT_EQ(owner.findChild<QProgressDialog*>(), nullptr);
    }
    {
        DialogUserInterface ui(&owner);
        ui.Progress(0, 5, "/mud/area/limbo.are");
        ASSERT_NE(owner.findChild<QProgressDialog*>(), nullptr);
        ui.Progress(5, 5, "");
        EXPECT_EQ(owner.findChild<QProgressDialog*>(), nullptr) << "all done closes it";
    }
}

TEST(ListEntryDialog, RendersIntoAPicture) {
    CRaceListDlg dialog(QStringLiteral("Default for Gralm Version 1"),
                        QString::fromUtf8(kDefaultRaces), nullptr);
    dialog.adjustSize();
    const QPixmap picture = dialog.grab();
    ASSERT_FALSE(picture.isNull());
    const QString path = QFileInfo(QStringLiteral(VANTREL_SCREENSHOT_PATH)).absolutePath() +
                         QStringLiteral("/vantrel-list-entry.png");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
}

}  // namespace
