#pragma once
// GoogleTest prints texts of the window as UTF-8 in its failure messages.

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '[';
    for (const QString& text : texts) {
        PrintTo(text, out);
        *out << ' ';
    }
    *out << ']';
}
