// The program around the window: its title, the failure display and the code page of the texts
// on screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/failure_display.hpp"
#include "app/program_title.hpp"
#include "app/screen_text.hpp"
#include "qstring_printer.hpp"

namespace {

TEST(ProgramTitle, IsTheExecutableNameUpToItsFirstDotWithTheRestInLowerCase) {
    const struct {
        QString path;
        QString title;
    } cases[] = {
        {QStringLiteral("MapTOOL.old.exe"), QStringLiteral("Maptool")},
        {QStringLiteral("/opt/tools.d/ScenarioCropper"), QStringLiteral("Scenariocropper")},
        {QStringLiteral("/opt/mapTool"), QStringLiteral("maptool")},
        {QStringLiteral("КАРТЫ.exe"), QStringLiteral("Карты")},
    };
    for (const auto& program : cases) {
        EXPECT_EQ(app::ProgramTitle(program.path), program.title) << program.path.toStdString();
    }
}

TEST(FailureText, AppliesTheFullStopRuleAndDecodesWindows1251) {
    const struct {
        std::string message;
        QString shown;
    } cases[] = {
        {"File not found", QStringLiteral("File not found.")},
        {"Disk full.", QStringLiteral("Disk full.")},
        {"'\xE0\xE1' is not a valid integer value",
         QStringLiteral("'аб' is not a valid integer value.")},
        {std::string("'1\0x' is not a valid integer value", 34),
         QStringLiteral("'1\u2400x' is not a valid integer value.")},
    };
    for (const auto& failure : cases) {
        EXPECT_EQ(app::FailureText(failure.message), failure.shown) << failure.message;
    }
}

TEST(ScenarioBytes, EncodesTypedTextAsWindows1251) {
    EXPECT_EQ(app::ScenarioBytes(QStringLiteral("12 abc")), "12 abc");
    EXPECT_EQ(app::ScenarioBytes(QStringLiteral("Ёжик №1")),
              "\xA8\xE6\xE8\xEA \xB9"
              "1");
    EXPECT_EQ(app::ScenarioBytes(QStringLiteral("中")), "?");
}

TEST(FailureBox, IsAModalStopBoxCaptionedWithTheProgramTitle) {
    QCoreApplication::setApplicationName(QStringLiteral("Maptool"));
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->accept();
    });
    app::ShowFailureBox(QStringLiteral("File not found."));
    EXPECT_EQ(caption, QStringLiteral("Maptool"));
    EXPECT_EQ(text, QStringLiteral("File not found."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

}  // namespace
