#include "app/map_preview.hpp"

#include <QLabel>
#include <QMetaObject>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "app/failure_display.hpp"
#include "app/players_table.hpp"
#include "app/plot_status.hpp"
#include "crop/crop_report.hpp"
#include "crop/crop_run.hpp"
#include "crop/crop_settings.hpp"
#include "picture/map_picture.hpp"
#include "scenario/text.hpp"

namespace app {

namespace {

// A small map grows to fill the screen, but no more than this many times its picture's size.
constexpr int kMostGrowth = 3;
constexpr int kGap = 8;
constexpr int kPlayersHeight = 160;

crop::CropRequest RequestOf(const PreviewChoice& choice) {
    return {choice.scenarioPath, choice.tileCountText, choice.edge, choice.size};
}

// The cut of the main window's edge and tile count: nothing where the count is no integer or
// leaves no row or column, which the crop refuses.
ShownCut MainWindowCut(const PreviewChoice& choice) {
    try {
        const std::int32_t tiles = scenario::ParseInteger(choice.tileCountText);
        const bool fits = tiles > 0 && tiles < crop::ExtentAlongCut(choice.edge, choice.size);
        return {fits ? OneEdgeBox(choice.edge, tiles) : CropBox{}, false};
    } catch (const scenario::EConvertError&) {
        return {};
    }
}

// The report of the dry run of the cut, with what each player keeps and the cities that go with
// the dropped players although their plots stay.
QString DryRunReport(const PreviewChoice& choice, const ShownCut& cut, PreviewResult& result) {
    if (!choice.mapSelected) {
        return QStringLiteral("Карта не выбрана.");
    }
    if (!cut.chosenHere && choice.tileCountText.empty()) {
        return QStringLiteral("Количество обрезаемых тайлов не задано: обрезка ничего не сделает.");
    }
    try {
        crop::CropRequest request = cut.chosenHere
                                        ? BoxCropRequest(choice.scenarioPath, cut.box, choice.size)
                                        : RequestOf(choice);
        request.options = choice.options;
        const crop::CropReport report = crop::DryRunCrop(request).value();
        result.players = report.players;
        for (const crop::OwnerlessCity& city : report.citiesOfDroppedPlayers) {
            result.citiesOfDroppedPlayers.push_back({city.place.x, city.place.y});
        }
        return PreviewReportText(report);
    } catch (const std::exception& failure) {
        return QStringLiteral("Обрезка невозможна: ") + FailureText(failure.what());
    }
}

// The model of the chosen map and its picture, or the failure that kept it from being read.
void ReadModel(const PreviewChoice& choice, PreviewResult& result) {
    result.mapRead = true;
    if (!choice.mapSelected) {
        return;
    }
    try {
        result.model =
            std::make_shared<const scenario::MapModel>(scenario::ReadMapModel(choice.scenarioPath));
    } catch (const std::exception& failure) {
        result.modelFailure = QStringLiteral("Карта не прочитана: ") + FailureText(failure.what());
        return;
    }
    result.images = ImagesOf(picture::DrawMap(*result.model, std::nullopt));
}

// Everything that the preview shows for choice and cut. Runs on the preview's own thread and
// touches no widget; it lets no failure out.
PreviewResult ResultOf(const PreviewChoice& choice, const ShownCut& cut,
                       const std::shared_ptr<const scenario::MapModel>& known) {
    PreviewResult result;
    try {
        result.model = known;
        if (!known) {
            ReadModel(choice, result);
        }
        result.report = DryRunReport(choice, cut, result);
    } catch (...) {
        result.model.reset();
        result.modelFailure = QStringLiteral("Карта не нарисована.");
    }
    return result;
}

}  // namespace

MapPreview::MapPreview(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("MapPreview"));
    view_ = new MapView(this);
    view_->setObjectName(QStringLiteral("PreviewPicture"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    BuildStatusLine();
    BuildBoxControls();
    cropResult_ = new QLabel(this);
    cropResult_->setObjectName(QStringLiteral("PreviewCropResult"));
    cropResult_->setWordWrap(true);
    cropResult_->setStyleSheet(QStringLiteral("font-weight: bold"));
    cropResult_->hide();
    layout->addWidget(cropResult_);
    players_ = NewPlayersTable(this);
    players_->setMaximumHeight(kPlayersHeight);
    layout->addWidget(players_);
    report_ = new QLabel(this);
    report_->setObjectName(QStringLiteral("PreviewReport"));
    report_->setWordWrap(true);
    report_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(report_);
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

MapPreview::~MapPreview() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void MapPreview::BuildStatusLine() {
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("PreviewStatus"));
    // A long line is cut off rather than widening the window.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout()->addWidget(status_);
    ShowPlot(std::nullopt);
    view_->pointedAt = [this](std::optional<scenario::PlotPlace> plot) { ShowPlot(plot); };
}

void MapPreview::BuildBoxControls() {
    boxControls_ = new BoxControls(this);
    layout()->addWidget(boxControls_);
    view_->boxDragged = [this](const CropBox& box) { ChooseBox(box); };
    boxControls_->boxTyped = [this](const CropBox& box) { ChooseBox(box); };
    boxControls_->cropPressed = [this] {
        if (cropToBox) {
            cropToBox();
        }
    };
}

// A box chosen here stays while the map and its size stay: a crop that failed or was refused
// leaves it for another try.
void MapPreview::FollowMap(const PreviewChoice& choice) {
    const bool sameMap = choice.scenarioPath == choice_.scenarioPath &&
                         choice.size.GridWidth == choice_.size.GridWidth &&
                         choice.size.GridHeight == choice_.size.GridHeight;
    Follow(choice, true, sameMap && cut_.chosenHere ? cut_ : MainWindowCut(choice));
}

void MapPreview::FollowCut(const PreviewChoice& choice) {
    Follow(choice, choice.scenarioPath != choice_.scenarioPath, MainWindowCut(choice));
}

void MapPreview::FollowOptions(const PreviewChoice& choice) {
    Follow(choice, false, cut_);
}

void MapPreview::ShowCropResult(const QString& text, const std::string& path) {
    cropResult_->setText(text);
    cropResult_->show();
    cropResultPath_ = path;
}

// What a crop did stays shown while its map is read again after it, and goes with another map
// or another cut.
void MapPreview::HideCropResult() {
    cropResult_->hide();
    cropResultPath_.clear();
}

void MapPreview::Follow(const PreviewChoice& choice, bool readMap, const ShownCut& cut) {
    if (!readMap || choice.scenarioPath != cropResultPath_) {
        HideCropResult();
    }
    setWindowTitle(choice.mapSelected ? choice.mapName : QStringLiteral("Карта не выбрана"));
    choice_ = choice;
    cut_ = cut;
    ShowCut();
    Request(readMap);
}

void MapPreview::ChooseBox(const CropBox& box) {
    HideCropResult();
    cut_ = {box, true};
    ShowCut();
    Request(false);
}

void MapPreview::ShowCut() {
    view_->ShowBox(cut_.box);
    boxControls_->Show(cut_, choice_.size);
}

void MapPreview::Request(bool readMap) {
    const bool readAnyway = waiting_ && waiting_->readMap;
    waiting_ = Work{choice_, cut_, readMap || readAnyway};
    StartWaitingWork();
}

// The thread hands its result to the window's thread, which shows it and starts what waits.
void MapPreview::StartWaitingWork() {
    if (working_ || !waiting_) {
        return;
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    const Work work = *waiting_;
    waiting_.reset();
    working_ = true;
    const std::shared_ptr<const scenario::MapModel> known = work.readMap ? nullptr : model_;
    worker_ = std::thread([this, work, known] {
        auto result = std::make_shared<PreviewResult>(ResultOf(work.choice, work.cut, known));
        QMetaObject::invokeMethod(
            this, [this, result] { Show(result); }, Qt::QueuedConnection);
    });
}

void MapPreview::Show(const std::shared_ptr<PreviewResult>& result) {
    working_ = false;
    report_->setText(result->report);
    if (result->mapRead) {
        ShowMap(*result);
    }
    view_->ShowMarks(result->citiesOfDroppedPlayers);
    FillPlayersTable(*players_, model_ ? model_->players : std::vector<scenario::MapPlayer>{},
                     result->players);
    StartWaitingWork();
}

void MapPreview::ShowMap(const PreviewResult& result) {
    model_ = result.model;
    ShowPlot(std::nullopt);
    if (!model_) {
        view_->ShowText(result.modelFailure);
        return;
    }
    view_->ShowMap(result.images, model_, cut_.box);
    if (!fitted_) {
        fitted_ = true;
        FitToScreen();
        PlaceBesideOwner();
    }
}

void MapPreview::ShowPlot(std::optional<scenario::PlotPlace> plot) {
    status_->setText(plot && model_ ? PlotStatusText(*model_, *plot)
                                    : QStringLiteral("Наведите указатель на участок карты."));
}

// As wide as the screen is beside the owner standing at one of its edges, as high as the
// screen, and no larger than the picture's proportions and kMostGrowth allow.
void MapPreview::FitToScreen() {
    const QRect screen = parentWidget()->screen()->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    const int beside = screen.width() - parentWidget()->frameGeometry().width() - 2 * kGap;
    const int width = std::max(beside, minimumSizeHint().width()) - frame.width();
    const QSize chrome = size() - view_->size();
    const QSize room = QSize(width, screen.height() - frame.height()) - chrome;
    const QSize most = view_->sizeHint() * kMostGrowth;
    const ViewGeometry fitted(model_->Size(), std::min(room.width(), most.width()),
                              std::min(room.height(), most.height()));
    const ViewRect picture = fitted.PictureRect();
    resize(QSize(static_cast<int>(picture.width), static_cast<int>(picture.height)) + chrome);
}

// Where neither side of the owner has room, the owner moves to the screen's left edge, which
// gives the room that FitToScreen counted on.
void MapPreview::PlaceBesideOwner() {
    QWidget* owner = parentWidget();
    const QRect screen = owner->screen()->availableGeometry();
    const QSize outer = frameGeometry().size();
    QRect ownerFrame = owner->frameGeometry();
    const bool fitsRight = ownerFrame.right() + kGap + outer.width() <= screen.right();
    const bool fitsLeft = ownerFrame.left() - kGap - outer.width() >= screen.left();
    if (!fitsRight && !fitsLeft) {
        owner->move(screen.left(), ownerFrame.top());
        ownerFrame = owner->frameGeometry();
    }
    const int left = fitsLeft && !fitsRight ? ownerFrame.left() - kGap - outer.width()
                                            : ownerFrame.right() + kGap;
    move(std::clamp(left, screen.left(), std::max(screen.left(), screen.right() - outer.width())),
         std::clamp(ownerFrame.top(), screen.top(),
                    std::max(screen.top(), screen.bottom() - outer.height())));
}

}  // namespace app
