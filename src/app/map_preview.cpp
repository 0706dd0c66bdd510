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
#include "app/window_text.hpp"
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

// The cut of the main window's edge and tile count: none where the count is no integer or leaves
// no plot, which the crop refuses.
ShownCut MainWindowCut(const PreviewChoice& choice) {
    if (!choice.counts || !crop::LeavesAPlot(*choice.counts, choice.size)) {
        return {};
    }
    return {*choice.counts, false};
}

// The report of the cut, as answer tells it for the crop request of the cut, or why the crop is
// impossible. The main window's cut is tried as its button would crop it, even where the preview
// shows none.
template <class Answer>
QString ReportOfCut(const PreviewChoice& choice, const ShownCut& cut, Answer answer) {
    if (!choice.mapSelected) {
        return QStringLiteral("Карта не выбрана.");
    }
    if (!cut.chosenHere && !choice.countFailure.isEmpty()) {
        return QStringLiteral("Обрезка невозможна: ") + choice.countFailure;
    }
    if (!cut.chosenHere && !choice.counts) {
        return QStringLiteral("Количество обрезаемых тайлов не задано: обрезка ничего не сделает.");
    }
    try {
        crop::CropRequest request{choice.scenarioPath, cut.chosenHere ? cut.counts : *choice.counts,
                                  choice.size};
        request.options = choice.options;
        return answer(request);
    } catch (const std::exception& failure) {
        return QStringLiteral("Обрезка невозможна: ") + FailureText(WindowText(failure));
    }
}

// The report of the dry run of the cut, with what each player keeps and the cities that go with
// the dropped players although their plots stay.
QString DryRunReport(const PreviewChoice& choice, const ShownCut& cut, PreviewResult& result) {
    return ReportOfCut(choice, cut, [&result](const crop::CropRequest& request) {
        const crop::CropReport report = crop::DryRunCrop(request);
        result.players = report.players;
        for (const crop::OwnerlessCity& city : report.citiesOfDroppedPlayers) {
            result.citiesOfDroppedPlayers.push_back({city.place.x, city.place.y});
        }
        return PreviewReportText(report);
    });
}

// The first answer for the cut, planned at once from the census of the map: its report's first
// lines, and each player's number and start after the crop.
QString PlannedReport(const PreviewChoice& choice, const ShownCut& cut,
                      const crop::ScenarioCensus& census,
                      std::vector<crop::PlayerOutcome>& players) {
    return ReportOfCut(choice, cut, [&census, &players](const crop::CropRequest& request) {
        const crop::CropReport plan = crop::PlannedCrop(request, census);
        players = plan.players;
        return PlannedReportText(plan);
    });
}

// The census of the chosen map, from which each cut is planned at once; none where it cannot be
// read, the dry run then telling why.
std::shared_ptr<const crop::ScenarioCensus> CensusOf(const PreviewChoice& choice) {
    if (!choice.mapSelected) {
        return nullptr;
    }
    try {
        return std::make_shared<const crop::ScenarioCensus>(crop::ReadCensus(choice.scenarioPath));
    } catch (const std::exception&) {
        return nullptr;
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
        result.modelFailure =
            QStringLiteral("Карта не прочитана: ") + FailureText(WindowText(failure));
        return;
    }
    result.images = ImagesOf(picture::DrawMap(*result.model, std::nullopt));
}

// Everything that the preview shows for choice and cut. Runs on the preview's own thread and
// touches no widget; it lets no failure out.
PreviewResult ResultOf(const PreviewChoice& choice, const ShownCut& cut, bool dryRun,
                       const std::shared_ptr<const scenario::MapModel>& known) {
    PreviewResult result;
    try {
        result.model = known;
        if (!known) {
            ReadModel(choice, result);
            result.census = CensusOf(choice);
        }
        if (dryRun) {
            result.report = DryRunReport(choice, cut, result);
        }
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
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("PreviewCropResult"));
    result_->setWordWrap(true);
    result_->setStyleSheet(QStringLiteral("font-weight: bold"));
    result_->hide();
    layout->addWidget(result_);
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
    FinishWorkUnderWay();
}

void MapPreview::FinishWorkUnderWay() {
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
    view_->boxDragged = [this](const crop::CropCounts& box) { ChooseBox(box); };
    boxControls_->boxTyped = [this](const crop::CropCounts& box) { ChooseBox(box); };
    boxControls_->cropPressed = [this] {
        if (cropToBox) {
            cropToBox();
        }
    };
}

// A box chosen here stays while the map and its size stay: a crop that failed or was refused
// leaves it for another try. A result stays shown while its map is read again after it.
void MapPreview::FollowMap(const PreviewChoice& choice) {
    const bool sameMap = choice.scenarioPath == choice_.scenarioPath &&
                         choice.size.GridWidth == choice_.size.GridWidth &&
                         choice.size.GridHeight == choice_.size.GridHeight;
    if (choice.scenarioPath != resultPath_) {
        HideResult();
    }
    Follow(choice, true, sameMap && cut_.chosenHere ? cut_ : MainWindowCut(choice));
}

void MapPreview::FollowCut(const PreviewChoice& choice) {
    HideResult();
    Follow(choice, choice.scenarioPath != choice_.scenarioPath, MainWindowCut(choice));
}

void MapPreview::FollowOptions(const PreviewChoice& choice) {
    Follow(choice, false, cut_);
}

void MapPreview::ShowResult(const QString& text, const std::string& path) {
    result_->setText(text);
    result_->show();
    resultPath_ = path;
}

void MapPreview::HideResult() {
    result_->hide();
    resultPath_.clear();
}

// Into the first count of the box, from which the keyboard reaches the rest.
void MapPreview::TakeFocus() {
    activateWindow();
    boxControls_->TakeFocus();
}

// While a result is shown the map is shown as it is, without a cut.
void MapPreview::Follow(const PreviewChoice& choice, bool readMap, const ShownCut& cut) {
    setWindowTitle(choice.mapSelected ? choice.mapName : QStringLiteral("Карта не выбрана"));
    choice_ = choice;
    cut_ = ShowsResult() ? ShownCut{} : cut;
    ShowCut();
    Request(readMap);
}

void MapPreview::ChooseBox(const crop::CropCounts& box) {
    HideResult();
    cut_ = {box, true};
    ShowCut();
    Request(false);
}

void MapPreview::ShowCut() {
    view_->ShowBox(cut_.counts);
    boxControls_->Show(cut_, choice_.size);
}

// A cut of the map shown is answered at once from its census; a map read afresh brings its own.
void MapPreview::Request(bool readMap) {
    const bool readAnyway = waiting_ && waiting_->readMap;
    if (readMap || readAnyway) {
        census_.reset();
    } else {
        AnswerAtOnce();
    }
    waiting_ = Work{choice_, cut_, readMap || readAnyway, !ShowsResult()};
    StartWaitingWork();
}

// The thread hands its result to the window's thread, which shows it and starts what waits.
void MapPreview::StartWaitingWork() {
    if (working_ || !waiting_) {
        return;
    }
    FinishWorkUnderWay();
    const Work work = *waiting_;
    waiting_.reset();
    working_ = true;
    const std::shared_ptr<const scenario::MapModel> known = work.readMap ? nullptr : model_;
    worker_ = std::thread([this, work, known] {
        auto result =
            std::make_shared<PreviewResult>(ResultOf(work.choice, work.cut, work.dryRun, known));
        QMetaObject::invokeMethod(
            this, [this, result] { Show(result); }, Qt::QueuedConnection);
    });
}

// A report of a cut that the user has left since, for which a dry run waits, is not shown: the
// first answer of the newer cut stays until its own report comes.
void MapPreview::Show(const std::shared_ptr<PreviewResult>& result) {
    working_ = false;
    if (result->mapRead) {
        ShowMap(*result);
        if (!waiting_ || !waiting_->readMap) {
            census_ = result->census;
        }
    }
    if (!waiting_ || !waiting_->dryRun) {
        report_->setText(result->report);
        view_->ShowMarks(result->citiesOfDroppedPlayers);
        FillPlayersTable(*players_, ShownPlayers(), result->players, OutcomeCounts::Counted);
    }
    StartWaitingWork();
}

std::vector<scenario::MapPlayer> MapPreview::ShownPlayers() const {
    return model_ ? model_->players : std::vector<scenario::MapPlayer>{};
}

// The plan of the cut from the census of the map shown, at once; the dry run completes it.
void MapPreview::AnswerAtOnce() {
    if (!census_ || ShowsResult()) {
        return;
    }
    std::vector<crop::PlayerOutcome> players;
    report_->setText(PlannedReport(choice_, cut_, *census_, players));
    view_->ShowMarks({});
    FillPlayersTable(*players_, ShownPlayers(), players, OutcomeCounts::Pending);
}

void MapPreview::ShowMap(const PreviewResult& result) {
    model_ = result.model;
    ShowPlot(std::nullopt);
    if (!model_) {
        view_->ShowText(result.modelFailure);
        return;
    }
    view_->ShowMap(result.images, model_, cut_.counts);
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
