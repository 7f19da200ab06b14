#pragma once

#include <QWidget>

#include "session/session.h"
#include "widgets/slider_wheel.h"

class QSlider;

namespace vexlo {

class PanelLabel;

// The borderless slider ("SldFrm") that edits Aliasing or Time Quantization
// from the sound panel. It closes itself when it loses the focus; its slider
// takes the arrow keys and one step a wheel notch.
class PopupSlider : public QWidget {
  Q_OBJECT

 public:
  explicit PopupSlider(Session& session, QWidget* parent = nullptr);

  // Takes up parameter p (53 or 54) at its stored value; any other p is ignored.
  void Exch(int p);

 signals:
  // The opener's value label sp(p) shows the panel's text; in Multi mode too,
  // where the sound panel is shown while a sound of the multi is edited.
  void ValueShown(int p, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SliderChanged(int value);

  Session& session_;
  int parameter_ = 0;
  PanelLabel* value_ = nullptr;  // sv
  QSlider* slider_ = nullptr;    // vs
  SliderWheel wheel_;
};

}  // namespace vexlo
