#pragma once
// The preview: a window of its own beside the main window that shows the selected map, the strip
// that the chosen edge and tile count would cut, and what the crop would drop with it. It never
// changes a file, and whatever fails in it is shown in it.

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "crop/crop_run.hpp"
#include "scenario/map_model.hpp"
#include "scenario/summary.hpp"

class QLabel;

namespace app {

// What the main window has chosen.
struct PreviewChoice {
    bool mapSelected = false;
    QString mapName;
    std::string scenarioPath;
    crop::CropEdge edge = crop::CropEdge::Left;
    std::string tileCountText;  // scenario bytes
    scenario::MapSize size;     // as the last summary read it
};

class MapPreview : public QWidget {
  public:
    // A window of its own that closes with owner.
    explicit MapPreview(QWidget* owner);

    // Reads the chosen map afresh and shows it with the chosen cut.
    void FollowMap(const PreviewChoice& choice);
    // Shows the map last read with the chosen cut; reads it only if another map is chosen.
    void FollowCut(const PreviewChoice& choice);
    // Puts the window beside its owner: to its right where the screen has room, else to its
    // left, so that neither hides the other.
    void PlaceBesideOwner();

  private:
    void ReadModel(const PreviewChoice& choice);
    void ShowChoice(const PreviewChoice& choice);
    void FitToPicture();

    QLabel* picture_ = nullptr;
    QLabel* report_ = nullptr;
    std::string modelPath_;
    std::optional<scenario::MapModel> model_;
    QString modelFailure_;
};

}  // namespace app
