#include "ui/message_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

CMessageBox::CMessageBox(const QString& text, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QApplication::applicationDisplayName());
    setModal(true);

    m_text = new QLabel(text);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setObjectName(QStringLiteral("messageText"));

    m_scroll = new QScrollArea;
    m_scroll->setWidget(m_text);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->setCenterButtons(true);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(buttons);
}

QString CMessageBox::Text() const {
    return m_text->text();
}

// As large as the text needs, but never more than most of the screen it will appear on.
QSize CMessageBox::sizeHint() const {
    const QSize text = m_text->sizeHint();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QMargins margins = layout()->contentsMargins();
    const int buttonsHeight = layout()->itemAt(1)->sizeHint().height() + layout()->spacing();
    QSize wanted(text.width() + margins.left() + margins.right() + scrollBar,
                 text.height() + margins.top() + margins.bottom() + buttonsHeight);
    wanted = wanted.expandedTo(QSize(240, 0));

    const QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    if (!screen) return wanted;
    const QSize available = screen->availableSize();
    return wanted.boundedTo(QSize(available.width() * 3 / 4, available.height() * 3 / 4));
}
