#pragma once

#include <QPixmap>
#include <QWidget>

#include "waves/wave_codec.h"

namespace vexlo {

// The wave drawn as a line through its 64 samples, in the drawing's logical
// units (x 0..64, y 0..260, value v at y = 255 - v). Dragging with the left
// button writes samples; the window owns the wave and hands it back to show.
class WaveDrawing : public QWidget {
  Q_OBJECT

 public:
  explicit WaveDrawing(QWidget* parent = nullptr);

  void SetWave(const WaveSamples& wave);
  const WaveSamples& Wave() const { return wave_; }
  // While busy, drags write nothing.
  void SetBusy(bool busy) { busy_ = busy; }

  // The logical point of a widget position.
  QPointF Logical(QPointF position) const;
  QPointF Position(double x, double y) const;

 signals:
  void SampleDrawn(int index, int value);
  // The left button is held: the whole parts of x and of 255 - y.
  void Pointed(int sample, int value);
  // The left button was released after a drag that wrote samples.
  void StrokeEnded();
  void MenuRequested(QPoint global);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  WaveSamples wave_{};
  bool busy_ = false;
  bool dragging_ = false;
  bool drew_ = false;
};

// The small picture of a wave in the step grid: a short stroke per sample and
// a thin band at the middle.
QPixmap StepPicture(const WaveSamples& wave, QSize size);

}  // namespace vexlo
