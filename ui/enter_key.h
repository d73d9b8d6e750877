#pragma once

class QKeyEvent;
class QWidget;

// In a window where no button is the default, Enter presses the focused button, as Space does,
// and does nothing anywhere else. True when the key was a plain Enter, which is then handled.
bool EnterPressesFocusedButton(QWidget* window, QKeyEvent* event);
