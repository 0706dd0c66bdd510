// The handlers of the window at work: listing the map folder, summarising the selected map,
// cropping it, closing, and showing every failure.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <set>

#include "window_fixture.hpp"

namespace app_testing {
namespace {

using testing_support::ReadBytes;

// Gives the names in the order the list shows them. A test that lists several files must not count
// on that order, since the folder decides it.
QStringList MapList(const QWidget& form) {
    const auto* list = Find<QComboBox>(form, "ComboBox1");
    QStringList names;
    for (int index = 0; index < list->count(); ++index) {
        names.push_back(list->itemText(index));
    }
    return names;
}

// toPlainText puts one line feed between the lines, so the split gives one entry for each line
// shown. An empty memo gives a list holding one empty string, not an empty list, so tests for
// emptiness look at the text itself.
QStringList MemoLines(const QWidget& form, const char* name) {
    return Find<QPlainTextEdit>(form, name)->toPlainText().split(u'\n');
}

// click() sends the button's signal without a mouse or the focus, so the window need not be shown.
// It does nothing on a disabled button, so a test that depends on the click taking effect checks
// the enabled state first.
void Click(const QWidget& form, const char* button) {
    Find<QPushButton>(form, button)->click();
}

// What the user does to pick the next map: the Down key on the focused list.
void PickNextMap(QWidget& form) {
    // setFocus takes effect at once only in the active window, so the window is made active before
    // the list is given the focus.
    ShowActive(form);
    auto* list = Find<QComboBox>(form, "ComboBox1");
    list->setFocus();
    // A key that moves the selection makes the list emit its signal for a pick by the user, which
    // setCurrentIndex does not. On the last entry the key moves nothing, so a next map must exist.
    QTest::keyClick(list, Qt::Key_Down);
}

// Sends the clicks to the native window at the control's centre, so that Qt itself finds the
// control under the point and builds the double-click event. The window must have been shown
// before, because windowHandle() is null until the native window exists.
void DoubleClick(QWidget& control) {
    QWidget* window = control.window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                       control.mapTo(window, control.rect().center()));
}

class WindowHandlersTest : public WindowTest {};

TEST_F(WindowHandlersTest, ListsTheFilesOfTheMapFolderAndSummarisesTheFirst) {
    WriteMap("b.sav", "\tEra=ERA_B\r\n");
    WriteMap("a.txt", "\tEra=ERA_A\r\n");
    // A subfolder beside the two files: the expected count of 2 shows that folders are not listed.
    std::filesystem::create_directory(maps_.Path() / "sub");
    const auto form = OpenWindow();

    const QStringList names = MapList(*form);
    // Compared as sets, because the order in which a folder gives its entries is not specified.
    EXPECT_EQ(std::set<QString>(names.begin(), names.end()),
              (std::set<QString>{QStringLiteral("a.txt"), QStringLiteral("b.sav")}));
    EXPECT_EQ(TextOf(*form, "LabeledEdit1"), QStringLiteral("2"));
    EXPECT_EQ(Find<QComboBox>(*form, "ComboBox1")->currentIndex(), 0);
    // The summary shown must be that of whichever file came first, so the expected era follows the
    // list: ERA_A if a.txt leads, ERA_B if b.sav does.
    const QString firstEra = names.front() == QStringLiteral("a.txt") ? QStringLiteral("ERA_A")
                                                                      : QStringLiteral("ERA_B");
    EXPECT_EQ(TextOf(*form, "Label3"), QStringLiteral("Стартовая эра: ") + firstEra);
    EXPECT_TRUE(failures_.isEmpty());
}

// Two refreshes: one with both maps present, which moves the selection back to the first, and one
// with the folder empty, which clears the list but leaves the count and the summary as they were.
TEST_F(WindowHandlersTest, RefreshSelectsTheFirstMapAndKeepsTheLastCountWhenTheFolderEmpties) {
    const std::string first = WriteMap("one.sav", "\tEra=ERA_ONE\r\n");
    const std::string second = WriteMap("two.sav", "\tEra=ERA_TWO\r\n");
    const auto form = OpenWindow();
    PickNextMap(*form);
    const QString secondEra = TextOf(*form, "Label3");
    // An assertion that ends the test: if the pick had not moved the selection, finding index 0
    // after the refresh would prove nothing.
    ASSERT_NE(Find<QComboBox>(*form, "ComboBox1")->currentIndex(), 0);

    Click(*form, "Button1");
    EXPECT_EQ(Find<QComboBox>(*form, "ComboBox1")->currentIndex(), 0);
    // The era labels differ between the two maps, so a changed text shows that the refresh
    // summarised the first map and did not merely select it.
    EXPECT_NE(TextOf(*form, "Label3"), secondEra);

    std::filesystem::remove(first);
    std::filesystem::remove(second);
    const QString shownEra = TextOf(*form, "Label3");
    Click(*form, "Button1");
    EXPECT_EQ(Find<QComboBox>(*form, "ComboBox1")->count(), 0);
    EXPECT_EQ(Find<QComboBox>(*form, "ComboBox1")->currentIndex(), -1);
    // The list is empty, yet the count still reads 2 from the last listing that found files.
    EXPECT_EQ(TextOf(*form, "LabeledEdit1"), QStringLiteral("2"));
    EXPECT_EQ(TextOf(*form, "Label3"), shownEra);
    EXPECT_TRUE(failures_.isEmpty());
}

// The order of the values in the file matters here. The era stands before the bad width and is
// shown; the width label takes the raw text abc although it is no number; the height comes after
// the failure, so its label keeps the bare caption.
TEST_F(WindowHandlersTest, FailingFirstSummaryIsShownAndTheWindowKeepsWhatWasSet) {
    WriteMap("broken.sav", "\tEra=ERA_X\r\n\tgrid width=abc\r\n\tgrid height=5\r\n");
    const auto form = OpenWindow();
    EXPECT_EQ(failures_, QStringList{QStringLiteral("'abc' is not a valid integer value.")});
    EXPECT_EQ(MapList(*form), QStringList{QStringLiteral("broken.sav")});
    EXPECT_EQ(TextOf(*form, "LabeledEdit1"), QStringLiteral("1"));
    EXPECT_EQ(TextOf(*form, "Label3"), QStringLiteral("Стартовая эра: ERA_X"));
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: abc"));
    EXPECT_EQ(TextOf(*form, "Label18"), QStringLiteral("Высота:"));
}

TEST_F(WindowHandlersTest, AFailureQuotingANulByteShowsTheWholeText) {
    // The length is given because the text holds a NUL, where a plain C string would end. The 17
    // bytes are 13 up to and including the 1, then the NUL, the x, the carriage return and the
    // line feed.
    WriteMap("nul.sav", std::string("\tgrid width=1\0x\r\n", 17));
    const auto form = OpenWindow();
    // The message is to show U+2400, the visible symbol for NUL, in place of the byte, with the x
    // after it still present.
    EXPECT_EQ(failures_, QStringList{QStringLiteral("'1\u2400x' is not a valid integer value.")});
}

// The map name is no UTF-8: the path must be built from the name's bytes, not from its text.
TEST_F(WindowHandlersTest, ShowsWindows1251ValuesDecoded) {
    // In Windows-1251 these five bytes spell карта. They form no valid UTF-8, so a name turned
    // into text and back would no longer lead to this file.
    WriteMap("\xEA\xE0\xF0\xF2\xE0.sav",
             "\tEra=\xCD\xEE\xE2\xE0\xFF\r\n"
             "\tDescription=\xCE\xEF\xE8\xF1\xE0\xED\xE8\xE5 \xEA\xE0\xF0\xF2\xFB\r\n"
             "\tOption=GAMEOPTION_\xC0\r\n");
    const auto form = OpenWindow();
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
    EXPECT_EQ(TextOf(*form, "Label3"), QStringLiteral("Стартовая эра: Новая"));
    EXPECT_EQ(MemoLines(*form, "Memo2"), QStringList{QStringLiteral("\tОписание карты")});
    // The last letter is the Cyrillic А, byte C0 in the file, and not the Latin letter that looks
    // the same.
    EXPECT_EQ(MemoLines(*form, "Memo1"), QStringList{QStringLiteral("\tGAMEOPTION_А")});
}

// Contrasts a selection changed by the program, which leaves the summary alone, with one made by
// the key, which fills it anew. Both maps start out full so that leftovers of the first would be
// noticed after the pick.
TEST_F(WindowHandlersTest, OnlyTheUsersPickSummarisesAndItResetsWhatTheNewMapLacks) {
    const char* const full =
        "\tVictory=VICTORY_TIME\r\n\tEra=ERA_FULL\r\n\tTeamID=3\r\n"
        "\tgrid width=80\r\n\tgrid height=52\r\n";
    WriteMap("one.sav", full);
    WriteMap("two.sav", full);
    const auto form = OpenWindow();
    auto* list = Find<QComboBox>(*form, "ComboBox1");
    // Overwrites whichever file is listed second, since the order is not known beforehand. The
    // list was filled earlier and is not touched, but the file now holds a speed and nothing else.
    WriteMap(list->itemText(1).toStdString(), "\tSpeed=GAMESPEED_QUICK\r\n");

    list->setCurrentIndex(1);
    // The second map no longer has a width, so the 80 still on show comes from the first: no
    // summary was made.
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 80"));

    // Back to the first entry, so that the Down key has a step to make and ends on index 1.
    list->setCurrentIndex(0);
    PickNextMap(*form);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(TextOf(*form, "Label4"), QStringLiteral("Скорость по умолчанию: GAMESPEED_QUICK"));
    EXPECT_FALSE(Find<QCheckBox>(*form, "CheckBox1")->isChecked());
    // Each of these values was in the first map and is missing from the second, so its label must
    // fall back to the caption alone.
    for (const auto& [label, caption] : {std::pair{"Label3", QStringLiteral("Стартовая эра:")},
                                         std::pair{"Label15", QStringLiteral("Количество команд:")},
                                         std::pair{"Label17", QStringLiteral("Ширина:")},
                                         std::pair{"Label18", QStringLiteral("Высота:")}}) {
        EXPECT_EQ(TextOf(*form, label), caption) << label;
    }
    EXPECT_TRUE(failures_.isEmpty());
}

TEST_F(WindowHandlersTest, PickingAMapThatIsGoneFailsAndTheWindowStaysUsable) {
    WriteMap("one.sav", "\tDescription=kept\r\n");
    WriteMap("two.sav", "\tDescription=kept\r\n");
    const auto form = OpenWindow();
    // Deletes the file behind the second entry while the list still names it.
    std::filesystem::remove(
        maps_.File(Find<QComboBox>(*form, "ComboBox1")->itemText(1).toStdString()));
    PickNextMap(*form);
    EXPECT_EQ(failures_, QStringList{QStringLiteral("File not found.")});
    // The first map had filled this memo with its description. Finding it empty shows that the old
    // summary is cleared even when the new map cannot be read.
    EXPECT_TRUE(Find<QPlainTextEdit>(*form, "Memo2")->toPlainText().isEmpty());

    // The refresh drops the missing name, selects the map that is left and summarises it. The
    // failure count stays at 1, so the refresh itself adds none.
    Click(*form, "Button1");
    EXPECT_EQ(TextOf(*form, "LabeledEdit1"), QStringLiteral("1"));
    EXPECT_EQ(MemoLines(*form, "Memo2"), QStringList{QStringLiteral("\tkept")});
    EXPECT_EQ(failures_.size(), 1);
}

// A 3 x 3 map whose plots carry their place in a line that every crop passes unchanged.
std::string ThreeByThreeMap() {
    // The header has to agree with the loops below: 3 columns by 3 rows gives the 9 plots it
    // declares.
    std::string text =
        "BeginMap\r\n\tgrid width=3\r\n\tgrid height=3\r\n\twrap X=1\r\n"
        "\tnum plots written=9\r\nEndMap\r\n";
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The tag is column, then row: T_1_2 is the plot at x=1, y=2. It identifies the plot
            // after a crop whatever coordinates the plot then has.
            const std::string place = std::to_string(x) + "_" + std::to_string(y);
            text += "BeginPlot\r\n\tx=" + std::to_string(x) + ",y=" + std::to_string(y) +
                    "\r\n\tTerrainType=T_" + place + "\r\nEndPlot\r\n";
        }
    }
    return text;
}

// One edge to cut: the button that chooses it, the label whose size must shrink, and a plot that
// must be gone afterwards.
struct CropCase {
    const char* radioButton;
    const char* sizeLabel;
    QString sizeText;
    // The tag of the plot in the middle of the edge cut off.
    const char* droppedPlot;
};

TEST_F(WindowHandlersTest, CropButtonCutsTheCheckedEdgeAndShowsTheNewSize) {
    // Rows count from the bottom, so the first button removes y=0 and the second y=2. The third
    // removes x=0 and the fourth x=2. Cutting one row of three leaves a height of 2, and cutting
    // one column a width of 2.
    const CropCase cases[] = {
        {"RadioButton1", "Label18", QStringLiteral("Высота: 2"), "T_1_0"},
        {"RadioButton2", "Label18", QStringLiteral("Высота: 2"), "T_1_2"},
        {"RadioButton3", "Label17", QStringLiteral("Ширина: 2"), "T_0_1"},
        {"RadioButton4", "Label17", QStringLiteral("Ширина: 2"), "T_2_1"},
    };
    for (const CropCase& crop : cases) {
        SCOPED_TRACE(crop.radioButton);
        // The map is written anew for each edge, so that every crop starts from 3 x 3 and not from
        // the result of the one before.
        const std::string path = WriteMap("map.sav", ThreeByThreeMap());
        const auto form = OpenWindow();
        Find<QRadioButton>(*form, crop.radioButton)->setChecked(true);
        Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("1"));
        Click(*form, "Button3");
        EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
        EXPECT_EQ(TextOf(*form, crop.sizeLabel), crop.sizeText);
        const std::string cropped = ReadBytes(path);
        EXPECT_EQ(cropped.find(crop.droppedPlot), std::string::npos);
        // The centre plot lies on no edge, so it must survive a crop of one tile from whichever
        // side.
        EXPECT_NE(cropped.find("T_1_1"), std::string::npos);
    }
}

TEST_F(WindowHandlersTest, CropWithATileCountThatIsNoNumberLeavesTheMapAlone) {
    // An empty count is passed over without a failure; other text that is no number is quoted in
    // one. The second character of the last case is the Cyrillic letter о, not a zero, so it is
    // refused as a whole rather than read as 1.
    const struct {
        QString tileCount;
        QStringList failures;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("abc"), {QStringLiteral("'abc' is not a valid integer value.")}},
        {QStringLiteral("1о"), {QStringLiteral("'1о' is not a valid integer value.")}},
    };
    for (const auto& crop : cases) {
        SCOPED_TRACE(crop.tileCount.toStdString());
        // The record belongs to the test and outlives each window, so the failure of the case
        // before has to be removed.
        failures_.clear();
        const std::string path = WriteMap("map.sav", ThreeByThreeMap());
        const auto form = OpenWindow();
        Find<QLineEdit>(*form, "LabeledEdit2")->setText(crop.tileCount);
        Click(*form, "Button3");
        EXPECT_EQ(failures_, crop.failures);
        // The whole file is compared, so even a crop that rewrote the map with the same size would
        // be noticed.
        EXPECT_EQ(ReadBytes(path), ThreeByThreeMap());
        EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 3"));
    }
}

bool UndoEnabled(const QWidget& form) {
    return Find<QPushButton>(form, "UndoButton")->isEnabled();
}

// Sets the edge and the count before each crop, so the result does not depend on what an earlier
// step left in the controls. It works on the map selected in the list.
void CropLeftColumns(const QWidget& form, const char* tiles) {
    Find<QRadioButton>(form, "RadioButton3")->setChecked(true);
    Find<QLineEdit>(form, "LabeledEdit2")->setText(QString::fromLatin1(tiles));
    Click(form, "Button3");
}

// Each undo puts back the map from before one more crop, its summary shown; the button is
// enabled while a crop is left to undo, and the backups stay out of the map list.
TEST_F(WindowHandlersTest, UndoButtonTakesTheCropsBackOneByOne) {
    const std::string path = WriteMap("map.sav", ThreeByThreeMap());
    const auto form = OpenWindow();
    EXPECT_FALSE(UndoEnabled(*form));
    CropLeftColumns(*form, "1");
    // The file at width 2, kept because the first undo must bring back exactly these bytes. The
    // second crop then takes the width from 2 to 1.
    const std::string afterFirst = ReadBytes(path);
    CropLeftColumns(*form, "1");
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 1"));
    // A refresh while two crops can be undone: the list must still hold the map alone, and the
    // undo steps must outlast the refresh.
    Click(*form, "Button1");
    EXPECT_EQ(MapList(*form), QStringList{QStringLiteral("map.sav")});

    ASSERT_TRUE(UndoEnabled(*form));
    Click(*form, "UndoButton");
    EXPECT_EQ(ReadBytes(path), afterFirst);
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 2"));
    ASSERT_TRUE(UndoEnabled(*form));
    Click(*form, "UndoButton");
    EXPECT_EQ(ReadBytes(path), ThreeByThreeMap());
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 3"));
    EXPECT_FALSE(UndoEnabled(*form));
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
}

TEST_F(WindowHandlersTest, UndoOfAMapChangedSinceItsCropIsRefusedAndShown) {
    const std::string path = WriteMap("map.sav", ThreeByThreeMap());
    const auto form = OpenWindow();
    CropLeftColumns(*form, "1");
    // One line added to what the crop wrote is enough to make the file differ from the crop's own
    // result.
    const std::string edited = ReadBytes(path) + "\tEra=ERA_EDITED\r\n";
    WriteMap("map.sav", edited);
    Click(*form, "UndoButton");
    EXPECT_EQ(failures_, QStringList{QStringLiteral(
                             "Сценарий изменился после последней обрезки; отмена обрезки "
                             "потеряла бы эти изменения.")});
    // The refusal leaves the edited file as it is and keeps the undo step, so the button stays
    // enabled.
    EXPECT_EQ(ReadBytes(path), edited);
    EXPECT_TRUE(UndoEnabled(*form));
}

// The second click of a double click comes as a double-click event: it crops nothing more,
// and neither does a double click on the undo button undo twice.
TEST_F(WindowHandlersTest, ADoubleClickCropsAndUndoesOnce) {
    const std::string path = WriteMap("map.sav", ThreeByThreeMap());
    const auto form = OpenWindow();
    ShowActive(*form);
    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("1"));
    // The left edge is the one checked at the start, so one crop brings the width from 3 to 2. A
    // second would have shown 1.
    DoubleClick(*Find<QPushButton>(*form, "Button3"));
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 2"));
    // Brings the width to 1 with two crops to undo. One undo then gives 2 and leaves the button
    // enabled, while two would give 3 and disable it.
    CropLeftColumns(*form, "1");
    DoubleClick(*Find<QPushButton>(*form, "UndoButton"));
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 2"));
    EXPECT_TRUE(UndoEnabled(*form));
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
}

// After a refresh of an emptied folder no map is selected, the last map size stays, and the path
// names the map folder itself.
TEST_F(WindowHandlersTest, CropWithNoMapSelectedFailsOnTheFolder) {
    const std::string path = WriteMap("map.sav", ThreeByThreeMap());
    const auto form = OpenWindow();
    std::filesystem::remove(path);
    Click(*form, "Button1");
    // The tile count is still the initial 0, yet the handler reaches for the file all the same and
    // fails.
    Click(*form, "Button3");
    EXPECT_EQ(failures_, QStringList{QStringLiteral("File access denied.")});
}

// As on Windows, Enter and Return press the focused button as a click does.
TEST_F(WindowHandlersTest, EnterOnAFocusedButtonPressesIt) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        WriteMap("map.sav", ThreeByThreeMap());
        const auto form = OpenWindow();
        ShowActive(*form);
        Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("1"));
        auto* crop = Find<QPushButton>(*form, "Button3");
        crop->setFocus();
        QTest::keyClick(crop, key);
        EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 2"));

        // The same key on the exit button must close the window. A window and a map are made
        // afresh for each key, because this ends the round.
        auto* exit = Find<QPushButton>(*form, "Button2");
        exit->setFocus();
        QTest::keyClick(exit, key);
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
}

// How a key held for a second comes to the program: a press, then a repeat every 33 ms, each
// event going to the control that has the focus when it comes. Qt marks the repeats, or, where
// it takes a repeat under X for a real release and press, reports each as a release and a press
// at the same moment.
enum class Repeats { Marked, AsReleaseAndPress };

// Delivers one key event synchronously to the control that has the focus at that moment. A handler
// that moves the focus thus redirects the next event, as with a real keyboard. Some control must
// have the focus.
void SendKey(QEvent::Type type, Qt::Key key, unsigned long time, bool autoRepeat) {
    // Space carries its character, so that an edit which got the key would really take in a blank.
    QKeyEvent event(type, key, Qt::NoModifier,
                    key == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
    // The time is what links a release and press that are not marked as repeats: both come with
    // the same stamp.
    event.setTimestamp(time);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}

// Press at 10000 ms, the first repeat 500 ms later, then 30 repeats 33 ms apart, from 10500 to
// 11457, and the final release at 11490.
void HoldKey(Qt::Key key, Repeats repeats) {
    unsigned long time = 10000;
    SendKey(QEvent::KeyPress, key, time, false);
    time += 500;
    for (int repeat = 0; repeat < 30; ++repeat, time += 33) {
        const bool marked = repeats == Repeats::Marked;
        // Both events of a repeat share one time. They are flagged as repeats only in the marked
        // form; in the other, the equal times are the sole sign that the key was never let go.
        SendKey(QEvent::KeyRelease, key, time, marked);
        SendKey(QEvent::KeyPress, key, time, marked);
    }
    SendKey(QEvent::KeyRelease, key, time, false);
}

// A held Space or Enter crops once and undoes once, however its repeats come; they reach neither
// the control that takes the focus after the crop nor any other button.
TEST_F(WindowHandlersTest, AHeldKeyCropsOnceAndUndoesOnce) {
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        for (const Repeats repeats : {Repeats::Marked, Repeats::AsReleaseAndPress}) {
            SCOPED_TRACE(testing::Message()
                         << key << (repeats == Repeats::Marked ? " marked" : ""));
            const std::string path = WriteMap("map.sav", ThreeByThreeMap());
            const auto form = OpenWindow();
            ShowActive(*form);
            Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("1"));
            Find<QPushButton>(*form, "Button3")->setFocus();
            HoldKey(key, repeats);
            EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 2"));
            // The focus moves to this edit after the crop, so a repeat of Space that got through
            // would have added a blank to the 1.
            EXPECT_EQ(TextOf(*form, "LabeledEdit2"), QStringLiteral("1"));
            const std::string afterOne = ReadBytes(path);

            // A second crop, so that a held key has two steps it could undo. Stopping at the bytes
            // after one crop shows that just one was taken back.
            CropLeftColumns(*form, "1");
            Find<QPushButton>(*form, "UndoButton")->setFocus();
            HoldKey(key, repeats);
            EXPECT_EQ(ReadBytes(path), afterOne) << "undone more than once";
            EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
        }
    }
}

// After a crop the focus is in the tile count's edit, where a stray Enter crops nothing more;
// Ctrl+Z, which the undo button's tooltip names, undoes from there as from anywhere in the window.
TEST_F(WindowHandlersTest, AfterACropTheFocusLeavesTheCropButtonAndCtrlZUndoes) {
    const std::string path = WriteMap("map.sav", ThreeByThreeMap());
    const auto form = OpenWindow();
    ShowActive(*form);
    EXPECT_TRUE(Find<QPushButton>(*form, "UndoButton")->toolTip().endsWith(u"(Ctrl+Z)"));
    auto* edit = Find<QLineEdit>(*form, "LabeledEdit2");
    // setText clears the edit's own undo history, and typing the 1 starts a new one. The edit thus
    // has something of its own to undo, and Ctrl+Z must go to the crop instead.
    edit->setText(QString());
    QTest::keyClicks(edit, QStringLiteral("1"));
    auto* crop = Find<QPushButton>(*form, "Button3");
    crop->setFocus();
    QTest::keyClick(crop, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("LabeledEdit2"));
    // The second Enter goes to the edit and not to the crop button. The width stays at 2, where
    // another crop would have made it 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 2"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(path), ThreeByThreeMap());
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 3"));
    EXPECT_EQ(TextOf(*form, "LabeledEdit2"), QStringLiteral("1")) << "the edit's own undo";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(failures_.isEmpty())
        << "nothing left to undo, the key does nothing: " << failures_.join(u'|').toStdString();

    for (const char* focus : {"LabeledEdit1", "Memo1", "ComboBox1", "RadioButton3"}) {
        SCOPED_TRACE(focus);
        // The crop comes before the change of focus, because it moves the focus to the tile
        // count's edit itself. The undo at the end of each round restores the full map for the
        // next.
        crop->click();
        Find<QWidget>(*form, focus)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(ReadBytes(path), ThreeByThreeMap());
    }
}

TEST_F(WindowHandlersTest, ExitButtonClosesTheWindow) {
    const auto form = OpenWindowWithoutMaps();
    // A window never shown is not visible either, so without this the check after the click would
    // hold even if the button did nothing.
    ShowActive(*form);
    Click(*form, "Button2");
    EXPECT_FALSE(form->isVisible());
}

// The close is requested while the listing lets pending events in; it takes effect once the
// listing has run to its end.
TEST_F(WindowHandlersTest, CloseDuringAListingWaitsForItsEnd) {
    WriteMap("one.sav", "\tEra=ERA_ONE\r\n");
    const auto form = OpenWindow();
    ShowActive(*form);
    // Emptied so that the 1 found afterwards can only come from the listing that the close
    // interrupts.
    Find<QLineEdit>(*form, "LabeledEdit1")->clear();
    bool visibleWhenClosed = false;
    // Queued, the call waits until events are next processed, which happens inside the listing
    // started by the click below. It uses locals of this test by reference, so it has to run
    // before the test returns.
    QMetaObject::invokeMethod(
        form.get(),
        [&form, &visibleWhenClosed] {
            form->close();
            visibleWhenClosed = form->isVisible();
        },
        Qt::QueuedConnection);
    Click(*form, "Button1");
    // True only if the queued call ran during the click and close() left the window showing. The
    // window is gone once the click has returned.
    EXPECT_TRUE(visibleWhenClosed);
    EXPECT_EQ(TextOf(*form, "LabeledEdit1"), QStringLiteral("1"));
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace app_testing
