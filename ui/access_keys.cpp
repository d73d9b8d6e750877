#include "ui/access_keys.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void AddAccessKeys(QWidget* window, std::initializer_list<std::pair<QWidget*, Qt::Key>> keys) {
    for (const auto& [control, key] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | key), window);
        QObject::connect(shortcut, &QShortcut::activated, control, [control = control] {
            if (!control->isEnabled() || !control->isVisible()) return;
            control->setFocus(Qt::ShortcutFocusReason);
            if (auto* button = qobject_cast<QAbstractButton*>(control)) button->click();
        });
    }
}
