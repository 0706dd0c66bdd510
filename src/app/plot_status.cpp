#include "app/plot_status.hpp"

#include <QStringList>
#include <array>

#include "app/screen_text.hpp"

namespace app {

namespace {

using scenario::MapModel;
using scenario::MapPlot;
using scenario::PlotPlace;

// In the order of the Terrain values.
constexpr std::array<QStringView, 8> kTerrainNames = {
    u"другая местность", u"луга", u"равнины",   u"пустыня",
    u"тундра",           u"снег", u"побережье", u"океан",
};

// In the order of the Feature values; none has no name.
constexpr std::array<QStringView, 5> kFeatureNames = {
    u"", u"лес", u"джунгли", u"лёд", u"другой покров",
};

QString LandText(const MapPlot& plot) {
    QStringList parts;
    if (plot.kind == scenario::PlotKind::Peak) {
        parts.push_back(QStringLiteral("горы"));
    } else {
        parts.push_back(kTerrainNames[static_cast<std::size_t>(plot.terrain)].toString());
    }
    if (plot.kind == scenario::PlotKind::Hills) {
        parts.push_back(QStringLiteral("холмы"));
    }
    if (plot.feature != scenario::Feature::None) {
        parts.push_back(kFeatureNames[static_cast<std::size_t>(plot.feature)].toString());
    }
    return parts.join(QStringLiteral(", "));
}

QString OwnerText(const MapModel& model, std::int32_t owner) {
    if (owner == model.BarbarianNumber()) {
        return QStringLiteral("варвары");
    }
    if (owner == scenario::kOtherOwner) {
        return QStringLiteral("игрок с номером больше %1").arg(scenario::kOtherOwner - 1);
    }
    const auto player = static_cast<std::size_t>(owner);
    if (player >= model.players.size() || model.players[player].civilization.empty()) {
        return QString::number(owner);
    }
    return QStringLiteral("%1 — %2").arg(owner).arg(
        ShortName(model.players[player].civilization, "CIVILIZATION_"));
}

bool InSameCell(const MapModel& model, PlotPlace place, PlotPlace other) {
    const std::int32_t plots = model.PlotsPerCell();
    return place.x / plots == other.x / plots && place.y / plots == other.y / plots;
}

// The players whose start, as the crop takes it, lies in the cell of place.
QString StartsText(const MapModel& model, PlotPlace place) {
    QStringList owners;
    for (const scenario::MapPlayer& player : model.players) {
        const auto start = player.EffectiveStart();
        if (start && model.Contains(*start) && InSameCell(model, *start, place)) {
            owners.push_back(OwnerText(model, player.number));
        }
    }
    return owners.join(QStringLiteral(", "));
}

QString PlaceText(const MapModel& model, PlotPlace place) {
    const QString coordinates = QStringLiteral("x %1, y %2").arg(place.x).arg(place.y);
    const std::int32_t plots = model.PlotsPerCell();
    if (plots == 1) {
        return coordinates;
    }
    return coordinates + QStringLiteral(" (точка карты — квадрат %1 × %1 участков)").arg(plots);
}

}  // namespace

QString PlotStatusText(const MapModel& model, PlotPlace place) {
    const MapPlot& plot = model.At(place);
    QString text = PlaceText(model, place) + QStringLiteral(": ") + LandText(plot) + u'.';
    if (plot.cityOwner != scenario::kNoOwner) {
        text += QStringLiteral(" Город: %1.").arg(OwnerText(model, plot.cityOwner));
    }
    if (plot.unitOwner != scenario::kNoOwner) {
        text += QStringLiteral(" Юнит: %1.").arg(OwnerText(model, plot.unitOwner));
    }
    const QString starts = StartsText(model, place);
    if (!starts.isEmpty()) {
        text += QStringLiteral(" Старт: %1.").arg(starts);
    }
    return text;
}

}  // namespace app
