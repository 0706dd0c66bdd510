#pragma once
// The one place where a failure of a handler becomes something the user sees.

#include <QString>
#include <functional>

namespace app {

// Shows the text of a failure; the window calls it for every failure that ends a handler.
using FailureDisplay = std::function<void(const QString& text)>;

// A modal message box with the stop icon, the program title (the application name) as its
// caption and a single OK button.
void ShowFailureBox(const QString& text);

// What the failure display shows for a failure's text on screen (WindowText): the text with the
// full-stop rule applied, a NUL character shown as U+2400.
QString FailureText(const QString& text);

}  // namespace app
