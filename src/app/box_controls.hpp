#pragma once
// The box in numbers, below the preview's picture: a spin box per edge that the keyboard
// reaches, the line that says which cut the button "Обрезать по рамке" makes, and the button.

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "app/crop_box.hpp"
#include "scenario/summary.hpp"

class QLabel;
class QPushButton;
class QSpinBox;

namespace app {

// The cut that the preview shows and that its button makes.
struct ShownCut {
    CropBox box;              // cuts nothing where there is nothing to cut
    bool chosenHere = false;  // chosen in the preview, not the main window's edge and tile count
};

// Which cut the button makes, and what it keeps of a map of size.
QString CutChoiceText(const ShownCut& cut, scenario::MapSize size);

class BoxControls : public QWidget {
  public:
    explicit BoxControls(QWidget* parent);

    // Shows cut on a map of size, each count within what keeps one plot at least; the button
    // is enabled where the box cuts something.
    void Show(const ShownCut& cut, scenario::MapSize size);
    // The box that the spin boxes show.
    CropBox Box() const;

    // Told every box that the user types.
    std::function<void(const CropBox&)> boxTyped;
    // Told when the user presses the button.
    std::function<void()> cropPressed;

  private:
    void SetCount(QSpinBox* count, std::int32_t value, std::int32_t most);

    // Left, right, bottom, top.
    std::array<QSpinBox*, 4> counts_{};
    QLabel* choice_ = nullptr;
    QPushButton* button_ = nullptr;
};

}  // namespace app
