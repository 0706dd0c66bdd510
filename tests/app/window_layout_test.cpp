// The window as the user first sees it: places, texts, settings and what the keyboard and mouse
// can reach.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>
#include <utility>
#include <vector>

#include "window_fixture.hpp"

namespace app_testing {
namespace {

// One control as expected at start-up. The tables below are lists of these, looked up in the
// window by name.
struct ControlPlace {
    const char* name;
    QRect place;  // in its parent: the window, or Panel1 for the victory boxes
    // Without a value the text is not checked, as for frames and lists. An empty string is a check
    // too: the control must show no text.
    std::optional<QString> text;
};

// Built at the first call and then shared by reference. Each place is x, y, width and height. The
// entries named after an edit with Label at the end are the captions that stand above the edits.
const std::vector<ControlPlace>& StartingLayout() {
    static const std::vector<ControlPlace> layout = {
        {"Button1", {280, 10, 361, 25}, QStringLiteral("Обновить список карт")},
        {"ComboBox1", {280, 40, 361, 21}, std::nullopt},
        {"LabeledEdit1", {280, 80, 361, 21}, QString()},
        {"LabeledEdit1Label", {280, 64, 129, 13}, QStringLiteral("Количество карт в папке")},
        {"Label1", {10, 110, 321, 13}, QStringLiteral("Выбранная карта:")},
        {"Bevel1", {10, 130, 631, 321}, std::nullopt},
        {"Label2", {18, 140, 303, 13}, QStringLiteral("Виды побед:")},
        {"Panel1", {14, 154, 311, 86}, std::nullopt},
        {"CheckBox1", {10, 4, 151, 17}, QStringLiteral("Время")},
        {"CheckBox2", {10, 24, 151, 17}, QStringLiteral("Завоевание")},
        {"CheckBox3", {10, 44, 151, 17}, QStringLiteral("Доминирование")},
        {"CheckBox4", {10, 64, 151, 17}, QStringLiteral("Культура")},
        {"CheckBox5", {160, 24, 151, 17}, QStringLiteral("Религиозная")},
        {"CheckBox6", {160, 4, 151, 17}, QStringLiteral("Космос")},
        {"CheckBox7", {160, 44, 151, 17}, QStringLiteral("Дипломатия")},
        {"Label6", {18, 240, 303, 13}, QStringLiteral("Настройки:")},
        {"Memo1", {20, 260, 301, 81}, std::nullopt},
        {"Label14", {18, 350, 303, 13}, QStringLiteral("Description:")},
        {"Memo2", {20, 370, 301, 71}, std::nullopt},
        {"Label3", {328, 140, 303, 13}, QStringLiteral("Стартовая эра:")},
        {"Label4", {328, 160, 303, 13}, QStringLiteral("Стартовая скорость:")},
        {"Label5", {328, 180, 303, 13}, QStringLiteral("Календарь:")},
        {"Label7", {328, 200, 303, 13}, QStringLiteral("Игровой ход:")},
        {"Label8", {328, 220, 303, 13}, QStringLiteral("Максимальное количество ходов:")},
        {"Label9", {328, 240, 303, 13}, QStringLiteral("MaxCityElimination:")},
        {"Label10", {328, 260, 303, 13}, QStringLiteral("NumAdvancedStartPoints:")},
        {"Label11", {328, 280, 303, 13}, QStringLiteral("TargetScore:")},
        {"Label12", {328, 300, 303, 13}, QStringLiteral("StartYear:")},
        {"Label13", {328, 320, 303, 13}, QStringLiteral("ModPath:")},
        {"Label15", {328, 340, 303, 13}, QStringLiteral("Количество команд:")},
        {"Label17", {328, 360, 303, 13}, QStringLiteral("Ширина:")},
        {"Label18", {328, 380, 303, 13}, QStringLiteral("Высота:")},
        {"Bevel3", {10, 14, 71, 71}, std::nullopt},
        {"RadioButton2", {40, 20, 31, 17}, QString()},
        {"RadioButton3", {20, 40, 31, 17}, QString()},
        {"RadioButton4", {60, 40, 31, 17}, QString()},
        {"RadioButton1", {40, 60, 31, 17}, QString()},
        {"LabeledEdit2", {97, 30, 164, 21}, QStringLiteral("0")},
        {"LabeledEdit2Label", {97, 14, 167, 13}, QStringLiteral("Количество обрезаемых тайлов:")},
        {"Button3", {97, 60, 164, 25}, QStringLiteral("Старт обрезки")},
        {"Button2", {318, 460, 321, 25}, QStringLiteral("Выход")},
    };
    return layout;
}

// The controls added beside those of the first layout, which keep their places.
const std::vector<ControlPlace>& AddedControls() {
    // Each entry needs a text, since the test of these controls reads it without asking whether
    // there is one.
    static const std::vector<ControlPlace> added = {
        {"PreviewButton", {541, 105, 100, 23}, QStringLiteral("Карта…")},
        {"UndoButton", {97, 88, 164, 20}, QStringLiteral("Отменить обрезку")},
        {"KeepWrapBox", {10, 458, 300, 17}, QStringLiteral("Сохранить перенос карты")},
        {"KeepStartsBox", {10, 475, 300, 17}, QStringLiteral("Не переносить старты к поселенцам")},
        {"UndoAllButton", {10, 88, 80, 20}, QStringLiteral("К исходной")},
    };
    return added;
}

// The boxes inside Panel1, in the order of their names. The layout tests go through them to check
// that they start clear and cannot be changed by the user.
const char* const kVictoryBoxes[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
                                     "CheckBox5", "CheckBox6", "CheckBox7"};

using WindowLayoutTest = WindowTest;

TEST_F(WindowLayoutTest, EveryControlStartsAtItsPlaceWithItsText) {
    // With no map folder nothing is summarised, so the labels still show their bare captions.
    const auto form = OpenWindowWithoutMaps();
    for (const ControlPlace& control : StartingLayout()) {
        SCOPED_TRACE(control.name);
        // The search goes through all levels, so the boxes inside the panel are found as well,
        // with places counted from the panel: CheckBox1 at 10, 4 in a panel at 14, 154 stands at
        // 24, 158 in the window.
        EXPECT_EQ(Find<QWidget>(*form, control.name)->geometry(), control.place);
        if (control.text) {
            EXPECT_EQ(TextOf(*form, control.name), *control.text);
        }
    }
}

// Each added control stands on no other control of the window.
TEST_F(WindowLayoutTest, AddedControlsStandBesideTheOthers) {
    const auto form = OpenWindowWithoutMaps();
    for (const ControlPlace& control : AddedControls()) {
        SCOPED_TRACE(control.name);
        const QWidget* added = Find<QWidget>(*form, control.name);
        EXPECT_EQ(added->geometry(), control.place);
        EXPECT_EQ(TextOf(*form, control.name), *control.text);
        // Direct children only, because places can be compared just between controls of the same
        // parent.
        for (const QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != added && other->objectName() != QStringLiteral("Bevel1")) {
                // Rectangles that merely touch share no pixel and do not intersect: KeepWrapBox
                // covers 458 to 474, as 458 + 17 = 475, and KeepStartsBox begins at 475.
                EXPECT_FALSE(other->geometry().intersects(added->geometry()))
                    << other->objectName().toStdString();
            }
        }
    }
    // No crop has been made, so there is nothing to undo yet.
    EXPECT_FALSE(Find<QWidget>(*form, "UndoButton")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>(*form, "KeepWrapBox")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(*form, "KeepStartsBox")->isChecked());
}

// A missing map folder counts as no maps and not as a failure, so the user sees no message at
// start-up.
TEST_F(WindowLayoutTest, StartsEmptyAndSilentWithoutAMapFolder) {
    const auto form = OpenWindowWithoutMaps();
    EXPECT_TRUE(failures_.isEmpty());
    EXPECT_EQ(Find<QComboBox>(*form, "ComboBox1")->count(), 0);
    EXPECT_TRUE(Find<QPlainTextEdit>(*form, "Memo1")->toPlainText().isEmpty());
    EXPECT_TRUE(Find<QPlainTextEdit>(*form, "Memo2")->toPlainText().isEmpty());
    for (const char* box : kVictoryBoxes) {
        EXPECT_FALSE(Find<QCheckBox>(*form, box)->isChecked()) << box;
    }
    // One edge is chosen from the start, the left one, so a crop needs no choice of the user's
    // first.
    EXPECT_TRUE(Find<QRadioButton>(*form, "RadioButton3")->isChecked());
}

TEST_F(WindowLayoutTest, WindowHasAFixedClientAreaAndNoMaximiseButton) {
    const auto form = OpenWindowWithoutMaps();
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Утилита для обрезки сценариев для Civilization 4 BTS"));
    // Equal minimum and maximum sizes are what keep the window from being resized. The lowest
    // control, KeepStartsBox, ends at 475 + 17 = 492, within the height of 494.
    EXPECT_EQ(form->minimumSize(), QSize(651, 494));
    EXPECT_EQ(form->maximumSize(), QSize(651, 494));
    // Minimising and closing stay possible. The maximise button is left out, since a window of
    // fixed size has no use for it.
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
}

TEST_F(WindowLayoutTest, ControlsUseTahomaAtElevenPixels) {
    const auto form = OpenWindowWithoutMaps();
    const QFont font = Find<QWidget>(*form, "Label3")->font();
    // A size in pixels does not change with the screen's resolution, so the texts keep fitting the
    // fixed places of the layout.
    EXPECT_EQ(font.pixelSize(), 11);
    // font() tells which font was asked for, QFontInfo which one is really used. Where Tahoma is
    // not installed Qt substitutes another family, so the family is checked only if this font file
    // is there.
    if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) {
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Tahoma"));
    }
}

// The victory boxes and the unchecked compass buttons are no tab stops; the preview and undo
// buttons follow the controls they stand beside, the undo button while there is a crop to undo.
TEST_F(WindowLayoutTest, TabKeyVisitsTheControlsInTheirOrder) {
    // Two columns, so that cutting one leaves a map and gives the undo button something to undo.
    WriteMap("map.sav", "BeginMap\r\n\tgrid width=2\r\n\tgrid height=1\r\nEndMap\r\n");
    const auto form = OpenWindow();
    ShowActive(*form);
    // The twelve tab stops before any crop, with Button1 again at the end to show that the order
    // closes into a circle.
    const QStringList partOrder = {
        QStringLiteral("Button1"),       QStringLiteral("ComboBox1"),
        QStringLiteral("Button2"),       QStringLiteral("LabeledEdit1"),
        QStringLiteral("PreviewButton"), QStringLiteral("Memo2"),
        QStringLiteral("Memo1"),         QStringLiteral("Button3"),
        QStringLiteral("LabeledEdit2"),  QStringLiteral("RadioButton3"),
        QStringLiteral("KeepWrapBox"),   QStringLiteral("KeepStartsBox"),
        QStringLiteral("Button1"),
    };
    QStringList withUndo = partOrder;
    // Puts the undo button just before the tile count, which is right after the crop button.
    withUndo.insert(withUndo.indexOf(QStringLiteral("LabeledEdit2")), QStringLiteral("UndoButton"));
    // Starts from Button1 and notes the focused control before each Tab, so count names take count
    // key presses. The memos must pass the key on: one that typed a tab instead would keep the
    // focus and appear twice.
    const auto tabs = [&form](qsizetype count) {
        Find<QWidget>(*form, "Button1")->setFocus();
        QStringList visited;
        for (qsizetype step = 0; step < count; ++step) {
            visited.push_back(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return visited;
    };
    EXPECT_EQ(tabs(partOrder.size()), partOrder);
    // The left edge is checked at the start, so the count is all this crop needs. It enables the
    // undo button, which a disabled control's place in the tab order depends on.
    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("1"));
    Find<QPushButton>(*form, "Button3")->click();
    EXPECT_EQ(tabs(withUndo.size()), withUndo);
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
}

TEST_F(WindowLayoutTest, CompassAlwaysHasExactlyOneButtonChecked) {
    const auto form = OpenWindowWithoutMaps();
    ShowActive(*form);
    const char* const compass[] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"};
    for (const char* clicked : compass) {
        // The second click lands on a button that is already checked and must not clear it, or no
        // edge would be chosen.
        for (int twice = 0; twice < 2; ++twice) {
            // The buttons have no text, so the click aims near the left end of their 31 x 17
            // pixels, at the indicator.
            ClickAt(*Find<QRadioButton>(*form, clicked), {8, 8});
        }
        for (const char* button : compass) {
            EXPECT_EQ(Find<QRadioButton>(*form, button)->isChecked(), button == clicked)
                << "after a click on " << clicked << ": " << button;
        }
    }
    // The loop ended on RadioButton4. Tab from the tile count must go to that checked button and
    // not to the one checked at start-up.
    Find<QWidget>(*form, "LabeledEdit2")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("RadioButton4"));
}

TEST_F(WindowLayoutTest, EdgeButtonsNameTheirEdgeInTheirTooltips) {
    const auto form = OpenWindowWithoutMaps();
    // The tips agree with the places in the compass: RadioButton1 is the lowest, at y=60,
    // RadioButton2 the highest, at y=20, and RadioButton3 and RadioButton4 stand left and right,
    // at x=20 and x=60.
    const std::pair<const char*, QString> tips[] = {
        {"RadioButton1", QStringLiteral("Обрезать нижний край")},
        {"RadioButton2", QStringLiteral("Обрезать верхний край")},
        {"RadioButton3", QStringLiteral("Обрезать левый край")},
        {"RadioButton4", QStringLiteral("Обрезать правый край")},
    };
    for (const auto& [button, tip] : tips) {
        EXPECT_EQ(Find<QRadioButton>(*form, button)->toolTip(), tip) << button;
    }
}

TEST_F(WindowLayoutTest, VictoryBoxesIgnoreClicksButLookEnabled) {
    // This map checks the first box and leaves the other six clear, so the clicks are tried on a
    // checked box as well as on unchecked ones.
    WriteMap("time.sav", "\tVictory=VICTORY_TIME\r\n");
    const auto form = OpenWindow();
    ShowActive(*form);
    for (const char* name : kVictoryBoxes) {
        auto* box = Find<QCheckBox>(*form, name);
        const bool checked = box->isChecked();
        // One click in the middle and one near the left end, on the box itself, since either could
        // toggle an ordinary check box.
        ClickCentre(*box);
        ClickAt(*box, {6, 8});
        EXPECT_EQ(box->isChecked(), checked) << name;
        // The boxes must not be disabled to keep the clicks out, because Qt would then draw them
        // greyed.
        EXPECT_TRUE(box->isEnabled()) << name;
    }
    // Makes sure the summary had really checked this box. Had it stayed clear throughout, the
    // comparisons in the loop would have held as well.
    EXPECT_TRUE(Find<QCheckBox>(*form, "CheckBox1")->isChecked());
}

}  // namespace
}  // namespace app_testing
