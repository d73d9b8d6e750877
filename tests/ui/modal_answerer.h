#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "ui/list_entry_dialog.h"
#include "ui/message_box.h"

// Plays the user while a test runs something that opens modal windows: reads every box and
// presses its OK, and answers every List Entry dialog as the test asks. Any other modal dialog
// (a file chooser) is refused, so a test never waits for a person.
class ModalAnswerer {
  public:
    struct ListSeen {
        std::string caption;
        std::string source;
        std::string list;
    };
    // Edits the dialog and presses one of its buttons; the default accepts it unchanged.
    using ListAnswer = std::function<void(CListEntryDlg&)>;
    // Does something with a box before its OK is pressed.
    using BoxAnswer = std::function<void(CMessageBox&)>;

    ModalAnswerer() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { AnswerTopWindow(); });
        m_timer.start();
    }

    void AnswerListsWith(ListAnswer answer) { m_listAnswer = std::move(answer); }
    void AnswerBoxesWith(BoxAnswer answer) { m_boxAnswer = std::move(answer); }

    const std::vector<std::string>& Boxes() const { return m_boxes; }
    const std::vector<BoxKind>& BoxKinds() const { return m_boxKinds; }
    // The captions of each box's buttons besides OK, in the order they were added.
    const std::vector<std::vector<std::string>>& BoxOffers() const { return m_boxOffers; }
    // The captions of each box's choices that close it (Stop and the like).
    const std::vector<std::vector<std::string>>& BoxChoices() const { return m_boxChoices; }
    const std::vector<ListSeen>& Lists() const { return m_lists; }

  private:
    void AnswerTopWindow() {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || !top->isVisible()) return;
        if (auto* box = qobject_cast<CMessageBox*>(top)) {
            m_boxes.push_back(box->Text().toStdString());
            m_boxKinds.push_back(box->Kind());
            std::vector<std::string> offers;
            for (const QPushButton* button : box->OpenButtons())
                offers.push_back(button->text().toStdString());
            m_boxOffers.push_back(offers);
            std::vector<std::string> choices;
            for (const QPushButton* button : box->ChoiceButtons())
                choices.push_back(button->text().toStdString());
            m_boxChoices.push_back(choices);
            if (m_boxAnswer) m_boxAnswer(*box);
            box->accept();
        } else if (auto* list = qobject_cast<CListEntryDlg*>(top)) {
            m_lists.push_back({list->windowTitle().toStdString(),
                               list->SourceField()->text().toStdString(),
                               list->ListText().toStdString()});
            if (m_listAnswer) {
                m_listAnswer(*list);
            } else {
                list->AcceptButton()->click();
            }
        } else if (auto* chooser = qobject_cast<QFileDialog*>(top)) {
            chooser->reject();
        }
    }

    QTimer m_timer;
    ListAnswer m_listAnswer;
    BoxAnswer m_boxAnswer;
    std::vector<std::string> m_boxes;
    std::vector<BoxKind> m_boxKinds;
    std::vector<std::vector<std::string>> m_boxOffers;
    std::vector<std::vector<std::string>> m_boxChoices;
    std::vector<ListSeen> m_lists;
};
