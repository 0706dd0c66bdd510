#pragma once
// The failures that the window shows, in its words: the program's own refusals and failures are
// said in Russian by their kind, the core's English being for the command line; the messages of
// file operations and of texts that are no integers stay as the core gives them.

#include <QString>
#include <exception>

namespace app {

// The text of failure on screen, before the full-stop rule (FailureText) is applied.
QString WindowText(const std::exception& failure);

}  // namespace app
