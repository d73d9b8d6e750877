#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include "driver/user_interface.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "List Entry": shows where the race or class list came from and lets the user edit it
// (one name per line; an empty line ends the list), accept it, or cancel the conversion.
class CListEntryDlg : public QDialog {
    Q_OBJECT

  public:
    CListEntryDlg(ListKind kind, const QString& sourceText, const QString& listText,
                  QWidget* parent);

    // The list as edited, every line ended by CR LF, the last one too.
    QString ListText() const;

    QLineEdit* SourceField() const { return m_source; }
    QPlainTextEdit* ListField() const { return m_list; }
    QPushButton* AcceptButton() const { return m_accept; }
    QPushButton* CancelButton() const { return m_cancel; }

    // Keys that reach the dialog this soon after it is shown were typed before it could be seen
    // (Enter in the list before it, and the names typed after): they are let fall.
    static constexpr int kKeysTypedAheadMs = 250;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QElapsedTimer m_shown;
    QLineEdit* m_source;
    QPlainTextEdit* m_list;
    QPushButton* m_accept;
    QPushButton* m_cancel;
};

class CRaceListDlg : public CListEntryDlg {
  public:
    CRaceListDlg(const QString& sourceText, const QString& listText, QWidget* parent)
        : CListEntryDlg(ListKind::Race, sourceText, listText, parent) {}
};

class CClassListDlg : public CListEntryDlg {
  public:
    CClassListDlg(const QString& sourceText, const QString& listText, QWidget* parent)
        : CListEntryDlg(ListKind::Class, sourceText, listText, parent) {}
};
