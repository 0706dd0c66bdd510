// The window's undo of every crop: a button beside the undo button, and its key, each asking
// first; a yes puts the map back as it was before its first crop, past the crops whose backups
// went, a no changes nothing.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "window_fixture.hpp"

namespace app_testing {
namespace {

using testing_support::ReadBytes;

// A map 14 plots wide and one high.
std::string WideMap() {
    std::string text =
        "BeginMap\r\n\tgrid width=14\r\n\tgrid height=1\r\n\twrap X=0\r\n"
        "\tnum plots written=14\r\nEndMap\r\n";
    for (int x = 0; x < 14; ++x) {
        text += "BeginPlot\r\n\tx=" + std::to_string(x) + ",y=0\r\nEndPlot\r\n";
    }
    return text;
}

using UndoAllTest = WindowTest;

TEST_F(UndoAllTest, ItsKeyAsksFirstAndAYesPutsTheOriginalBack) {
    const std::string path = WriteMap("map.sav", WideMap());
    const auto form = OpenWindow();
    QStringList questions;
    bool answer = false;
    form->confirm = [&](const QString& question) {
        questions.push_back(question);
        return answer;
    };
    auto* button = Find<QPushButton>(*form, "UndoAllButton");
    EXPECT_FALSE(button->isEnabled());
    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("1"));
    for (int crop = 0; crop < 12; ++crop) {
        Find<QPushButton>(*form, "Button3")->click();
    }
    ASSERT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 2"));
    const std::string cropped = ReadBytes(path);
    ASSERT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->toolTip().contains(QStringLiteral("Ctrl+Shift+Backspace")))
        << button->toolTip().toStdString();

    // The key presses the button as a click that it shows first.
    ShowActive(*form);
    Find<QLineEdit>(*form, "LabeledEdit2")->setFocus();
    const auto pressKey = [&questions](qsizetype asked) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace,
                        Qt::ControlModifier | Qt::ShiftModifier);
        return QTest::qWaitFor([&] { return questions.size() == asked; });
    };
    ASSERT_TRUE(pressKey(1));
    EXPECT_EQ(questions.front(),
              QStringLiteral("Вернуть карту «map.sav» такой, какой она была до первой обрезки? "
                             "Будут отменены все её обрезки."));
    EXPECT_EQ(ReadBytes(path), cropped);

    answer = true;
    ASSERT_TRUE(pressKey(2));
    EXPECT_EQ(ReadBytes(path), WideMap());
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 14"));
    EXPECT_TRUE(form->windowTitle().endsWith(
        QStringLiteral(" — map.sav: все обрезки отменены, карта снова 14 × 1")))
        << form->windowTitle().toStdString();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*form, "UndoButton")->isEnabled());
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
}

}  // namespace
}  // namespace app_testing
