// The last box of a run that did not convert every file: which files, why, where the log is,
// and the two offers to open the log and the output folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <string>
#include <vector>

#include "tests/support/test_files.h"
#include "tests/ui/modal_answerer.h"
#include "tests/ui/qt_printing.h"
#include "ui/dialog_user_interface.h"
#include "ui/message_box.h"
#include "ui/run_account.h"

namespace {

// Notes what it is asked to open and opens nothing.
struct OpenRequests {
    // Holds the requests in the order they came. A request is noted even when succeeds is false,
    // so a refused one is listed too.
    std::vector<QUrl> urls;
    // What the opener answers. It is read at each call, so a test can change it after the opener
    // was handed out.
    bool succeeds = true;

    // The returned function keeps a pointer to this object, not a copy of it. The object must
    // therefore stay where it is and outlive whatever holds the opener, which is why the tests
    // declare it before the box or the interface.
    UrlOpener Opener() {
        return [this](const QUrl& url) {
            urls.push_back(url);
            return succeeds;
        };
    }
};

// The working directory of the test for as long as it lasts.
class WorkingDirectory {
  public:
    // The old directory is taken in the initialiser, before the body changes it. The working
    // directory belongs to the whole process, so other code running meanwhile sees the change as
    // well.
    explicit WorkingDirectory(const std::string& path) : m_previous(QDir::currentPath()) {
        QDir::setCurrent(QString::fromStdString(path));
    }
    // Declared after a TempDir, this object is destroyed first, so the process has left the folder
    // by the time the TempDir goes.
    ~WorkingDirectory() { QDir::setCurrent(m_previous); }

  private:
    QString m_previous;
};

// With the failure left out, a report with converted false stands for a file that failed without
// saying why.
FileReport Report(const std::string& path, bool converted, const std::string& failure = "") {
    FileReport report;
    report.path = path;
    report.converted = converted;
    report.failure = failure;
    return report;
}

// Searches the whole tree of children and compares the caption exactly. The result is null when no
// button has that caption, which EachOfferAsksTheOpenerForItsUrl relies on to tell a box without
// the offer.
QPushButton* ButtonCalled(const CMessageBox& box, const QString& caption) {
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
        if (button->text() == caption) return button;
    }
    return nullptr;
}

TEST(RunAccount, NamesEachFileNotConvertedWithWhyThenTheLog) {
    struct Case {
        const char* name;
        RunAccount account;
        const char* text;
    };
    // The account's values are, in order, the files not converted, the log and the output folder.
    // The first case has a log but expects no text, as there is no failure to tell. zoo.are stands
    // before abc.are to show that the files are not sorted. The output folder gets no line of its
    // own in the text.
    const Case cases[] = {
        {"every file converted", {{}, "/mud/Vantrel.log", "/mud/new"}, ""},
        {"two files in the run's order",
         {{{"/mud/area/zoo.are", "ParseNumber: bad format. (n)"},
           {"/mud/area/abc.are", "Cannot open /mud/new/Abc.are for writing"}},
          "/mud/Vantrel.log",
          "/mud/new"},
         "Files not converted:\n"
         "/mud/area/zoo.are: ParseNumber: bad format. (n)\n"
         "/mud/area/abc.are: Cannot open /mud/new/Abc.are for writing\n"
         "\n"
         "Log file: /mud/Vantrel.log"},
        {"a file that said nothing",
         {{{"/mud/area/zoo.are", ""}}, "/mud/Vantrel.log", "/mud/new"},
         "Files not converted:\n/mud/area/zoo.are: (no reason was given)\n\n"
         "Log file: /mud/Vantrel.log"},
        {"no log to look at",
         {{{"/mud/area/zoo.are", "Gralm 1.02a Area Files are not read"}}, "", "/mud/new"},
         "Files not converted:\n/mud/area/zoo.are: Gralm 1.02a Area Files are not read"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccountText(c.account).toStdString(), c.text) << c.name;
    }
}

TEST(RunAccount, TakesTheFilesNotConvertedWithWhyOnOneLine) {
    // One converted file and two failures, one with a message of several lines and one with none.
    // The converted one must leave no entry behind.
    const std::vector<FileReport> files = {
        Report("area/good.are", true),
        Report("area/bad.are", false, "CAreaData::Read: no #AREA\r\nat line 3\nnear #MOBILES"),
        Report("area/quiet.are", false),
    };
    const RunAccount account = AccountOf(files, ConversionSettings(), "");
    // This stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(account.notConverted.size(), 2u);
    EXPECT_EQ(account.notConverted[0].path, QStringLiteral("area/bad.are"));
    EXPECT_EQ(account.notConverted[0].why,
              QStringLiteral("CAreaData::Read: no #AREA at line 3 near #MOBILES"));
    EXPECT_EQ(account.notConverted[1].path, QStringLiteral("area/quiet.are"));
    // The reason stays empty in the account. The words "(no reason was given)" come in only when
    // AccountText writes it out.
    EXPECT_EQ(account.notConverted[1].why, QString());
}

// The log and the output folder are named in full, as the desktop has no working directory to
// read a relative name against; what is not there is not offered, and a check has no log.
TEST(RunAccount, NamesTheLogAndTheOutputFolderInFull) {
    TempDir dir;
    // The relative names "new" and "Vantrel.log" used below are read against this directory.
    WorkingDirectory here(dir.Path());
    const std::vector<FileReport> failed = {Report("a.class", false, "bad")};
    // The temporary folder may be reached through a symbolic link, so both sides of the comparison
    // are brought to their canonical form.
    const QString whole = QDir(QString::fromStdString(dir.Path())).canonicalPath();
    struct Case {
        const char* name;
        bool logThere;
        bool outputThere;
        bool checkOnly;
        QString logFile;
        QString outputFolder;
    };
    const Case cases[] = {
        {"both there", true, true, false, whole + "/Vantrel.log", whole + "/new"},
        {"a check writes no log", true, true, true, "", whole + "/new"},
        {"no log yet", false, true, false, "", whole + "/new"},
        {"no output folder", true, false, false, whole + "/Vantrel.log", ""},
    };
    for (const Case& c : cases) {
        // The cases share one folder, so what an earlier case made is removed first. Otherwise "no
        // log yet" would find the log of the case before it.
        std::filesystem::remove_all(dir / "new");
        std::filesystem::remove(dir / "Vantrel.log");
        // An empty file is enough: the log is offered because it exists, whatever it holds.
        if (c.logThere) WriteFile(dir / "Vantrel.log", "");
        if (c.outputThere) std::filesystem::create_directory(dir / "new");
        ConversionSettings settings;
        settings.outputDirectory = "new";
        settings.checkOnly = c.checkOnly;
        const RunAccount account = AccountOf(failed, settings, "Vantrel.log");
        EXPECT_EQ(QFileInfo(account.logFile).canonicalFilePath(), c.logFile) << c.name;
        EXPECT_EQ(QFileInfo(account.outputFolder).canonicalFilePath(), c.outputFolder) << c.name;
        // Checked on the account's own string, because canonicalFilePath() above turns a relative
        // name into a full one and would hide the difference.
        EXPECT_TRUE(account.logFile.isEmpty() || QFileInfo(account.logFile).isAbsolute()) << c.name;
        EXPECT_TRUE(account.outputFolder.isEmpty() || QFileInfo(account.outputFolder).isAbsolute())
            << c.name;
    }
}

// A run of two files, one not converted, told to the interface as the run tells it.
void RunTwoFilesOneFailing(DialogUserInterface& ui) {
    // The arguments are the files done so far, the total and the file now being read.
    ui.Progress(0, 2, "/mud/classes/broken.class");
    // This comes before the file's FileDone, so it is the file's own box and not the summary. It
    // is the first box the tests see.
    ui.ShowBox("ParseNumber: bad format. (n)");
    ui.FileDone(Report("/mud/classes/broken.class", false, "ParseNumber: bad format. (n)"));
    ui.Progress(1, 2, "/mud/classes/mage.class");
    ui.FileDone(Report("/mud/classes/mage.class", true));
    // All files are done and no name is given: from here on a box may be the last one of the run.
    ui.Progress(2, 2, "");
    // This box is held back until ShowLastBox brings the account or another box follows it.
    ui.ShowBox("Done.  1 Files Converted.");
}

TEST(FailureBox, TheSummaryTakesTheAccountAndOffersWhatItNames) {
    struct Case {
        const char* name;
        QString logFile;
        QString outputFolder;
        // The captions of the offers in the order they stand on the box.
        std::vector<std::string> offers;
        const char* text;
    };
    const Case cases[] = {
        {"log and folder",
         "/mud/Vantrel.log",
         "/mud/new",
         {"Open Log", "Open Output Folder"},
         "Done.  1 Files Converted.\n\nFiles not converted:\n"
         "/mud/classes/broken.class: ParseNumber: bad format. (n)\n\nLog file: /mud/Vantrel.log"},
        {"a check",
         "",
         "/mud/new",
         {"Open Output Folder"},
         "Done.  1 Files Converted.\n\nFiles not converted:\n"
         "/mud/classes/broken.class: ParseNumber: bad format. (n)"},
        {"neither there",
         "",
         "",
         {},
         "Done.  1 Files Converted.\n\nFiles not converted:\n"
         "/mud/classes/broken.class: ParseNumber: bad format. (n)"},
    };
    // The log and the folder vary independently of the failure, which is the same in each case. An
    // empty path must take away its offer, and an empty log its line in the text too.
    for (const Case& c : cases) {
        QDialog owner;
        ModalAnswerer answerer;
        DialogUserInterface ui(&owner);
        RunTwoFilesOneFailing(ui);
        // Finish comes before the account and must not let the held summary out: only the file's
        // own box has been shown by then.
        ui.Finish();
        ASSERT_EQ(answerer.Boxes().size(), 1u) << "the summary waits for the account";
        RunAccount account;
        account.notConverted = {{"/mud/classes/broken.class", "ParseNumber: bad format. (n)"}};
        account.logFile = c.logFile;
        account.outputFolder = c.outputFolder;
        ui.ShowLastBox(account);
        ASSERT_EQ(answerer.Boxes().size(), 2u) << c.name;
        // Entry 0 is the file's own box, so entry 1 is the summary with the account added after a
        // blank line.
        EXPECT_EQ(answerer.Boxes()[1], c.text) << c.name;
        // The summary begins with "Done.", yet one file that was not converted is enough to make
        // the box a warning.
        EXPECT_EQ(answerer.BoxKinds()[1], BoxKind::Warning) << c.name;
        EXPECT_EQ(answerer.BoxOffers()[1], c.offers) << c.name;
    }
}

TEST(FailureBox, EachOfferAsksTheOpenerForItsUrl) {
    struct Case {
        QString caption;
        QUrl url;
    };
    // Both paths contain a space, and the comparison is between QUrl values, so the test does not
    // depend on how a space is written in a URL.
    const Case cases[] = {
        {"Open Log", QUrl::fromLocalFile("/mud/run one/Vantrel.log")},
        {"Open Output Folder", QUrl::fromLocalFile("/mud/new areas")},
    };
    for (const Case& c : cases) {
        QDialog owner;
        OpenRequests requests;
        ModalAnswerer answerer;
        answerer.AnswerBoxesWith([&](CMessageBox& box) {
            // The file's own box, before the last one, offers nothing.
            QPushButton* button = ButtonCalled(box, c.caption);
            if (!button) return;
            // click() runs the button's handler before it returns, so the next line sees the box
            // as the offer left it.
            button->click();
            EXPECT_TRUE(box.isVisible()) << "the box stays open for the other offer";
        });
        DialogUserInterface ui(&owner, requests.Opener());
        RunTwoFilesOneFailing(ui);
        RunAccount account;
        account.notConverted = {{"/mud/classes/broken.class", "ParseNumber: bad format. (n)"}};
        account.logFile = "/mud/run one/Vantrel.log";
        account.outputFolder = "/mud/new areas";
        ui.ShowLastBox(account);
        // The account names both the log and the folder, but one button is clicked in each pass.
        // Exactly one URL shows that an offer opens its own target and not the other's as well.
        EXPECT_EQ(requests.urls, std::vector<QUrl>{c.url}) << c.caption.toStdString();
    }
}

// A run in which every file was converted keeps its summary as it is, without offers.
TEST(FailureBox, AllConvertedShowsTheSummaryAlone) {
    QDialog owner;
    ModalAnswerer answerer;
    {
        // The interface is destroyed before the boxes are looked at, so a box shown on its way out
        // would be counted too.
        DialogUserInterface ui(&owner);
        ui.Progress(0, 1, "/mud/classes/mage.class");
        ui.FileDone(Report("/mud/classes/mage.class", true));
        ui.Progress(1, 1, "");
        ui.ShowBox("Done.  1 Files Converted.");
        // The log and the folder are named, but no failure, warning or writing is recorded, and
        // naming them alone must not bring an offer.
        RunAccount account;
        account.logFile = "/mud/Vantrel.log";
        account.outputFolder = "/mud/new";
        ui.ShowLastBox(account);
    }
    EXPECT_EQ(answerer.Boxes(), std::vector<std::string>{"Done.  1 Files Converted."});
    EXPECT_EQ(answerer.BoxKinds(), std::vector<BoxKind>{BoxKind::Information});
    // The inner braces are one box with an empty list of offers, not an empty list of boxes.
    EXPECT_EQ(answerer.BoxOffers(), std::vector<std::vector<std::string>>{{}});
}

// A run that ended without a summary and without a box of its own still names its failures.
TEST(FailureBox, WithoutALastBoxTheAccountStandsAlone) {
    QDialog owner;
    ModalAnswerer answerer;
    DialogUserInterface ui(&owner);
    // Neither a box nor a FileDone follows, so the interface holds no text to which the account
    // could be added.
    ui.Progress(0, 1, "/mud/classes/broken.class");
    ui.Finish();
    RunAccount account;
    account.notConverted = {{"/mud/classes/broken.class", ""}};
    ui.ShowLastBox(account);
    // The text starts directly with the heading: without a summary there is no blank line before
    // it.
    EXPECT_EQ(answerer.Boxes(),
              std::vector<std::string>{"Files not converted:\n/mud/classes/broken.class: (no "
                                       "reason was given)"});
    EXPECT_EQ(answerer.BoxKinds(), std::vector<BoxKind>{BoxKind::Warning});
}

// A box of the run shown after every file but followed by another is not the last one: it is
// shown as it was, and only the last takes the account.
TEST(FailureBox, OnlyTheLastBoxTakesTheAccount) {
    QDialog owner;
    ModalAnswerer answerer;
    DialogUserInterface ui(&owner);
    RunTwoFilesOneFailing(ui);
    // The summary was being held as the last box. This one takes its place, so the summary is
    // shown now without the account.
    ui.ShowBox("ERROR 2 Opening or Writing Log: Vantrel.log");
    RunAccount account;
    account.notConverted = {{"/mud/classes/broken.class", "ParseNumber: bad format. (n)"}};
    ui.ShowLastBox(account);
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(answerer.Boxes(),
              (std::vector<std::string>{"ParseNumber: bad format. (n)", "Done.  1 Files Converted.",
                                        "ERROR 2 Opening or Writing Log: Vantrel.log\n\nFiles not "
                                        "converted:\n/mud/classes/broken.class: ParseNumber: bad "
                                        "format. (n)"}));
}

// A box with both offers, built without the interface and opened with show() rather than exec(),
// so that the test goes on and can press its keys and buttons.
struct ShownBoxWithOffers {
    // Declared before the box, so it is destroyed after it: the openers held by the box point
    // here.
    OpenRequests requests;
    CMessageBox box{QStringLiteral("Done.  0 Files Converted.\n\nFiles not converted:\n"
                                   "/mud/classes/broken.class: ParseNumber: bad format. (n)"),
                    nullptr, BoxKind::Warning};

    ShownBoxWithOffers() {
        box.OfferToOpen(QStringLiteral("Open Log"), QUrl::fromLocalFile("/mud/Vantrel.log"),
                        requests.Opener());
        box.OfferToOpen(QStringLiteral("Open Output Folder"), QUrl::fromLocalFile("/mud/new"),
                        requests.Opener());
        box.show();
        // Keyboard focus follows the active window, so the box is made active before a test asks
        // for its focus widget or sends it keys.
        QApplication::setActiveWindow(&box);
        // A fatal assertion returns from its function and cannot be used in a constructor, so a
        // box that fails to become active is only recorded here.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    }
};

TEST(FailureBox, EnterMeansOkUntilTheUserMovesToAnOffer) {
    {
        ShownBoxWithOffers shown;
        EXPECT_EQ(shown.box.focusWidget(), shown.box.OkButton());
        EXPECT_TRUE(shown.box.OkButton()->isDefault());
        // The key goes to the widget that has the focus, as it would for a user who presses Enter
        // as soon as the box opens.
        QTest::keyClick(shown.box.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(shown.box.isVisible());
        EXPECT_EQ(shown.box.result(), QDialog::Accepted);
        EXPECT_TRUE(shown.requests.urls.empty()) << "OK opens nothing";
    }
    // Each key gets a new box, so the focus starts on OK again and the list of requests is empty.
    for (Qt::Key press : {Qt::Key_Return, Qt::Key_Space}) {
        ShownBoxWithOffers shown;
        QPushButton* openLog = ButtonCalled(shown.box, QStringLiteral("Open Log"));
        ASSERT_NE(openLog, nullptr);
        // Tab goes round the buttons; it reaches Open Log before it comes back to OK.
        for (int i = 0; i < 3 && shown.box.focusWidget() != openLog; ++i)
            QTest::keyClick(shown.box.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(shown.box.focusWidget(), openLog);
        // Return must press the offer that has the focus, not OK, although OK was the default when
        // the box opened.
        QTest::keyClick(openLog, press);
        EXPECT_EQ(shown.requests.urls, std::vector<QUrl>{QUrl::fromLocalFile("/mud/Vantrel.log")});
        EXPECT_TRUE(shown.box.isVisible()) << "the box stays open";
    }
}

TEST(FailureBox, AnOfferNothingCanOpenSaysSo) {
    ShownBoxWithOffers shown;
    // The openers were handed over in the constructor. They read this value when called, so the
    // change still reaches them.
    shown.requests.succeeds = false;
    std::string said;
    // Queued before the click, because the click does not return while the refusal is open. The
    // timer fires inside the refusal's own event loop, reads its text and closes it.
    QTimer::singleShot(0, [&] {
        if (auto* refusal = qobject_cast<CMessageBox*>(QApplication::activeModalWidget())) {
            said = refusal->Text().toStdString();
            refusal->accept();
        }
    });
    ButtonCalled(shown.box, QStringLiteral("Open Output Folder"))->click();
    // The user is told the plain path, not the file URL that the opener was given. If no refusal
    // came up, said is still empty and this fails.
    EXPECT_EQ(said, "Nothing on this desktop could open /mud/new.");
    EXPECT_TRUE(shown.box.isVisible());
}

TEST(FailureBox, RendersIntoAPicture) {
    OpenRequests requests;
    CMessageBox box(QStringLiteral("Done.  1 Files Converted.\n"
                                   "There were 2 warnings. See Log file for details.\n\n"
                                   "Files not converted:\n"
                                   "/home/admin/mud/classes/broken.class: ParseNumber: bad "
                                   "format. (n)\n"
                                   "/home/admin/mud/classes/necro.class: Cannot open "
                                   "/home/admin/new/classes/Ne/cro.class for writing\n\n"
                                   "Log file: /home/admin/mud/Vantrel.log"),
                    nullptr, BoxKind::Warning);
    box.OfferToOpen(QStringLiteral("Open Log"), QUrl::fromLocalFile("/home/admin/mud/Vantrel.log"),
                    requests.Opener());
    box.OfferToOpen(QStringLiteral("Open Output Folder"),
                    QUrl::fromLocalFile("/home/admin/new/classes"), requests.Opener());
    box.show();
    // Waiting until the box is exposed is enough here: it is only painted and gets no keys, so it
    // need not be active.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QPixmap picture = box.grab();
    ASSERT_FALSE(picture.isNull());
    // Only the folder of the configured screenshot path is used, and the picture gets a file name
    // of its own beside it.
    const QString path = QFileInfo(QStringLiteral(VANTREL_SCREENSHOT_PATH)).absolutePath() +
                         QStringLiteral("/vantrel-failure-box.png");
    // mkpath also succeeds when the folder already exists, so repeated runs pass.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    // Every button shows its whole caption.
    for (const QPushButton* button : box.findChildren<QPushButton*>()) {
        // The size hint is the width the style wants for the caption, so a narrower button could
        // cut it off.
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
}

}  // namespace

namespace {

// A run that converted every file still offers what it has: the log when it counted warnings
// (and names it), the output folder when it wrote into it.
TEST(FailureBox, WarningsOfferTheLogAndWritingOffersTheFolder) {
    struct Case {
        const char* name;
        uint32_t warnings;
        bool wrote;
        const char* summary;
        std::string shown;
        std::vector<std::string> offers;
    };
    // The log is offered when warnings is above zero, and its path is then added to the text. The
    // folder is offered when wrote is true, and the text does not mention it.
    const Case cases[] = {
        {"warned and wrote",
         2,
         true,
         "Done.  1 Files Converted.\nThere were 2 warnings. See Log file for details.",
         "Done.  1 Files Converted.\nThere were 2 warnings. See Log file for details.\n\nLog "
         "file: /mud/Vantrel.log",
         {"Open Log", "Open Output Folder"}},
        {"wrote",
         0,
         true,
         "Done.  1 Files Converted.",
         "Done.  1 Files Converted.",
         {"Open Output Folder"}},
        {"wrote nothing", 0, false, "Done.  0 Files Converted.", "Done.  0 Files Converted.", {}},
    };
    for (const Case& c : cases) {
        QDialog owner;
        ModalAnswerer answerer;
        DialogUserInterface ui(&owner);
        // No file is reported first, so the summary is the only box and stands at entry 0.
        ui.Progress(1, 1, "");
        ui.ShowBox(c.summary);
        RunAccount account;
        // The same log and folder are named in each case, so only warnings and wrote can make the
        // offers differ.
        account.logFile = QStringLiteral("/mud/Vantrel.log");
        account.outputFolder = QStringLiteral("/mud/new");
        account.warnings = c.warnings;
        account.wrote = c.wrote;
        ui.ShowLastBox(account);
        ASSERT_EQ(answerer.Boxes().size(), 1u) << c.name;
        EXPECT_EQ(answerer.Boxes()[0], c.shown) << c.name;
        EXPECT_EQ(answerer.BoxOffers()[0], c.offers) << c.name;
    }
}

// Enter after an offer was clicked means OK again, not a second press of the offer.
TEST(FailureBox, AfterAnOfferIsClickedEnterMeansOk) {
    ShownBoxWithOffers shown;
    QPushButton* openLog = ButtonCalled(shown.box, QStringLiteral("Open Log"));
    ASSERT_NE(openLog, nullptr);
    // A real mouse click, unlike click(), can also move the focus to the button, which is the
    // situation this test is about.
    QTest::mouseClick(openLog, Qt::LeftButton);
    EXPECT_EQ(shown.requests.urls.size(), 1u);
    // Were the focus still on Open Log, the Return below would press it again and the log would be
    // opened twice.
    EXPECT_EQ(shown.box.focusWidget(), shown.box.OkButton());
    QTest::keyClick(shown.box.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(shown.box.isVisible());
    EXPECT_EQ(shown.requests.urls.size(), 1u) << "Enter opened nothing more";
}

}  // namespace

namespace {

// A 292-character path is broken for showing after its slashes, so that the reason after it stays
// on the box; the box's text is the path as it is.
TEST(FailureBox, ALongPathIsBrokenSoItsReasonStaysOnTheBox) {
    std::string path = "/srv";
    while (path.size() < 280) path += "/a-long-folder-name";
    // Fifteen folders of 19 characters after "/srv" make 4 + 285 = 289, the first length not below
    // 280. The file name adds 14, which makes 303.
    path += "/Saltmarsh.are";
    const std::string text = path + ": Cannot open for writing: Permission denied";
    CMessageBox box(QString::fromStdString(text), nullptr, BoxKind::Warning);
    // Text() gives the message unbroken, and ShownText() gives it with the line breaks added for
    // display.
    EXPECT_EQ(box.Text().toStdString(), text);
    // The message has no line break of its own, so each break found here was added for showing.
    const QStringList lines = box.ShownText().split(QLatin1Char('\n'));
    EXPECT_GT(lines.size(), 2);
    // The limit of 104 characters includes the indent of a continued line.
    for (const QString& line : lines) EXPECT_LE(line.size(), 104) << line.toStdString();
    QString joined;
    // A continued line starts with four spaces. Taking them off and joining the lines must give
    // the message back exactly. The message has no run of four spaces itself, so nothing of its
    // own is removed.
    for (const QString& line : lines)
        joined += line.startsWith(QStringLiteral("    ")) ? line.mid(4) : line;
    EXPECT_EQ(joined.toStdString(), text) << "nothing is lost";
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Permission denied")));
}

}  // namespace
