#pragma once

#include <QObject>

#include "midi/controller_to_slider.h"
#include "session/session.h"

class QAbstractSlider;

namespace vexlo {

// Makes a slider or a knob of a panel the slider a controller moves while it
// has the focus; it moves it as the user would, so its own change handling
// stores and sends. Owned by the slider.
class SliderFocus : public QObject, public FocusedSlider {
 public:
  SliderFocus(QAbstractSlider& slider, Session& session);
  ~SliderFocus() override;

  int Min() const override;
  int Max() const override;
  std::string ToolTip() const override;
  void SetValue(int value) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractSlider& slider_;
  Session& session_;
};

}  // namespace vexlo
