/*
 * Puts the results of a crop or an undo into Russian sentences, from the values in the report and
 * result structures alone. Before a crop, PlannedReportText gives what the plan decides and
 * PreviewReportText gives the same opening with the counts added; both start from PlanText. After
 * a crop or an undo, a title and a longer text are made from its result. The texts are built by
 * joining pieces that carry their own leading line break or space, so a piece that does not apply
 * is an empty string and leaves no gap.
 */
#include "app/report_text.hpp"

#include <QStringList>
#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "app/screen_text.hpp"

namespace app {

namespace {

QString SizeText(const scenario::MapSize& size) {
    return QStringLiteral("%1 × %2").arg(size.GridWidth).arg(size.GridHeight);
}

QString PlaceText(const crop::Place& place) {
    return QStringLiteral("%1, %2").arg(place.x).arg(place.y);
}

// Each item as text, joined; nothing where there is no item.
template <class Item, class ToText>
QString Joined(const std::vector<Item>& items, ToText toText) {
    // Items are parted by semicolons because their own texts can hold commas, as a place such as
    // "12, 7" does.
    QStringList texts;
    for (const Item& item : items) {
        texts.push_back(toText(item));
    }
    return texts.join(QStringLiteral("; "));
}

// A line of heading and items, where there are items.
template <class Item, class ToText>
QString ListLine(const QString& heading, const std::vector<Item>& items, ToText toText) {
    // The line break leads, so a list without items leaves no blank line, and the text before it
    // must not end with a break. Teams 3 and 5 give a break, the heading, then "3; 5.".
    return items.empty() ? QString()
                         : QStringLiteral("\n") + heading + Joined(items, toText) + u'.';
}

QString DroppedPlayerText(const crop::DroppedPlayer& player) {
    // Every cause other than Start is told as the last settler, so a new DropCause value would
    // need its own branch here.
    const QString cause = player.cause == crop::DropCause::Start
                              ? QStringLiteral("стартовая позиция")
                              : QStringLiteral("последний поселенец");
    // Each arg call fills the lowest markers still left, so the calls must follow the numbers: the
    // player number takes %1, the two names %2 and %3, the team %4, the cause and place %5 and %6.
    return QStringLiteral("%1 — %2 (%3, команда %4): %5 %6 в обрезаемой полосе")
        .arg(player.number)
        .arg(ShortName(player.civilization, "CIVILIZATION_"), ShortName(player.leader, "LEADER_"))
        .arg(player.team)
        .arg(cause, PlaceText(player.place));
}

QString DroppedPlayersText(const crop::CropReport& report) {
    // Unlike the lists made by ListLine, this one says so when it is empty, so a report tells the
    // fate of the civilizations in either case.
    if (report.droppedPlayers.empty()) {
        return QStringLiteral("Ни одна цивилизация не будет удалена.");
    }
    return QStringLiteral("Будут удалены цивилизации: ") +
           Joined(report.droppedPlayers, DroppedPlayerText) + u'.';
}

const QString kStartsKept =
    QStringLiteral("Стартовые позиции остаются там, где их записал файл (сдвигаются с картой).");
// Closes a planned report, in the place where PreviewReportText gives the counts.
const QString kCountsFollow =
    QStringLiteral("Города, юниты, таблички и остальные изменения файла подсчитываются…");
const QString kWrapKept = QStringLiteral("Перенос карты (wrap X, wrap Y) остаётся как в файле.");

// The kept players whose cities the cut takes, some or all.
std::vector<crop::PlayerOutcome> LosingCities(const crop::CropReport& report) {
    // Copies in the order of the report. The list that CitiesText receives is a temporary, which
    // lives until its ListLine call has returned.
    std::vector<crop::PlayerOutcome> losing;
    std::copy_if(report.players.begin(), report.players.end(), std::back_inserter(losing),
                 [](const crop::PlayerOutcome& player) { return player.LosesCities(); });
    return losing;
}

QString RenumberedText(const crop::Renumbered& renumbered) {
    return QStringLiteral("%1 → %2").arg(renumbered.before).arg(renumbered.after);
}

// The players and teams that change their numbers and the starts that move: what the plan of the
// crop decides.
QString NumberingText(const crop::CropReport& report) {
    // Each list adds its line only where it has items, so the result is empty when no team goes,
    // no number changes, no start moves and keepStarts is off.
    return ListLine(QStringLiteral("Будут удалены команды: "), report.droppedTeams,
                    [](std::int32_t team) { return QString::number(team); }) +
           ListLine(QStringLiteral("Новые номера игроков: "), report.renumberedPlayers,
                    RenumberedText) +
           ListLine(QStringLiteral("Новые номера команд: "), report.renumberedTeams,
                    RenumberedText) +
           ListLine(QStringLiteral("Стартовые позиции переносятся к последнему поселенцу: "),
                    report.movedStarts,
                    [](const crop::MovedStart& moved) {
                        // Player 2 moved from 40, 12 to 31, 9 reads "игрок 2: 40, 12 → 31, 9".
                        return QStringLiteral("игрок %1: %2 → %3")
                            .arg(moved.player)
                            .arg(PlaceText(moved.from), PlaceText(moved.to));
                    }) +
           (report.options.keepStarts ? QStringLiteral("\n") + kStartsKept : QString());
}

// The cities that go with their owners, and those that kept players lose: what the passes count.
QString CitiesText(const crop::CropReport& report) {
    // Kept apart from NumberingText because a plan has no such counts yet; only PreviewReportText
    // calls this.
    return ListLine(QStringLiteral("Города удаляемых цивилизаций вне полосы тоже будут удалены: "),
                    report.citiesOfDroppedPlayers,
                    [](const crop::OwnerlessCity& city) {
                        return QStringLiteral("игрока %1 на %2")
                            .arg(city.owner)
                            .arg(PlaceText(city.place));
                    }) +
           ListLine(QStringLiteral("Останутся, но потеряют города: "), LosingCities(report),
                    [](const crop::PlayerOutcome& player) {
                        // A player with 5 cities that keeps 2 reads "игрок 3 (5 → 2)" if its
                        // number is 3.
                        return QStringLiteral("игрок %1 (%2 → %3)")
                            .arg(player.number)
                            .arg(player.cities)
                            .arg(player.citiesKept);
                    });
}

// The new size, the civilizations dropped and the numbering: the first lines of a report, which
// the plan alone gives.
QString PlanText(const crop::CropReport& report) {
    // The new size comes first and the present one second. This line ends with its own break
    // because DroppedPlayersText starts without one, while the lines of NumberingText bring
    // theirs.
    return QStringLiteral("Новый размер карты: %1 (сейчас %2).\n")
               .arg(SizeText(report.after), SizeText(report.before)) +
           DroppedPlayersText(report) + NumberingText(report);
}

// The changes to the file beyond the map and its players.
QString FileText(const crop::CropReport& report) {
    QString text;
    // At most one line about wrap: keepWrap is asked first, and wrapSwitchedOff counts only
    // without it.
    if (report.options.keepWrap) {
        text += QStringLiteral("\n") + kWrapKept;
    } else if (report.wrapSwitchedOff) {
        text += QStringLiteral("\nГоризонтальное замыкание карты (wrap X) будет выключено.");
    }
    // The test asks whether there is a count, not whether it is above zero, so a written count of
    // 0 is told too. The first number is what the counter will say, the second how many plots
    // remain on the map.
    if (const auto& plots = report.plotCount) {
        text += QStringLiteral(
                    "\nСчётчик участков (num plots written) будет %1: столько "
                    "оставшихся участков игра прочтёт, а на карте их %2.")
                    .arg(plots->written)
                    .arg(plots->blocks);
    }
    if (const auto& signs = report.signCount) {
        text += QStringLiteral(
                    "\nСчётчик табличек (num signs written) будет %1: столько "
                    "оставшихся табличек игра прочтёт, а всего их останется %2.")
                    .arg(signs->written)
                    .arg(signs->blocks);
    }
    // For this count and the two below, zero means that nothing of the kind changes, and the line
    // is left out.
    if (report.revealLines > 0) {
        text += QStringLiteral("\nБудет удалено строк видимости команд (TeamReveal): %1.")
                    .arg(report.revealLines);
    }
    if (report.lfLineEnds > 0) {
        text += QStringLiteral("\nКонцы строк LF станут CR LF: %1 строк.").arg(report.lfLineEnds);
    }
    if (report.emptyLines > 0) {
        text += QStringLiteral("\nБудет удалено пустых строк: %1.").arg(report.emptyLines);
    }
    return text;
}

// Civilizations only, without cause or place, short enough for a title; empty where none was
// dropped.
QString DroppedNames(const crop::CropReport& report) {
    return Joined(report.droppedPlayers, [](const crop::DroppedPlayer& player) {
        return ShortName(player.civilization, "CIVILIZATION_");
    });
}

}  // namespace

QString PreviewReportText(const crop::CropReport& report) {
    // The order is plan, cities, totals, then the rest of the file. The line of totals stands even
    // when all three are 0.
    const QString text = PlanText(report) + CitiesText(report) +
                         QStringLiteral("\nБудет удалено городов: %1, юнитов: %2, табличек: %3.")
                             .arg(report.droppedCities)
                             .arg(report.droppedUnits)
                             .arg(report.droppedSigns) +
                         FileText(report);
    // An unchanged file adds a last sentence; the rest of the report stays as it is.
    return report.unchanged
               ? text + QStringLiteral("\nФайл не изменится ни на байт: обрезка его не перепишет.")
               : text;
}

// For the same plan values these opening lines equal those of PreviewReportText, so only what
// follows them differs once the counts are there.
QString PlannedReportText(const crop::CropReport& plan) {
    return PlanText(plan) + u'\n' + kCountsFollow;
}

QString CropResultTitle(const CropResult& result) {
    // Where nothing was written the title needs only the map's name, and the report is not read.
    if (!result.written) {
        return QStringLiteral("%1: файл не изменён").arg(result.mapName);
    }
    const QString dropped = result.report.droppedPlayers.empty()
                                ? QString()
                                : QStringLiteral(", удалены: ") + DroppedNames(result.report);
    // Name and sizes go in through one arg call, which does not look for markers inside the
    // values, so a "%2" in a map's name stays as it is. The dropped names are appended after it
    // for the same reason.
    return QStringLiteral("%1 обрезана: %2 → %3")
               .arg(result.mapName, SizeText(result.report.before), SizeText(result.report.after)) +
           dropped;
}

QString CropResultText(const CropResult& result) {
    if (!result.written) {
        return QStringLiteral(
                   "Обрезка выполнена: файл %1 не изменён, так как обрезка ничего бы в "
                   "нём не поменяла.")
            .arg(result.mapName);
    }
    const crop::CropReport& report = result.report;
    QString text = QStringLiteral("Обрезка выполнена: карта %1 теперь %2 (была %3).")
                       .arg(result.mapName, SizeText(report.after), SizeText(report.before));
    // The last "+" parts belong to the second branch alone, which is why the first sentence
    // carries its own full stop.
    text += report.droppedPlayers.empty()
                ? QStringLiteral(" Ни одна цивилизация не удалена.")
                : QStringLiteral(" Удалены цивилизации: ") + DroppedNames(report) + u'.';
    text += QStringLiteral(" Удалено городов: %1, юнитов: %2, табличек: %3.")
                .arg(report.droppedCities)
                .arg(report.droppedUnits)
                .arg(report.droppedSigns);
    // The sentences on wrap and starts appear only for options that were set. Each begins with a
    // space, so a missing one leaves no double space.
    text += report.options.keepWrap ? QStringLiteral(" Перенос карты сохранён.") : QString();
    text += report.options.keepStarts
                ? QStringLiteral(" Стартовые позиции оставлены там, где их записал файл.")
                : QString();
    // One of the two is always said, so the user learns whether this crop can be taken back.
    text += result.undoable ? QStringLiteral(" Отменить её можно кнопкой «Отменить обрезку».")
                            : QStringLiteral(" Копии прежнего файла нет: отменить обрезку нельзя.");
    return text;
}

QString UndoResultTitle(const UndoResult& result) {
    const QString undone =
        result.all ? QStringLiteral("все обрезки отменены") : QStringLiteral("обрезка отменена");
    return QStringLiteral("%1: %2, карта снова %3")
        .arg(result.mapName, undone, SizeText(result.size));
}

QString UndoResultText(const UndoResult& result) {
    // Undoing all crops leaves before cropsLeft and nextIsOriginal are read, so they matter only
    // for a single undo.
    if (result.all) {
        return QStringLiteral(
                   "Все обрезки отменены: карта %1 снова такая, какой была до первой обрезки, %2.")
            .arg(result.mapName, SizeText(result.size));
    }
    QString text = QStringLiteral("Обрезка отменена: карта %1 снова %2.")
                       .arg(result.mapName, SizeText(result.size));
    // With no crops left there is no next undo, so nextIsOriginal is not asked.
    if (result.cropsLeft == 0) {
        return text + QStringLiteral(" Больше отменять нечего.");
    }
    // With 2 crops left the text ends on this count; with 1 left and nextIsOriginal set, the
    // sentence on the first state follows it.
    text += QStringLiteral(" Обрезок, которые ещё можно отменить: %1.").arg(result.cropsLeft);
    return result.nextIsOriginal
               ? text + QStringLiteral(
                            " Следующая отмена вернёт карту, какой она была до первой обрезки.")
               : text;
}

}  // namespace app
