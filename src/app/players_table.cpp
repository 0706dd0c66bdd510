/*
 * Pairs each map player with the outcome of the same number and turns the pair into one table row.
 * NewPlayersTable makes the empty table, and FillPlayersTable can then be called on it again and
 * again. For each row it finds the outcome, takes the texts from RowTexts and the colour from
 * RowColour, and writes new items. A player without an outcome gets blank cut columns and no
 * colour.
 */
#include "app/players_table.hpp"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <optional>

#include "app/screen_text.hpp"

namespace app {

namespace {

// Headings in NewPlayersTable and texts in RowTexts match these values by position alone, so a new
// column goes in the same place in all three. kColumns stays last, as it is their number, 9.
enum Column {
    kNumber,
    kCivilization,
    kLeader,
    kTeam,
    kStart,
    kCities,
    kUnits,
    kStartAfter,
    kCut,
    kColumns
};

const QColor kDroppedRow(255, 205, 205);
const QColor kLosingRow(255, 236, 190);

// The placeholder test comes first, so a player that passes both tests is named a placeholder.
QString CivilizationText(const scenario::MapPlayer& player) {
    if (player.IsPlaceholder()) {
        return QStringLiteral("(заполнитель)");
    }
    return player.IsEmptySlot() ? QStringLiteral("(пустой слот)") : ScreenText(player.civilization);
}

QString PlaceText(std::int32_t x, std::int32_t y) {
    return QStringLiteral("%1, %2").arg(x).arg(y);
}

// What a player has now, and, where the cut changes it, what it keeps: "10 → 2".
QString CountText(std::int64_t now, std::optional<std::int64_t> kept) {
    // An equal count shows no arrow: 10 kept of 10 gives "10", and 0 kept of 10 gives "10 → 0".
    return kept && *kept != now ? QStringLiteral("%1 → %2").arg(now).arg(*kept)
                                : QString::number(now);
}

QString StartAfterText(const crop::PlayerOutcome* outcome) {
    if (outcome == nullptr) {
        return QString();
    }
    // The dash means dropped, while a blank means either no outcome or a kept player without a
    // start.
    if (!outcome->keptAs) {
        return QStringLiteral("—");
    }
    return outcome->startAfter ? PlaceText(outcome->startAfter->x, outcome->startAfter->y)
                               : QString();
}

QString CutText(const crop::PlayerOutcome* outcome) {
    if (outcome == nullptr) {
        return QString();
    }
    if (!outcome->keptAs) {
        return QStringLiteral("удаляется");
    }
    return outcome->LosesCities() ? QStringLiteral("теряет города") : QString();
}

// The counts of the outcome where it counts them, as the crop counts them, else those of the map.
std::array<QString, kColumns> RowTexts(const scenario::MapPlayer& player,
                                       const crop::PlayerOutcome* outcome, OutcomeCounts counts) {
    // Only the cities and units depend on counts; the last two columns use outcome even while its
    // counts are pending.
    const crop::PlayerOutcome* counted = counts == OutcomeCounts::Counted ? outcome : nullptr;
    return {
        QString::number(player.number),
        CivilizationText(player),
        player.IsEmptySlot() ? QString() : ScreenText(player.leader),
        player.team < 0 ? QString() : QString::number(player.team),
        player.start ? PlaceText(player.start->x, player.start->y) : QString(),
        counted ? CountText(counted->cities, counted->citiesKept) : CountText(player.cities, {}),
        counted ? CountText(counted->units, counted->unitsKept) : CountText(player.units, {}),
        StartAfterText(outcome),
        CutText(outcome),
    };
}

// Null where no outcome has the number. The pointer leads into outcomes, so it holds only while
// that vector lives unchanged.
const crop::PlayerOutcome* OutcomeOf(const std::vector<crop::PlayerOutcome>& outcomes,
                                     std::int32_t number) {
    const auto found = std::find_if(
        outcomes.begin(), outcomes.end(),
        [number](const crop::PlayerOutcome& outcome) { return outcome.number == number; });
    return found == outcomes.end() ? nullptr : &*found;
}

std::optional<QColor> RowColour(const crop::PlayerOutcome* outcome) {
    if (outcome == nullptr) {
        return std::nullopt;
    }
    // The same order of tests as in CutText, so colour and words agree: dropped comes before
    // losing cities.
    if (!outcome->keptAs) {
        return kDroppedRow;
    }
    return outcome->LosesCities() ? std::optional(kLosingRow) : std::nullopt;
}

}  // namespace

QTableWidget* NewPlayersTable(QWidget* parent) {
    auto* table = new QTableWidget(0, kColumns, parent);
    table->setObjectName(QStringLiteral("PreviewPlayers"));
    table->setHorizontalHeaderLabels(
        {QStringLiteral("№"), QStringLiteral("Цивилизация"), QStringLiteral("Лидер"),
         QStringLiteral("Команда"), QStringLiteral("Старт"), QStringLiteral("Города"),
         QStringLiteral("Юниты"), QStringLiteral("Старт после обрезки"),
         QStringLiteral("При обрезке")});
    table->verticalHeader()->hide();
    // Taken once from the font at creation: a font height of 16 gives rows of 20 pixels.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

void FillPlayersTable(QTableWidget& table, const std::vector<scenario::MapPlayer>& players,
                      const std::vector<crop::PlayerOutcome>& outcomes, OutcomeCounts counts) {
    table.setRowCount(static_cast<int>(players.size()));
    for (std::size_t row = 0; row < players.size(); ++row) {
        const scenario::MapPlayer& player = players[row];
        // Found by number, not by row, so outcomes may come in another order or lack players.
        const crop::PlayerOutcome* outcome = OutcomeOf(outcomes, player.number);
        const auto texts = RowTexts(player, outcome, counts);
        const std::optional<QColor> colour = RowColour(outcome);
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem(texts[static_cast<std::size_t>(column)]);
            if (colour) {
                item->setBackground(QBrush(*colour));
            }
            // The table owns the item and deletes the one it replaces, so a refill leaves no old
            // text or colour.
            table.setItem(static_cast<int>(row), column, item);
        }
    }
}

}  // namespace app
