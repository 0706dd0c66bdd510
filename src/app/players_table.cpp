#include "app/players_table.hpp"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>
#include <algorithm>
#include <array>

#include "app/screen_text.hpp"

namespace app {

namespace {

enum Column { kNumber, kCivilization, kLeader, kTeam, kStart, kCities, kUnits, kCut, kColumns };

const QColor kDroppedRow(255, 205, 205);

QString CivilizationText(const scenario::MapPlayer& player) {
    if (player.IsPlaceholder()) {
        return QStringLiteral("(заполнитель)");
    }
    return player.IsEmptySlot() ? QStringLiteral("(пустой слот)") : ScreenText(player.civilization);
}

std::array<QString, kColumns> RowTexts(const scenario::MapPlayer& player, bool dropped) {
    return {
        QString::number(player.number),
        CivilizationText(player),
        player.IsEmptySlot() ? QString() : ScreenText(player.leader),
        player.team < 0 ? QString() : QString::number(player.team),
        player.start ? QStringLiteral("%1, %2").arg(player.start->x).arg(player.start->y)
                     : QString(),
        QString::number(player.cities),
        QString::number(player.units),
        dropped ? QStringLiteral("удаляется") : QString(),
    };
}

}  // namespace

QTableWidget* NewPlayersTable(QWidget* parent) {
    auto* table = new QTableWidget(0, kColumns, parent);
    table->setObjectName(QStringLiteral("PreviewPlayers"));
    table->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("Цивилизация"),
                                      QStringLiteral("Лидер"), QStringLiteral("Команда"),
                                      QStringLiteral("Старт"), QStringLiteral("Города"),
                                      QStringLiteral("Юниты"), QStringLiteral("При обрезке")});
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

void FillPlayersTable(QTableWidget& table, const std::vector<scenario::MapPlayer>& players,
                      const std::vector<std::int32_t>& dropped) {
    table.setRowCount(static_cast<int>(players.size()));
    for (std::size_t row = 0; row < players.size(); ++row) {
        const scenario::MapPlayer& player = players[row];
        const bool isDropped =
            std::find(dropped.begin(), dropped.end(), player.number) != dropped.end();
        const auto texts = RowTexts(player, isDropped);
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem(texts[static_cast<std::size_t>(column)]);
            if (isDropped) {
                item->setBackground(QBrush(kDroppedRow));
            }
            table.setItem(static_cast<int>(row), column, item);
        }
    }
}

}  // namespace app
