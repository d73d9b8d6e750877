#pragma once

#include <QString>
#include <string>

class QLineEdit;

// A field that holds a path: wide enough to read a long one, which its tool tip shows whole.
// Files dropped on it go to the window, which knows what they are for.
QLineEdit* PathField();

// A path as the file system spells it, from what a field shows, and back.
std::string LocalPath(const QString& text);
QString ShownPath(const std::string& path);

bool IsBlank(const QString& text);
