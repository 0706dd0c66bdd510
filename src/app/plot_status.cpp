#include "app/plot_status.hpp"

#include <QStringList>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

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

// An owner number: the barbarians, a player with its civilization, or the number alone.
QString OwnerName(const MapModel& model, std::int32_t owner) {
    if (owner == model.BarbarianNumber()) {
        return QStringLiteral("варвары");
    }
    const auto player = static_cast<std::size_t>(owner);
    if (owner < 0 || player >= model.players.size() || model.players[player].civilization.empty()) {
        return QString::number(owner);
    }
    return QStringLiteral("%1 — %2").arg(owner).arg(
        ShortName(model.players[player].civilization, "CIVILIZATION_"));
}

// An owner as a plot stores it, in a byte.
QString OwnerText(const MapModel& model, std::uint8_t owner) {
    if (owner == scenario::kOtherOwner) {
        return QStringLiteral("игрок с номером больше %1").arg(scenario::kOtherOwner - 1);
    }
    return OwnerName(model, owner);
}

bool InSameCell(const MapModel& model, PlotPlace place, PlotPlace other) {
    const std::int32_t plots = model.PlotsPerCell();
    return place.x / plots == other.x / plots && place.y / plots == other.y / plots;
}

// The items of the model's list that stand in the cell of place, in file order.
template <class Item>
std::vector<const Item*> InCell(const MapModel& model, const std::vector<Item>& items,
                                PlotPlace place) {
    std::vector<const Item*> found;
    for (const Item& item : items) {
        if (InSameCell(model, item.place, place)) {
            found.push_back(&item);
        }
    }
    return found;
}

// A sentence after the plot's land: " heading: owner." for the owner that the plot's cell stores;
// nothing where it stores none.
QString StoredOwnerText(const MapModel& model, QStringView heading, std::uint8_t owner) {
    return owner == scenario::kNoOwner
               ? QString()
               : QStringLiteral(" %1: %2.").arg(heading, OwnerText(model, owner));
}

// " one: items." where they tell of a single thing, " many: items." where of more.
QString ListText(std::size_t things, QStringView one, QStringView many, const QStringList& items,
                 const QString& separator) {
    return QStringLiteral(" %1: %2.").arg(things == 1 ? one : many, items.join(separator));
}

// " Город: Рим (1 — RUSSIA)." with the names of the cities in the cell of place; the owner of
// its last city alone where the model keeps no name.
QString CitiesText(const MapModel& model, PlotPlace place, const MapPlot& plot) {
    const std::vector<const scenario::MapCity*> cities = InCell(model, model.cities, place);
    if (cities.empty()) {
        return StoredOwnerText(model, u"Город", plot.cityOwner);
    }
    QStringList named;
    for (const scenario::MapCity* city : cities) {
        named.push_back(city->name.empty()
                            ? OwnerName(model, city->owner)
                            : QStringLiteral("%1 (%2)").arg(ScreenText(city->name),
                                                            OwnerName(model, city->owner)));
    }
    return ListText(cities.size(), u"Город", u"Города", named, QStringLiteral(", "));
}

// The types of units of one owner, each once with its count: "WARRIOR ×2, SETTLER".
QString TypesText(const MapModel& model, const std::vector<const scenario::MapUnit*>& units,
                  std::int32_t owner) {
    std::vector<std::pair<std::uint16_t, int>> counts;
    for (const scenario::MapUnit* unit : units) {
        if (unit->owner != owner) {
            continue;
        }
        const auto known = std::find_if(counts.begin(), counts.end(), [unit](const auto& count) {
            return count.first == unit->type;
        });
        if (known == counts.end()) {
            counts.emplace_back(unit->type, 1);
        } else {
            ++known->second;
        }
    }
    QStringList types;
    for (const auto& [type, count] : counts) {
        const QString name = ShortName(model.unitTypes.at(type), "UNIT_");
        types.push_back(count == 1 ? name : QStringLiteral("%1 ×%2").arg(name).arg(count));
    }
    return types.join(QStringLiteral(", "));
}

// " Юниты: WARRIOR ×2, SETTLER (0 — CELT); WOLF (варвары)." with the units in the cell of place
// by owner; the owner of its last unit alone where the model keeps no type.
QString UnitsText(const MapModel& model, PlotPlace place, const MapPlot& plot) {
    const std::vector<const scenario::MapUnit*> units = InCell(model, model.units, place);
    if (units.empty()) {
        return StoredOwnerText(model, u"Юнит", plot.unitOwner);
    }
    std::vector<std::int32_t> owners;
    for (const scenario::MapUnit* unit : units) {
        if (std::find(owners.begin(), owners.end(), unit->owner) == owners.end()) {
            owners.push_back(unit->owner);
        }
    }
    QStringList groups;
    for (const std::int32_t owner : owners) {
        groups.push_back(
            QStringLiteral("%1 (%2)").arg(TypesText(model, units, owner), OwnerName(model, owner)));
    }
    return ListText(units.size(), u"Юнит", u"Юниты", groups, QStringLiteral("; "));
}

// The players whose start, as the crop takes it, lies in the cell of place.
QString StartsText(const MapModel& model, PlotPlace place) {
    QStringList owners;
    for (const scenario::MapPlayer& player : model.players) {
        const auto start = player.EffectiveStart();
        if (start && model.Contains(*start) && InSameCell(model, *start, place)) {
            owners.push_back(OwnerName(model, player.number));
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
    text += CitiesText(model, place, plot) + UnitsText(model, place, plot);
    const QString starts = StartsText(model, place);
    if (!starts.isEmpty()) {
        text += QStringLiteral(" Старт: %1.").arg(starts);
    }
    return text;
}

}  // namespace app
