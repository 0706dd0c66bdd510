/*
 * Converts scenario bytes to Qt text and back with one decoder: the table for the way back is made
 * by decoding each upper-half byte once, so both directions follow the same code page. Bytes below
 * 0x80 skip the table and keep their value.
 */
#include "app/screen_text.hpp"

#include <QHash>

#include "scenario/cp1251.hpp"

namespace app {

namespace {

// Every character of the code page's upper half with the byte that stands for it.
QHash<char16_t, char> UpperHalfBytes() {
    QHash<char16_t, char> bytes;
    for (int code = 0x80; code <= 0xFF; ++code) {
        const char byte = static_cast<char>(code);
        const QString shown = ScreenText(std::string_view(&byte, 1));
        // A byte that decodes to nothing or to U+FFFD gets no entry, so a typed U+FFFD becomes "?"
        // and not that byte.
        if (shown.size() == 1 && shown.front() != QChar::ReplacementCharacter) {
            bytes.insert(shown.front().unicode(), byte);
        }
    }
    return bytes;
}

char ByteOf(QChar character) {
    if (character.unicode() < 0x80) {
        return static_cast<char>(character.unicode());
    }
    // Built at the first character past ASCII, then kept for later calls.
    static const QHash<char16_t, char> upperHalf = UpperHalfBytes();
    return upperHalf.value(character.unicode(), '?');
}

}  // namespace

QString ScreenText(std::string_view bytes) {
    return QString::fromStdString(scenario::Cp1251ToUtf8(bytes));
}

std::string ScenarioBytes(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar character : text) {
        bytes += ByteOf(character);
    }
    return bytes;
}

QString ShortName(std::string_view bytes, std::string_view prefix) {
    return ScreenText(bytes.starts_with(prefix) ? bytes.substr(prefix.size()) : bytes);
}

}  // namespace app
