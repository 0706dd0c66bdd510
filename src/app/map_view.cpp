/*
 * Draws the map with its cut and marked plots, and turns mouse movement into a new box. ShowMap
 * stores two images of one picture, plain and in cut colours; Rescale makes pixmaps of both for
 * the current widget size, and painting combines them without scaling again. The geometry, made in
 * the same step, links widget pixels to plots for painting and for the mouse, so it must follow
 * each change of map or size. A drag changes the box here first and then tells the owner through
 * boxDragged.
 */
#include "app/map_view.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstring>
#include <utility>

namespace app {

namespace {

// Diagonal hatching every eight pixels, as the picture's file hatches a cut strip.
constexpr int kHatchStep = 8;
// The frame of what stays, drawn just outside it.
constexpr int kFrameWidth = 2;
constexpr QSize kSmallestView(160, 100);

QColor ColourOf(picture::Rgb colour) {
    return {colour.r, colour.g, colour.b};
}

// The image of picture with the colours of the palette from offset on.
QImage IndexedImage(const picture::Picture& picture, std::size_t offset) {
    QImage image(picture.width, picture.height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (std::size_t index = 0; index < picture.palette.size(); ++index) {
        // The pixels stay the same and only the colours shift: with 4 colours and offset 2, index
        // 1 shows colour 3 and index 2 wraps to colour 0.
        const picture::Rgb& colour = picture.palette[(index + offset) % picture.palette.size()];
        colours.push_back(qRgb(colour.r, colour.g, colour.b));
    }
    image.setColorTable(colours);
    for (int y = 0; y < picture.height; ++y) {
        // Copied row by row because QImage pads each line to a multiple of four bytes: a picture 5
        // wide has lines of 8.
        std::memcpy(image.scanLine(y),
                    picture.pixels.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width),
                    static_cast<std::size_t>(picture.width));
    }
    return image;
}

QBrush HatchBrush() {
    QImage tile(kHatchStep, kHatchStep, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    for (int x = 0; x < kHatchStep; ++x) {
        // The remainder brings x = 0 to row 0, while x = 1 gets row 7 and x = 7 row 1, so the
        // diagonal runs on unbroken from tile to tile.
        tile.setPixelColor(x, (kHatchStep - x) % kHatchStep, ColourOf(picture::colours::kCutHatch));
    }
    return QBrush(tile);
}

// The whole pixels nearest to rect's edges.
QRect Pixels(const ViewRect& rect) {
    const int left = static_cast<int>(std::lround(rect.left));
    const int top = static_cast<int>(std::lround(rect.top));
    // Both edges are rounded, not the width, so neighbouring rectangles meet without a gap. The
    // corner is inclusive, hence the -1: left 10.4 and width 5.2 give pixels 10 to 15.
    return QRect(QPoint(left, top),
                 QPoint(static_cast<int>(std::lround(rect.left + rect.width)) - 1,
                        static_cast<int>(std::lround(rect.top + rect.height)) - 1));
}

// The centre of the pixel under the pointer.
ViewPoint PointOf(const QMouseEvent& event) {
    return {std::floor(event.position().x()) + 0.5, std::floor(event.position().y()) + 0.5};
}

Qt::CursorShape CursorFor(const Sides& sides) {
    if ((sides.left || sides.right) && (sides.top || sides.bottom)) {
        // Left with top, or right with bottom (both flags false), lies on the falling diagonal;
        // the mixed corners lie on the rising one.
        return sides.left == sides.top ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (sides.left || sides.right) {
        return Qt::SizeHorCursor;
    }
    // Also reached when no side is set, so the caller tests Any() first.
    return Qt::SizeVerCursor;
}

}  // namespace

MapImages ImagesOf(const picture::Picture& picture) {
    return {IndexedImage(picture, 0), IndexedImage(picture, picture::kFirstCutIndex)};
}

MapView::MapView(QWidget* parent) : QWidget(parent) {
    // Without tracking, moves would arrive only while a button is held, and neither the plot
    // pointed at nor the cursor would follow the pointer.
    setMouseTracking(true);
}

void MapView::ShowMap(const MapImages& images, std::shared_ptr<const scenario::MapModel> model,
                      const crop::CropCounts& box) {
    images_ = images;
    model_ = std::move(model);
    text_.clear();
    box_ = box;
    // A drag begun on the former map must not go on shaping the box of this one.
    drag_.reset();
    Rescale();
    updateGeometry();
    update();
}

void MapView::ShowText(const QString& text) {
    images_ = {};
    model_.reset();
    geometry_.reset();
    kept_ = cut_ = {};
    text_ = text;
    drag_.reset();
    updateGeometry();
    update();
}

void MapView::ShowBox(const crop::CropCounts& box) {
    // A dragged box comes back here through the owner's handler; being equal by then, it causes no
    // second repaint.
    if (box != box_) {
        box_ = box;
        update();
    }
}

void MapView::ShowMarks(std::vector<scenario::PlotPlace> plots) {
    if (plots != marks_) {
        marks_ = std::move(plots);
        update();
    }
}

QSize MapView::sizeHint() const {
    // Each dimension is raised on its own: a picture of 100 by 300 asks for 160 by 300.
    return images_.kept.isNull() ? kSmallestView : images_.kept.size().expandedTo(kSmallestView);
}

QSize MapView::minimumSizeHint() const {
    return kSmallestView;
}

// The picture is scaled by whole pixels where it grows, so that plots keep sharp edges, and
// smoothly where it shrinks, so that no plot drops out.
void MapView::Rescale() {
    if (!model_) {
        return;
    }
    geometry_.emplace(model_->Size(), width(), height());
    const QSize size = Pixels(geometry_->PictureRect()).size();
    const Qt::TransformationMode mode =
        size.width() < images_.kept.width() ? Qt::SmoothTransformation : Qt::FastTransformation;
    kept_ = QPixmap::fromImage(images_.kept.scaled(size, Qt::IgnoreAspectRatio, mode));
    cut_ = QPixmap::fromImage(images_.cut.scaled(size, Qt::IgnoreAspectRatio, mode));
    // Hatched after scaling, so the lines keep their eight-pixel step at any window size.
    QPainter(&cut_).fillRect(cut_.rect(), HatchBrush());
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!HasMap()) {
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text_);
        return;
    }
    const QRect picture = Pixels(geometry_->PictureRect());
    if (crop::CutsNoTile(box_)) {
        painter.drawPixmap(picture.topLeft(), kept_);
    } else {
        PaintCut(painter, picture);
    }
    PaintMarks(painter);
}

// A plot's rectangle is that of the box that keeps it alone.
void MapView::PaintMarks(QPainter& painter) const {
    const scenario::MapSize map = geometry_->Map();
    painter.setPen(QPen(ColourOf(picture::colours::kCutFrame), kFrameWidth));
    painter.setBrush(Qt::NoBrush);
    for (const scenario::PlotPlace& plot : marks_) {
        // ShowMap leaves the marks alone, so those of a larger map may still be here until the
        // next ShowMarks.
        if (plot.x < 0 || plot.y < 0 || plot.x >= map.GridWidth || plot.y >= map.GridHeight) {
            continue;
        }
        const crop::CropCounts alone = BoxBetween(plot, plot, map);
        // Moved in by half the pen's width, so the line stays inside the plot: for pixels 0 to 9
        // the outline runs from 1 to 9 and covers 0 to 10.
        painter.drawRect(Pixels(geometry_->KeptRect(alone)).adjusted(1, 1, -1, -1));
    }
}

// What goes shaded and hatched (the hatching drawn once per size), the frame just outside what
// stays, and what stays as it is.
void MapView::PaintCut(QPainter& painter, const QRect& picture) const {
    const QRect kept = Pixels(geometry_->KeptRect(box_));
    painter.setClipRegion(QRegion(picture).subtracted(QRegion(kept)));
    painter.drawPixmap(picture.topLeft(), cut_);
    // The clip opens to the whole picture for the frame, which thus vanishes along an edge where
    // nothing is cut.
    painter.setClipRect(picture);
    painter.fillRect(kept.adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth, kFrameWidth),
                     ColourOf(picture::colours::kCutFrame));
    // Covers the middle of the filled frame, leaving its rim. The source is counted from the
    // picture's corner: with the picture at (20, 10), a kept part at (60, 30) is taken from (40,
    // 20).
    painter.drawPixmap(kept, kept_, kept.translated(-picture.topLeft()));
}

void MapView::resizeEvent(QResizeEvent*) {
    Rescale();
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (HasMap() && event->button() == Qt::LeftButton) {
        drag_ = BoxDrag::Press(*geometry_, box_, PointOf(*event));
    }
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (!HasMap()) {
        return;
    }
    const ViewPoint point = PointOf(*event);
    // Reported during a drag too, whereas the cursor keeps its shape until the button is released.
    Point(point);
    if (!drag_) {
        ShapeCursor(point);
        return;
    }
    const crop::CropCounts box = drag_->MoveTo(*geometry_, point);
    // Moves that leave the box unchanged are not passed on, as each call makes the preview request
    // another dry run.
    if (box != box_) {
        ShowBox(box);
        if (boxDragged) {
            boxDragged(box);
        }
    }
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        drag_.reset();
    }
}

void MapView::leaveEvent(QEvent*) {
    // Forgotten so that coming back to the same plot counts as a change and is reported again.
    pointed_.reset();
    if (pointedAt) {
        pointedAt(std::nullopt);
    }
}

void MapView::Point(ViewPoint point) {
    const std::optional<scenario::PlotPlace> plot = geometry_->PlotAt(point);
    if (plot != pointed_) {
        pointed_ = plot;
        if (pointedAt) {
            pointedAt(plot);
        }
    }
}

// A side within reach shows which way it moves; the map shows where a box starts.
void MapView::ShapeCursor(ViewPoint point) {
    const Sides sides = SidesNear(*geometry_, box_, point);
    // Sides are tested before plots, because a point near a side may also lie on a plot.
    if (sides.Any()) {
        setCursor(CursorFor(sides));
    } else if (geometry_->PlotAt(point)) {
        setCursor(Qt::CrossCursor);
    } else {
        unsetCursor();
    }
}

}  // namespace app
