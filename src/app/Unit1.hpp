#pragma once
// The main window: every control with its place and text, the wiring of the controls' events to
// the four handlers, and the window's side of the map listing and the summary.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/failure_display.hpp"
#include "crop/crop_run.hpp"
#include "scenario/map_folder.hpp"
#include "scenario/summary.hpp"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace app {

class MapPreview;
struct PreviewChoice;

class TForm1 : public QWidget, private scenario::MapListSink, private scenario::SummarySink {
  public:
    // mapFolder ends in "/"; the window lists it before it is first shown. Every failure of a
    // handler goes to showFailure.
    explicit TForm1(std::string mapFolder = scenario::MapFolderPath(),
                    FailureDisplay showFailure = ShowFailureBox);

    // The handlers. A failure ends a handler where it happens, keeping what it had changed; the
    // event dispatch shows it.
    void Button1Click();
    void ComboBox1Change();
    void Button3Click();
    void Button2Click();
    // The preview's button "Обрезать по рамке": the crop of Button3Click, of the cut that the
    // preview shows.
    void CropToPreviewBox();
    // Puts the selected map back as it was before its last crop.
    void UndoButtonClick();
    // Puts the selected map back as it was before its first crop, once the user confirms it.
    void UndoAllButtonClick();

    // Asks the user a question that a yes answers, before what cannot be taken back: a modal
    // question whose default answer is no, unless another way of asking is put here.
    std::function<bool(const QString& question)> confirm;

  protected:
    // A close requested while the map folder is being listed waits until the listing ends.
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMapSelection();
    void BuildSummaryArea();
    void BuildVictoryBoxes(QWidget* panel);
    void BuildValueLabels();
    void BuildCropControls();
    void BuildCompass();
    void BuildExitButton();
    void BuildPreviewButton();
    void BuildUndoButton();
    void BuildCropOptions();
    void BuildUndoAllButton();
    void SetTabOrder();

    // Runs a handler as the event dispatch does: a failure goes to the failure display.
    void Dispatch(void (TForm1::*handler)());
    void CloseIfRequested();

    // Crops counts, with the options checked in the window.
    void CropAndSummarise(const crop::CropCounts& counts);
    void WaitForThePreviewsReading();
    // The summary after a crop or an undo: a failure says that it was done all the same.
    void SummariseChangedMap(crop::ReadBackError::After after);
    // What a crop or an undo did, in the title until another map is summarised, and at length in
    // the preview where it is open.
    void ShowResult(const QString& title, const QString& text);
    // The undo buttons are enabled while the selected map has a backup.
    void UpdateUndoButton();
    std::string SelectedScenarioPath() const;
    crop::CropEdge CheckedEdge() const;
    // The main window's cut: the checked edge cut by the tile count, which each action that asks
    // for it parses once. Nothing where the count is empty; throws scenario::EConvertError where
    // it is no integer.
    std::optional<crop::CropCounts> TileCountCut() const;
    crop::CropOptions CheckedOptions() const;

    // The preview, where it is open, follows the selected map, the edge and the tile count.
    void OpenPreview();
    PreviewChoice CurrentChoice() const;
    void PreviewMap();
    void PreviewCut();
    void PreviewOptions();

    // The map list.
    void ClearMaps() override;
    void AddMap(std::string_view name) override;
    void ProcessPendingEvents() override;
    std::size_t MapCount() const override;
    void SelectFirstMap() override;
    void ShowMapCount(std::string_view count) override;
    void SummariseSelectedMap() override;

    // The summary controls.
    void ClearDescription() override;
    void ClearOptions() override;
    void ResetToCaptions() override;
    void CheckVictory(int box) override;
    void ShowValue(scenario::SummaryLabel label, std::string_view value) override;
    void AddDescription(std::string_view line) override;
    void AddOption(std::string_view line) override;

    std::string mapFolder_;
    FailureDisplay showFailure_;
    QComboBox* comboBox1_ = nullptr;
    QLineEdit* labeledEdit1_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    QPlainTextEdit* memo2_ = nullptr;
    std::array<QCheckBox*, scenario::kVictoryCount> victoryBoxes_{};
    std::array<QLabel*, scenario::kSummaryLabelCount> valueLabels_{};
    QLineEdit* labeledEdit2_ = nullptr;
    QButtonGroup* compass_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QCheckBox* keepWrapBox_ = nullptr;
    QCheckBox* keepStartsBox_ = nullptr;
    QPushButton* undoAllButton_ = nullptr;
    MapPreview* preview_ = nullptr;
    crop::WorkLists workLists_;
    scenario::MapSize mapSize_;
    int listingDepth_ = 0;
    bool closeRequested_ = false;
};

}  // namespace app
