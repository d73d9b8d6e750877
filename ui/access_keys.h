#pragma once

#include <Qt>
#include <initializer_list>
#include <utility>

class QWidget;

// Alt+letter reaches a control of the window without the captions changing a letter: a button,
// a radio button or a check box is pressed (and takes the focus), anything else takes the focus.
void AddAccessKeys(QWidget* window, std::initializer_list<std::pair<QWidget*, Qt::Key>> keys);
