#pragma once

#include <vector>

#include <QWidget>

#include "core/envelope_lines.h"

namespace vexlo {

// A small drawing of an envelope's line in its own units (width by height),
// scaled to the widget. A click reports itself; the owner opens the editor.
class EnvelopeThumbnail : public QWidget {
  Q_OBJECT

 public:
  EnvelopeThumbnail(int units_wide, int units_high, QWidget* parent = nullptr);

  void SetLine(std::vector<EnvelopePoint> line);
  const std::vector<EnvelopePoint>& Line() const { return line_; }
  void SetClickable(bool clickable);

  QSize sizeHint() const override;

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int units_wide_;
  int units_high_;
  bool clickable_ = false;
  std::vector<EnvelopePoint> line_;
};

}  // namespace vexlo
