/*
 * Builds the modal window in which the user checks the race or class list of a run, and hands the
 * edited text back. The constructor turns CR LF into line feeds for the edit, and ListText() turns
 * them back, so a caller can compare ListText() before and after exec() to learn whether anything
 * was changed. One eventFilter() serves two installations: on the application for a short time
 * after each show, to swallow early keys, and on the list for good, to give Enter its meaning.
 */
#include "ui/list_entry_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/program_icon.h"

namespace {

struct ListEntryTexts {
    const char* caption;
    const char* heading;
    const char* noteFirstPart;
};

const ListEntryTexts kRaceTexts = {
    "List Entry",
    "Here is the list of Races for use in this Conversion.\nYou may edit the list, accept it, "
    "or cancel the conversion.  This list is from:",
    "Kestrune convert needs a list of races in the order that they are defined for the mud "
    "files being converted.  It is important to have the right list or else the converted "
    "files may have the wrong race names.  But if you",
};

const ListEntryTexts kClassTexts = {
    "Dialog",
    "Here is the list of Classes for use in this Conversion.\nYou may edit the list, accept "
    "it, or cancel the conversion.  This list is from:",
    "Kestrune convert needs a list of classes in the order that they are defined for the mud "
    "files being converted.  It is important to have the right list or else the converted "
    "files may have the wrong class names.  But if you",
};

// Ends the sentence that noteFirstPart breaks off after "But if you", for both kinds. It is a
// label of its own so that it can stand beside the buttons; a change to either part must keep the
// joined sentence whole.
const char* const kNoteSecondPart =
    "are not sure, then you can convert anyway, and edit the converted files later.";

// Enter accepts the dialog, so the way to a new line must be told.
const char* const kNewLineHint = "Ctrl+Enter starts a new line.";

QLabel* WrappedLabel(const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

CListEntryDlg::CListEntryDlg(ListKind kind, const QString& sourceText, const QString& listText,
                             QWidget* parent)
    : QDialog(parent) {
    // Every kind other than Race gets the class texts.
    const ListEntryTexts& texts = kind == ListKind::Race ? kRaceTexts : kClassTexts;
    setWindowTitle(QString::fromUtf8(texts.caption));
    setWindowIcon(ProgramIcon());
    setModal(true);

    m_source = new QLineEdit(sourceText);
    m_source->setReadOnly(true);
    m_source->setObjectName(QStringLiteral("source"));

    // The edit shows plain line feeds; ListText() puts the CR LF pairs back.
    m_list = new QPlainTextEdit;
    QString shown = listText;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_list->setPlainText(shown);
    // Without wrapping, one line on screen is one name, so the order of the names can be read off
    // directly.
    m_list->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into a name.
    m_list->setTabChangesFocus(true);
    m_list->setObjectName(QStringLiteral("list"));
    const QFontMetrics metrics(m_list->font());
    m_list->setMinimumWidth(metrics.horizontalAdvance(QLatin1Char('M')) * 11);
    m_list->setMinimumHeight(metrics.lineSpacing() * 11);
    // Enter accepts the dialog as everywhere else in it; Ctrl+Enter starts a new line.
    m_list->installEventFilter(this);

    m_accept = new QPushButton(QStringLiteral("Accept"));
    m_accept->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    // Enter on a focused Cancel presses Cancel; anywhere else it presses Accept.
    m_cancel->setAutoDefault(true);
    connect(m_accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* notes = new QVBoxLayout;
    notes->addWidget(WrappedLabel(texts.noteFirstPart));
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(WrappedLabel(kNoteSecondPart), 1);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    lastRow->addLayout(buttons);
    notes->addLayout(lastRow, 1);

    // The widgets above were made without a parent. The grid belongs to the dialog, and adding
    // them and the nested layouts to it makes the dialog their owner.
    auto* grid = new QGridLayout(this);
    grid->addWidget(WrappedLabel(texts.heading), 0, 0, 1, 2);
    grid->addWidget(m_source, 1, 0, 1, 2);
    grid->addWidget(m_list, 2, 0);
    grid->addLayout(notes, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    auto* hint = new QLabel(QString::fromUtf8(kNewLineHint));
    hint->setTextFormat(Qt::PlainText);
    hint->setObjectName(QStringLiteral("newLineHint"));
    grid->addWidget(hint, 3, 0, 1, 2);

    const QFontMetrics dialogMetrics(font());
    setMinimumWidth(dialogMetrics.averageCharWidth() * 60);
    m_list->setFocus();
}

// A last name typed without a line break is a name like the others: its line is ended too.
QString CListEntryDlg::ListText() const {
    // The line end is added before the conversion, so it becomes CR LF too: "Elf\nOrc" gives
    // "Elf\r\nOrc\r\n". An empty list stays empty rather than turning into one blank line.
    QString text = m_list->toPlainText();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void CListEntryDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_shown.start();
    // Filters on the application run before those on the widget itself, so early keys are stopped
    // whichever control has the focus. The timer has the dialog as its context and does not fire
    // once the dialog is gone.
    qApp->installEventFilter(this);
    QTimer::singleShot(kKeysTypedAheadMs, this, [this] { qApp->removeEventFilter(this); });
}

bool CListEntryDlg::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool keyEvent =
        type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    // Before the first show the timer is not valid and nothing is swallowed.
    if (keyEvent && m_shown.isValid() && m_shown.elapsed() < kKeysTypedAheadMs) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys for widgets outside this dialog pass through untouched.
        if (widget && (widget == this || isAncestorOf(widget))) return true;
    }
    if (watched == m_list && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only Ctrl is tested, so Shift+Enter accepts as well. Returning true keeps the edit from
        // also inserting a line break.
        if (enter && !(key->modifiers() & Qt::ControlModifier)) {
            m_accept->click();
            return true;
        }
        if (enter) {
            m_list->insertPlainText(QStringLiteral("\n"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
