// The preview window beside the main window, and the PNG files of the pictures, as Qt reads
// them.

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "app/map_preview.hpp"
#include "picture/map_picture.hpp"
#include "picture/png.hpp"
#include "window_fixture.hpp"

namespace app_testing {
namespace {

using namespace Qt::StringLiterals;

// A map of width x height grassland plots.
std::string GrassMap(int width, int height) {
    std::string text = "BeginMap\r\n\tgrid width=" + std::to_string(width) +
                       "\r\n\tgrid height=" + std::to_string(height) + "\r\nEndMap\r\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            text += "BeginPlot\r\n\tx=" + std::to_string(x) + ",y=" + std::to_string(y) +
                    "\r\n\tTerrainType=TERRAIN_GRASS\r\n\tPlotType=2\r\nEndPlot\r\n";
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

class MapPreviewTest : public WindowTest {
  protected:
    QWidget& OpenPreview(QWidget& form) {
        ShowActive(form);
        Find<QPushButton>(form, "PreviewButton")->click();
        auto* preview = Find<QWidget>(form, "MapPreview");
        EXPECT_TRUE(preview->isVisible());
        return *preview;
    }

    static QImage PictureOf(const QWidget& preview) {
        CatchUp(preview);
        return Find<QLabel>(preview, "PreviewPicture")->pixmap().toImage();
    }

    static QString ReportOf(const QWidget& preview) {
        CatchUp(preview);
        return TextOf(preview, "PreviewReport");
    }

    static QString PictureTextOf(const QWidget& preview) {
        CatchUp(preview);
        return TextOf(preview, "PreviewPicture");
    }

    // The colour halfway down the picture's left or right edge.
    static QColor EdgeColour(const QWidget& preview, bool right) {
        const QImage image = PictureOf(preview);
        return image.pixelColor(right ? image.width() - 1 : 0, image.height() / 2);
    }
};

TEST_F(MapPreviewTest, FollowsTheSelectedMapTheEdgeAndTheTileCount) {
    WriteMap("a.sav", GrassMap(4, 3));
    WriteMap("b.sav", GrassMap(6, 2));
    const auto form = OpenWindow();
    QWidget& preview = OpenPreview(*form);
    auto* list = Find<QComboBox>(*form, "ComboBox1");
    const QColor grass = Colour(picture::colours::kGrass);
    const QColor border(255, 0, 0);
    const bool firstIsA = list->currentText() == QStringLiteral("a.sav");
    const scenario::MapSize first = firstIsA ? scenario::MapSize{4, 3} : scenario::MapSize{6, 2};
    EXPECT_EQ(preview.windowTitle(), list->currentText());
    EXPECT_EQ(PictureOf(preview).width(), first.GridWidth * picture::PlotScale(first));
    EXPECT_EQ(EdgeColour(preview, false), grass) << "no strip for a tile count of 0";

    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("1"));
    EXPECT_EQ(EdgeColour(preview, false), border);
    EXPECT_EQ(EdgeColour(preview, true), grass);
    EXPECT_TRUE(ReportOf(preview).startsWith(QStringLiteral("Новый размер карты: %1 × %2")
                                                 .arg(first.GridWidth - 1)
                                                 .arg(first.GridHeight)))
        << ReportOf(preview).toStdString();

    Find<QRadioButton>(*form, "RadioButton4")->click();
    EXPECT_EQ(EdgeColour(preview, false), grass);
    EXPECT_EQ(EdgeColour(preview, true), border);

    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("9"));
    EXPECT_EQ(EdgeColour(preview, true), grass);
    EXPECT_TRUE(ReportOf(preview).startsWith(QStringLiteral("Обрезка невозможна: Tile count 9")))
        << ReportOf(preview).toStdString();

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(preview.windowTitle(), list->currentText());
    EXPECT_NE(list->currentText(), firstIsA ? QStringLiteral("a.sav") : QStringLiteral("b.sav"));
    const scenario::MapSize second = firstIsA ? scenario::MapSize{6, 2} : scenario::MapSize{4, 3};
    EXPECT_EQ(PictureOf(preview).width(), second.GridWidth * picture::PlotScale(second));
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
}

TEST_F(MapPreviewTest, FollowsACropAndLeavesTheMainWindowAsItWas) {
    WriteMap("map.sav", GrassMap(5, 3));
    const auto form = OpenWindow();
    QWidget& preview = OpenPreview(*form);
    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("2"));
    Find<QPushButton>(*form, "Button3")->click();
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
    EXPECT_EQ(TextOf(*form, "Label17"), QStringLiteral("Ширина: 3"));
    EXPECT_EQ(PictureOf(preview).width(), 3 * picture::PlotScale({3, 3}));
    EXPECT_TRUE(ReportOf(preview).startsWith(QStringLiteral("Новый размер карты: 1 × 3")))
        << ReportOf(preview).toStdString();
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

// The text of each cell of the players table, row after row.
QStringList PlayerRows(const QWidget& preview) {
    CatchUp(preview);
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

TEST_F(MapPreviewTest, ListsThePlayersAndMarksThoseThatTheCutWouldDrop) {
    WriteMap("map.sav", MapWithPlayers());
    const auto form = OpenWindow();
    QWidget& preview = OpenPreview(*form);
    const QStringList kept = {u"0|CIVILIZATION_A|LEADER_A|0|0, 0|0|0|"_s,
                              u"1|CIVILIZATION_B|LEADER_B|1|4, 2|0|0|"_s,
                              u"2|(пустой слот)||2||0|0|"_s};
    EXPECT_EQ(PlayerRows(preview), kept);
    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("1"));
    EXPECT_EQ(PlayerRows(preview),
              (QStringList{u"0|CIVILIZATION_A|LEADER_A|0|0, 0|0|0|удаляется"_s, kept[1], kept[2]}));
    Find<QRadioButton>(*form, "RadioButton4")->click();
    EXPECT_EQ(PlayerRows(preview),
              (QStringList{kept[0], u"1|CIVILIZATION_B|LEADER_B|1|4, 2|0|0|удаляется"_s, kept[2]}));
}

// After a crop the title and the preview say what it did, without a box to click away; a crop
// that would change nothing says so.
TEST_F(MapPreviewTest, ShowsWhatACropDidInTheTitleAndThePreview) {
    WriteMap("map.sav", MapWithPlayers());
    const auto form = OpenWindow();
    const QString title = form->windowTitle();
    QWidget& preview = OpenPreview(*form);
    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("2"));
    Find<QPushButton>(*form, "Button3")->click();
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'|').toStdString();
    EXPECT_EQ(form->windowTitle(), title + u" — map.sav обрезана: 5 × 3 → 3 × 3, удалены: A"_s);
    CatchUp(preview);
    const auto* result = Find<QLabel>(preview, "PreviewCropResult");
    EXPECT_TRUE(result->isVisible());
    EXPECT_TRUE(result->text().startsWith(u"Обрезка выполнена: карта map.sav теперь 3 × 3"_s))
        << result->text().toStdString();

    Find<QLineEdit>(*form, "LabeledEdit2")->setText(QStringLiteral("0"));
    EXPECT_FALSE(result->isVisible()) << "another cut is chosen";
    Find<QPushButton>(*form, "Button3")->click();
    EXPECT_EQ(form->windowTitle(), title + u" — map.sav: файл не изменён"_s);
    CatchUp(preview);
    EXPECT_TRUE(result->text().contains(u"не изменён"_s)) << result->text().toStdString();
    EXPECT_TRUE(ReportOf(preview).endsWith(u"обрезка его не перепишет."_s));

    Find<QPushButton>(*form, "Button1")->click();
    EXPECT_EQ(form->windowTitle(), title) << "a new summary";
}

TEST_F(MapPreviewTest, ShowsWhatFailsInItselfAndNotInTheMainWindow) {
    WriteMap("flat.sav", "BeginMap\r\n\tgrid width=100000000\r\n\tgrid height=0\r\nEndMap\r\n");
    const auto form = OpenWindow();
    QWidget& preview = OpenPreview(*form);
    EXPECT_EQ(PictureTextOf(preview),
              QStringLiteral("Карта не прочитана: The map has no plots to draw: its width is "
                             "100000000 and its height is 0."));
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
    EXPECT_EQ(PictureOf(*preview).width(), 3 * picture::PlotScale({3, 2}));

    ShowActive(*preview);
    QTest::keyClick(preview, Qt::Key_Escape);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_TRUE(form->isVisible());
}

TEST(PreviewReport, NamesEveryChangeOrThatTheFileStaysAsItIs) {
    crop::CropReport report;
    report.before = {52, 24};
    report.after = {52, 20};
    EXPECT_EQ(app::PreviewReportText(report),
              QStringLiteral("Новый размер карты: 52 × 20 (сейчас 52 × 24).\n"
                             "Ни одна цивилизация не будет удалена.\n"
                             "Будет удалено городов: 0, юнитов: 0, табличек: 0."));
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
    report.revealLines = 40;
    report.lfLineEnds = 900;
    report.emptyLines = 2;
    EXPECT_EQ(app::PreviewReportText(report),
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
                  "Будет удалено строк видимости команд (TeamReveal): 40.\n"
                  "Концы строк LF станут CR LF: 900 строк.\n"
                  "Будет удалено пустых строк: 2."));
    crop::CropReport unchanged;
    unchanged.before = unchanged.after = {5, 5};
    unchanged.unchanged = true;
    EXPECT_TRUE(app::PreviewReportText(unchanged).endsWith(
        QStringLiteral("\nФайл не изменится ни на байт: обрезка его не перепишет.")));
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
