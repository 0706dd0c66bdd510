#include "app/map_preview.hpp"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <exception>

#include "app/failure_display.hpp"
#include "app/screen_text.hpp"
#include "crop/crop_report.hpp"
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
        return QStringLiteral("Ни одна цивилизация не уйдёт.");
    }
    QStringList players;
    for (const crop::DroppedPlayer& player : report.droppedPlayers) {
        players.push_back(QStringLiteral("%1 — %2 (%3, команда %4)")
                              .arg(player.number)
                              .arg(ShortName(player.civilization, "CIVILIZATION_"),
                                   ShortName(player.leader, "LEADER_"))
                              .arg(player.team));
    }
    return QStringLiteral("Уйдут цивилизации: ") + players.join(QStringLiteral("; ")) +
           QStringLiteral(".");
}

QString ReportText(const crop::CropReport& report) {
    return QStringLiteral("Новый размер карты: %1 (сейчас %2).\n")
               .arg(SizeText(report.after), SizeText(report.before)) +
           DroppedPlayersText(report) +
           QStringLiteral("\nУйдут городов: %1, юнитов: %2, табличек: %3.")
               .arg(report.droppedCities)
               .arg(report.droppedUnits)
               .arg(report.droppedSigns);
}

crop::CropRequest RequestOf(const PreviewChoice& choice) {
    return {choice.scenarioPath, choice.tileCountText, choice.edge, choice.size};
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
}

void MapPreview::FollowMap(const PreviewChoice& choice) {
    ReadModel(choice);
    ShowChoice(choice);
    FitToPicture();
}

void MapPreview::FollowCut(const PreviewChoice& choice) {
    if (choice.scenarioPath != modelPath_) {
        FollowMap(choice);
    } else {
        ShowChoice(choice);
    }
}

void MapPreview::ReadModel(const PreviewChoice& choice) {
    modelPath_ = choice.scenarioPath;
    model_.reset();
    modelFailure_.clear();
    if (!choice.mapSelected) {
        return;
    }
    try {
        model_ = scenario::ReadMapModel(choice.scenarioPath);
    } catch (const std::exception& failure) {
        modelFailure_ = QStringLiteral("Карта не прочитана: ") + FailureText(failure.what());
    }
}

// The dry run decides the report and whether the strip is drawn: a cut that the crop would
// refuse is not drawn, and the refusal is shown instead.
void MapPreview::ShowChoice(const PreviewChoice& choice) {
    setWindowTitle(choice.mapSelected ? choice.mapName : QStringLiteral("Карта не выбрана"));
    std::optional<picture::Cut> cut;
    QString report;
    if (!choice.mapSelected) {
        report = QStringLiteral("Карта не выбрана.");
    } else if (choice.tileCountText.empty()) {
        report =
            QStringLiteral("Количество обрезаемых тайлов не задано: обрезка ничего не сделает.");
    } else {
        try {
            report = ReportText(crop::DryRunCrop(RequestOf(choice)));
            cut = picture::Cut{choice.edge, scenario::ParseInteger(choice.tileCountText)};
        } catch (const std::exception& failure) {
            report = QStringLiteral("Обрезка невозможна: ") + FailureText(failure.what());
        }
    }
    report_->setText(report);
    if (model_) {
        picture_->setPixmap(QPixmap::fromImage(ImageOf(picture::DrawMap(*model_, cut))));
    } else {
        picture_->setText(modelFailure_);
    }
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
