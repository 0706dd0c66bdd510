#include "app/Unit1.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStringView>
#include <exception>
#include <utility>

#include "app/controls.hpp"
#include "app/map_preview.hpp"
#include "app/press_once.hpp"
#include "app/report_text.hpp"
#include "app/screen_text.hpp"
#include "app/window_font.hpp"
#include "app/window_text.hpp"
#include "crop/backups.hpp"
#include "scenario/text.hpp"

namespace app {

namespace {

using scenario::SummaryLabel;

constexpr int kClientWidth = 651;
constexpr int kClientHeight = 494;

// Below the crop button, in the room above the heading of the summary area.
constexpr QRect kUndoButtonPlace(97, 88, 164, 20);
// Beside the undo button, below the compass.
constexpr QRect kUndoAllButtonPlace(10, 88, 80, 20);
// Not Ctrl+Shift+Z, which the tile count's edit takes as its redo while it has the focus.
constexpr QKeyCombination kUndoAllKey(Qt::CTRL | Qt::SHIFT, Qt::Key_Backspace);

// What the crop leaves as the scenario states it, below the summary area beside the exit button.
struct CropOptionBox {
    QStringView name;
    QRect place;
    QStringView text;
    QStringView toolTip;
};
constexpr CropOptionBox kKeepWrapBox = {
    u"KeepWrapBox", QRect(10, 458, 300, 17), u"Сохранить перенос карты",
    u"Оставить строки wrap X и wrap Y как в файле; без этого обрезка выключает перенос карты "
    u"с запада на восток"};
constexpr CropOptionBox kKeepStartsBox = {
    u"KeepStartsBox", QRect(10, 475, 300, 17), u"Не переносить старты к поселенцам",
    u"Оставить стартовые позиции, записанные в файле (со сдвигом карты), и удалять игрока, чей "
    u"старт в обрезаемой полосе; без этого старт игрока переносится к его последнему "
    u"поселенцу"};

QCheckBox* AddCropOption(QWidget* parent, const CropOptionBox& option) {
    QCheckBox* box =
        AddCheckBox(parent, option.name.toString(), option.place, option.text.toString());
    box->setToolTip(option.toolTip.toString());
    return box;
}

struct VictoryBoxPlace {
    QStringView name;
    int left;
    int top;
};
// In the order of the summary's victory kinds, which gives their captions; places are inside
// Panel1.
constexpr std::array<VictoryBoxPlace, scenario::kVictoryCount> kVictoryBoxes = {{
    {u"CheckBox1", 10, 4},
    {u"CheckBox2", 10, 24},
    {u"CheckBox3", 10, 44},
    {u"CheckBox4", 10, 64},
    {u"CheckBox5", 160, 24},
    {u"CheckBox6", 160, 4},
    {u"CheckBox7", 160, 44},
}};

// In the order of the summary's labels, one below the other from the top of the summary area.
constexpr std::array<QStringView, scenario::kSummaryLabelCount> kValueLabelNames = {
    u"Label3",  u"Label4",  u"Label5",  u"Label7",  u"Label8",  u"Label9",  u"Label10",
    u"Label11", u"Label12", u"Label13", u"Label15", u"Label17", u"Label18",
};
constexpr int kValueLabelTop = 140;
constexpr int kValueLabelStep = 20;

struct CompassPoint {
    QStringView name;
    int left;
    int top;
    crop::CropEdge edge;
    QStringView toolTip;
};
constexpr std::array<CompassPoint, 4> kCompass = {{
    {u"RadioButton1", 40, 60, crop::CropEdge::Bottom, u"Обрезать нижний край"},
    {u"RadioButton2", 40, 20, crop::CropEdge::Top, u"Обрезать верхний край"},
    {u"RadioButton3", 20, 40, crop::CropEdge::Left, u"Обрезать левый край"},
    {u"RadioButton4", 60, 40, crop::CropEdge::Right, u"Обрезать правый край"},
}};

// The key that opens the preview from the main window, and the one that undoes the last crop.
constexpr Qt::Key kPreviewKey = Qt::Key_F3;
constexpr QKeyCombination kUndoKey(Qt::CTRL, Qt::Key_Z);

const QString kWindowTitle = QStringLiteral("Утилита для обрезки сценариев для Civilization 4 BTS");

// The controls that the Tab key reaches, in its order; the victory boxes are not among them. The
// preview and undo buttons come after the controls they stand beside.
constexpr std::array<QStringView, 16> kTabOrder = {
    u"Button1",       u"ComboBox1",    u"Button2",      u"LabeledEdit1",
    u"PreviewButton", u"Memo2",        u"Memo1",        u"Button3",
    u"UndoButton",    u"LabeledEdit2", u"RadioButton1", u"RadioButton2",
    u"RadioButton3",  u"RadioButton4", u"KeepWrapBox",  u"KeepStartsBox",
};

// Lets no shortcut of the window that an edit would take for its own (Ctrl+Z) go to the edit.
class WindowShortcutsFirst : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::ShortcutOverride &&
               static_cast<QKeyEvent*>(event)->keyCombination() == kUndoKey;
    }
};

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString CaptionOf(SummaryLabel label) {
    return Utf8(scenario::FieldOf(label).caption);
}

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Counts the listings that run, nested ones included, for as long as it lives.
class ListingCount {
  public:
    explicit ListingCount(int& depth) : depth_(depth) { ++depth_; }
    ~ListingCount() { --depth_; }
    ListingCount(const ListingCount&) = delete;
    ListingCount& operator=(const ListingCount&) = delete;

  private:
    int& depth_;
};

}  // namespace

TForm1::TForm1(std::string mapFolder, FailureDisplay showFailure)
    : mapFolder_(std::move(mapFolder)), showFailure_(std::move(showFailure)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kWindowTitle);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(WindowFont());
    setFixedSize(kClientWidth, kClientHeight);
    new KeyRepeatGuard(this);
    BuildMapSelection();
    BuildSummaryArea();
    BuildCropControls();
    BuildExitButton();
    BuildPreviewButton();
    BuildUndoButton();
    BuildCropOptions();
    BuildUndoAllButton();
    SetTabOrder();
    Dispatch(&TForm1::Button1Click);
}

void TForm1::Button1Click() {
    const ListingCount listing(listingDepth_);
    scenario::RunListing(mapFolder_, *this);
}

void TForm1::ComboBox1Change() {
    setWindowTitle(kWindowTitle);
    scenario::RunSummary(SelectedScenarioPath(), *this, mapSize_);
}

// An empty tile count crops nothing and opens no file; the work lists are emptied all the same.
// After a crop the focus leaves the crop button, so that a stray Enter crops nothing more.
void TForm1::Button3Click() {
    workLists_ = crop::WorkLists{};
    if (const std::optional<crop::CropCounts> counts = TileCountCut()) {
        CropAndSummarise(*counts);
        labeledEdit2_->setFocus();
    }
}

void TForm1::CropToPreviewBox() {
    CropAndSummarise(preview_->Cut());
}

void TForm1::CropAndSummarise(const crop::CropCounts& counts) {
    crop::CropRequest request{SelectedScenarioPath(), counts, mapSize_};
    request.options = CheckedOptions();
    WaitForThePreviewsReading();
    const crop::CropReport report = crop::RunCrop(request, workLists_);
    SummariseChangedMap(crop::ReadBackError::After::Crop);
    const bool written = crop::CropWrites(request, report);
    const CropResult result{comboBox1_->currentText(), report, written,
                            written && request.keepBackup};
    ShowResult(CropResultTitle(result), CropResultText(result));
}

// A crop or an undo replaces the scenario, which Windows refuses while another thread still has it
// open: the preview's reading of it ends first.
void TForm1::WaitForThePreviewsReading() {
    if (preview_ != nullptr) {
        preview_->FinishWorkUnderWay();
    }
}

void TForm1::ShowResult(const QString& title, const QString& text) {
    setWindowTitle(kWindowTitle + QStringLiteral(" — ") + title);
    if (preview_ != nullptr && preview_->isVisible()) {
        preview_->ShowResult(text, SelectedScenarioPath());
    }
}

void TForm1::UndoButtonClick() {
    WaitForThePreviewsReading();
    const crop::UndoReport report = crop::UndoCrop(SelectedScenarioPath());
    SummariseChangedMap(crop::ReadBackError::After::Undo);
    const UndoResult result{comboBox1_->currentText(), mapSize_, report.backupsLeft, false,
                            report.nextIsOriginal};
    ShowResult(UndoResultTitle(result), UndoResultText(result));
}

void TForm1::UndoAllButtonClick() {
    const QString question =
        QStringLiteral(
            "Вернуть карту «%1» такой, какой она была до первой обрезки? Будут "
            "отменены все её обрезки.")
            .arg(comboBox1_->currentText());
    if (confirm(question)) {
        WaitForThePreviewsReading();
        crop::UndoAllCrops(SelectedScenarioPath());
        SummariseChangedMap(crop::ReadBackError::After::Undo);
        const UndoResult result{comboBox1_->currentText(), mapSize_, 0, true};
        ShowResult(UndoResultTitle(result), UndoResultText(result));
    }
}

void TForm1::SummariseChangedMap(crop::ReadBackError::After after) {
    try {
        ComboBox1Change();
    } catch (const std::exception&) {
        throw crop::ReadBackError(std::current_exception(), after);
    }
}

void TForm1::Button2Click() {
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    closeRequested_ = listingDepth_ > 0;
    event->setAccepted(!closeRequested_);
    if (event->isAccepted() && preview_ != nullptr) {
        preview_->close();
    }
}

void TForm1::BuildMapSelection() {
    auto* button1 = AddButton(this, QStringLiteral("Button1"), {280, 10, 361, 25},
                              QStringLiteral("Обновить список карт"));
    connect(button1, &QPushButton::clicked, this, [this] { Dispatch(&TForm1::Button1Click); });
    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    comboBox1_->setGeometry(280, 40, 361, 21);
    comboBox1_->setMaxVisibleItems(8);
    // activated comes from the user only; selecting from the program summarises nothing.
    connect(comboBox1_, &QComboBox::activated, this,
            [this] { Dispatch(&TForm1::ComboBox1Change); });
    labeledEdit1_ = AddLabeledEdit(this, QStringLiteral("LabeledEdit1"), {280, 80, 361, 21},
                                   QStringLiteral("Количество карт в папке"), 129);
    labeledEdit1_->setReadOnly(true);
}

void TForm1::BuildSummaryArea() {
    AddLabel(this, QStringLiteral("Label1"), {10, 110, 321, 13},
             QStringLiteral("Выбранная карта:"));
    AddBevel(this, QStringLiteral("Bevel1"), {10, 130, 631, 321});
    AddLabel(this, QStringLiteral("Label2"), {18, 140, 303, 13}, QStringLiteral("Виды побед:"));
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(14, 154, 311, 86);
    BuildVictoryBoxes(panel);
    AddLabel(this, QStringLiteral("Label6"), {18, 240, 303, 13}, QStringLiteral("Настройки:"));
    memo1_ = AddMemo(this, QStringLiteral("Memo1"), {20, 260, 301, 81});
    AddLabel(this, QStringLiteral("Label14"), {18, 350, 303, 13}, QStringLiteral("Description:"));
    memo2_ = AddMemo(this, QStringLiteral("Memo2"), {20, 370, 301, 71});
    BuildValueLabels();
}

// The panel lets no mouse event through to the boxes and the boxes take no focus, so they are
// out of the user's reach while they keep the look of enabled controls.
void TForm1::BuildVictoryBoxes(QWidget* panel) {
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (std::size_t box = 0; box < kVictoryBoxes.size(); ++box) {
        const VictoryBoxPlace& place = kVictoryBoxes[box];
        victoryBoxes_[box] =
            AddCheckBox(panel, place.name.toString(), {place.left, place.top, 151, 17},
                        Utf8(scenario::VictoryFields()[box].caption));
        victoryBoxes_[box]->setFocusPolicy(Qt::NoFocus);
    }
}

void TForm1::BuildValueLabels() {
    for (std::size_t index = 0; index < valueLabels_.size(); ++index) {
        const int top = kValueLabelTop + kValueLabelStep * static_cast<int>(index);
        valueLabels_[index] =
            AddLabel(this, kValueLabelNames[index].toString(), {328, top, 303, 13},
                     CaptionOf(static_cast<SummaryLabel>(index)));
    }
}

void TForm1::BuildCropControls() {
    AddBevel(this, QStringLiteral("Bevel3"), {10, 14, 71, 71});
    BuildCompass();
    labeledEdit2_ = AddLabeledEdit(this, QStringLiteral("LabeledEdit2"), {97, 30, 164, 21},
                                   QStringLiteral("Количество обрезаемых тайлов:"), 167);
    labeledEdit2_->setText(QStringLiteral("0"));
    auto* button3 = AddButton(this, QStringLiteral("Button3"), {97, 60, 164, 25},
                              QStringLiteral("Старт обрезки"));
    PressOnce(button3);
    connect(button3, &QPushButton::clicked, this, [this] { Dispatch(&TForm1::Button3Click); });
    labeledEdit2_->installEventFilter(new WindowShortcutsFirst(labeledEdit2_));
}

// One exclusive group, the left edge checked. Qt gives the group's one tab stop to the button
// that takes the focus, which is always the checked one; at start the checked one holds it.
void TForm1::BuildCompass() {
    compass_ = new QButtonGroup(this);
    for (const CompassPoint& point : kCompass) {
        auto* button =
            AddCaptionlessRadioButton(this, point.name.toString(), {point.left, point.top, 31, 17});
        compass_->addButton(button, static_cast<int>(point.edge));
        button->setChecked(point.edge == crop::CropEdge::Left);
        button->setToolTip(point.toolTip.toString());
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TForm1::BuildExitButton() {
    auto* button2 =
        AddButton(this, QStringLiteral("Button2"), {318, 460, 321, 25}, QStringLiteral("Выход"));
    connect(button2, &QPushButton::clicked, this, [this] { Dispatch(&TForm1::Button2Click); });
}

// Beside the heading of the summary area; its key opens the preview wherever the focus is, and
// moves the focus into it.
void TForm1::BuildPreviewButton() {
    auto* button = AddButton(this, QStringLiteral("PreviewButton"), {541, 105, 100, 23},
                             QStringLiteral("Карта…"));
    const QKeySequence key(kPreviewKey);
    button->setToolTip(QStringLiteral("Показать карту в отдельном окне (%1)")
                           .arg(key.toString(QKeySequence::NativeText)));
    connect(button, &QPushButton::clicked, this, [this] { OpenPreview(); });
    connect(new QShortcut(key, this), &QShortcut::activated, this, [this] { OpenPreview(); });
    connect(compass_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            PreviewCut();
        }
    });
    connect(labeledEdit2_, &QLineEdit::textChanged, this, [this] { PreviewCut(); });
}

// Below the crop button. Its key undoes wherever the focus is in the window, the tile count's edit
// included, while the button is enabled.
void TForm1::BuildUndoButton() {
    undoButton_ = AddButton(this, QStringLiteral("UndoButton"), kUndoButtonPlace,
                            QStringLiteral("Отменить обрезку"));
    undoButton_->setEnabled(false);
    PressOnce(undoButton_);
    const QKeySequence key(kUndoKey);
    undoButton_->setToolTip(
        QStringLiteral("Вернуть карту, какой она была до последней обрезки (%1)")
            .arg(key.toString(QKeySequence::NativeText)));
    connect(undoButton_, &QPushButton::clicked, this,
            [this] { Dispatch(&TForm1::UndoButtonClick); });
    connect(new QShortcut(key, this), &QShortcut::activated, this, [this] {
        if (undoButton_->isEnabled()) {
            undoButton_->click();
        }
    });
}

// Unchecked at start, whatever the last run had; the Tab key reaches them after the edge buttons.
// A change shows at once in the preview's report.
void TForm1::BuildCropOptions() {
    keepWrapBox_ = AddCropOption(this, kKeepWrapBox);
    keepStartsBox_ = AddCropOption(this, kKeepStartsBox);
    for (QCheckBox* box : {keepWrapBox_, keepStartsBox_}) {
        connect(box, &QCheckBox::toggled, this, [this] { PreviewOptions(); });
    }
}

// Beside the undo button and, like it, passed by the Tab key; its key reaches it from anywhere
// in the window. The question asked first is modal.
void TForm1::BuildUndoAllButton() {
    undoAllButton_ = AddButton(this, QStringLiteral("UndoAllButton"), kUndoAllButtonPlace,
                               QStringLiteral("К исходной"));
    undoAllButton_->setFocusPolicy(Qt::NoFocus);
    undoAllButton_->setEnabled(false);
    undoAllButton_->setShortcut(QKeySequence(kUndoAllKey));
    undoAllButton_->setToolTip(
        QStringLiteral("Отменить все обрезки: вернуть карту такой, какой она была до первой "
                       "обрезки (%1)")
            .arg(undoAllButton_->shortcut().toString(QKeySequence::NativeText)));
    PressOnce(undoAllButton_);
    confirm = [this](const QString& question) {
        return QMessageBox::question(this, QCoreApplication::applicationName(), question,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    connect(undoAllButton_, &QPushButton::clicked, this,
            [this] { Dispatch(&TForm1::UndoAllButtonClick); });
}

void TForm1::UpdateUndoButton() {
    undoButton_->setEnabled(comboBox1_->currentIndex() >= 0 &&
                            crop::HasBackup(SelectedScenarioPath()));
    undoAllButton_->setEnabled(undoButton_->isEnabled());
}

void TForm1::OpenPreview() {
    if (preview_ == nullptr) {
        preview_ = new MapPreview(this);
        preview_->cropToBox = [this] { Dispatch(&TForm1::CropToPreviewBox); };
    }
    preview_->FollowMap(CurrentChoice());
    preview_->show();
    preview_->raise();
    preview_->TakeFocus();
}

PreviewChoice TForm1::CurrentChoice() const {
    PreviewChoice choice;
    choice.mapSelected = comboBox1_->currentIndex() >= 0;
    choice.mapName = comboBox1_->currentText();
    choice.scenarioPath = SelectedScenarioPath();
    choice.size = mapSize_;
    choice.options = CheckedOptions();
    try {
        choice.counts = TileCountCut();
    } catch (const scenario::EConvertError& failure) {
        choice.countFailure = FailureText(WindowText(failure));
    }
    return choice;
}

void TForm1::PreviewMap() {
    if (preview_ != nullptr && preview_->isVisible()) {
        preview_->FollowMap(CurrentChoice());
    }
}

void TForm1::PreviewCut() {
    if (preview_ != nullptr && preview_->isVisible()) {
        preview_->FollowCut(CurrentChoice());
    }
}

void TForm1::PreviewOptions() {
    if (preview_ != nullptr && preview_->isVisible()) {
        preview_->FollowOptions(CurrentChoice());
    }
}

void TForm1::SetTabOrder() {
    for (std::size_t next = 1; next < kTabOrder.size(); ++next) {
        setTabOrder(findChild<QWidget*>(kTabOrder[next - 1].toString()),
                    findChild<QWidget*>(kTabOrder[next].toString()));
    }
}

void TForm1::Dispatch(void (TForm1::*handler)()) {
    try {
        (this->*handler)();
    } catch (const std::exception& failure) {
        showFailure_(FailureText(WindowText(failure)));
    }
    // Every handler may have changed the map or its size: the listing, the summary, the crop,
    // the undo; and which map is selected, or whether it has a backup.
    PreviewMap();
    UpdateUndoButton();
    CloseIfRequested();
}

void TForm1::CloseIfRequested() {
    if (closeRequested_ && listingDepth_ == 0) {
        close();
    }
}

// With no map selected the map name is empty and the path names the map folder itself.
std::string TForm1::SelectedScenarioPath() const {
    return mapFolder_ + comboBox1_->currentData().toByteArray().toStdString();
}

crop::CropEdge TForm1::CheckedEdge() const {
    return static_cast<crop::CropEdge>(compass_->checkedId());
}

std::optional<crop::CropCounts> TForm1::TileCountCut() const {
    const std::string text = ScenarioBytes(labeledEdit2_->text());
    if (text.empty()) {
        return std::nullopt;
    }
    return crop::CropCounts(CheckedEdge(), scenario::ParseInteger(text));
}

crop::CropOptions TForm1::CheckedOptions() const {
    return {.keepWrap = keepWrapBox_->isChecked(), .keepStarts = keepStartsBox_->isChecked()};
}

void TForm1::ClearMaps() {
    comboBox1_->clear();
}

// The list shows the name as the file system's text (the core's names are UTF-8 wherever the
// system has a text for them); the entry keeps its bytes for the path.
void TForm1::AddMap(std::string_view name) {
    comboBox1_->addItem(Utf8(name), Bytes(name));
}

void TForm1::ProcessPendingEvents() {
    QCoreApplication::processEvents();
}

std::size_t TForm1::MapCount() const {
    return static_cast<std::size_t>(comboBox1_->count());
}

void TForm1::SelectFirstMap() {
    comboBox1_->setCurrentIndex(0);
}

void TForm1::ShowMapCount(std::string_view count) {
    labeledEdit1_->setText(ScreenText(count));
}

void TForm1::SummariseSelectedMap() {
    ComboBox1Change();
}

void TForm1::ClearDescription() {
    memo2_->clear();
}

void TForm1::ClearOptions() {
    memo1_->clear();
}

void TForm1::ResetToCaptions() {
    for (QCheckBox* box : victoryBoxes_) {
        box->setChecked(false);
    }
    for (std::size_t index = 0; index < valueLabels_.size(); ++index) {
        valueLabels_[index]->setText(CaptionOf(static_cast<SummaryLabel>(index)));
    }
}

void TForm1::CheckVictory(int box) {
    victoryBoxes_.at(static_cast<std::size_t>(box))->setChecked(true);
}

void TForm1::ShowValue(SummaryLabel label, std::string_view value) {
    const QString prefix = Utf8(scenario::FieldOf(label).prefix);
    valueLabels_.at(static_cast<std::size_t>(label))->setText(prefix + ScreenText(value));
}

void TForm1::AddDescription(std::string_view line) {
    memo2_->appendPlainText(ScreenText(line));
}

void TForm1::AddOption(std::string_view line) {
    memo1_->appendPlainText(ScreenText(line));
}

}  // namespace app
