#include "ui/message_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/program_icon.h"

namespace {

// The largest part of the screen a box may take.
QSize MostOfTheScreen(const QWidget& box) {
    const QScreen* screen = box.screen() ? box.screen() : QApplication::primaryScreen();
    if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize available = screen->availableSize();
    return QSize(available.width() * 3 / 4, available.height() * 3 / 4);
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

    m_text = new QLabel(text);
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
    const QSize textArea = TextAreaSize();
    m_scroll->setMinimumHeight(std::min(textArea.height(), fontMetrics().lineSpacing() * 6));
    m_scroll->setMinimumWidth(std::min(textArea.width(), fontMetrics().averageCharWidth() * 30));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->setCenterButtons(true);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* message = new QHBoxLayout;
    message->addWidget(m_icon, 0, Qt::AlignTop);
    message->addWidget(m_scroll, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addWidget(buttons);
}

QString CMessageBox::Text() const {
    return m_text->text();
}

// The text's own size, with room for a scroll bar when it is taller than a box may be.
QSize CMessageBox::TextAreaSize() const {
    const QSize text = m_text->sizeHint();
    const QSize most = MostOfTheScreen(*this);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = text.width() + (text.height() > most.height() ? scrollBar : 0);
    return QSize(width, text.height());
}

// As large as the text needs, but never more than most of the screen it will appear on.
QSize CMessageBox::sizeHint() const {
    const QSize textArea = TextAreaSize();
    const QMargins margins = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    const QSize icon = m_icon->sizeHint();
    const int buttonsHeight = layout()->itemAt(1)->sizeHint().height();
    QSize wanted(margins.left() + icon.width() + spacing + textArea.width() + margins.right(),
                 margins.top() + std::max(icon.height(), textArea.height()) + spacing +
                     buttonsHeight + margins.bottom());
    wanted = wanted.expandedTo(QSize(240, 0));
    return wanted.boundedTo(MostOfTheScreen(*this));
}
