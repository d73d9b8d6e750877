#pragma once

#include <QString>
#include <ostream>

// Lets a failing test print a QString as text instead of as a list of 16-bit numbers.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
