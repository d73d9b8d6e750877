#include "ui/dialog_user_interface.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QString>
#include <QStringDecoder>
#include <memory>

#include "core/messages.h"
#include "driver/message_routing.h"
#include "ui/list_entry_dialog.h"

namespace {

// Why a file's box would have been shown, on one line.
std::string WhyShown(const FileReport& file) {
    std::string why;
    if (!file.converted) {
        why = file.failure.empty() ? std::string("not converted") : file.failure;
    } else {
        why = "converted";
        if (file.warnings == 1) why += ", 1 warning";
        if (file.warnings > 1) why += ", " + std::to_string(file.warnings) + " warnings";
    }
    for (char& c : why)
        if (c == '\n' || c == '\r') c = ' ';
    return why;
}

// A failed file's box with the reason the list of failed files gives for it, where the file's
// own messages stop short of it: an output that could not be opened or written is logged as
// "Cannot open out/Harbor.are for writing" alone, and its box adds the system's reason
// ("out: Permission denied") on a line of its own.
std::string WithFailureReason(const std::string& text, const FileReport& file) {
    if (file.converted || file.failure.empty() || text.find(file.failure) != std::string::npos)
        return text;
    for (std::size_t i = 0; i < file.messages.Size(); ++i) {
        const std::string said(file.messages[i]);
        if (file.failure.rfind(said + ": ", 0) != 0) continue;
        // A message after it (the system's own words) already says why.
        if (i + 1 < file.messages.Size()) return text;
        const std::string why = file.failure.substr(said.size() + 2);
        if (text.find(why) != std::string::npos) return text;
        return text + "\n" + why;
    }
    return text;
}

}  // namespace

DialogUserInterface::DialogUserInterface(QWidget* owner, UrlOpener opener)
    : m_owner(owner), m_opener(std::move(opener)) {}

DialogUserInterface::~DialogUserInterface() {
    ShowLastBox(RunAccount());
}

void DialogUserInterface::ShowBox(const std::string& text) {
    if (m_inFile) {
        m_waitingBoxes.push_back(text);
        return;
    }
    if (!m_filesOver) {
        ShowNow(text, KindOutsideAFile(text));
        return;
    }
    // Only the last box of all takes the account; one before it is shown as it comes.
    ShowHeldBox();
    m_lastBox = text;
}

// A box held back as the last one that turns out not to be: the run went on after it.
void DialogUserInterface::ShowHeldBox() {
    if (!m_lastBox) return;
    const std::string text = std::move(*m_lastBox);
    m_lastBox.reset();
    ShowNow(text, KindOutsideAFile(text));
}

void DialogUserInterface::ShowNow(const std::string& text, BoxKind kind) {
    CMessageBox box(QString::fromStdString(text), m_owner, kind);
    box.exec();
}

void DialogUserInterface::ShowLastBox(const RunAccount& account) {
    Finish();
    if (!m_lastBox && account.Empty() && m_boxesNotShown.empty()) return;
    std::string text = m_lastBox.value_or(std::string());
    m_lastBox.reset();
    const BoxKind kind = account.Empty() ? KindOutsideAFile(text) : BoxKind::Warning;
    ShowLast(text, kind, account);
}

// The account goes under the box's own texts after an empty line, and the box offers what the
// account names.
void DialogUserInterface::ShowLast(const std::string& text, BoxKind kind,
                                   const RunAccount& account) {
    QString shown = QString::fromStdString(text);
    if (const QString told = AccountText(account); !told.isEmpty()) {
        if (!shown.isEmpty()) shown += QStringLiteral("\n\n");
        shown += told;
    }
    const QString notShown = TakeBoxesNotShown();
    if (!notShown.isEmpty()) {
        if (!shown.isEmpty()) shown += QStringLiteral("\n\n");
        shown += notShown;
    }
    CMessageBox box(shown, m_owner, kind);
    // The log for a run with something to look up in it; the output folder for one that wrote
    // into it.
    if ((!account.Empty() || account.warnings > 0) && !account.logFile.isEmpty())
        box.OfferToOpen(QStringLiteral("Open Log"), QUrl::fromLocalFile(account.logFile), m_opener);
    if ((!account.Empty() || account.wrote) && !account.outputFolder.isEmpty())
        box.OfferToOpen(QStringLiteral("Open Output Folder"),
                        QUrl::fromLocalFile(account.outputFolder), m_opener);
    box.exec();
}

// A file's boxes offer to stop the run, or to go on without them. Once the user chose either,
// the file's further boxes are not shown.
void DialogUserInterface::ShowWaitingBoxes(BoxKind kind, const FileReport* file) {
    std::vector<std::string> boxes;
    boxes.swap(m_waitingBoxes);
    if (boxes.empty() || StopRequested()) return;
    if (m_fileBoxesHidden) {
        if (file) m_boxesNotShown.emplace_back(file->path, WhyShown(*file));
        return;
    }
    for (const std::string& text : boxes) {
        if (m_fileBoxesHidden || StopRequested()) return;
        const std::string shown = file ? WithFailureReason(text, *file) : text;
        CMessageBox box(QString::fromStdString(shown), m_owner, kind);
        QPushButton* stop = box.AddChoice(QStringLiteral("Stop"));
        QPushButton* hide = box.AddChoice(QStringLiteral("Don't show again for this run"));
        box.exec();
        if (box.Chosen() == stop) RequestStop();
        if (box.Chosen() == hide) m_fileBoxesHidden = true;
    }
}

QString DialogUserInterface::TakeBoxesNotShown() {
    if (m_boxesNotShown.empty()) return QString();
    QString text = QStringLiteral("Files whose boxes were not shown:");
    for (const auto& [path, why] : m_boxesNotShown)
        text += QStringLiteral("\n%1: %2")
                    .arg(QString::fromStdString(path), QString::fromStdString(why));
    m_boxesNotShown.clear();
    return text;
}

void DialogUserInterface::RequestStop() {
    m_stopRequested = true;
    if (m_progress) m_progress->setLabelText(QStringLiteral("Stopping after the files in hand..."));
}

// The run's summary begins "Done." and has further lines only for warnings and references no
// area defines; every other box outside a file ends or stops the run.
BoxKind DialogUserInterface::KindOutsideAFile(const std::string& text) const {
    const bool summary = text.rfind("Done.", 0) == 0;
    const bool plainSummary = summary && text.find('\n') == std::string::npos;
    return plainSummary && m_filesNotConverted == 0 ? BoxKind::Information : BoxKind::Warning;
}

void DialogUserInterface::FileDone(const FileReport& report) {
    m_inFile = false;
    if (!report.converted) ++m_filesNotConverted;
    ShowWaitingBoxes(
        report.converted && report.warnings == 0 ? BoxKind::Information : BoxKind::Warning,
        &report);
}

std::optional<std::string> DialogUserInterface::EditList(ListKind kind,
                                                         const std::string& sourceText,
                                                         const std::string& listText) {
    ShowHeldBox();
    const QString source = QString::fromStdString(sourceText);
    // Names are bytes from the game's files. Text that is not UTF-8 is shown byte for byte
    // (as Latin-1) and goes back the same way, so that the names the user leaves alone keep
    // every byte.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString list = utf8(QByteArrayView(listText.data(), static_cast<qsizetype>(listText.size())));
    const bool bytewise = utf8.hasError();
    if (bytewise)
        list = QString::fromLatin1(listText.data(), static_cast<qsizetype>(listText.size()));
    std::unique_ptr<CListEntryDlg> dialog;
    if (kind == ListKind::Race) {
        dialog = std::make_unique<CRaceListDlg>(source, list, m_owner);
    } else {
        dialog = std::make_unique<CClassListDlg>(source, list, m_owner);
    }
    const QString shown = dialog->ListText();
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QString edited = dialog->ListText();
    // Accepted as it was shown, the list is the one given, to the byte.
    if (edited == shown) return listText;
    return bytewise ? edited.toLatin1().toStdString() : edited.toStdString();
}

void DialogUserInterface::Progress(std::size_t done, std::size_t total,
                                   const std::string& currentFile) {
    // A file whose end was never reported leaves its boxes behind: they are shown now.
    ShowWaitingBoxes(BoxKind::Warning);
    if (done < total) ShowHeldBox();
    m_inFile = done < total;
    if (StopRequested() && total > kProgressAbove && done < total) return;
    m_filesOver = done >= total;
    if (total <= kProgressAbove) return;
    // The run reports its end as every file done: the summary box follows alone.
    if (done >= total) {
        CloseProgress();
        return;
    }
    OpenProgress();
    m_progress->setMaximum(static_cast<int>(total));
    // A long path is shortened in the middle, so the dialog keeps its width.
    const QFontMetrics metrics(m_progress->font());
    const QString path = metrics.elidedText(QString::fromStdString(currentFile), Qt::ElideMiddle,
                                            metrics.averageCharWidth() * 60);
    m_progress->setLabelText(QStringLiteral("%1 of %2: %3").arg(done + 1).arg(total).arg(path));
    m_progress->setValue(static_cast<int>(done));
    m_progress->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DialogUserInterface::LogWaiting(const std::string& logFile) {
    // The run waits inside a write: the text is painted once, and stays until the next file.
    OpenProgress();
    m_progress->setLabelText(
        QStringLiteral("%1 is locked by another process; the run waits for it.")
            .arg(QString::fromStdString(logFile)));
    m_progress->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DialogUserInterface::OpenProgress() {
    if (m_progress) return;
    m_progress = new QProgressDialog(m_owner);
    // File names come from the user's folders: a name that looks like markup is shown as it is.
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    m_progress->setLabel(label);
    m_progress->setWindowTitle(QStringLiteral("Converting"));
    // Cancel, the close button and Escape all stop the run after the files in hand; the dialog
    // stays until the run has stopped.
    m_progress->setCancelButtonText(QStringLiteral("Cancel"));
    auto stop = [this] {
        RequestStop();
        m_progress->show();
    };
    QObject::connect(m_progress, &QProgressDialog::canceled, m_progress, stop);
    QObject::connect(m_progress, &QDialog::rejected, m_progress, stop);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(0);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setRange(0, 0);
}

void DialogUserInterface::Finish() {
    m_inFile = false;
    m_filesOver = true;
    CloseProgress();
    ShowWaitingBoxes(BoxKind::Warning);
}

void DialogUserInterface::CloseProgress() {
    if (m_progress) {
        // Closed by the run, the dialog is no request to stop.
        m_progress->disconnect(m_progress);
        m_progress->close();
        delete m_progress;
    }
}

void ShowRunFault(UserInterface& ui, const std::exception& error) {
    try {
        ShowMessages(ui, error.what());
    } catch (const std::exception&) {
        theMessages.Clear();
        ui.ShowBox("Not enough memory to show what the run said.");
    }
}
