// Runs that end before their last file, as the desktop user sees them: stopped from the progress
// window or from a file's box, or ended by an error, and what the closing box then tells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/log_file.h"
#include "core/messages.h"
#include "tests/support/test_files.h"
#include "tests/ui/modal_answerer.h"
#include "ui/convert_dialog.h"
#include "ui/log_place.h"

namespace {

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string FileName(std::size_t i) {
    return "/mud/classes/c" + std::to_string(i) + ".class";
}

// A run of `total` files that converts each one, asking before each whether to stop; while the
// file `waitAt` is at hand it waits for the user to stop it. Each file says something, so that
// an interactive run has a box for it.
RunOutcome CountingRun(UserInterface& ui, std::size_t total, std::size_t waitAt) {
    RunOutcome outcome;
    outcome.gathered = total;
    for (std::size_t i = 0; i < total; ++i) {
        if (ui.StopRequested()) {
            outcome.end = RunEnd::Stopped;
            for (std::size_t j = i; j < total; ++j) outcome.notReached.push_back(FileName(j));
            ui.Progress(total, total, "");
            return outcome;
        }
        ui.Progress(i, total, FileName(i));
        // The user's answer comes on the window's thread; the run waits a while for it.
        for (int tries = 0; i == waitAt && !ui.StopRequested() && tries < 10000; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ui.ShowBox("Class File Created:\n" + FileName(i));
        FileReport report;
        report.path = FileName(i);
        report.converted = true;
        ++outcome.converted;
        ui.FileDone(report);
        outcome.files.push_back(report);
    }
    ui.Progress(total, total, "");
    ui.ShowBox("Done.  " + std::to_string(total) + " Files Converted.");
    outcome.end = RunEnd::Finished;
    return outcome;
}

struct RunWindow {
    MessageScope messages;
    TempDir dir;
    CConvertDlg dialog;

    explicit RunWindow(std::function<RunOutcome(UserInterface&)> run) {
        dialog.SetConvertRun(
            [run](const ConversionSettings&, UserInterface& ui) { return run(ui); });
        dialog.SetUrlOpener([](const QUrl&) { return true; });
        dialog.InputPathField()->setText(QStringLiteral("/mud/classes/class.lst"));
        dialog.OutputDirectoryField()->setText(QString::fromStdString(dir.Path()));
        dialog.LogFileField()->setText(QString::fromStdString(dir / "Vantrel.log"));
        dialog.show();
    }
};

// Presses the progress window's Cancel, Escape in it, or its close button, once it shows.
class ProgressStopper {
  public:
    enum class How { Cancel, Escape, Close };
    explicit ProgressStopper(How how) : m_how(how) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Try(); });
        m_timer.start();
    }
    bool Stopped() const { return m_stopped; }
    QString LabelAfter() const { return m_label; }

  private:
    void Try() {
        if (m_stopped) return;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(top);
            if (!progress || !progress->isVisible()) continue;
            QPushButton* cancel = progress->findChild<QPushButton*>();
            if (m_how == How::Cancel && cancel) cancel->click();
            if (m_how == How::Escape) QTest::keyClick(progress, Qt::Key_Escape);
            if (m_how == How::Close) progress->close();
            m_stopped = true;
            m_label = progress->labelText();
            m_visibleAfter = progress->isVisible();
        }
    }

    How m_how;
    QTimer m_timer;
    bool m_stopped = false;
    bool m_visibleAfter = false;
    QString m_label;
};

TEST(StopARun, CancelEscapeAndTheCloseButtonStopTheRunAfterTheFilesInHand) {
    for (ProgressStopper::How how : {ProgressStopper::How::Cancel, ProgressStopper::How::Escape,
                                     ProgressStopper::How::Close}) {
        RunWindow window([](UserInterface& ui) { return CountingRun(ui, 10, 0); });
        window.dialog.AutomaticButton()->click();
        ModalAnswerer answerer;
        ProgressStopper stopper(how);
        window.dialog.ConvertButton()->click();
        EXPECT_TRUE(stopper.Stopped());
        EXPECT_EQ(stopper.LabelAfter(), QStringLiteral("Stopping after the files in hand..."));
        ASSERT_EQ(answerer.Boxes().size(), 1u)
            << "the closing box alone: " << static_cast<int>(how) << answerer.Boxes()[0];
        const std::string& box = answerer.Boxes().back();
        EXPECT_TRUE(Holds(box,
                          "The run was stopped on request before its last file.\n"
                          "1 of 10 files were converted. Not reached, so not converted:\n"
                          "    " +
                              FileName(1)))
            << box;
        EXPECT_TRUE(Holds(box, "    " + FileName(9) + "\nThe log was meant to be at " +
                                   window.dir / "Vantrel.log" + "."))
            << box;
        EXPECT_FALSE(Holds(box, "Done.")) << box;
        EXPECT_EQ(answerer.BoxKinds().back(), BoxKind::Warning);
        EXPECT_TRUE(window.dialog.isVisible());
        EXPECT_TRUE(window.dialog.ConvertButton()->isEnabled());
    }
}

// Closing the window during a run stops the run first; the window closes once it has.
TEST(StopARun, ClosingTheWindowStopsTheRunThenCloses) {
    RunWindow* shown = nullptr;
    RunWindow window([&shown](UserInterface& ui) {
        // The user closes the window while the first file is at hand.
        QMetaObject::invokeMethod(
            &shown->dialog, [&] { shown->dialog.reject(); }, Qt::BlockingQueuedConnection);
        return CountingRun(ui, 2, 5);
    });
    shown = &window;
    window.dialog.AutomaticButton()->click();
    ModalAnswerer answerer;
    window.dialog.ConvertButton()->click();
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_TRUE(Holds(answerer.Boxes()[0], "The run was stopped on request"))
        << answerer.Boxes()[0];
    EXPECT_FALSE(window.dialog.isVisible());
    EXPECT_EQ(window.dialog.result(), QDialog::Rejected);
}

// Each file's box offers Stop and "Don't show again for this run"; the first ends the run as
// Cancel does, the second lets it go on without the files' boxes, which the closing box lists.
TEST(StopARun, AFilesBoxOffersStopAndToShowNoMoreBoxes) {
    {
        RunWindow window([](UserInterface& ui) { return CountingRun(ui, 5, 99); });
        ModalAnswerer answerer;
        answerer.AnswerBoxesWith([](CMessageBox& box) {
            for (QPushButton* choice : box.ChoiceButtons())
                if (choice->text() == QStringLiteral("Stop")) choice->click();
        });
        window.dialog.ConvertButton()->click();
        ASSERT_EQ(answerer.Boxes().size(), 2u);
        EXPECT_EQ(answerer.Boxes()[0], "Class File Created:\n" + FileName(0));
        EXPECT_EQ(answerer.BoxChoices()[0],
                  (std::vector<std::string>{"Stop", "Don't show again for this run"}));
        EXPECT_TRUE(Holds(answerer.Boxes()[1], "1 of 5 files were converted."))
            << answerer.Boxes()[1];
        EXPECT_TRUE(answerer.BoxChoices()[1].empty()) << "the closing box is no file's";
    }
    {
        RunWindow window([](UserInterface& ui) { return CountingRun(ui, 4, 99); });
        ModalAnswerer answerer;
        answerer.AnswerBoxesWith([](CMessageBox& box) {
            for (QPushButton* choice : box.ChoiceButtons())
                if (choice->text() == QStringLiteral("Don't show again for this run"))
                    choice->click();
        });
        window.dialog.ConvertButton()->click();
        ASSERT_EQ(answerer.Boxes().size(), 2u);
        EXPECT_EQ(answerer.Boxes()[1],
                  "Done.  4 Files Converted.\n\nFiles whose boxes were not "
                  "shown:\n" +
                      FileName(1) + ": converted\n" + FileName(2) + ": converted\n" + FileName(3) +
                      ": converted");
    }
}

// A run that an error ended part-way says so in its closing box: why, how many of its files were
// converted, which it never reached, and where the log was meant to be.
TEST(PartWay, ARunEndedByAnErrorSaysWhatItDidAndWhatNot) {
    RunWindow window([](UserInterface&) {
        RunOutcome outcome;
        outcome.end = RunEnd::Failed;
        outcome.gathered = 4;
        outcome.converted = 1;
        FileReport first;
        first.path = FileName(0);
        first.converted = true;
        outcome.files.push_back(first);
        outcome.notReached = {FileName(1), FileName(2), FileName(3)};
        outcome.pending = {"Class File Created:", "ERROR 5 Opening or Writing Log: Vantrel.log"};
        return outcome;
    });
    ModalAnswerer answerer;
    window.dialog.ConvertButton()->click();
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_EQ(answerer.Boxes()[0],
              "Class File Created:\nERROR 5 Opening or Writing Log: Vantrel.log\n\n"
              "The run ended before its last file: the log could not be written\n"
              "1 of 4 files were converted. Not reached, so not converted:\n    " +
                  FileName(1) + "\n    " + FileName(2) + "\n    " + FileName(3) +
                  "\nThe log was meant to be at " + window.dir / "Vantrel.log" + ".");
    EXPECT_EQ(answerer.BoxKinds()[0], BoxKind::Warning);
}

TEST(PartWay, TheLogPlaceIsCheckedWithoutLeavingAFileBehind) {
    TempDir dir;
    EXPECT_EQ(LogRefusal(dir / "new.log"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "new.log"));
    WriteFile(dir / "old.log", "kept\n");
    EXPECT_EQ(LogRefusal(dir / "old.log"), "");
    EXPECT_EQ(ReadFile(dir / "old.log"), "kept\n");
    EXPECT_TRUE(Holds(LogRefusal(dir / "none/new.log"), "No such file or directory"));
}

}  // namespace
