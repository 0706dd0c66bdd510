#pragma once
// The box in numbers, below the preview's picture: a spin box per edge that the keyboard
// reaches, the line that says which cut the button "Обрезать по рамке" makes, and the button.

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "crop/crop_settings.hpp"
#include "scenario/summary.hpp"

class QLabel;
class QPushButton;
class QSpinBox;

namespace app {

// The cut that the preview shows and that its button makes: the main window's cut of one edge,
// or a box chosen in the preview, which cuts all four edges.
struct ShownCut {
    crop::CropCounts counts;  // cuts no tile where there is nothing to cut
    bool chosenHere = false;  // chosen in the preview, not the main window's edge and tile count
};

// Which cut the button makes, and what it keeps of a map of size.
QString CutChoiceText(const ShownCut& cut, scenario::MapSize size);

class BoxControls : public QWidget {
  public:
    explicit BoxControls(QWidget* parent);

    // Shows cut on a map of size, each count within what the cut may take; the button is
    // enabled where the cut takes a tile.
    void Show(const ShownCut& cut, scenario::MapSize size);
    // The box that the spin boxes show.
    crop::CropCounts Box() const;
    // Moves the keyboard's focus to the first count.
    void TakeFocus();

    // Told every box that the user types.
    std::function<void(const crop::CropCounts&)> boxTyped;
    // Told when the user presses the button.
    std::function<void()> cropPressed;

  private:
    void SetCount(QSpinBox* count, std::int32_t value, std::int32_t most);
    QSpinBox* CountOf(crop::CropEdge edge) const;

    // In the order of crop::kCropEdges.
    std::array<QSpinBox*, 4> counts_{};
    QLabel* choice_ = nullptr;
    QPushButton* button_ = nullptr;
};

}  // namespace app
