// The program around the window: its title, the failure display and the code page of the texts
// on screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <exception>
#include <stdexcept>
#include <string>

#include "app/failure_display.hpp"
#include "app/program_title.hpp"
#include "app/screen_text.hpp"
#include "app/window_text.hpp"
#include "crop/crop_error.hpp"
#include "qstring_printer.hpp"
#include "scenario/io_error.hpp"
#include "scenario/text.hpp"
#include "scenario/text_file.hpp"

namespace {

// The folder is dropped before the cut at the first dot, or tools.d would end the title too early.
// The first letter keeps its case: mapTool becomes maptool, not Maptool. Lower case must also work
// for Cyrillic letters.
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

// The core's file and number failures keep their messages; its refusals are said in Russian from
// their kinds and values, a refusal's cause in the same words. The full-stop rule applies to
// both, after Windows-1251 bytes are decoded.
TEST(FailureText, SaysTheProgramsOwnMessagesInRussianAndKeepsTheFileAndNumberMessages) {
    using Kind = crop::CropError::Kind;
    // The same failure is used twice: alone in the first case, and as the cause inside the
    // ReadBackError of the last one, where its text must follow the Russian sentence unchanged.
    const auto file = scenario::EInOutError::Of(scenario::EInOutError::Kind::FileNotFound);
    // An exception_ptr lets one table hold failures of different types. The text with a zero byte
    // passes its length, 34, because a plain C string would end at that byte and lose the rest; on
    // screen the byte becomes the visible sign U+2400. A message that already ends in a full stop,
    // such as "Disk full.", must not get a second one.
    const struct {
        std::exception_ptr failure;
        QString shown;
    } cases[] = {
        {std::make_exception_ptr(file), QStringLiteral("File not found.")},
        {std::make_exception_ptr(std::runtime_error("Disk full.")), QStringLiteral("Disk full.")},
        {std::make_exception_ptr(
             scenario::EConvertError("'\xE0\xE1' is not a valid integer value")),
         QStringLiteral("'аб' is not a valid integer value.")},
        {std::make_exception_ptr(
             scenario::EConvertError(std::string("'1\0x' is not a valid integer value", 34))),
         QStringLiteral("'1\u2400x' is not a valid integer value.")},
        {std::make_exception_ptr(crop::CropError(Kind::NothingToUndo)),
         QStringLiteral("У этого сценария нет обрезки, которую можно отменить.")},
        {std::make_exception_ptr(crop::CropError(Kind::ChangedSinceCrop)),
         QStringLiteral("Сценарий изменился после последней обрезки; отмена обрезки потеряла бы "
                        "эти изменения.")},
        {std::make_exception_ptr(crop::CropError(Kind::BackupNameTooLong)),
         QStringLiteral("Имя сценария слишком длинное, чтобы рядом поместилась его резервная "
                        "копия; дайте сценарию имя короче или обрежьте его программой "
                        "scenario-crop с --no-backup.")},
        {std::make_exception_ptr(crop::CropError(Kind::TileCountOutOfRange, {"4", "3"})),
         QStringLiteral("Количество обрезаемых тайлов 4 вне допустимого диапазона 0..3.")},
        {std::make_exception_ptr(
             crop::CropError(Kind::EdgeTileCountOutOfRange, {"-1", "20"}, crop::CropEdge::Top)),
         QStringLiteral("Количество тайлов сверху -1 вне допустимого диапазона 0..20.")},
        {std::make_exception_ptr(crop::CropError(Kind::MapSizeInBlock, {"86", "BeginSign", "81"})),
         QStringLiteral("В строке 86 размер карты стоит внутри блока BeginSign из строки 81.")},
        {std::make_exception_ptr(crop::CropError(Kind::PlotCountPastBlocks, {"12", "20", "19"})),
         QStringLiteral("Строка 12 задаёт число участков 20, а блоков участков за заголовком "
                        "карты 19: игра не загрузит сценарий.")},
        {std::make_exception_ptr(crop::CropError(
             Kind::ResultUnreadable, std::make_exception_ptr(scenario::LineTooLongError(7)))),
         QStringLiteral("Обрезанный сценарий не читается: Строка 7 слишком длинная: больше "
                        "4194304 байт.")},
        {std::make_exception_ptr(
             crop::ReadBackError(std::make_exception_ptr(file), crop::ReadBackError::After::Undo)),
         QStringLiteral("Обрезка отменена, но прочитать сценарий снова не удалось: File not "
                        "found.")},
    };
    for (const auto& failure : cases) {
        try {
            std::rethrow_exception(failure.failure);
        } catch (const std::exception& thrown) {
            // Catching by reference keeps the thrown object's real type behind the base class, so
            // WindowText can still tell a CropError from a file failure. On a mismatch the raw
            // what() text is printed to show which case failed.
            EXPECT_EQ(app::FailureText(app::WindowText(thrown)), failure.shown) << thrown.what();
        }
    }
}

TEST(ScenarioBytes, EncodesTypedTextAsWindows1251) {
    EXPECT_EQ(app::ScenarioBytes(QStringLiteral("12 abc")), "12 abc");
    // The expected bytes are split into two literals because a hex escape takes every hex digit
    // that follows: "\xB91" would be read as one escape instead of the byte for № and the digit 1.
    EXPECT_EQ(app::ScenarioBytes(QStringLiteral("Ёжик №1")),
              "\xA8\xE6\xE8\xEA \xB9"
              "1");
    // A character that Windows-1251 lacks becomes a question mark rather than vanishing or
    // failing.
    EXPECT_EQ(app::ScenarioBytes(QStringLiteral("中")), "?");
}

TEST(FailureBox, IsAModalStopBoxCaptionedWithTheProgramTitle) {
    // The caption is taken from the application name, so it has to be set before the box opens.
    // The name belongs to the whole process and stays set after this test.
    QCoreApplication::setApplicationName(QStringLiteral("Maptool"));
    QString caption;
    QString text;
    // The icon starts at a value other than the expected one, so a callback that never reads the
    // box fails the checks below.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // ShowFailureBox blocks until its box is closed, so the look at the box is queued beforehand
    // and runs inside the box's own event loop. The locals captured by reference are still alive
    // then.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test, and the box would then not be
        // accepted here.
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        // Accepting ends the modal loop and lets ShowFailureBox return. The values are copied out
        // first because the box need not outlive that call.
        box->accept();
    });
    app::ShowFailureBox(QStringLiteral("File not found."));
    EXPECT_EQ(caption, QStringLiteral("Maptool"));
    EXPECT_EQ(text, QStringLiteral("File not found."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

}  // namespace
