#pragma once

#include <optional>

#include "widgets/envelope_drawing.h"

namespace vexlo {

// The wave envelope drawn with its loops: each loop that is on stands as two
// vertical lines at its start and end points and a bar between them, the
// key-on loop at the top and the key-off loop at the bottom. A key-on loop
// ending before it starts has its bar hatched.
class WaveEnvelopeDrawing : public EnvelopeDrawing {
 public:
  struct Loop {
    double start = 0;  // x in the drawing's units
    double end = 0;
  };

  explicit WaveEnvelopeDrawing(QWidget* parent = nullptr);

  void SetLoops(std::optional<Loop> key_on, bool key_on_reversed, std::optional<Loop> key_off);
  const std::optional<Loop>& KeyOnLoop() const { return key_on_; }
  const std::optional<Loop>& KeyOffLoop() const { return key_off_; }
  bool KeyOnReversed() const { return key_on_reversed_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<Loop> key_on_;
  std::optional<Loop> key_off_;
  bool key_on_reversed_ = false;
};

}  // namespace vexlo
