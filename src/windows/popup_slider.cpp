/*
 * Edits one of two sound parameters, Aliasing or Time Quantization, of the current instrument
 * through a small vertical slider. Exch loads the parameter's range and stored value without
 * sending anything, and each later move writes the panel text, emits ValueShown and sends the
 * value down the session's edit path.
 */
#include "windows/popup_slider.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/parameter_numbers.h"
#include "core/sound_panel_texts.h"
#include "widgets/panel_label.h"
#include "widgets/slider.h"

namespace vexlo {

namespace {

// 32 by 134 pixels.
constexpr int kWidth = 480 / 15;
constexpr int kHeight = 2010 / 15;

}  // namespace

PopupSlider::PopupSlider(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), session_(session) {
  setObjectName("SldFrm");
  // Closing the popup also deletes it.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kWidth, kHeight);

  value_ = new PanelLabel(this);
  value_->setObjectName("sv");
  value_->setAlignment(Qt::AlignCenter);
  slider_ = new Slider(Qt::Vertical, this);
  slider_->setObjectName("vs");
  slider_->installEventFilter(this);
  setFocusProxy(slider_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(value_);
  layout->addWidget(slider_, 1, Qt::AlignHCenter);

  connect(slider_, &QSlider::valueChanged, this, &PopupSlider::SliderChanged);
}

void PopupSlider::Exch(int p) {
  parameter_ = p;
  // The parameter is kept even when ignored, and SliderChanged then sends nothing for it.
  if (p != param::kAliasing && p != param::kTimeQuantization) return;
  const Workspace& ws = session_.workspace;
  const int v = ws.edit_sounds[p][ws.current_instrument];
  // Showing the stored value is no edit.
  const QSignalBlocker quiet(slider_);
  slider_->setRange(ws.tables.ParameterMin(p), ws.tables.ParameterMax(p));
  slider_->setValue(v);
  value_->setText(QString::fromStdString(SoundPanelValueText(ws.tables, p, v)));
}

bool PopupSlider::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && wheel_.Turn(watched, *static_cast<QWheelEvent*>(event))) return true;
  return QWidget::eventFilter(watched, event);
}

void PopupSlider::SliderChanged(int value) {
  Workspace& ws = session_.workspace;
  // Nothing is sent while the workspace refreshes, or for a parameter that Exch did not take up.
  if (ws.refreshing || (parameter_ != param::kAliasing && parameter_ != param::kTimeQuantization)) return;
  const QString text = QString::fromStdString(SoundPanelValueText(ws.tables, parameter_, value));
  value_->setText(text);
  emit ValueShown(parameter_, text);
  session_.edit_path.SendParameter(parameter_, value);
}

}  // namespace vexlo
