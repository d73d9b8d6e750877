#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QUrl>

#include "ui/url_opener.h"

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QScrollArea;

// What a box tells: news that all went well, or something the user should look at.
enum class BoxKind { Information, Warning };

// A modal box with an icon for its kind, a text and an OK button. A text too long for the
// screen scrolls inside the box instead of pushing the button off the screen; a short one
// leaves no empty space above the button. A box may also offer to open a file or a folder with
// the desktop's handler, beside OK, which stays the default.
class CMessageBox : public QDialog {
    Q_OBJECT

  public:
    CMessageBox(const QString& text, QWidget* parent, BoxKind kind = BoxKind::Information);

    QString Text() const;
    // The text as the box shows it: a line too long for the box is broken.
    QString ShownText() const;
    BoxKind Kind() const { return m_kind; }
    QSize sizeHint() const override;

    // Adds a button that asks the opener for the url and leaves the box open.
    QPushButton* OfferToOpen(const QString& caption, const QUrl& url, UrlOpener opener);
    QPushButton* OkButton() const;
    // The buttons OfferToOpen added, in their order.
    const QList<QPushButton*>& OpenButtons() const { return m_openButtons; }

    // Adds a button that closes the box as OK does, remembered as the user's choice.
    QPushButton* AddChoice(const QString& caption);
    const QList<QPushButton*>& ChoiceButtons() const { return m_choiceButtons; }
    // The choice that closed the box; null when OK, Enter or Escape did.
    QPushButton* Chosen() const { return m_chosen; }

  private:
    QSize TextAreaSize() const;

    BoxKind m_kind;
    QLabel* m_icon;
    QLabel* m_text;
    QString m_original;
    QScrollArea* m_scroll;
    QDialogButtonBox* m_buttons;
    QList<QPushButton*> m_openButtons;
    QList<QPushButton*> m_choiceButtons;
    QPushButton* m_chosen = nullptr;
};
