/*
 * Builds the line edit for paths and converts between a path's raw bytes and the text shown for
 * it. SequenceAt decides what counts as UTF-8 for both ShownPath and IsUtf8, so the two agree on
 * every name. ShownPath turns each byte outside a valid sequence into one lone surrogate, and
 * LocalPath turns that surrogate back into the byte. Nothing here keeps state between calls.
 */
#include "ui/path_field.h"

#include <QLineEdit>

namespace {

// A path field shows at least this many characters before it scrolls.
constexpr int kPathFieldCharacters = 56;

}  // namespace

// The field is returned without a parent, so the caller has to place it in a layout or widget that
// takes ownership.
QLineEdit* PathField() {
    auto* field = new QLineEdit;
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * kPathFieldCharacters);
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [field](const QString& text) { field->setToolTip(text); });
    field->setAcceptDrops(false);
    return field;
}

namespace {

constexpr char16_t kEscapedByte = 0xDC00;  // plus the byte, from 0x80 on

// The length of the UTF-8 sequence at the place, or 0 when no sequence starts there (a stray
// byte, a cut or overlong sequence, an encoded surrogate).
std::size_t SequenceAt(const std::string& bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    // ASCII leaves here, so the look at a second byte further down happens only for sequences of
    // two bytes or more.
    if (lead < 0x80) return 1;
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || at + length > bytes.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    const unsigned char next = byte(at + 1);
    // These second bytes pass the continuation test but would spell an overlong form, a surrogate
    // or a value above U+10FFFF. Refusing ED A0..BF also keeps the escapes unambiguous: bytes ED
    // B2 80 are shown as three escapes, not as U+DC80.
    if ((lead == 0xE0 && next < 0xA0) || (lead == 0xED && next >= 0xA0) ||
        (lead == 0xF0 && next < 0x90) || (lead == 0xF4 && next >= 0x90))
        return 0;
    return length;
}

}  // namespace

std::string LocalPath(const QString& text) {
    std::string path;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // Pairs must be tested before escapes, as a low half can lie in the escape range: U+1F480
        // is D83D DC80, and its second unit alone would become byte 0x80.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            path += QStringView(text).mid(i, 2).toUtf8().toStdString();
            ++i;
        } else if (unit >= kEscapedByte + 0x80 && unit <= kEscapedByte + 0xFF) {
            path += static_cast<char>(unit - kEscapedByte);
        } else {
            path += QStringView(text).mid(i, 1).toUtf8().toStdString();
        }
    }
    return path;
}

QString ShownPath(const std::string& path) {
    QString shown;
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t length = SequenceAt(path, at);
        if (length == 0) {
            // For example, byte E9 standing alone is shown as U+DCE9, from which LocalPath
            // subtracts DC00 to get E9 again.
            shown +=
                QChar(static_cast<char16_t>(kEscapedByte + static_cast<unsigned char>(path[at])));
            ++at;
            continue;
        }
        // Neighbouring valid sequences are gathered and decoded in one call; the run ends at the
        // first byte that needs an escape.
        std::size_t end = at + length;
        while (end < path.size() && SequenceAt(path, end) != 0) end += SequenceAt(path, end);
        shown += QString::fromUtf8(path.data() + at, static_cast<qsizetype>(end - at));
        at = end;
    }
    return shown;
}

bool IsUtf8(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = SequenceAt(bytes, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

bool IsBlank(const QString& text) {
    return text.trimmed().isEmpty();
}
