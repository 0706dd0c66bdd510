/*
 * Turns a caught exception into text for the window by finding its concrete type and handing it to
 * the function that phrases that type. A refusal picks a template by its kind, and its values are
 * then put into the template's numbered places. Errors that carry another exception come back to
 * WindowText through CauseText, so a nested failure is phrased by the same rules as an outer one.
 * An exception that matches none of the types shows the core's own message.
 */
#include "app/window_text.hpp"

#include <QStringList>
#include <string>
#include <vector>

#include "app/screen_text.hpp"
#include "crop/crop_error.hpp"
#include "scenario/map_model.hpp"
#include "scenario/messages.hpp"
#include "scenario/text_file.hpp"

namespace app {

namespace {

using Kind = crop::CropError::Kind;

// The side of the map that a count cuts, as a refusal names it.
QString EdgeText(crop::CropEdge edge) {
    // No default case, so that a compiler can warn about an edge added later; Right leaves the
    // switch for the final return, which gives every path a value.
    switch (edge) {
        case crop::CropEdge::Bottom:
            return QStringLiteral("снизу");
        case crop::CropEdge::Top:
            return QStringLiteral("сверху");
        case crop::CropEdge::Left:
            return QStringLiteral("слева");
        case crop::CropEdge::Right:
            break;
    }
    return QStringLiteral("справа");
}

// The text of a refusal of kind, "%1" to "%9" standing for the values it quotes, the cause's text
// following the refusals of an unreadable result.
QString RefusalTemplate(Kind kind, crop::CropEdge edge) {
    // The numbers in a template are positions in the refusal's Values(): "%1" is the first value
    // and "%3" the third. A change in the order of the values where a refusal is made therefore
    // needs the same change here. As in EdgeText, the last kind breaks out to the final return.
    switch (kind) {
        case Kind::TileCountOutOfRange:
            return QStringLiteral(
                "Количество обрезаемых тайлов %1 вне допустимого диапазона 0..%2");
        case Kind::EdgeTileCountOutOfRange:
            // The side goes into the template itself, as it is a word of this window and not one
            // of the refusal's values.
            return QStringLiteral("Количество тайлов ") + EdgeText(edge) +
                   QStringLiteral(" %1 вне допустимого диапазона 0..%2");
        case Kind::BoxOffMap:
            return QStringLiteral(
                "Рамка %1,%2,%3,%4 не лежит на карте %5 × %6: x на ней от 0 до %7, y от 0 до %8");
        case Kind::UnknownMapSize:
            return QStringLiteral("Размер карты этого сценария неизвестен");
        case Kind::ChangedSinceRead:
            return QStringLiteral(
                "Сценарий изменился после того, как был прочитан; выберите его снова");
        case Kind::TooManyTeamBlocks:
            return QStringLiteral("В сценарии больше %1 блоков команд");
        case Kind::TooManyPlayerBlocks:
            return QStringLiteral("В сценарии больше %1 блоков игроков");
        case Kind::TooManySettlers:
            return QStringLiteral("В сценарии больше %1 поселенцев");
        case Kind::NoMapHeaderAfterPlayers:
            return QStringLiteral(
                "За блоками игроков нет заголовка карты, перед которым встали бы заменители "
                "удалённых игроков");
        case Kind::BlockTooLong:
            return QStringLiteral("Блок %1 в строке %2 слишком длинный");
        case Kind::UnterminatedBlock:
            return QStringLiteral("Блок %1 в строке %2 не закрыт");
        case Kind::SeveralMarkers:
            return QStringLiteral("В строке %1 больше одной метки блока");
        case Kind::MarkerBesideEntries:
            return QStringLiteral("В строке %1 метка блока стоит рядом с другими записями");
        case Kind::TeamBlockAfterPlayers:
            return QStringLiteral("Строка %1 — блок команды после блока игрока в строке %2");
        case Kind::TeamBlockAfterMapHeader:
            return QStringLiteral("Строка %1 — блок команды после заголовка карты в строке %2");
        case Kind::PlayerBlockAfterMapHeader:
            return QStringLiteral("Строка %1 — блок игрока после заголовка карты в строке %2");
        case Kind::SecondMapHeader:
            return QStringLiteral("Строка %1 — второй заголовок карты после заголовка в строке %2");
        case Kind::MapSizeInBlock:
            return QStringLiteral("В строке %1 размер карты стоит внутри блока %2 из строки %3");
        case Kind::PlotCountPastBlocks:
            return QStringLiteral(
                "Строка %1 задаёт число участков %2, а блоков участков за заголовком карты %3: "
                "игра не загрузит сценарий");
        case Kind::UnreadSignWouldBeRead:
            return QStringLiteral(
                "Блок знака в строке %1 игра не читает, а после обрезки прочитала бы");
        case Kind::ResultUnreadable:
            // Ends in a colon and a space because RefusalText appends the cause's text right after
            // it.
            return QStringLiteral("Обрезанный сценарий не читается: ");
        case Kind::ResultSizeChanged:
            return QStringLiteral(
                "Обрезанный сценарий читается не с тем размером, что после обрезки");
        case Kind::NothingToUndo:
            return QStringLiteral("У этого сценария нет обрезки, которую можно отменить");
        case Kind::ChangedSinceCrop:
            return QStringLiteral(
                "Сценарий изменился после последней обрезки; отмена обрезки потеряла бы эти "
                "изменения");
        case Kind::BackupNameTooLong:
            break;
    }
    return QStringLiteral(
        "Имя сценария слишком длинное, чтобы рядом поместилась его резервная копия; дайте "
        "сценарию имя короче или обрежьте его программой scenario-crop с --no-backup");
}

// text with "%N" replaced by the Nth of values, each value taken as it stands.
QString Quoting(const QString& text, const std::vector<std::string>& values) {
    // One pass over the template, unlike chained calls of arg(), so that a "%2" inside a value is
    // not replaced in turn. With the values "%2" and "7", "%1 / %2" becomes "%2 / 7".
    QString quoted;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // The digit's place in values: "%1" gives 0, while "%0" and a "%" at the very end give -1.
        // These, and a number with no value for it, are copied as written.
        const qsizetype index = at + 1 < text.size() ? text[at + 1].unicode() - u'1' : -1;
        if (text[at] == u'%' && index >= 0 && index < static_cast<qsizetype>(values.size())) {
            // Values are scenario bytes, so they are decoded before they join the text.
            quoted += ScreenText(values[static_cast<std::size_t>(index)]);
            // Steps over the digit; the loop's own increment steps over the "%".
            ++at;
        } else {
            quoted += text[at];
        }
    }
    return quoted;
}

// Throws the stored exception again, the way to reach what an exception_ptr holds, and phrases it
// with WindowText. A null pointer, or an exception not derived from std::exception, gives an empty
// text, so callers can append the result without a check.
QString CauseText(const std::exception_ptr& cause) {
    try {
        if (cause) {
            std::rethrow_exception(cause);
        }
    } catch (const std::exception& failure) {
        return WindowText(failure);
    } catch (...) {
    }
    return {};
}

// Left only fills the argument where the refusal names no edge: the one template that uses the
// edge is that of EdgeTileCountOutOfRange.
QString RefusalText(const crop::CropError& refusal) {
    return Quoting(
               RefusalTemplate(refusal.GetKind(), refusal.Edge().value_or(crop::CropEdge::Left)),
               refusal.Values()) +
           CauseText(refusal.Cause());
}

// Says first that the crop or the undo was carried out, so that the failure to read afterwards is
// not taken for a failure of the operation.
QString ReadBackText(const crop::ReadBackError& failure) {
    const QString done = failure.WhatWasDone() == crop::ReadBackError::After::Crop
                             ? QStringLiteral("Сценарий обрезан")
                             : QStringLiteral("Обрезка отменена");
    return done + QStringLiteral(", но прочитать сценарий снова не удалось: ") +
           CauseText(failure.Cause());
}

// The negative case is tested first, so the second text is left for sizes that hold no plots: a
// map of 0 by 20 is reported with both numbers.
QString MapModelText(const scenario::MapModelError& failure) {
    const scenario::MapSize size = failure.Size();
    if (size.GridWidth < 0 || size.GridHeight < 0) {
        return QStringLiteral("У карты отрицательный размер");
    }
    return QStringLiteral("На карте нет участков: её ширина %1, высота %2")
        .arg(size.GridWidth)
        .arg(size.GridHeight);
}

}  // namespace

// A new exception type needs a branch here to be phrased in the window's words; without one it
// falls through to MessageOf. The chain looks at the object's dynamic type, so callers must pass
// the caught exception by reference, not a sliced copy.
QString WindowText(const std::exception& failure) {
    if (const auto* refusal = dynamic_cast<const crop::CropError*>(&failure)) {
        return RefusalText(*refusal);
    }
    if (const auto* readBack = dynamic_cast<const crop::ReadBackError*>(&failure)) {
        return ReadBackText(*readBack);
    }
    if (const auto* line = dynamic_cast<const scenario::LineTooLongError*>(&failure)) {
        // Chained arg() is harmless for these two: numbers bring no "%" of their own into the
        // text.
        return QStringLiteral("Строка %1 слишком длинная: больше %2 байт")
            .arg(line->LineNumber())
            .arg(scenario::kMaxLineLength);
    }
    if (const auto* model = dynamic_cast<const scenario::MapModelError*>(&failure)) {
        return MapModelText(*model);
    }
    return ScreenText(scenario::MessageOf(failure));
}

}  // namespace app
