#include "app/box_controls.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QStringView>

#include "app/controls.hpp"

namespace app {

namespace {

struct CountControl {
    QStringView name;
    QStringView caption;  // with the key that reaches it
    QStringView inText;   // as the line about the cut names it
};
// In the order of the box's counts: left, right, bottom, top.
constexpr std::array<CountControl, 4> kCounts = {{
    {u"BoxLeft", u"С&лева:", u"слева"},
    {u"BoxRight", u"С&права:", u"справа"},
    {u"BoxBottom", u"С&низу:", u"снизу"},
    {u"BoxTop", u"Св&ерху:", u"сверху"},
}};

std::array<std::int32_t, 4> CountsOf(const CropBox& box) {
    return {box.left, box.right, box.bottom, box.top};
}

// "слева 3, снизу 2": the counts that cut something.
QString CountsText(const CropBox& box) {
    const std::array<std::int32_t, 4> counts = CountsOf(box);
    QStringList parts;
    for (std::size_t side = 0; side < counts.size(); ++side) {
        if (counts[side] != 0) {
            parts.push_back(QStringLiteral("%1 %2").arg(kCounts[side].inText).arg(counts[side]));
        }
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

QString CutChoiceText(const ShownCut& cut, scenario::MapSize size) {
    if (CutsNothing(cut.box)) {
        return QStringLiteral(
            "Рамка охватывает всю карту: обрезать нечего. Протяните рамку мышью по карте, "
            "передвиньте её стороны или задайте числа.");
    }
    const scenario::MapSize kept = KeptSize(cut.box, size);
    const QString what = QStringLiteral("%1; останется %2 × %3.")
                             .arg(CountsText(cut.box))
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
        const int column = static_cast<int>(side) * 2;
        layout->addWidget(caption, 0, column, Qt::AlignRight);
        layout->addWidget(count, 0, column + 1);
        connect(count, &QSpinBox::valueChanged, this, [this] {
            if (boxTyped) {
                boxTyped(Box());
            }
        });
    }
    button_ =
        AddButton(this, QStringLiteral("CropToBoxButton"), {}, QStringLiteral("Обрезать по рамке"));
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
    const CropBox& box = cut.box;
    SetCount(counts_[0], box.left, size.GridWidth - 1 - box.right);
    SetCount(counts_[1], box.right, size.GridWidth - 1 - box.left);
    SetCount(counts_[2], box.bottom, size.GridHeight - 1 - box.top);
    SetCount(counts_[3], box.top, size.GridHeight - 1 - box.bottom);
    choice_->setText(CutChoiceText(cut, size));
    button_->setEnabled(!CutsNothing(box));
}

CropBox BoxControls::Box() const {
    return {counts_[0]->value(), counts_[1]->value(), counts_[2]->value(), counts_[3]->value()};
}

// Quietly: the box that the preview shows is not one that the user types.
void BoxControls::SetCount(QSpinBox* count, std::int32_t value, std::int32_t most) {
    const QSignalBlocker quiet(count);
    count->setMaximum(std::max(0, most));
    if (count->value() != value) {
        count->setValue(value);
    }
}

}  // namespace app
