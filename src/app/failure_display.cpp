#include "app/failure_display.hpp"

#include <QApplication>
#include <QMessageBox>

#include "app/screen_text.hpp"
#include "scenario/messages.hpp"

namespace app {

void ShowFailureBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

// A NUL byte of a quoted scenario text is shown as the symbol that stands for it.
QString FailureText(std::string_view message) {
    return ScreenText(scenario::WithFullStop(message)).replace(QChar(u'\0'), QChar(u'\u2400'));
}

}  // namespace app
