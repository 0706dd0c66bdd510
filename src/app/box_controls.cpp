/*
 * Builds a row of four spin boxes with a crop button, and a sentence below it that puts the cut in
 * words. Data runs both ways: Show writes a cut into the controls with their signals blocked,
 * while an edit by the user reads all four counts back through Box and hands them to boxTyped.
 * Because Show stays silent, a boxTyped handler may call it without starting a loop. The table
 * kCounts ties each edge to its spin box by position.
 */
#include "app/box_controls.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QStringView>

#include "app/controls.hpp"
#include "app/press_once.hpp"

namespace app {

namespace {

// The views point at string literals, which outlive every control, so a row owns nothing.
struct CountControl {
    crop::CropEdge edge;
    QStringView name;
    QStringView caption;  // with the key that reaches it
    QStringView inText;   // as the line about the cut names it
};
// In the order of crop::kCropEdges, in which the spin boxes stand.
constexpr std::array<CountControl, 4> kCounts = {{
    {crop::CropEdge::Left, u"BoxLeft", u"С&лева:", u"слева"},
    {crop::CropEdge::Right, u"BoxRight", u"С&права:", u"справа"},
    {crop::CropEdge::Bottom, u"BoxBottom", u"С&низу:", u"снизу"},
    {crop::CropEdge::Top, u"BoxTop", u"Св&ерху:", u"сверху"},
}};

// "слева 3, снизу 2": the counts that cut a tile.
QString CountsText(const crop::CropCounts& counts) {
    QStringList parts;
    for (const CountControl& count : kCounts) {
        if (const std::int32_t tiles = crop::TilesCutAt(counts, count.edge); tiles != 0) {
            parts.push_back(QStringLiteral("%1 %2").arg(count.inText).arg(tiles));
        }
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

// The cut that takes nothing is answered first, so the sentences below have an edge to name.
QString CutChoiceText(const ShownCut& cut, scenario::MapSize size) {
    if (crop::CutsNoTile(cut.counts)) {
        return QStringLiteral(
            "Рамка охватывает всю карту: обрезать нечего. Протяните рамку мышью по карте, "
            "передвиньте её стороны или задайте числа.");
    }
    const scenario::MapSize kept = crop::SizeAfter({cut.counts, size});
    // Chained arg calls fill the lowest marker left; the text from CountsText holds no percent
    // sign, so the width and height land in %2 and %3.
    const QString what = QStringLiteral("%1; останется %2 × %3.")
                             .arg(CountsText(cut.counts))
                             .arg(kept.GridWidth)
                             .arg(kept.GridHeight);
    if (cut.chosenHere) {
        return QStringLiteral("«Обрезать по рамке» обрежет рамку, выбранную здесь: ") + what +
               QStringLiteral(" «Старт обрезки» главного окна обрезает свой край.");
    }
    return QStringLiteral(
               "«Обрезать по рамке» обрежет то же, что «Старт обрезки» главного окна: ") +
           what;
}

BoxControls::BoxControls(QWidget* parent) : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t side = 0; side < kCounts.size(); ++side) {
        auto* caption = new QLabel(kCounts[side].caption.toString(), this);
        auto* count = new QSpinBox(this);
        count->setObjectName(kCounts[side].name.toString());
        caption->setBuddy(count);
        counts_[side] = count;
        // A caption and its spin box take two columns per edge: Left 0 and 1, Right 2 and 3,
        // Bottom 4 and 5, Top 6 and 7. The button follows in column 8, and the empty column 9
        // takes the spare width.
        const int column = static_cast<int>(side) * 2;
        layout->addWidget(caption, 0, column, Qt::AlignRight);
        layout->addWidget(count, 0, column + 1);
        // With Qt's default keyboard tracking, each digit reports: typing 12 into an emptied box
        // tells 1, then 12. boxTyped is looked up at that moment, so it may be set after
        // construction, and calling it while empty would throw.
        connect(count, &QSpinBox::valueChanged, this, [this] {
            if (boxTyped) {
                boxTyped(Box());
            }
        });
    }
    button_ =
        AddButton(this, QStringLiteral("CropToBoxButton"), {}, QStringLiteral("Обрезать по рамке"));
    PressOnce(button_);
    connect(button_, &QPushButton::clicked, this, [this] {
        if (cropPressed) {
            cropPressed();
        }
    });
    layout->addWidget(button_, 0, static_cast<int>(kCounts.size()) * 2);
    layout->setColumnStretch(static_cast<int>(kCounts.size()) * 2 + 1, 1);
    choice_ = new QLabel(this);
    choice_->setObjectName(QStringLiteral("CutChoice"));
    choice_->setWordWrap(true);
    layout->addWidget(choice_, 1, 0, 1, -1);
}

void BoxControls::Show(const ShownCut& cut, scenario::MapSize size) {
    for (const CountControl& count : kCounts) {
        SetCount(CountOf(count.edge), crop::TilesCutAt(cut.counts, count.edge),
                 crop::MostTilesAt(cut.counts, count.edge, size));
    }
    choice_->setText(CutChoiceText(cut, size));
    // The same test as in CutChoiceText, so the button is disabled exactly when the text says that
    // there is nothing to crop.
    button_->setEnabled(!crop::CutsNoTile(cut.counts));
}

// Names all four edges even after Show was given a cut of one edge; the others then count 0. The
// arguments stand in the order left, right, bottom, top.
crop::CropCounts BoxControls::Box() const {
    return crop::CropCounts::Box(
        CountOf(crop::CropEdge::Left)->value(), CountOf(crop::CropEdge::Right)->value(),
        CountOf(crop::CropEdge::Bottom)->value(), CountOf(crop::CropEdge::Top)->value());
}

void BoxControls::TakeFocus() {
    counts_.front()->setFocus(Qt::OtherFocusReason);
}

QSpinBox* BoxControls::CountOf(crop::CropEdge edge) const {
    for (std::size_t side = 0; side < kCounts.size(); ++side) {
        if (kCounts[side].edge == edge) {
            return counts_[side];
        }
    }
    // An edge that the table lacks gets the first spin box, so callers can use the result without
    // a null check.
    return counts_.front();
}

// Quietly: the box that the preview shows is not one that the user types.
void BoxControls::SetCount(QSpinBox* count, std::int32_t value, std::int32_t most) {
    // Blocked before the maximum changes, because lowering it below the current value also changes
    // the value and would signal.
    const QSignalBlocker quiet(count);
    // Qt lowers the minimum along with a maximum below it, so a negative most would let the box go
    // below 0.
    count->setMaximum(std::max(0, most));
    if (count->value() != value) {
        count->setValue(value);
    }
}

}  // namespace app
