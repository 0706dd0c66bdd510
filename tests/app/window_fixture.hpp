#pragma once
// A window on a map folder of the test's own, with every failure it shows recorded.

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/Unit1.hpp"
#include "qstring_printer.hpp"
#include "temp_folder.hpp"

class QWidget;

namespace app_testing {

class WindowTest : public ::testing::Test {
  protected:
    // The window on the map folder, listed as at start-up.
    std::unique_ptr<app::TForm1> OpenWindow();
    // The window on a map folder that does not exist.
    std::unique_ptr<app::TForm1> OpenWindowWithoutMaps();
    // Writes a scenario into the map folder and returns its path.
    std::string WriteMap(std::string_view name, std::string_view bytes) const;

    testing_support::TempFolder maps_;
    QStringList failures_;

  private:
    std::unique_ptr<app::TForm1> OpenWindowOn(const std::string& folder);
};

// The child control called name; a missing control fails the test.
template <typename Control>
Control* Find(const QWidget& form, const char* name) {
    auto* control = form.findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return control;
}

QString TextOf(const QWidget& form, const char* name);

// A left click where the user would make it: at point of control, delivered through its window.
void ClickAt(QWidget& control, QPoint point);
void ClickCentre(QWidget& control);

// Shows the window and makes it the active one, so that it takes the keyboard.
void ShowActive(QWidget& form);

}  // namespace app_testing
