// The preview window beside the main window, and the PNG files of the pictures, as Qt reads
// them.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <array>
#include <set>
#include <utility>

#include "app/box_drag.hpp"
#include "app/map_preview.hpp"
#include "app/map_view.hpp"
#include "app/view_geometry.hpp"
#include "picture/map_picture.hpp"
#include "picture/png.hpp"
#include "window_fixture.hpp"

namespace app_testing {
namespace {

using namespace Qt::StringLiterals;

// A map of width x height plots, grassland but for the plots of desert.
std::string GrassMap(int width, int height, const std::set<std::pair<int, int>>& desert = {}) {
    std::string text = "BeginMap\r\n\tgrid width=" + std::to_string(width) +
                       "\r\n\tgrid height=" + std::to_string(height) + "\r\nEndMap\r\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool dry = desert.contains({x, y});
            text += "BeginPlot\r\n\tx=" + std::to_string(x) + ",y=" + std::to_string(y) +
                    "\r\n\tTerrainType=" + (dry ? "TERRAIN_DESERT" : "TERRAIN_GRASS") +
                    "\r\n\tPlotType=2\r\nEndPlot\r\n";
        }
    }
    return text;
}

QColor Colour(picture::Rgb rgb) {
    return {rgb.r, rgb.g, rgb.b};
}

// The preview works on a thread of its own: what it shows is read once it has caught up.
void CatchUp(const QWidget& preview) {
    const auto& map = static_cast<const app::MapPreview&>(preview);
    ASSERT_TRUE(QTest::qWaitFor([&map] { return map.IsUpToDate(); }, 10000));
}

app::MapView& ViewOf(const QWidget& preview) {
    return *Find<app::MapView>(preview, "PreviewPicture");
}

// The size of the map that the preview shows.
scenario::MapSize ShownMap(const QWidget& preview) {
    CatchUp(preview);
    const scenario::MapModel* model = ViewOf(preview).Model();
    return model == nullptr ? scenario::MapSize{} : model->Size();
}

// Width and height, for comparing.
std::pair<int, int> ShownSize(const QWidget& preview) {
    const scenario::MapSize size = ShownMap(preview);
    return {size.GridWidth, size.GridHeight};
}

// The pixel of the preview's picture at the middle of plot.
QPoint PixelOf(const QWidget& preview, scenario::PlotPlace plot) {
    const app::MapView& view = ViewOf(preview);
    const scenario::MapSize size = ShownMap(preview);
    const app::ViewRect rect = app::ViewGeometry(size, view.width(), view.height())
                                   .KeptRect(app::BoxBetween(plot, plot, size));
    return QPoint(static_cast<int>(rect.left + rect.width / 2),
                  static_cast<int>(rect.top + rect.height / 2));
}

QColor ColourAt(const QWidget& preview, scenario::PlotPlace plot) {
    const QPoint pixel = PixelOf(preview, plot);
    return ViewOf(preview).grab().toImage().pixelColor(pixel);
}

// Moves the mouse to point of the view, through its window as the user's mouse would.
void PointAt(QWidget& view, QPoint point) {
    QWidget* window = view.window();
    QTest::mouseMove(window->windowHandle(), view.mapTo(window, point));
}

// A drag of the mouse with its left button from one point of the view to another, through its
// window, in a few steps.
void Drag(QWidget& view, QPoint from, QPoint to) {
    QWidget* window = view.window();
    QWindow* handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, view.mapTo(window, from));
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(handle, view.mapTo(window, from + (to - from) * step / 4));
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, view.mapTo(window, to));
}

// The box that the spin boxes show: left, right, bottom, top.
std::array<int, 4> TypedBox(const QWidget& preview) {
    return {
        Find<QSpinBox>(preview, "BoxLeft")->value(), Find<QSpinBox>(preview, "BoxRight")->value(),
        Find<QSpinBox>(preview, "BoxBottom")->value(), Find<QSpinBox>(preview, "BoxTop")->value()};
}

// Whether colour is grassland as a cut shows it: shaded, or under the hatching.
bool IsCutGrass(QColor colour) {
    scenario::MapModel grass({1, 1});
    grass.At({0, 0}).terrain = scenario::Terrain::Grass;
    const app::MapImages images = app::ImagesOf(picture::DrawMap(grass, std::nullopt));
    return colour == images.cut.pixelColor(0, 0) || colour == Colour(picture::colours::kCutHatch);
}

class MapPreviewTest : public WindowTest {
  protected:
    QWidget& OpenPreview(QWidget& form) {
        ShowActive(form);
        Find<QPushButton>(form, "PreviewButton")->click();
        auto* preview = Find<QWidget>(form, "MapPreview");
        EXPECT_TRUE(preview->isVisible());
        return *preview;
    }

    static QString ReportOf(const QWidget& preview) {
        CatchUp(preview);
        return TextOf(preview, "PreviewReport");
    }
};

TEST_F(MapPreviewTest, FollowsTheSelectedMapTheEdgeAndTheTileCount) {
    WriteMap("a.sav", GrassMap(4, 3));
    WriteMap("b.sav", GrassMap(6, 2));
    const auto form = OpenWindow();
    QWidget& preview = OpenPreview(*form);
    auto* list = Find<QComboBox>(*form, "ComboBox1");
    const QColor grass = Colour(picture::colours::kGrass);
    const bool firstIsA = list->currentText() == QStringLiteral("a.sav");
    const scenario::MapSize first = firstIsA ? scenario::MapSize{4, 3} : scenario::MapSize{6, 2};
    const scenario::PlotPlace left{0, 1};
    const scenario::PlotPlace right{first.GridWidth - 1, 1};
    EXPECT_EQ(preview.windowTitle(), list->currentText());
    EXPECT_EQ(ShownSize(preview), std::pair(first.GridWidth, first.GridHeight));
    EXPECT_EQ(ColourAt(preview, left), grass) << "no strip for a tile count of 0";

    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("1"));
    EXPECT_TRUE(IsCutGrass(ColourAt(preview, left)));
    EXPECT_EQ(ColourAt(preview, right), grass);
    EXPECT_TRUE(ReportOf(preview).startsWith(QStringLiteral("Новый размер карты: %1 × %2")
                                                 .arg(first.GridWidth - 1)
                                                 .arg(first.GridHeight)))
        << ReportOf(preview).toStdString();

    Find<QRadioButton>(*form, "RadioButton4")->click();
    EXPECT_EQ(ColourAt(preview, left), grass);
    EXPECT_TRUE(IsCutGrass(ColourAt(preview, right)));

    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("9"));
    EXPECT_EQ(ColourAt(preview, right), grass);
    EXPECT_TRUE(ReportOf(preview).startsWith(
        QStringLiteral("Обрезка невозможна: Количество обрезаемых тайлов 9")))
        << ReportOf(preview).toStdString();

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(preview.windowTitle(), list->currentText());
    EXPECT_NE(list->currentText(), firstIsA ? QStringLiteral("a.sav") : QStringLiteral("b.sav"));
    EXPECT_EQ(ShownSize(preview), firstIsA ? std::pair(6, 2) : std::pair(4, 3));
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
}

// Player 0 starts at the left edge, player 1 at the right one; slot 2 is empty.
std::string MapWithPlayers() {
    return "BeginPlayer\r\n\tTeam=0\r\n\tLeaderType=LEADER_A\r\n\tCivType=CIVILIZATION_A\r\n"
           "\tStartingX=0, StartingY=0\r\nEndPlayer\r\n"
           "BeginPlayer\r\n\tTeam=1\r\n\tLeaderType=LEADER_B\r\n\tCivType=CIVILIZATION_B\r\n"
           "\tStartingX=4, StartingY=2\r\nEndPlayer\r\n"
           "BeginPlayer\r\n\tTeam=2\r\n\tLeaderType=NONE\r\n\tCivType=NONE\r\nEndPlayer\r\n" +
           GrassMap(5, 3);
}

// The text of each cell of the players table, row after row, as it stands now.
QStringList RowsNow(const QWidget& preview) {
    const auto* table = Find<QTableWidget>(preview, "PreviewPlayers");
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            cells.push_back(table->item(row, column)->text());
        }
        rows.push_back(cells.join(u'|'));
    }
    return rows;
}

// The same, once the preview has caught up.
QStringList PlayerRows(const QWidget& preview) {
    CatchUp(preview);
    return RowsNow(preview);
}

// The colour at the middle of the left side of plot's square, just inside it.
QColor ColourInsideLeftSide(const QWidget& preview, scenario::PlotPlace plot) {
    const app::MapView& view = ViewOf(preview);
    const scenario::MapSize size = ShownMap(preview);
    const app::ViewRect rect = app::ViewGeometry(size, view.width(), view.height())
                                   .KeptRect(app::BoxBetween(plot, plot, size));
    const QPoint pixel(static_cast<int>(rect.left) + 1,
                       static_cast<int>(rect.top + rect.height / 2));
    return ViewOf(preview).grab().toImage().pixelColor(pixel);
}

// A city whose owner the cut drops goes with it although its plot stays: the picture frames it.
TEST_F(MapPreviewTest, FramesTheCitiesThatGoWithTheirDroppedOwners) {
    std::string map = MapWithPlayers();
    const std::string plot = "x=3,y=1\r\n";
    map.insert(map.find(plot) + plot.size(), "\tBeginCity\r\n\t\tCityOwner=0\r\n\tEndCity\r\n");
    WriteMap("map.sav", map);
    const auto form = OpenWindow();
    QWidget& preview = OpenPreview(*form);
    const QColor frame = Colour(picture::colours::kCutFrame);
    EXPECT_NE(ColourInsideLeftSide(preview, {3, 1}), frame);
    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("1"));
    CatchUp(preview);
    EXPECT_EQ(ColourInsideLeftSide(preview, {3, 1}), frame);
    EXPECT_NE(ColourInsideLeftSide(preview, {2, 1}), frame);
}

TEST_F(MapPreviewTest, ListsThePlayersAndMarksThoseThatTheCutWouldDrop) {
    WriteMap("map.sav", MapWithPlayers());
    const auto form = OpenWindow();
    QWidget& preview = OpenPreview(*form);
    const QStringList kept = {u"0|CIVILIZATION_A|LEADER_A|0|0, 0|0|0|0, 0|"_s,
                              u"1|CIVILIZATION_B|LEADER_B|1|4, 2|0|0|4, 2|"_s,
                              u"2|(пустой слот)||2||0|0||"_s};
    EXPECT_EQ(PlayerRows(preview), kept);
    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("1"));
    EXPECT_EQ(PlayerRows(preview),
              (QStringList{u"0|CIVILIZATION_A|LEADER_A|0|0, 0|0|0|—|удаляется"_s,
                           u"1|CIVILIZATION_B|LEADER_B|1|4, 2|0|0|3, 2|"_s, kept[2]}));
    Find<QRadioButton>(*form, "RadioButton4")->click();
    EXPECT_EQ(
        PlayerRows(preview),
        (QStringList{kept[0], u"1|CIVILIZATION_B|LEADER_B|1|4, 2|0|0|—|удаляется"_s, kept[2]}));
    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QString());
    EXPECT_EQ(PlayerRows(preview),
              (QStringList{u"0|CIVILIZATION_A|LEADER_A|0|0, 0|0|0||"_s,
                           u"1|CIVILIZATION_B|LEADER_B|1|4, 2|0|0||"_s, kept[2]}))
        << "no crop, nothing after it";
}

// What a box keeps of each player: player 0 has cities in columns 0, 2 and 4 and a warrior in
// column 4; a box that keeps the middle columns leaves it one city and no unit, and marks it.
TEST_F(MapPreviewTest, TheTableTellsWhatEachPlayerKeepsOfTheBox) {
    std::string map = MapWithPlayers();
    for (const std::string plot : {"x=0,y=1\r\n", "x=2,y=1\r\n", "x=4,y=1\r\n"}) {
        map.insert(map.find(plot) + plot.size(), "\tBeginCity\r\n\t\tCityOwner=0\r\n\tEndCity\r\n");
    }
    const std::string east = "x=4,y=0\r\n";
    map.insert(map.find(east) + east.size(),
               "\tBeginUnit\r\n\t\tUnitType=UNIT_WARRIOR, UnitOwner=0\r\n\tEndUnit\r\n");
    WriteMap("map.sav", map);
    const auto form = OpenWindow();
    QWidget& preview = OpenPreview(*form);
    ASSERT_EQ(ShownSize(preview), std::pair(5, 3));
    Drag(ViewOf(preview), PixelOf(preview, {1, 0}), PixelOf(preview, {3, 2}));
    ASSERT_EQ(TypedBox(preview), (std::array{1, 1, 0, 0}));
    const QStringList rows = PlayerRows(preview);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], u"0|CIVILIZATION_A|LEADER_A|0|0, 0|3 → 0|1 → 0|—|удаляется"_s)
        << "its start at 0, 0 lies outside the box";
    EXPECT_EQ(rows[1], u"1|CIVILIZATION_B|LEADER_B|1|4, 2|0|0|—|удаляется"_s);

    Drag(ViewOf(preview), PixelOf(preview, {0, 0}), PixelOf(preview, {2, 2}));
    ASSERT_EQ(TypedBox(preview), (std::array{0, 2, 0, 0}));
    EXPECT_EQ(PlayerRows(preview)[0],
              u"0|CIVILIZATION_A|LEADER_A|0|0, 0|3 → 2|1 → 0|0, 0|теряет города"_s);
    EXPECT_TRUE(ReportOf(preview).contains(u"Останутся, но потеряют города: игрок 0 (3 → 2)."_s))
        << ReportOf(preview).toStdString();
}

// A box typed on the map shown is answered at once, before its dry run has run: the new size, the
// players dropped and renumbered in the report and in the table, whose counts stay those of the
// map until the dry run's report, which begins with the same lines, tells what each player keeps.
TEST_F(MapPreviewTest, AnswersABoxAtOnceAndItsDryRunCompletesTheReport) {
    std::string map = MapWithPlayers();
    for (const std::string plot : {"x=0,y=1\r\n", "x=2,y=1\r\n"}) {
        map.insert(map.find(plot) + plot.size(), "\tBeginCity\r\n\t\tCityOwner=0\r\n\tEndCity\r\n");
    }
    WriteMap("map.sav", map);
    const auto form = OpenWindow();
    QWidget& preview = OpenPreview(*form);
    ASSERT_EQ(ShownSize(preview), std::pair(5, 3));
    Find<QSpinBox>(preview, "BoxLeft")->setValue(1);
    const QString first = TextOf(preview, "PreviewReport");
    EXPECT_EQ(first,
              u"Новый размер карты: 4 × 3 (сейчас 5 × 3).\n"
              "Будут удалены цивилизации: 0 — A (A, команда 0): стартовая позиция 0, 0 в "
              "обрезаемой полосе.\n"
              "Новые номера игроков: 1 → 0; 2 → 1.\n"
              "Города, юниты, таблички и остальные изменения файла подсчитываются…"_s);
    EXPECT_EQ(RowsNow(preview)[0], u"0|CIVILIZATION_A|LEADER_A|0|0, 0|2|0|—|удаляется"_s);
    EXPECT_EQ(RowsNow(preview)[1], u"1|CIVILIZATION_B|LEADER_B|1|4, 2|0|0|3, 2|"_s);
    EXPECT_EQ(PlayerRows(preview)[0], u"0|CIVILIZATION_A|LEADER_A|0|0, 0|2 → 0|0|—|удаляется"_s);
    const QString full = ReportOf(preview);
    EXPECT_TRUE(full.startsWith(first.left(first.lastIndexOf(u'\n') + 1))) << full.toStdString();
    EXPECT_TRUE(full.contains(u"Будет удалено городов: 2, юнитов: 0, табличек: 0."_s))
        << full.toStdString();
    EXPECT_FALSE(full.contains(u"подсчитываются"_s));
}

// Player 1's settler stands at 2, 1, away from its start at 4, 2, and the map wraps east-west.
// The two boxes start unchecked and reach the preview's report at once, and the crop.
TEST_F(MapPreviewTest, KeepingTheWrapAndTheStartsReachesThePreviewAndTheCrop) {
    std::string map = MapWithPlayers();
    const std::string height = "grid height=3\r\n";
    map.insert(map.find(height) + height.size(), "\twrap X=1\r\n\twrap Y=1\r\n");
    const std::string settler = "x=2,y=1\r\n";
    map.insert(map.find(settler) + settler.size(),
               "\tBeginUnit\r\n\t\tUnitType=UNIT_SETTLER, UnitOwner=1\r\n\tEndUnit\r\n");
    const std::string path = WriteMap("map.sav", map);
    const auto form = OpenWindow();
    auto* keepWrap = Find<QCheckBox>(*form, "KeepWrapBox");
    auto* keepStarts = Find<QCheckBox>(*form, "KeepStartsBox");
    EXPECT_FALSE(keepWrap->isChecked());
    EXPECT_FALSE(keepStarts->isChecked());
    QWidget& preview = OpenPreview(*form);
    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("1"));
    EXPECT_TRUE(ReportOf(preview).contains(u"(wrap X) будет выключено"_s));
    EXPECT_TRUE(ReportOf(preview).contains(u"к последнему поселенцу: игрок 1: 4, 2 → 2, 1"_s));
    EXPECT_EQ(PlayerRows(preview)[1], u"1|CIVILIZATION_B|LEADER_B|1|4, 2|0|1|1, 1|"_s);

    keepWrap->click();
    EXPECT_TRUE(
        ReportOf(preview).contains(u"Перенос карты (wrap X, wrap Y) остаётся как в файле"_s))
        << ReportOf(preview).toStdString();
    EXPECT_FALSE(ReportOf(preview).contains(u"будет выключено"_s));
    keepStarts->click();
    EXPECT_TRUE(
        ReportOf(preview).contains(u"Стартовые позиции остаются там, где их записал файл"_s));
    EXPECT_FALSE(ReportOf(preview).contains(u"к последнему поселенцу"_s));
    EXPECT_EQ(PlayerRows(preview)[1], u"1|CIVILIZATION_B|LEADER_B|1|4, 2|0|1|3, 2|"_s);

    Find<QPushButton>(*form, "Button3")->click();
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
    const std::string cropped = testing_support::ReadBytes(path);
    EXPECT_NE(cropped.find("\twrap X=1\r\n\twrap Y=1\r\n"), std::string::npos);
    EXPECT_NE(cropped.find("\tStartingX=3, StartingY=2\r\n"), std::string::npos);
}

// After a crop the title and the preview say what it did and show the map as it is now, no strip
// shaded and no civilization marked, until the user chooses the next cut; after an undo they
// say that the crop was undone and the map's size now. A crop that would change nothing says so.
TEST_F(MapPreviewTest, ShowsWhatACropOrAnUndoDidUntilTheNextCutIsChosen) {
    WriteMap("map.sav", MapWithPlayers());
    const auto form = OpenWindow();
    const QString title = form->windowTitle();
    QWidget& preview = OpenPreview(*form);
    const QColor grass = Colour(picture::colours::kGrass);
    const QStringList uncut = {u"0|CIVILIZATION_B|LEADER_B|1|2, 2|0|0||"_s,
                               u"1|(пустой слот)||2||0|0||"_s, u"2|(заполнитель)||1||0|0||"_s};
    auto* edit = Find<QLineEdit>(*form, "LabeledEdit2");
    edit->setText(QStringLiteral("2"));
    Find<QPushButton>(*form, "Button3")->click();
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 3"));
    EXPECT_EQ(form->windowTitle(), title + u" — map.sav обрезана: 5 × 3 → 3 × 3, удалены: A"_s);
    CatchUp(preview);
    const auto* result = Find<QLabel>(preview, "PreviewCropResult");
    EXPECT_TRUE(result->isVisible());
    EXPECT_TRUE(result->text().startsWith(u"Обрезка выполнена: карта map.sav теперь 3 × 3"_s))
        << result->text().toStdString();
    EXPECT_EQ(ShownSize(preview), std::pair(3, 3));
    EXPECT_EQ(ColourAt(preview, {0, 1}), grass) << "the next strip is not shaded";
    EXPECT_EQ(PlayerRows(preview), uncut);
    EXPECT_EQ(ReportOf(preview), QString());

    edit->setText(QStringLiteral("1"));
    EXPECT_FALSE(result->isVisible()) << "another cut is chosen";
    EXPECT_TRUE(IsCutGrass(ColourAt(preview, {0, 1})));
    EXPECT_TRUE(ReportOf(preview).startsWith(u"Новый размер карты: 2 × 3"_s));

    Find<QPushButton>(*form, "UndoButton")->click();
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
    EXPECT_EQ(form->windowTitle(), title + u" — map.sav: обрезка отменена, карта снова 5 × 3"_s);
    CatchUp(preview);
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ(result->text(),
              u"Обрезка отменена: карта map.sav снова 5 × 3. Больше отменять "
              u"нечего."_s);
    EXPECT_EQ(ShownSize(preview), std::pair(5, 3));
    EXPECT_EQ(ColourAt(preview, {0, 1}), grass);
    EXPECT_EQ(ReportOf(preview), QString());

    edit->setText(QStringLiteral("0"));
    Find<QPushButton>(*form, "Button3")->click();
    Find<QPushButton>(*form, "Button3")->click();
    EXPECT_EQ(form->windowTitle(), title + u" — map.sav: файл не изменён"_s);
    CatchUp(preview);
    EXPECT_TRUE(result->text().contains(u"не изменён"_s)) << result->text().toStdString();

    Find<QPushButton>(*form, "Button1")->click();
    EXPECT_EQ(form->windowTitle(), title) << "a new summary";
}

TEST_F(MapPreviewTest, ShowsWhatFailsInItselfAndNotInTheMainWindow) {
    WriteMap("flat.sav", "BeginMap\r\n\tgrid width=100000000\r\n\tgrid height=0\r\nEndMap\r\n");
    const auto form = OpenWindow();
    QWidget& preview = OpenPreview(*form);
    CatchUp(preview);
    EXPECT_EQ(ViewOf(preview).Text(),
              QStringLiteral("Карта не прочитана: На карте нет участков: её ширина 100000000, "
                             "высота 0."));
    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QString());
    EXPECT_TRUE(
        ReportOf(preview).startsWith(QStringLiteral("Количество обрезаемых тайлов не задано")));
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 100000000"));
}

TEST_F(MapPreviewTest, OpensWithTheKeyThatItsButtonNamesAndClosesWithEscape) {
    WriteMap("map.sav", GrassMap(3, 2));
    const auto form = OpenWindow();
    ShowActive(*form);
    EXPECT_TRUE(Find<QPushButton>(*form, "PreviewButton")->toolTip().endsWith(u"(F3)"));
    Find<QLineEdit>(*form, "LabeledEdit2")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QWidget* preview = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        preview = form->findChild<QWidget*>(QStringLiteral("MapPreview"));
        return preview != nullptr && preview->isVisible();
    }));
    EXPECT_EQ(ShownSize(*preview), std::pair(3, 2));
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(*preview, "BoxLeft"))
        << "the key moves the focus into the preview";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_TRUE(form->isVisible());
}

// The picture fills the window as the window's size changes, and the status line tells the plot
// under the pointer: the desert plot in the top right corner is drawn where the pointer finds it.
TEST_F(MapPreviewTest, FillsTheWindowAndTellsThePlotUnderThePointer) {
    WriteMap("map.sav", GrassMap(20, 10, {{19, 9}}));
    const auto form = OpenWindow();
    QWidget& preview = OpenPreview(*form);
    app::MapView& view = ViewOf(preview);
    const scenario::MapSize size{20, 10};
    ASSERT_EQ(ShownSize(preview), std::pair(20, 10));
    const QSize natural(size.GridWidth * picture::PlotScale(size),
                        size.GridHeight * picture::PlotScale(size));
    EXPECT_GT(view.width(), natural.width() * 3 / 2) << "a small map grows to fill the screen";
    for (const QSize windowSize : {preview.size(), QSize(420, 460), QSize(700, 300)}) {
        preview.resize(windowSize);
        QApplication::processEvents();
        SCOPED_TRACE(testing::Message() << view.width() << " x " << view.height());
        const app::ViewRect picture =
            app::ViewGeometry(size, view.width(), view.height()).PictureRect();
        EXPECT_TRUE(picture.width == view.width() || picture.height == view.height());
        PointAt(view, PixelOf(preview, {19, 9}));
        EXPECT_EQ(TextOf(preview, "PreviewStatus"), QStringLiteral("x 19, y 9: пустыня."));
        EXPECT_EQ(ColourAt(preview, {19, 9}), Colour(picture::colours::kDesert));
        PointAt(view, PixelOf(preview, {0, 0}));
        EXPECT_EQ(TextOf(preview, "PreviewStatus"), QStringLiteral("x 0, y 0: луга."));
        EXPECT_EQ(ColourAt(preview, {0, 0}), Colour(picture::colours::kGrass));
    }
}

// The box chosen in the preview: by a drag from plot to plot, by moving a side, and in the spin
// boxes; the picture, the numbers, the line naming the cut and the report follow it, until the
// main window's edge and tile count take its place.
TEST_F(MapPreviewTest, ChoosesABoxByDraggingMovingASideAndTyping) {
    WriteMap("map.sav", GrassMap(6, 4));
    const auto form = OpenWindow();
    QWidget& preview = OpenPreview(*form);
    ASSERT_EQ(ShownSize(preview), std::pair(6, 4));
    QWidget& view = ViewOf(preview);
    const QColor grass = Colour(picture::colours::kGrass);

    Drag(view, PixelOf(preview, {4, 2}), PixelOf(preview, {1, 1}));
    EXPECT_EQ(TypedBox(preview), (std::array{1, 1, 1, 1}));
    EXPECT_EQ(TextOf(preview, "CutChoice"),
              QStringLiteral("«Обрезать по рамке» обрежет рамку, выбранную здесь: слева 1, справа "
                             "1, снизу 1, сверху 1; останется 4 × 2. «Старт обрезки» главного "
                             "окна обрезает свой край."));
    EXPECT_TRUE(ReportOf(preview).startsWith(QStringLiteral("Новый размер карты: 4 × 2")))
        << ReportOf(preview).toStdString();
    EXPECT_TRUE(IsCutGrass(ColourAt(preview, {0, 1})));
    EXPECT_TRUE(IsCutGrass(ColourAt(preview, {3, 3})));
    EXPECT_EQ(ColourAt(preview, {4, 2}), grass);

    // The left side, from the line between columns 0 and 1 to the line between 2 and 3.
    const QPoint leftSide = (PixelOf(preview, {0, 2}) + PixelOf(preview, {1, 2})) / 2;
    const QPoint line3 = (PixelOf(preview, {2, 2}) + PixelOf(preview, {3, 2})) / 2;
    Drag(view, leftSide, line3 + QPoint(2, 0));
    EXPECT_EQ(TypedBox(preview), (std::array{3, 1, 1, 1}));
    EXPECT_TRUE(ReportOf(preview).startsWith(QStringLiteral("Новый размер карты: 2 × 2")))
        << ReportOf(preview).toStdString();
    EXPECT_TRUE(IsCutGrass(ColourAt(preview, {2, 2})));
    EXPECT_EQ(Find<QSpinBox>(preview, "BoxLeft")->maximum(), 4) << "one column kept at least";

    auto* top = Find<QSpinBox>(preview, "BoxTop");
    ShowActive(preview);
    top->setFocus();
    QTest::keyClick(top, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(top, QStringLiteral("0"));
    EXPECT_EQ(TypedBox(preview), (std::array{3, 1, 1, 0}));
    EXPECT_TRUE(ReportOf(preview).startsWith(QStringLiteral("Новый размер карты: 2 × 3")))
        << ReportOf(preview).toStdString();
    EXPECT_EQ(ColourAt(preview, {3, 3}), grass);

    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("2"));
    EXPECT_EQ(TypedBox(preview), (std::array{2, 0, 0, 0}));
    EXPECT_EQ(TextOf(preview, "CutChoice"),
              QStringLiteral("«Обрезать по рамке» обрежет то же, что «Старт обрезки» главного "
                             "окна: слева 2; останется 4 × 4."));
    EXPECT_TRUE(ReportOf(preview).startsWith(QStringLiteral("Новый размер карты: 4 × 4")))
        << ReportOf(preview).toStdString();
    EXPECT_EQ(ColourAt(preview, {2, 3}), grass);
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
}

// The button crops the scenario to the box as the main window's crop does, and the main window
// and the preview show the cropped map.
TEST_F(MapPreviewTest, CropsToTheBoxWithTheButton) {
    WriteMap("map.sav", GrassMap(6, 4));
    const auto form = OpenWindow();
    QWidget& preview = OpenPreview(*form);
    ASSERT_EQ(ShownSize(preview), std::pair(6, 4));
    auto* button = Find<QPushButton>(preview, "CropToBoxButton");
    EXPECT_FALSE(button->isEnabled()) << "the box cuts nothing";

    Drag(ViewOf(preview), PixelOf(preview, {1, 0}), PixelOf(preview, {4, 1}));
    ASSERT_EQ(TypedBox(preview), (std::array{1, 1, 0, 2}));
    ASSERT_TRUE(button->isEnabled());
    WriteMap("map.sav", GrassMap(7, 4));
    button->click();
    ASSERT_EQ(failures_.size(), 1) << "a scenario changed since its summary is refused";
    EXPECT_EQ(TypedBox(preview), (std::array{1, 1, 0, 2})) << "the box is kept for another try";

    failures_.clear();
    WriteMap("map.sav", GrassMap(6, 4));
    button->click();
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 4"));
    EXPECT_EQ(TextOf(*form, "Label18"), QStringLiteral("Высота: 2"));
    EXPECT_EQ(ShownSize(preview), std::pair(4, 2));
    EXPECT_EQ(TypedBox(preview), (std::array{0, 0, 0, 0})) << "the main window's tile count: 0";
    EXPECT_FALSE(button->isEnabled());
}

// Showing the main window's cut, the preview's button crops exactly that cut of one edge: a sign
// beyond the map's top stays with a cut of the right edge, as it does with "Старт обрезки",
// where a box that cut the other edges by 0 would drop it.
TEST_F(MapPreviewTest, ItsButtonCropsTheMainWindowsCutAsTheCropButtonDoes) {
    const std::string map = GrassMap(5, 3) +
                            "BeginSign\r\n\tplotX=1\r\n\tplotY=7\r\n\tplayerType=-1\r\n"
                            "\tcaption=beyond the top\r\nEndSign\r\n";
    const std::string byCropButton = WriteMap("a.sav", map);
    const std::string byPreview = WriteMap("b.sav", map);
    const auto form = OpenWindow();
    auto* list = Find<QComboBox>(*form, "ComboBox1");
    QWidget& preview = OpenPreview(*form);
    if (list->currentText() != QStringLiteral("a.sav")) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Up);
    }
    Find<QRadioButton>(*form, "RadioButton4")->click();
    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("1"));
    Find<QPushButton>(*form, "Button3")->click();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentText(), QStringLiteral("b.sav"));
    CatchUp(preview);
    EXPECT_EQ(TextOf(preview, "CutChoice"),
              u"«Обрезать по рамке» обрежет то же, что «Старт обрезки» главного окна: справа 1; "
              u"останется 4 × 3."_s);
    Find<QPushButton>(preview, "CropToBoxButton")->click();
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
    using testing_support::ReadBytes;
    EXPECT_NE(ReadBytes(byPreview), map);
    EXPECT_EQ(ReadBytes(byPreview), ReadBytes(byCropButton));
    EXPECT_NE(ReadBytes(byPreview).find("beyond the top"), std::string::npos);
}

// A report of every kind of change that a crop of a 52 x 24 map to 52 x 20 may make.
crop::CropReport ReportOfEveryChange() {
    crop::CropReport report;
    report.before = {52, 24};
    report.after = {52, 20};
    report.droppedPlayers = {
        {2, 2, "LEADER_GENGHIS_KHAN", "CIVILIZATION_RUSSIA", crop::DropCause::Start, {3, 1}},
        {5, 7, "\xCB", "\xD0", crop::DropCause::LastSettler, {4, 0}}};
    report.droppedTeams = {2, 7};
    report.renumberedPlayers = {{3, 2}, {4, 3}};
    report.renumberedTeams = {{3, 2}};
    report.movedStarts = {{3, {1, 1}, {2, 9}}};
    report.citiesOfDroppedPlayers = {{5, {30, 12}}};
    report.droppedCities = 3;
    report.droppedUnits = 12;
    report.droppedSigns = 1;
    report.wrapSwitchedOff = true;
    report.plotCount = crop::HeaderCountWritten{1039, 1040};
    report.signCount = crop::HeaderCountWritten{0, 1};
    report.revealLines = 40;
    report.lfLineEnds = 900;
    report.emptyLines = 2;
    return report;
}

TEST(PreviewReport, NamesEveryChangeOrThatTheFileStaysAsItIs) {
    crop::CropReport nothing;
    nothing.before = {52, 24};
    nothing.after = {52, 20};
    EXPECT_EQ(app::PreviewReportText(nothing),
              QStringLiteral("Новый размер карты: 52 × 20 (сейчас 52 × 24).\n"
                             "Ни одна цивилизация не будет удалена.\n"
                             "Будет удалено городов: 0, юнитов: 0, табличек: 0."));
    EXPECT_EQ(app::PreviewReportText(ReportOfEveryChange()),
              QStringLiteral(
                  "Новый размер карты: 52 × 20 (сейчас 52 × 24).\n"
                  "Будут удалены цивилизации: 2 — RUSSIA (GENGHIS_KHAN, команда 2): стартовая "
                  "позиция 3, 1 в обрезаемой полосе; 5 — Р (Л, команда 7): последний поселенец "
                  "4, 0 в обрезаемой полосе.\n"
                  "Будут удалены команды: 2; 7.\n"
                  "Новые номера игроков: 3 → 2; 4 → 3.\n"
                  "Новые номера команд: 3 → 2.\n"
                  "Стартовые позиции переносятся к последнему поселенцу: игрок 3: 1, 1 → 2, 9.\n"
                  "Города удаляемых цивилизаций вне полосы тоже будут удалены: игрока 5 на 30, "
                  "12.\n"
                  "Будет удалено городов: 3, юнитов: 12, табличек: 1.\n"
                  "Горизонтальное замыкание карты (wrap X) будет выключено.\n"
                  "Счётчик участков (num plots written) будет 1039: столько оставшихся участков "
                  "игра прочтёт, а на карте их 1040.\n"
                  "Счётчик табличек (num signs written) будет 0: столько оставшихся табличек игра "
                  "прочтёт, а всего их останется 1.\n"
                  "Будет удалено строк видимости команд (TeamReveal): 40.\n"
                  "Концы строк LF станут CR LF: 900 строк.\n"
                  "Будет удалено пустых строк: 2."));
    crop::CropReport unchanged;
    unchanged.before = unchanged.after = {5, 5};
    unchanged.unchanged = true;
    EXPECT_TRUE(app::PreviewReportText(unchanged).endsWith(
        QStringLiteral("\nФайл не изменится ни на байт: обрезка его не перепишет.")));
}

// The first answer is the first lines of the report, up to what the passes count, with the line
// that tells that the rest follows; with the starts kept as written, that line too.
TEST(PreviewReport, TheFirstAnswerIsTheReportsFirstLines) {
    const QString countsFollow =
        u"Города, юниты, таблички и остальные изменения файла подсчитываются…"_s;
    for (const bool keepStarts : {false, true}) {
        crop::CropReport report = ReportOfEveryChange();
        report.options.keepStarts = keepStarts;
        const QString first = app::PlannedReportText(report);
        const QString full = app::PreviewReportText(report);
        const qsizetype cities = full.indexOf(u"\nГорода удаляемых"_s);
        ASSERT_GT(cities, 0);
        EXPECT_EQ(first, full.left(cities + 1) + countsFollow);
        EXPECT_EQ(first.contains(u"Стартовые позиции остаются"_s), keepStarts);
    }
}

// A map of every kind of plot in a fixed pseudo-random order, with cities and starts.
scenario::MapModel MixedModel(scenario::MapSize size) {
    scenario::MapModel model(size);
    std::uint32_t seed = 12345;
    for (std::int32_t y = 0; y < size.GridHeight; ++y) {
        for (std::int32_t x = 0; x < size.GridWidth; ++x) {
            seed = seed * 1103515245U + 12345U;
            auto& plot = model.At({x, y});
            plot.kind = static_cast<scenario::PlotKind>((seed >> 16) % 4);
            plot.terrain = static_cast<scenario::Terrain>((seed >> 20) % 8);
            plot.feature = static_cast<scenario::Feature>((seed >> 24) % 5);
            plot.cityOwner = (seed >> 28) == 0 ? 1 : scenario::kNoOwner;
        }
    }
    model.players.resize(12);
    for (std::int32_t player = 0; player < 12; ++player) {
        model.players[static_cast<std::size_t>(player)].number = player;
        model.players[static_cast<std::size_t>(player)].start =
            scenario::PlotPlace{player * 3 % size.GridWidth, player % size.GridHeight};
    }
    return model;
}

TEST(Png, DecodesToThePictureItWasMadeOf) {
    const struct {
        scenario::MapSize size;
        std::optional<picture::Cut> cut;
    } cases[] = {
        {{7, 5}, picture::Cut{crop::CropEdge::Top, 2}},
        {{300, 200}, picture::Cut{crop::CropEdge::Right, 40}},
        {{1, 1}, std::nullopt},
    };
    for (const auto& [size, cut] : cases) {
        SCOPED_TRACE(std::to_string(size.GridWidth) + "x" + std::to_string(size.GridHeight));
        const picture::Picture picture = picture::DrawMap(MixedModel(size), cut);
        const std::string png = picture::EncodePng(picture);
        QImage image;
        ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                       static_cast<int>(png.size()), "PNG"));
        ASSERT_EQ(image.width(), picture.width);
        ASSERT_EQ(image.height(), picture.height);
        for (std::int32_t y = 0; y < picture.height; ++y) {
            for (std::int32_t x = 0; x < picture.width; ++x) {
                ASSERT_EQ(image.pixelColor(x, y), Colour(picture.ColourAt(x, y)))
                    << "pixel " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace app_testing
