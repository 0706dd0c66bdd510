#include "app/failure_display.hpp"

#include <QApplication>
#include <QMessageBox>

namespace app {

void ShowFailureBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

// A text that ends in a character above "." gets a full stop, as a message of scenario bytes
// does (scenario::WithFullStop); a NUL of a quoted scenario text is then shown as the symbol that
// stands for it.
QString FailureText(const QString& text) {
    QString shown = text;
    if (!shown.isEmpty() && shown.back().unicode() > u'.') {
        shown += u'.';
    }
    return shown.replace(QChar(u'\0'), QChar(u'\u2400'));
}

}  // namespace app
