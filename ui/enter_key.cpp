/*
 * Gives Return and the keypad's Enter one meaning in a window, a click on its focused push button,
 * and leaves every other key to the caller.
 */
#include "ui/enter_key.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

bool EnterPressesFocusedButton(QWidget* window, QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that bit is masked out; with Shift, Ctrl or
    // Alt the key is not handled here.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QPushButton*>(window->focusWidget());
    if (button && button->isEnabled()) button->click();
    event->accept();
    return true;
}
