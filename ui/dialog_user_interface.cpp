#include "ui/dialog_user_interface.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QProgressDialog>
#include <QString>
#include <memory>

#include "ui/list_entry_dialog.h"
#include "ui/message_box.h"

DialogUserInterface::DialogUserInterface(QWidget* owner) : m_owner(owner) {}

DialogUserInterface::~DialogUserInterface() {
    Finish();
}

void DialogUserInterface::ShowBox(const std::string& text) {
    CMessageBox box(QString::fromStdString(text), m_owner);
    box.exec();
}

std::optional<std::string> DialogUserInterface::EditList(ListKind kind,
                                                         const std::string& sourceText,
                                                         const std::string& listText) {
    const QString source = QString::fromStdString(sourceText);
    const QString list = QString::fromStdString(listText);
    std::unique_ptr<CListEntryDlg> dialog;
    if (kind == ListKind::Race) {
        dialog = std::make_unique<CRaceListDlg>(source, list, m_owner);
    } else {
        dialog = std::make_unique<CClassListDlg>(source, list, m_owner);
    }
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return dialog->ListText().toStdString();
}

void DialogUserInterface::Progress(std::size_t done, std::size_t total,
                                   const std::string& currentFile) {
    if (total <= kProgressAbove) return;
    // The run reports its end as every file done: the summary box follows alone.
    if (done >= total) {
        Finish();
        return;
    }
    if (!m_progress) {
        // The run cannot be stopped half way, so the dialog offers no Cancel.
        m_progress = new QProgressDialog(m_owner);
        m_progress->setWindowTitle(QStringLiteral("Converting"));
        m_progress->setCancelButton(nullptr);
        m_progress->setWindowModality(Qt::WindowModal);
        m_progress->setMinimumDuration(0);
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
        m_progress->setRange(0, static_cast<int>(total));
    }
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

void DialogUserInterface::Finish() {
    if (m_progress) {
        m_progress->close();
        delete m_progress;
    }
}
