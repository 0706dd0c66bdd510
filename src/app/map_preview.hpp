#pragma once
// The preview: a window of its own beside the main window that shows the selected map as large
// as the window allows, the plot under the pointer, the cut of the main window's edge and tile
// count or a box chosen in it, the players of the map, and every change the crop would make.
// After a crop or an undo it shows what was done and the map as it is now, until the user
// chooses the next cut. It changes no file itself: its button asks the main window to crop what
// it shows. Whatever fails in it is shown in it.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/box_controls.hpp"
#include "app/map_view.hpp"
#include "app/report_text.hpp"
#include "crop/crop_report.hpp"
#include "crop/crop_run.hpp"
#include "crop/crop_settings.hpp"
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
    // The main window's cut of one edge, its tile count parsed: none where the count is empty or
    // no integer, in which case countFailure tells why.
    std::optional<crop::CropCounts> counts;
    QString countFailure;
    scenario::MapSize size;     // as the last summary read it
    crop::CropOptions options;  // what the crop leaves as the scenario states it
};

// What the preview shows for a choice, worked out away from the window's thread.
struct PreviewResult {
    bool mapRead = false;  // the map was read afresh, and drawn where it could be
    std::shared_ptr<const scenario::MapModel> model;  // empty where the map could not be read
    QString modelFailure;
    // What a crop's first pass reads of the map, read with it, from which each cut is planned at
    // once; empty where it could not be read.
    std::shared_ptr<const crop::ScenarioCensus> census;
    QString report;
    MapImages images;
    // What each player has and would keep, the dropped ones keeping nothing; none where no crop
    // would be made.
    std::vector<crop::PlayerOutcome> players;
    // The cities that go with their owners although their plots stay.
    std::vector<scenario::PlotPlace> citiesOfDroppedPlayers;
};

class MapPreview : public QWidget {
  public:
    // A window of its own that closes with owner, and with Esc.
    explicit MapPreview(QWidget* owner);
    // Waits for the work under way.
    ~MapPreview() override;
    MapPreview(const MapPreview&) = delete;
    MapPreview& operator=(const MapPreview&) = delete;

    // Reads the chosen map afresh and shows it with the main window's cut, or with the box
    // chosen in the preview while the map and its size are those for which it was chosen.
    void FollowMap(const PreviewChoice& choice);
    // Shows the map last read with the main window's cut, in the place of a box chosen in the
    // preview; reads the map only if another map is chosen.
    void FollowCut(const PreviewChoice& choice);
    // Tells what the cut shown, the main window's or a box chosen here, would do with the options
    // of choice.
    void FollowOptions(const PreviewChoice& choice);
    // Waits until the work under way has read what it reads; its result is shown as usual.
    void FinishWorkUnderWay();
    // Whether the preview shows the last choice it was given: no work under way or waiting.
    bool IsUpToDate() const { return !working_ && !waiting_; }
    // What the button "Обрезать по рамке" crops: the cut that the preview shows.
    const crop::CropCounts& Cut() const { return cut_.counts; }

    // Told when the user presses "Обрезать по рамке".
    std::function<void()> cropToBox;

    // Shows what a crop or an undo of the scenario at path did, and that map as it is now without
    // a cut, until the user chooses another map or another cut.
    void ShowResult(const QString& text, const std::string& path);
    // Moves the keyboard's focus into the preview.
    void TakeFocus();

  private:
    // The map, its census, the dry run and the picture are worked out on a thread of their own,
    // one choice at a time; a choice that comes meanwhile waits, and only the latest one does.
    // The picture is drawn and the census read once per map read; a cut of the map shown is
    // planned at once from its census (the first answer), and its dry run completes the report.
    struct Work {
        PreviewChoice choice;
        ShownCut cut;
        bool readMap = false;
        bool dryRun = true;  // none while a result is shown
    };
    void BuildStatusLine();
    void BuildBoxControls();
    void Follow(const PreviewChoice& choice, bool readMap, const ShownCut& cut);
    // The box that the user drags or types, with its dry run.
    void ChooseBox(const crop::CropCounts& box);
    void ShowCut();
    bool ShowsResult() const { return !resultPath_.empty(); }
    void HideResult();
    void Request(bool readMap);
    void AnswerAtOnce();
    std::vector<scenario::MapPlayer> ShownPlayers() const;
    void StartWaitingWork();
    void Show(const std::shared_ptr<PreviewResult>& result);
    void ShowMap(const PreviewResult& result);
    void ShowPlot(std::optional<scenario::PlotPlace> plot);
    // The first map read gives the window a size in which it fills the screen beside its owner,
    // and a place beside it.
    void FitToScreen();
    // Puts the window beside its owner, so that neither hides the other: to its right where the
    // screen has room, else to its left, else to the right of the owner moved to the screen's
    // left edge.
    void PlaceBesideOwner();

    MapView* view_ = nullptr;
    QLabel* status_ = nullptr;
    BoxControls* boxControls_ = nullptr;
    QLabel* report_ = nullptr;
    QLabel* result_ = nullptr;
    // The scenario whose crop or undo result_ tells; empty while it is hidden.
    std::string resultPath_;
    QTableWidget* players_ = nullptr;
    PreviewChoice choice_;
    ShownCut cut_;
    std::shared_ptr<const scenario::MapModel> model_;
    // The census of the map shown; none while the map is read afresh.
    std::shared_ptr<const crop::ScenarioCensus> census_;
    std::thread worker_;
    bool working_ = false;
    std::optional<Work> waiting_;
    bool fitted_ = false;
};

}  // namespace app
