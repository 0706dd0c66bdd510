#pragma once
// The picture of a map in the preview, as large as the view allows: the cut drawn over it (what
// goes shaded and hatched, what stays framed), the plot under the pointer told, and the box
// chosen with the mouse. The picture is made once per map; the view scales it once per size of
// its own, and as the pointer moves it redraws nothing of the map.

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/box_drag.hpp"
#include "app/view_geometry.hpp"
#include "picture/map_picture.hpp"
#include "scenario/map_model.hpp"

namespace app {

// The picture of a map as the view shows it: as it is where it is kept, and shaded where it is
// cut, in the colours of the picture's file.
struct MapImages {
    QImage kept;
    QImage cut;
};
MapImages ImagesOf(const picture::Picture& picture);

class MapView : public QWidget {
  public:
    explicit MapView(QWidget* parent);

    // Shows images, the picture of model's map, with the cut of counts.
    void ShowMap(const MapImages& images, std::shared_ptr<const scenario::MapModel> model,
                 const crop::CropCounts& counts);
    // Shows text where the map would be.
    void ShowText(const QString& text);
    const QString& Text() const { return text_; }
    // The model of the map shown; none where text is shown.
    const scenario::MapModel* Model() const { return model_.get(); }
    // Shows the cut of counts; a cut of no tiles draws nothing.
    void ShowBox(const crop::CropCounts& counts);
    // Frames each plot of plots, as the picture's file frames the cities that go with their
    // owners although their plots stay.
    void ShowMarks(std::vector<scenario::PlotPlace> plots);

    // Told every box that a drag of the mouse makes, as it makes it.
    std::function<void(const crop::CropCounts&)> boxDragged;
    // Told the plot under the pointer as it moves, and nothing where it leaves the map.
    std::function<void(std::optional<scenario::PlotPlace>)> pointedAt;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    bool HasMap() const { return geometry_.has_value(); }
    void Rescale();
    void PaintCut(QPainter& painter, const QRect& picture) const;
    void PaintMarks(QPainter& painter) const;
    void Point(ViewPoint point);
    void ShapeCursor(ViewPoint point);

    MapImages images_;
    std::shared_ptr<const scenario::MapModel> model_;
    std::optional<ViewGeometry> geometry_;
    QPixmap kept_;
    QPixmap cut_;
    QString text_;
    crop::CropCounts box_;
    std::vector<scenario::PlotPlace> marks_;
    std::optional<BoxDrag> drag_;
    std::optional<scenario::PlotPlace> pointed_;
};

}  // namespace app
