#pragma once

#include <optional>
#include <vector>

#include <QLineF>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

namespace vexlo {

// An envelope drawn as connected lines over a grid, with small square
// handles on its break points that the left button drags. Lines, handles and
// the positions it reports are in the drawing's own units (x to the right,
// y downward), scaled to the widget's size. The handle the mouse last moved
// over is the active one; a drag reports the pointer wherever it goes, also
// beyond the drawing's edges.
class EnvelopeDrawing : public QWidget {
  Q_OBJECT

 public:
  explicit EnvelopeDrawing(QSizeF units, QWidget* parent = nullptr);

  void SetLines(std::vector<QLineF> lines);
  void SetHandles(std::vector<QPointF> handles);
  // A horizontal mark across the drawing at height y (a zero level).
  void SetMark(std::optional<double> y);

  const std::vector<QPointF>& Handles() const { return handles_; }
  int ActiveHandle() const { return active_; }
  bool Dragging() const { return dragging_; }
  // Between the drawing's units and the widget's pixels.
  QPointF ToWidget(QPointF point) const;
  QPointF ToUnits(QPointF pixel) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void HandleDragged(int handle, QPointF point);
  void RightPressed(QPoint global);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The handle under the pixel, the topmost where they overlap; -1 for none.
  int HandleAt(QPointF pixel) const;
  QRectF Area() const;

  QSizeF units_;
  std::vector<QLineF> lines_;
  std::vector<QPointF> handles_;
  std::optional<double> mark_;
  int active_ = -1;
  bool dragging_ = false;
};

}  // namespace vexlo
