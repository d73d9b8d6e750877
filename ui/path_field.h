#pragma once

#include <QString>
#include <string>

class QLineEdit;

// A field that holds a path: wide enough to read a long one, which its tool tip shows whole.
// Files dropped on it go to the window, which knows what they are for.
QLineEdit* PathField();

// A path as the file system spells it, from what a field shows, and back. A byte of a name that
// is no UTF-8 is shown as one of the lone surrogates U+DC80..U+DCFF and goes back as that byte,
// so that such a file can be chosen and read.
std::string LocalPath(const QString& text);
QString ShownPath(const std::string& path);

// Whether the bytes are UTF-8 throughout, as Qt's own listing of a folder needs a name to be.
bool IsUtf8(const std::string& bytes);

bool IsBlank(const QString& text);
