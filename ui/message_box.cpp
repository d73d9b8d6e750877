#include "ui/message_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/program_icon.h"

namespace {

// The largest part of the screen a box may take: what a window is given at most when it is
// first shown.
QSize MostOfTheScreen(const QWidget& box) {
    const QScreen* screen = box.screen() ? box.screen() : QApplication::primaryScreen();
    if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize available = screen->availableSize();
    return QSize(available.width() * 2 / 3, available.height() * 2 / 3);
}

// A line longer than this is broken for showing, after a "/" or a space where it has one, so
// that a long path does not push the rest of its line off the box.
constexpr qsizetype kLongestLine = 100;

QString WrappedForShowing(const QString& text) {
    QString shown;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype l = 0; l < lines.size(); ++l) {
        if (l > 0) shown += QLatin1Char('\n');
        QString rest = lines[l];
        while (rest.size() > kLongestLine) {
            qsizetype cut = kLongestLine;
            for (qsizetype i = kLongestLine; i > kLongestLine / 2; --i) {
                if (rest[i - 1] == QLatin1Char('/') || rest[i - 1] == QLatin1Char(' ')) {
                    cut = i;
                    break;
                }
            }
            shown += rest.left(cut) + QStringLiteral("\n    ");
            rest = rest.mid(cut);
        }
        shown += rest;
    }
    return shown;
}

}  // namespace

CMessageBox::CMessageBox(const QString& text, QWidget* parent, BoxKind kind)
    : QDialog(parent), m_kind(kind) {
    setWindowTitle(QApplication::applicationDisplayName());
    setWindowIcon(ProgramIcon());
    setModal(true);

    m_icon = new QLabel;
    m_icon->setObjectName(QStringLiteral("messageIcon"));
    const QStyle::StandardPixmap picture =
        kind == BoxKind::Warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation;
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_icon->setPixmap(style()->standardIcon(picture, nullptr, this).pixmap(iconSize, iconSize));
    m_icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_text = new QLabel(WrappedForShowing(text));
    m_original = text;
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_text->setObjectName(QStringLiteral("messageText"));

    m_scroll = new QScrollArea;
    m_scroll->setWidget(m_text);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The box is as tall as its text (or most of the screen), never taller: no empty band. A
    // window that wants to grow would be given a least height of its own.
    m_scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    m_buttons->setCenterButtons(true);
    OkButton()->setDefault(true);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* message = new QHBoxLayout;
    message->addWidget(m_icon, 0, Qt::AlignTop);
    message->addWidget(m_scroll, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addWidget(m_buttons);

    const QSize textArea = TextAreaSize();
    m_scroll->setMinimumHeight(std::min(textArea.height(), fontMetrics().lineSpacing() * 6));
    m_scroll->setMinimumWidth(std::min(textArea.width(), fontMetrics().averageCharWidth() * 30));
    // Enter at once means OK, whatever else the box offers.
    OkButton()->setFocus(Qt::OtherFocusReason);
}

QPushButton* CMessageBox::OkButton() const {
    return m_buttons->button(QDialogButtonBox::Ok);
}

// The box stays open, so that the user may open the other offer too and read on. A desktop
// with nothing to open the url would leave the press unanswered: a box says so.
QPushButton* CMessageBox::OfferToOpen(const QString& caption, const QUrl& url, UrlOpener opener) {
    QPushButton* button = m_buttons->addButton(caption, QDialogButtonBox::ActionRole);
    connect(button, &QPushButton::clicked, this, [this, url, opener = std::move(opener)] {
        // Enter goes on meaning OK, not a second press of the offer.
        OkButton()->setFocus(Qt::OtherFocusReason);
        if (opener(url)) return;
        CMessageBox refusal(QStringLiteral("Nothing on this desktop could open %1.")
                                .arg(url.toDisplayString(QUrl::PreferLocalFile)),
                            this, BoxKind::Warning);
        refusal.exec();
    });
    m_openButtons.append(button);
    return button;
}

QPushButton* CMessageBox::AddChoice(const QString& caption) {
    QPushButton* button = m_buttons->addButton(caption, QDialogButtonBox::ActionRole);
    connect(button, &QPushButton::clicked, this, [this, button] {
        m_chosen = button;
        accept();
    });
    m_choiceButtons.append(button);
    return button;
}

QString CMessageBox::Text() const {
    return m_original;
}

QString CMessageBox::ShownText() const {
    return m_text->text();
}

// The text's own size, with room for a scroll bar beside it when it is taller than the box may
// hold, and below it when it is wider.
QSize CMessageBox::TextAreaSize() const {
    const QSize text = m_text->sizeHint();
    const QSize most = MostOfTheScreen(*this);
    const QMargins margins = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    const int roomWide =
        most.width() - margins.left() - m_icon->sizeHint().width() - spacing - margins.right();
    const int roomHigh =
        most.height() - margins.top() - spacing - m_buttons->sizeHint().height() - margins.bottom();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool tall = text.height() > roomHigh;
    const bool wide = text.width() + (tall ? scrollBar : 0) > roomWide;
    return QSize(text.width() + (tall ? scrollBar : 0), text.height() + (wide ? scrollBar : 0));
}

// As large as the text needs, but never more than most of the screen it will appear on.
QSize CMessageBox::sizeHint() const {
    const QSize textArea = TextAreaSize();
    const QMargins margins = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    const QSize icon = m_icon->sizeHint();
    const QSize buttons = m_buttons->sizeHint();
    const int message = icon.width() + spacing + textArea.width();
    QSize wanted(margins.left() + std::max(message, buttons.width()) + margins.right(),
                 margins.top() + std::max(icon.height(), textArea.height()) + spacing +
                     buttons.height() + margins.bottom());
    wanted = wanted.expandedTo(QSize(240, 0));
    return wanted.boundedTo(MostOfTheScreen(*this));
}
