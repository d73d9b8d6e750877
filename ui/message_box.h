#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QScrollArea;

// A modal box with a text and an OK button, no icon. A text too long for the screen scrolls
// inside the box instead of pushing the button off the screen.
class CMessageBox : public QDialog {
    Q_OBJECT

  public:
    CMessageBox(const QString& text, QWidget* parent);

    QString Text() const;
    QSize sizeHint() const override;

  private:
    QLabel* m_text;
    QScrollArea* m_scroll;
};
