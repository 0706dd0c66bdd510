/*
 * Opens the window under test on a folder and drives its controls with real mouse events. Both
 * ways of opening go through OpenWindowOn, whose callback collects failure texts in failures_, so
 * the fixture must outlive the window. A form has to be shown before it is clicked.
 */
#include "window_fixture.hpp"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace app_testing {

std::unique_ptr<app::TForm1> WindowTest::OpenWindow() {
    return OpenWindowOn(maps_.Path().string() + "/");
}

std::unique_ptr<app::TForm1> WindowTest::OpenWindowWithoutMaps() {
    return OpenWindowOn(maps_.File("Maps") + "/");
}

std::string WindowTest::WriteMap(std::string_view name, std::string_view bytes) const {
    return maps_.Write(name, bytes);
}

std::unique_ptr<app::TForm1> WindowTest::OpenWindowOn(const std::string& folder) {
    return std::make_unique<app::TForm1>(
        folder, [this](const QString& text) { failures_.push_back(text); });
}

QString TextOf(const QWidget& form, const char* name) {
    // Reading the property by name serves labels and line edits alike.
    return Find<QWidget>(form, name)->property("text").toString();
}

void ClickAt(QWidget& control, QPoint point) {
    QWidget* window = control.window();
    // The event goes to the native window, which is null until one is created, so the point is
    // mapped from the control to window coordinates.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control.mapTo(window, point));
}

void ClickCentre(QWidget& control) {
    ClickAt(control, control.rect().center());
}

void ShowActive(QWidget& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

}  // namespace app_testing
