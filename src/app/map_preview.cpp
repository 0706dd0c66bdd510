#include "app/map_preview.hpp"

#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <exception>

#include "app/failure_display.hpp"
#include "app/screen_text.hpp"
#include "crop/crop_report.hpp"
#include "crop/crop_run.hpp"
#include "picture/map_picture.hpp"
#include "scenario/text.hpp"

namespace app {

namespace {

constexpr int kLargestView = 760;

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

QString SizeText(const scenario::MapSize& size) {
    return QStringLiteral("%1 × %2").arg(size.GridWidth).arg(size.GridHeight);
}

// "CIVILIZATION_CELT" reads as "CELT".
QString ShortName(const std::string& bytes, std::string_view prefix) {
    const std::string_view name(bytes);
    return ScreenText(name.starts_with(prefix) ? name.substr(prefix.size()) : name);
}

QString DroppedPlayersText(const crop::CropReport& report) {
    if (report.droppedPlayers.empty()) {
        return QStringLiteral("Ни одна цивилизация не будет удалена.");
    }
    QStringList players;
    for (const crop::DroppedPlayer& player : report.droppedPlayers) {
        players.push_back(QStringLiteral("%1 — %2 (%3, команда %4)")
                              .arg(player.number)
                              .arg(ShortName(player.civilization, "CIVILIZATION_"),
                                   ShortName(player.leader, "LEADER_"))
                              .arg(player.team));
    }
    return QStringLiteral("Будут удалены цивилизации: ") + players.join(QStringLiteral("; ")) +
           QStringLiteral(".");
}

}  // namespace

QString PreviewReportText(const crop::CropReport& report) {
    return QStringLiteral("Новый размер карты: %1 (сейчас %2).\n")
               .arg(SizeText(report.after), SizeText(report.before)) +
           DroppedPlayersText(report) +
           QStringLiteral("\nБудет удалено городов: %1, юнитов: %2, табличек: %3.")
               .arg(report.droppedCities)
               .arg(report.droppedUnits)
               .arg(report.droppedSigns);
}

namespace {

crop::CropRequest RequestOf(const PreviewChoice& choice) {
    return {choice.scenarioPath, choice.tileCountText, choice.edge, choice.size};
}

// The report of the dry run, and the cut that the picture shows: a cut that the crop would
// refuse is not drawn, and the refusal is reported instead.
QString DryRunReport(const PreviewChoice& choice, std::optional<picture::Cut>& cut) {
    if (!choice.mapSelected) {
        return QStringLiteral("Карта не выбрана.");
    }
    if (choice.tileCountText.empty()) {
        return QStringLiteral("Количество обрезаемых тайлов не задано: обрезка ничего не сделает.");
    }
    try {
        const QString report = PreviewReportText(crop::DryRunCrop(RequestOf(choice)).value());
        cut = picture::Cut{choice.edge, scenario::ParseInteger(choice.tileCountText)};
        return report;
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
        result.report = DryRunReport(choice, cut);
        if (result.model) {
            result.image = ImageOf(picture::DrawMap(*result.model, cut));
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
    report_ = new QLabel(this);
    report_->setObjectName(QStringLiteral("PreviewReport"));
    report_->setWordWrap(true);
    report_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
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

void MapPreview::Follow(const PreviewChoice& choice, bool readMap) {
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
           std::min(picture.height() + 140, kLargestView));
}

}  // namespace app
