/*
 * Checks the list dialogs, the message box and the DialogUserInterface through which a run talks
 * to the user. Some tests build a dialog and send it keys or clicks directly; others call the
 * interface and let a ModalAnswerer, created before the call, answer the modal dialogs that would
 * otherwise wait for a user. List text goes in and comes out with CR LF line ends, and an edited
 * list is followed as far as the names a run parses from it. For a run, the calls come in the
 * order Progress, ShowBox, FileDone and Finish, and the tests look at which boxes and progress
 * dialogs result.
 */
#include "ui/dialog_user_interface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <string>

#include "driver/name_lists.h"
#include "tests/ui/modal_answerer.h"
#include "ui/list_entry_dialog.h"
#include "ui/message_box.h"
#include "ui/program_icon.h"

namespace {

// The last name ends in CR LF as well. Without that, the tests that expect the unchanged text back
// would fail, since a missing last line end is added.
const char* const kDefaultRaces =
    "Human\r\nElf\r\nDwarf\r\nHalfling\r\nPixie\r\n_Vampire_\r\nHalf-Ogre\r\nHalf-Orc\r\n"
    "Half-Troll\r\nHalf-Elf\r\nGith\r\n";

// Finds labels at any depth below the widget, so the tests do not depend on how the layouts are
// nested.
std::vector<std::string> LabelTexts(const QWidget& widget) {
    std::vector<std::string> texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        texts.push_back(label->text().toStdString());
    }
    return texts;
}

// Compares whole label texts: a label with one more word does not count.
bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ListEntryDialog, ShowsTheTextsOfEachList) {
    // Without a parent the dialog belongs to the test alone and goes with its scope.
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
    // The two dialogs have different captions, and other tests tell them apart by these.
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

    // Both are cast to their shared base so that they fit into one list; what follows has to hold
    // for each.
    for (const CListEntryDlg* dialog :
         {static_cast<CListEntryDlg*>(&races), static_cast<CListEntryDlg*>(&classes)}) {
        EXPECT_EQ(dialog->SourceField()->text().toStdString(), "Default for Gralm Version 1");
        EXPECT_TRUE(dialog->SourceField()->isReadOnly());
        EXPECT_FALSE(dialog->ListField()->isReadOnly());
        EXPECT_EQ(dialog->AcceptButton()->text().toStdString(), "Accept");
        // The default button is the one Enter presses when no other button has the focus.
        EXPECT_TRUE(dialog->AcceptButton()->isDefault());
        EXPECT_EQ(dialog->CancelButton()->text().toStdString(), "Cancel");
        EXPECT_FALSE(dialog->CancelButton()->isDefault());
    }
    // The editor gives its lines with plain line feeds, so ListText has to put the CR back for an
    // untouched list to compare equal.
    EXPECT_EQ(races.ListText().toStdString(), kDefaultRaces) << "unchanged, with CR LF";
}

TEST(ListEntryDialog, EnterInTheListAcceptsAndControlEnterStartsALine) {
    CClassListDlg dialog(QStringLiteral("Default for Gralm Version 1"),
                         QStringLiteral("Mage\r\nCleric\r\n"), nullptr);
    dialog.show();
    // Keys typed before the dialog could be read are let fall: the user reads it first.
    QTest::qWait(CListEntryDlg::kKeysTypedAheadMs);
    QPlainTextEdit* list = dialog.ListField();
    // The text ends with a line break, so its end is an empty third line and "Thief" becomes a
    // name of its own.
    list->moveCursor(QTextCursor::End);
    QTest::keyClicks(list, "Thief");
    QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(dialog.isVisible());
    // Ctrl+Enter has already ended the third line, and ListText adds no second line end to it.
    EXPECT_EQ(dialog.ListText().toStdString(), "Mage\r\nCleric\r\nThief\r\n");
    // The same key without Ctrl accepts the list instead of adding a line.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ListEntryDialog, EnterOnAFocusedButtonPressesThatButton) {
    struct Case {
        // A pointer to the getter, because the button itself exists only once the loop has built
        // the dialog.
        QPushButton* (CListEntryDlg::*button)() const;
        int result;
    };
    for (const Case& c : {Case{&CListEntryDlg::CancelButton, QDialog::Rejected},
                          Case{&CListEntryDlg::AcceptButton, QDialog::Accepted}}) {
        // A new dialog for each case, as the one before has been closed with a result.
        CRaceListDlg dialog(QStringLiteral("Default for Gralm Version 1"),
                            QString::fromUtf8(kDefaultRaces), nullptr);
        dialog.show();
        // A widget gets the keyboard focus only in the active window, so the test activates the
        // window and waits for it before it sets the focus.
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Without this wait the Enter below would be let fall and the dialog would stay open.
        QTest::qWait(CListEntryDlg::kKeysTypedAheadMs);
        (dialog.*c.button)()->setFocus();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        // Cancel is the case that matters: Accept is the default button, yet Enter on the focused
        // Cancel has to reject.
        EXPECT_EQ(dialog.result(), c.result);
    }
}

// Enter accepts a list and the user types on: what reaches the next list dialog before it could
// be read is let fall, and nothing lands in it that the user did not type into it.
TEST(ListEntryDialog, KeysTypedBeforeTheDialogCouldBeReadAreLetFall) {
    CClassListDlg dialog(QStringLiteral("Default for Gralm Version 1"), QStringLiteral("mage\r\n"),
                         nullptr);
    dialog.show();
    // There is no wait before these keys on purpose. They have to arrive within kKeysTypedAheadMs
    // of show() for the test to mean anything.
    QPlainTextEdit* list = dialog.ListField();
    list->setFocus();
    list->moveCursor(QTextCursor::End);
    QTest::keyClicks(list, "gnome");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible())
        << "an Enter meant for the list before does not accept this one";
    // The letters are gone, not held back: they do not turn up after the wait either, as the last
    // check shows.
    EXPECT_EQ(dialog.ListText().toStdString(), "mage\r\n");
    // Once the time is over, the same field takes keys as usual.
    QTest::qWait(CListEntryDlg::kKeysTypedAheadMs);
    QTest::keyClicks(list, "cleric");
    EXPECT_EQ(dialog.ListText().toStdString(), "mage\r\ncleric\r\n");
}

TEST(ListEntryDialog, SaysHowToStartANewLine) {
    CClassListDlg dialog(QStringLiteral("Default for Gralm Version 1"), QStringLiteral("Mage\r\n"),
                         nullptr);
    // Enter accepts the list, so the user has to be told of the other key.
    EXPECT_TRUE(Holds(LabelTexts(dialog), "Ctrl+Enter starts a new line."));
}

TEST(ListEntryDialog, EveryTypedLineIsEndedTheLastOneToo) {
    // The typed text uses plain line feeds and the result CR LF. A missing last line end is added,
    // one that is there is not doubled, an empty line in the middle stays, and an empty list stays
    // empty instead of becoming one blank line.
    struct Case {
        const char* typed;
        const char* listText;
    };
    const Case cases[] = {
        {"Mage\nThief", "Mage\r\nThief\r\n"},
        {"Mage\nThief\n", "Mage\r\nThief\r\n"},
        {"Mage\n\nThief", "Mage\r\n\r\nThief\r\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        CClassListDlg dialog(QStringLiteral("Default for Gralm Version 1"), QString(), nullptr);
        dialog.ListField()->setPlainText(QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog.ListText().toStdString(), c.listText) << c.typed;
    }
}

// The names the run takes from what the user typed, read as the command line reads an edited
// list: one per line, one-letter names kept, the last one kept without its line break, an
// empty line ending the list.
TEST(ListEntryDialog, TheRunTakesTheNamesAsTyped) {
    // The third case shows the rule for empty lines: "Thief" was typed and is in the text, but the
    // names end at the blank line after "Mage". The fourth shows that spaces around a name are
    // kept.
    struct Case {
        const char* typed;
        NameList names;
    };
    const Case cases[] = {
        {"Mage\nCleric\nThief", {"Mage", "Cleric", "Thief"}},
        {"Mage\nA\nB", {"Mage", "A", "B"}},
        {"Mage\n\nThief\n", {"Mage"}},
        {" Half Elf \nGith", {" Half Elf ", "Gith"}},
    };
    for (const Case& c : cases) {
        QDialog owner;
        DialogUserInterface ui(&owner);
        ModalAnswerer answerer;
        // Called while EditList waits in its modal dialog. The wait comes first, since keys sent
        // at once would be let fall.
        answerer.AnswerListsWith([&](CListEntryDlg& dialog) {
            QTest::qWait(CListEntryDlg::kKeysTypedAheadMs);
            QPlainTextEdit* list = dialog.ListField();
            // Removes the default races, so that the names come from the typed text alone.
            list->clear();
            list->setFocus();
            // Typed as a user would: Ctrl+Enter between the names, nothing after the last.
            const QStringList lines = QString::fromUtf8(c.typed).split(QLatin1Char('\n'));
            // "Mage\n\nThief\n" splits into "Mage", "", "Thief" and "", which makes three
            // Ctrl+Enter; an empty part types nothing.
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0) QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
                QTest::keyClicks(list, lines[i]);
            }
            // A plain Enter accepts the dialog, which lets EditList return.
            QTest::keyClick(list, Qt::Key_Return);
        });
        const std::optional<std::string> edited =
            ui.EditList(ListKind::Race, "Default for Gralm Version 1", kDefaultRaces);
        // Fatal, because an empty optional must not be dereferenced below.
        ASSERT_TRUE(edited.has_value()) << c.typed;
        NameList names;
        // "Mage\nA\nB" comes back as three lines ended by CR LF, and the parser has to give
        // exactly three names without the line ends.
        ParseListText(names, *edited);
        EXPECT_EQ(names, c.names) << c.typed;
    }
}

TEST(DialogUserInterface, EditListGivesTheEditedTextOrNothing) {
    QDialog owner;
    DialogUserInterface ui(&owner);
    ModalAnswerer answerer;

    // No answer has been set yet, so this relies on the answerer accepting a list by default.
    EXPECT_EQ(ui.EditList(ListKind::Race, "Default for Gralm Version 1", kDefaultRaces),
              std::optional<std::string>(kDefaultRaces))
        << "Accept without changes gives the same text back";

    // Sets the text and clicks the button without any key, so no wait is needed. The missing last
    // line end is added to the result.
    answerer.AnswerListsWith([](CListEntryDlg& dialog) {
        dialog.ListField()->setPlainText(QStringLiteral("Mage\nSage"));
        dialog.AcceptButton()->click();
    });
    EXPECT_EQ(ui.EditList(ListKind::Class, "Default for Gralm Version 1", "Mage\r\n"),
              std::optional<std::string>("Mage\r\nSage\r\n"));

    // Cancel gives no value at all, which differs from an accepted empty list.
    answerer.AnswerListsWith([](CListEntryDlg& dialog) { dialog.CancelButton()->click(); });
    EXPECT_EQ(ui.EditList(ListKind::Class, "Default for Gralm Version 1", "Mage\r\n"),
              std::nullopt);

    // Names in bytes that are not UTF-8 keep every byte, accepted as they are or beside a name
    // the user adds; so do characters an editor would change, a no-break space among them.
    const std::string latin1 = "Cl\xe9ric\r\nMage\r\n";
    // The literal is cut in two because a hex escape takes every hex digit that follows, and the E
    // of "Elf" is one.
    const std::string special =
        "Dark\xc2\xa0"
        "Elf\r\n";
    answerer.AnswerListsWith([](CListEntryDlg& dialog) { dialog.AcceptButton()->click(); });
    // The lone byte E9 is not valid UTF-8. Reading the list as UTF-8 would replace it, and the
    // name would no longer match.
    EXPECT_EQ(ui.EditList(ListKind::Class, "class.lst", latin1),
              std::optional<std::string>(latin1));
    // The editor's plain text turns a no-break space into an ordinary one, so the result cannot
    // simply be that text.
    EXPECT_EQ(ui.EditList(ListKind::Race, "race.lst", special),
              std::optional<std::string>(special));
    answerer.AnswerListsWith([](CListEntryDlg& dialog) {
        // The text already ends with a line break, so "Sage" starts a line of its own and the
        // lines before it stay untouched.
        dialog.ListField()->setPlainText(dialog.ListField()->toPlainText() + "Sage");
        dialog.AcceptButton()->click();
    });
    EXPECT_EQ(ui.EditList(ListKind::Class, "class.lst", latin1),
              std::optional<std::string>(latin1 + "Sage\r\n"));

    // One entry for each EditList call above, the cancelled one included.
    ASSERT_EQ(answerer.Lists().size(), 6u);
    EXPECT_EQ(answerer.Lists()[0].caption, "List Entry");
    EXPECT_EQ(answerer.Lists()[1].caption, "Dialog");
    EXPECT_EQ(answerer.Lists()[2].source, "Default for Gralm Version 1");
}

TEST(DialogUserInterface, ShowBoxWaitsForOk) {
    QDialog owner;
    DialogUserInterface ui(&owner);
    ModalAnswerer answerer;
    // Returns once the answerer has closed the box. The text has to arrive unchanged, its line
    // break included.
    ui.ShowBox("Done.  2 Files Converted.\nThere were 1 warnings. See Log file for details.");
    EXPECT_EQ(answerer.Boxes(),
              (std::vector<std::string>{
                  "Done.  2 Files Converted.\nThere were 1 warnings. See Log file for details."}));
}

// The same picture at the size of a box's icon.
QImage Picture(const QIcon& icon) {
    // Icons cannot be compared with each other, so both are drawn at one fixed size and the images
    // are compared.
    return icon.pixmap(32, 32).toImage();
}

TEST(MessageBox, ShowsTheIconOfItsKindAndTheProgramsIcon) {
    for (BoxKind kind : {BoxKind::Information, BoxKind::Warning}) {
        CMessageBox box(QStringLiteral("Done.  1 Files Converted."), nullptr, kind);
        EXPECT_EQ(box.Kind(), kind);
        // The label is found by its object name, so renaming it in the box breaks this test and
        // the one on the box's height.
        const QLabel* icon = box.findChild<QLabel*>(QStringLiteral("messageIcon"));
        ASSERT_NE(icon, nullptr);
        const QStyle::StandardPixmap expected = kind == BoxKind::Warning
                                                    ? QStyle::SP_MessageBoxWarning
                                                    : QStyle::SP_MessageBoxInformation;
        // The expected icon comes from the box's own style and is drawn at the size of the one
        // shown, so the check holds for whatever style and icon size are in use.
        EXPECT_EQ(icon->pixmap().toImage(), box.style()
                                                ->standardIcon(expected, nullptr, &box)
                                                .pixmap(icon->pixmap().size())
                                                .toImage());
        EXPECT_EQ(Picture(box.windowIcon()), Picture(ProgramIcon()));
    }
    // Without a kind, a box counts as information.
    CMessageBox plain(QStringLiteral("x"), nullptr);
    EXPECT_EQ(plain.Kind(), BoxKind::Information);
}

TEST(MessageBox, AShortTextLeavesNoEmptyBand) {
    // Texts of one, two and four lines, the last with a blank line in it.
    for (const char* text :
         {"Done.  0 Files Converted.", "Class File Created:\n/mud/new/classes/Mage.class",
          "Unable to find a Skills.dat file in area,\nor in ./system\n\nArea "
          "file not converted."}) {
        CMessageBox box(QString::fromUtf8(text), nullptr, BoxKind::Warning);
        // The box gets its final size when it is shown, so its height is read after that.
        box.show();
        const QLabel* label = box.findChild<QLabel*>(QStringLiteral("messageText"));
        const QLabel* icon = box.findChild<QLabel*>(QStringLiteral("messageIcon"));
        const QDialogButtonBox* buttons = box.findChild<QDialogButtonBox*>();
        // As tall as the text (or the icon, when taller) and the button need, no taller.
        const int message = std::max(label->sizeHint().height(), icon->sizeHint().height());
        const QMargins margins = box.layout()->contentsMargins();
        // Top margin, message, one gap, buttons, bottom margin. The spacing counts once, as there
        // is one gap between the message and the buttons.
        const int needed = margins.top() + message + box.layout()->spacing() +
                           buttons->sizeHint().height() + margins.bottom();
        EXPECT_LE(box.height(), needed) << text;
    }
}

TEST(MessageBox, HoldsTheTextAndOneOkButton) {
    CMessageBox box(QStringLiteral("Class File Created:\n/mud/new/mage.class"), nullptr);
    EXPECT_EQ(box.Text().toStdString(), "Class File Created:\n/mud/new/mage.class");
    const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    // A box that is given no offers has OK as its single button.
    ASSERT_EQ(buttons.size(), 1);
    // A style may put an ampersand into the text to mark the shortcut key, so it is taken out
    // before the comparison.
    EXPECT_EQ(buttons[0]->text().remove(QLatin1Char('&')).toStdString(), "OK");
    EXPECT_TRUE(box.isModal());
    // The click sets the result even though the box was never shown or executed.
    buttons[0]->click();
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(MessageBox, ALongTextScrollsInsideTheScreen) {
    std::string text;
    // Enough lines to be taller than any usual screen, so the box has to limit its height.
    for (int i = 0; i < 2000; ++i) text += "CClassDataV2::Read: (mage) no match: Skil\n";
    CMessageBox box(QString::fromStdString(text), nullptr);
    box.show();
    const QSize available = QApplication::primaryScreen()->availableSize();
    EXPECT_LE(box.height(), available.height());
    EXPECT_LE(box.width(), available.width());
    const QScrollArea* scroll = box.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // A maximum above zero means that the text is taller than the visible part.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the rest is reached by scrolling";

    // The counterpart: a short text leaves nothing to scroll, so the limit on the size does not
    // cut into it.
    CMessageBox shortBox(QStringLiteral("Done.  1 Files Converted."), nullptr);
    shortBox.show();
    EXPECT_EQ(shortBox.findChild<QScrollArea*>()->verticalScrollBar()->maximum(), 0);
}

// Full paths make lines wider than a box may be: they scroll sideways, and the scroll bar takes
// no line out of sight.
TEST(MessageBox, AWideTextScrollsSidewaysAndKeepsEveryLineInSight) {
    // The 400 letters hold no space, so the line cannot be broken at a word to make it fit.
    const QString wide = QStringLiteral("/mud/area/") + QString(400, QLatin1Char('x')) +
                         QStringLiteral(".are: ParseNumber: bad format. (n)");
    CMessageBox box(QStringLiteral("Done.  0 Files Converted.\n\nFiles not converted:\n") + wide +
                        QStringLiteral("\n\nLog file: /mud/Vantrel.log"),
                    nullptr, BoxKind::Warning);
    box.show();
    // Sizes and the visibility of scroll bars are settled once the window is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_LE(box.width(), QApplication::primaryScreen()->availableSize().width());
    const QScrollArea* scroll = box.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    // The horizontal bar takes height from the text. Unless the box allows for it, the last line,
    // which names the log, would have to be scrolled to.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "the last line is in sight";
}

// What a run tells the interface, one call at a time.
struct RunStep {
    // Decides which fields count: text is read for Box, converted and warnings for Done, and Start
    // uses none of them.
    enum Call { Start, Box, Done } call;
    std::string text;  // a box's text
    bool converted;    // a file's outcome
    uint32_t warnings;
};
RunStep FileStarts() {
    return {RunStep::Start, "", false, 0};
}
RunStep BoxSays(const std::string& text) {
    return {RunStep::Box, text, false, 0};
}
// The warnings default to 0, so a case names them only where they matter.
RunStep FileDone(bool converted, uint32_t warnings = 0) {
    return {RunStep::Done, "", converted, warnings};
}

// A box's icon tells whether all went well, from what the run says of its files.
TEST(DialogUserInterface, BoxesWarnWhenAFileFailedOrWarned) {
    struct Case {
        const char* name;
        std::vector<RunStep> steps;
        // The expected kind of each box, in the order the boxes appear.
        std::vector<BoxKind> kinds;
    };
    const BoxKind info = BoxKind::Information;
    const BoxKind warn = BoxKind::Warning;
    // A file's box comes before its FileDone, yet its kind has to fit the outcome reported after
    // it. The summary warns as soon as one file failed or warned. In the last case no file was
    // started, and the box still has to warn.
    const Case cases[] = {
        {"a converted file and the summary",
         {FileStarts(), BoxSays("Class File Created:\nout/Mage.class"), FileDone(true),
          BoxSays("Done.  1 Files Converted.")},
         {info, info}},
        {"a file with warnings",
         {FileStarts(), BoxSays("CClassDataV2::Read: (Mage) no match: Colour\nClass File Created:"),
          FileDone(true, 1),
          BoxSays("Done.  1 Files Converted.\nThere were 1 warnings. See Log file for details.")},
         {warn, warn}},
        {"a file that failed",
         {FileStarts(), BoxSays("ParseNumber: bad format. (n)"), FileDone(false),
          BoxSays("Done.  0 Files Converted.")},
         {warn, warn}},
        {"a file that failed without a word",
         {FileStarts(), FileDone(false), BoxSays("Done.  0 Files Converted.")},
         {warn}},
        {"a run stopped before any file",
         {BoxSays("Unable to find a Skills.dat file in area,\nor in ./system\n\nArea file not "
                  "converted.")},
         {warn}},
    };
    for (const Case& c : cases) {
        QDialog owner;
        // Lives outside the inner scope, so it is there for every box up to the end of the
        // interface and can be asked afterwards.
        ModalAnswerer answerer;
        {
            DialogUserInterface ui(&owner);
            for (const RunStep& step : c.steps) {
                if (step.call == RunStep::Start) ui.Progress(0, 1, "classes/mage.class");
                if (step.call == RunStep::Box) ui.ShowBox(step.text);
                if (step.call == RunStep::Done) {
                    // The remaining fields keep their initial values; this test varies the outcome
                    // and the warnings.
                    FileReport report;
                    report.path = "classes/mage.class";
                    report.converted = step.converted;
                    report.warnings = step.warnings;
                    ui.FileDone(report);
                }
            }
            // Called after the last step, as at the end of a run, and before the kinds are read.
            ui.Finish();
        }
        // Comparing the whole list also catches a box too many or too few: the file that failed
        // without a word must leave the summary alone.
        EXPECT_EQ(answerer.BoxKinds(), c.kinds) << c.name;
    }
}

// A log held by another process holds up the run: the progress dialog says so, also in a run
// too short to show its progress otherwise.
TEST(DialogUserInterface, ALogHeldElsewhereIsShownAsTheProgress) {
    QDialog owner;
    owner.show();
    DialogUserInterface ui(&owner);
    // One file of one, too few for a progress dialog, so the one found below was brought up by the
    // waiting log.
    ui.Progress(0, 1, "/mud/area/limbo.are");
    ui.LogWaiting("Vantrel.log");
    // The dialog is looked up among the owner's children, so it has to be created with the owner
    // as its parent.
    const QProgressDialog* progress = owner.findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->labelText(),
              QStringLiteral("Vantrel.log is locked by another process; the run waits for it."));
    ui.Finish();
    // It must be gone as soon as Finish returns; no events are processed in between.
    EXPECT_EQ(owner.findChild<QProgressDialog*>(), nullptr);
}

TEST(DialogUserInterface, ProgressShowsOnlyForManyFiles) {
    QDialog owner;
    owner.show();
    {
        DialogUserInterface ui(&owner);
        // The total equals the limit exactly: a progress dialog appears above that number, not at
        // it.
        for (std::size_t i = 0; i < DialogUserInterface::kProgressAbove; ++i) {
            ui.Progress(i, DialogUserInterface::kProgressAbove, "a.are");
        }
        EXPECT_EQ(owner.findChild<QProgressDialog*>(), nullptr);
    }
    {
        DialogUserInterface ui(&owner);
        // The total of 5 has to stay above kProgressAbove for this part to work.
        ui.Progress(0, 5, "/mud/area/limbo.are");
        ui.Progress(3, 5, "/mud/area/midgaard.are");
        const QProgressDialog* progress = owner.findChild<QProgressDialog*>();
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(progress->isVisible());
        EXPECT_EQ(progress->maximum(), 5);
        // The value is the first argument of the latest call, so it moves from 0 to 3.
        EXPECT_EQ(progress->value(), 3);
        EXPECT_TRUE(progress->labelText().contains(QStringLiteral("midgaard.are")));
        // A file name that looks like markup is shown as it is spelled.
        ui.Progress(4, 5, "/mud/area/<b>bold</b>.are");
        const QLabel* label = progress->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        // Left to its automatic format, a label would take the tags for markup and show a bold
        // word instead of the file's name.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_TRUE(label->text().contains(QStringLiteral("<b>bold</b>.are")));
        ui.Finish();
        EXPECT_EQ(owner.findChild<QProgressDialog*>(), nullptr);
    }
    {
        DialogUserInterface ui(&owner);
        ui.Progress(0, 5, "/mud/area/limbo.are");
        ASSERT_NE(owner.findChild<QProgressDialog*>(), nullptr);
        // A count equal to the total ends the progress without a call to Finish.
        ui.Progress(5, 5, "");
        EXPECT_EQ(owner.findChild<QProgressDialog*>(), nullptr) << "all done closes it";
    }
}

TEST(ListEntryDialog, RendersIntoAPicture) {
    CRaceListDlg dialog(QStringLiteral("Default for Gralm Version 1"),
                        QString::fromUtf8(kDefaultRaces), nullptr);
    // The dialog is never shown, so it is given its size here; grab then draws it without a window
    // on the screen.
    dialog.adjustSize();
    const QPixmap picture = dialog.grab();
    ASSERT_FALSE(picture.isNull());
    // The path comes from the build as a string literal. Its folder is used, and the picture gets
    // a file name of its own there.
    const QString path = QFileInfo(QStringLiteral(VANTREL_SCREENSHOT_PATH)).absolutePath() +
                         QStringLiteral("/vantrel-list-entry.png");
    // mkpath also succeeds when the folder is already there, so the test can be repeated.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
}

}  // namespace
