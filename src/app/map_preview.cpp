#include "app/map_preview.hpp"

#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <exception>

#include "app/failure_display.hpp"
#include "app/players_table.hpp"
#include "app/screen_text.hpp"
#include "crop/crop_report.hpp"
#include "crop/crop_run.hpp"
#include "picture/map_picture.hpp"
#include "scenario/text.hpp"

namespace app {

namespace {

constexpr int kLargestView = 760;
constexpr int kPlayersHeight = 160;

QImage ImageOf(const picture::Picture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (const picture::Rgb& colour : picture.palette) {
        colours.push_back(qRgb(colour.r, colour.g, colour.b));
    }
    image.setColorTable(colours);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(image.scanLine(y),
                    picture.pixels.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width),
                    static_cast<std::size_t>(picture.width));
    }
    return image;
}

}  // namespace

namespace {

crop::CropRequest RequestOf(const PreviewChoice& choice) {
    return {choice.scenarioPath, choice.tileCountText, choice.edge, choice.size};
}

// The report of the dry run, and the cut that the picture shows with the players it drops: a cut
// that the crop would refuse is not drawn, and the refusal is reported instead.
QString DryRunReport(const PreviewChoice& choice, std::optional<picture::Cut>& cut,
                     PreviewResult& result) {
    if (!choice.mapSelected) {
        return QStringLiteral("Карта не выбрана.");
    }
    if (choice.tileCountText.empty()) {
        return QStringLiteral("Количество обрезаемых тайлов не задано: обрезка ничего не сделает.");
    }
    try {
        const crop::CropReport report = crop::DryRunCrop(RequestOf(choice)).value();
        cut = picture::Cut{choice.edge, scenario::ParseInteger(choice.tileCountText)};
        for (const crop::DroppedPlayer& player : report.droppedPlayers) {
            result.droppedPlayers.push_back(player.number);
        }
        for (const crop::OwnerlessCity& city : report.citiesOfDroppedPlayers) {
            result.citiesOfDroppedPlayers.push_back({city.place.x, city.place.y});
        }
        return PreviewReportText(report);
    } catch (const std::exception& failure) {
        return QStringLiteral("Обрезка невозможна: ") + FailureText(failure.what());
    }
}

// The model of the chosen map, or the failure that kept it from being read.
void ReadModel(const PreviewChoice& choice, PreviewResult& result) {
    if (!choice.mapSelected) {
        return;
    }
    try {
        result.model =
            std::make_shared<const scenario::MapModel>(scenario::ReadMapModel(choice.scenarioPath));
    } catch (const std::exception& failure) {
        result.modelFailure = QStringLiteral("Карта не прочитана: ") + FailureText(failure.what());
    }
}

// Everything that the preview shows for choice. Runs on the preview's own thread and touches no
// widget; it lets no failure out.
PreviewResult ResultOf(const PreviewChoice& choice,
                       const std::shared_ptr<const scenario::MapModel>& known) {
    PreviewResult result;
    try {
        result.model = known;
        if (!known) {
            ReadModel(choice, result);
        }
        std::optional<picture::Cut> cut;
        result.report = DryRunReport(choice, cut, result);
        if (result.model) {
            result.image =
                ImageOf(picture::DrawMap(*result.model, cut, result.citiesOfDroppedPlayers));
        }
    } catch (...) {
        result.modelFailure = QStringLiteral("Карта не нарисована.");
    }
    return result;
}

}  // namespace

MapPreview::MapPreview(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("MapPreview"));
    auto* scroll = new QScrollArea(this);
    picture_ = new QLabel(scroll);
    picture_->setObjectName(QStringLiteral("PreviewPicture"));
    picture_->setAlignment(Qt::AlignCenter);
    scroll->setWidget(picture_);
    scroll->setWidgetResizable(true);
    cropResult_ = new QLabel(this);
    cropResult_->setObjectName(QStringLiteral("PreviewCropResult"));
    cropResult_->setWordWrap(true);
    cropResult_->setStyleSheet(QStringLiteral("font-weight: bold"));
    cropResult_->hide();
    players_ = NewPlayersTable(this);
    players_->setMaximumHeight(kPlayersHeight);
    report_ = new QLabel(this);
    report_->setObjectName(QStringLiteral("PreviewReport"));
    report_->setWordWrap(true);
    report_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(cropResult_);
    layout->addWidget(players_);
    layout->addWidget(report_);
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

MapPreview::~MapPreview() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void MapPreview::FollowMap(const PreviewChoice& choice) {
    Follow(choice, true);
}

void MapPreview::FollowCut(const PreviewChoice& choice) {
    Follow(choice, choice.scenarioPath != modelPath_);
}

void MapPreview::ShowCropResult(const QString& text, const std::string& path) {
    cropResult_->setText(text);
    cropResult_->show();
    cropResultPath_ = path;
}

void MapPreview::Follow(const PreviewChoice& choice, bool readMap) {
    if (!readMap || choice.scenarioPath != cropResultPath_) {
        cropResult_->hide();
        cropResultPath_.clear();
    }
    setWindowTitle(choice.mapSelected ? choice.mapName : QStringLiteral("Карта не выбрана"));
    const bool readAnyway = waiting_ && waiting_->readMap;
    waiting_ = Work{choice, readMap || readAnyway};
    modelPath_ = choice.scenarioPath;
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
        auto result = std::make_shared<PreviewResult>(ResultOf(work.choice, known));
        QMetaObject::invokeMethod(
            this, [this, result, work] { Show(result, work.readMap); }, Qt::QueuedConnection);
    });
}

void MapPreview::Show(const std::shared_ptr<PreviewResult>& result, bool mapRead) {
    working_ = false;
    model_ = result->model;
    report_->setText(result->report);
    ShowPlayers(result->droppedPlayers);
    if (result->image.isNull()) {
        picture_->setText(result->modelFailure);
    } else {
        picture_->setPixmap(QPixmap::fromImage(result->image));
    }
    if (mapRead) {
        FitToPicture();
    }
    if (!placed_) {
        placed_ = true;
        PlaceBesideOwner();
    }
    StartWaitingWork();
}

void MapPreview::ShowPlayers(const std::vector<std::int32_t>& dropped) {
    FillPlayersTable(*players_, model_ ? model_->players : std::vector<scenario::MapPlayer>{},
                     dropped);
}

void MapPreview::PlaceBesideOwner() {
    const QWidget* owner = parentWidget();
    const QRect screen = owner->screen()->availableGeometry();
    const QRect ownerFrame = owner->frameGeometry();
    const int gap = 8;
    int left = ownerFrame.right() + gap;
    if (left + width() > screen.right()) {
        left = std::max(screen.left(), ownerFrame.left() - gap - width());
    }
    move(left, std::max(screen.top(), ownerFrame.top()));
}

// Room for the whole picture and the report, up to a size that fits any screen.
void MapPreview::FitToPicture() {
    const QSize picture = picture_->sizeHint();
    resize(std::min(picture.width() + 40, kLargestView),
           std::min(picture.height() + 140 + kPlayersHeight, kLargestView));
}

}  // namespace app
