/*
 * Makes the line edits that hold paths and tests and converts their text, with QFile's file name
 * encoding in both directions.
 */
#include "ui/path_field.h"

#include <QFile>
#include <QLineEdit>

namespace {

// A path field shows at least this many characters before it scrolls.
constexpr int kPathFieldCharacters = 56;

}  // namespace

// The field has no parent yet, so the caller must give it one or put it in a layout.
QLineEdit* PathField() {
    auto* field = new QLineEdit;
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * kPathFieldCharacters);
    // textChanged also fires when code sets the text, so restored paths get their tool tip too.
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [field](const QString& text) { field->setToolTip(text); });
    field->setAcceptDrops(false);
    return field;
}

std::string LocalPath(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

QString ShownPath(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

bool IsBlank(const QString& text) {
    return text.trimmed().isEmpty();
}
