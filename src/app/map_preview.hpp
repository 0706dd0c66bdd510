#pragma once
// The preview: a window of its own beside the main window that shows the selected map, the strip
// that the chosen edge and tile count would cut, and what the crop would drop with it. It never
// changes a file, and whatever fails in it is shown in it.

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/report_text.hpp"
#include "crop/crop_edge.hpp"
#include "crop/crop_report.hpp"
#include "scenario/map_model.hpp"
#include "scenario/summary.hpp"

class QLabel;
class QTableWidget;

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

// What the preview shows for a choice, worked out away from the window's thread.
struct PreviewResult {
    std::shared_ptr<const scenario::MapModel> model;  // empty where the map could not be read
    QString modelFailure;
    QString report;
    // The players that the crop would drop, by number.
    std::vector<std::int32_t> droppedPlayers;
    // The cities that go with their owners although their plots stay.
    std::vector<scenario::PlotPlace> citiesOfDroppedPlayers;
    QImage image;
};

class MapPreview : public QWidget {
  public:
    // A window of its own that closes with owner, and with Esc.
    explicit MapPreview(QWidget* owner);
    // Waits for the work under way.
    ~MapPreview() override;
    MapPreview(const MapPreview&) = delete;
    MapPreview& operator=(const MapPreview&) = delete;

    // Reads the chosen map afresh and shows it with the chosen cut.
    void FollowMap(const PreviewChoice& choice);
    // Shows the map last read with the chosen cut; reads it only if another map is chosen.
    void FollowCut(const PreviewChoice& choice);
    // Whether the preview shows the last choice it was given: no work under way or waiting.
    bool IsUpToDate() const { return !working_ && !waiting_; }
    // Shows what a crop of the scenario at path did, above the report, until another map or cut
    // is chosen.
    void ShowCropResult(const QString& text, const std::string& path);

  private:
    // The map, the dry run and the picture are worked out on a thread of their own, one choice
    // at a time; a choice that comes meanwhile waits, and only the latest one does.
    struct Work {
        PreviewChoice choice;
        bool readMap = false;
    };
    void Follow(const PreviewChoice& choice, bool readMap);
    void StartWaitingWork();
    void Show(const std::shared_ptr<PreviewResult>& result, bool mapRead);
    void FitToPicture();
    void ShowPlayers(const std::vector<std::int32_t>& dropped);
    // Puts the window beside its owner: to its right where the screen has room, else to its
    // left, so that neither hides the other.
    void PlaceBesideOwner();

    QLabel* picture_ = nullptr;
    QLabel* report_ = nullptr;
    QLabel* cropResult_ = nullptr;
    std::string cropResultPath_;
    QTableWidget* players_ = nullptr;
    std::string modelPath_;
    std::shared_ptr<const scenario::MapModel> model_;
    std::thread worker_;
    bool working_ = false;
    std::optional<Work> waiting_;
    bool placed_ = false;
};

}  // namespace app
