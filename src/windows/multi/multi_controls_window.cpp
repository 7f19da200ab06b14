/*
 * The five sliders map to the multi's common values starting at kMultiControllerW. Moving one
 * sends its value through the edit path, and workspace notifications redraw the sliders with
 * signals blocked so nothing is sent back. Restore values are taken when the program shows the
 * window, and again when another multi is stored or shown. Restore writes them back through the
 * sliders inside one edit group.
 */
#include "windows/multi/multi_controls_window.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "multi/multi_ops.h"
#include "multi/multi_record.h"
#include "widgets/panel_label.h"
#include "widgets/slider.h"
#include "windows/slider_focus.h"

namespace vexlo {

namespace {

constexpr const char* kToolTips[MultiControlsWindow::kSliderCount] = {
    "User controller W's MIDI cc value", "User controller X's MIDI cc value", "User controller Y's MIDI cc value",
    "User controller Z's MIDI cc value", "Arpeggiator Tempo "};
// A right press on a controller's slider sets the controller numbers 20..23.
constexpr int kFirstRightPressValue = 20;
// Sliders 0..3 are the controllers; index 4, past them, is the tempo.
constexpr int kControllerCount = 4;

// Slider 0 maps to kMultiControllerW and slider 4 to kMultiControllerW + 4.
int CommonIndex(int i) { return kMultiControllerW + i; }

// Controllers show their number, except at kMultiUseGlobalController, the top of their range,
// which shows "Glob"; the tempo's text comes from MultiTempoText.
QString PanelText(int i, int value) {
  if (i == kControllerCount) return QString::fromStdString(MultiTempoText(value));
  return value == kMultiUseGlobalController ? QStringLiteral("Glob") : QString::number(value);
}

}  // namespace

MultiControlsWindow::MultiControlsWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session) {
  setObjectName("mxcon");
  setWindowTitle("Controls");
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const char* captions[kSliderCount] = {"W", "X", "Y", "Z", "Arp Temp"};
  for (int i = 0; i < kSliderCount; ++i) {
    grid->addWidget(new QLabel(captions[i], this), 0, i, Qt::AlignHCenter);
    auto* slider = new vexlo::Slider(Qt::Vertical, this);
    slider->setObjectName(QString("vs%1").arg(i + 1));
    // A controller slider's top position is kMultiUseGlobalController; the tempo slider runs
    // 0..127.
    slider->setRange(0, i < kControllerCount ? kMultiUseGlobalController : 127);
    slider->setToolTip(kToolTips[i]);
    slider->setMinimumHeight(120);
    slider->installEventFilter(this);
    // Every value change, including setValue from Restore or a right press, goes through Moved and
    // is sent; Show blocks signals to avoid that.
    connect(slider, &QSlider::valueChanged, this, [this, i](int value) { Moved(i, value); });
    new SliderFocus(*slider, session_);
    grid->addWidget(slider, 1, i, Qt::AlignHCenter);
    auto* panel = new PanelLabel(this);
    panel->setObjectName(QString("sv%1").arg(i + 1));
    panel->setAlignment(Qt::AlignCenter);
    // The panel's width is fixed to the widest expected text, so a panel does not resize as its
    // value changes.
    panel->SetFixedTextWidth(panel->fontMetrics().horizontalAdvance(i < kControllerCount ? "Glob" : "300 bpm"));
    grid->addWidget(panel, 2, i, Qt::AlignHCenter);
    sliders_[i] = slider;
    panels_[i] = panel;
  }
  outer->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* restore = new QPushButton("Restore", this);
  restore->setObjectName("Restore");
  auto* done = new QPushButton("Done", this);
  done->setObjectName("Done");
  buttons->addWidget(restore);
  buttons->addWidget(done);
  outer->addLayout(buttons);
  connect(restore, &QPushButton::clicked, this, &MultiControlsWindow::Restore);
  connect(done, &QPushButton::clicked, this, &QWidget::close);
  SetCloseButton(*done);
}

bool MultiControlsWindow::event(QEvent* event) {
  // Only a show the program causes takes the restore memory; a spontaneous show from the window
  // system, such as un-minimizing, keeps it.
  if (event->type() == QEvent::Show && !event->spontaneous()) TakeRestoreMemory();
  return QWidget::event(event);
}

bool MultiControlsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    // An object that is not one of the sliders gives i == kSliderCount, which falls through like
    // the tempo slider.
    const auto at = std::find(sliders_.begin(), sliders_.end(), watched);
    const int i = static_cast<int>(at - sliders_.begin());
    if (i < kControllerCount) {
      // For example Y (i = 2) becomes 22 and is sent through Moved; returning true keeps the
      // slider from also handling the press.
      sliders_[i]->setValue(kFirstRightPressValue + i);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MultiControlsWindow::TakeRestoreMemory() {
  for (int i = 0; i < kSliderCount; ++i) restore_[i] = session_.workspace.edit_multi[CommonIndex(i)];
}

void MultiControlsWindow::Restore() {
  const auto differs = [this](int i) { return session_.workspace.edit_multi[CommonIndex(i)] != restore_[i]; };
  bool any = false;
  for (int i = 0; i < kSliderCount; ++i) any = any || differs(i);
  // When nothing differs, no edit group is begun, so no empty Undo step is made.
  if (!any) return;
  // The group lives to the end of the method, so the sends from all the setValue calls form one
  // Undo step; a slider already at its value emits nothing.
  const EditPath::Group step = session_.edit_path.BeginMultiGroup("Restore Controls");
  for (int i = 0; i < kSliderCount; ++i) sliders_[i]->setValue(restore_[i]);
}

void MultiControlsWindow::Refresh() {
  for (int i = 0; i < kSliderCount; ++i) Show(i, session_.workspace.edit_multi[CommonIndex(i)]);
}

void MultiControlsWindow::Show(int i, int value) {
  const QSignalBlocker quiet(sliders_[i]);
  sliders_[i]->setValue(value);
  // A stored value outside the range shows as it is, and is never sent.
  panels_[i]->setText(PanelText(i, value));
}

void MultiControlsWindow::Moved(int i, int value) {
  panels_[i]->setText(PanelText(i, value));
  // The value goes to the multi's common location at the index the slider maps to.
  session_.edit_path.SendMultiValue(kMultiCommonLocation, CommonIndex(i), value);
}

void MultiControlsWindow::MultiStored(const StoredMulti&) {
  // The multi under edit changed, so the restore memory follows it before the sliders are redrawn.
  TakeRestoreMemory();
  Refresh();
}

void MultiControlsWindow::MultiShown(const Bytes&) {
  // As for a stored multi: the memory is retaken from the shown multi, then the sliders are
  // redrawn.
  TakeRestoreMemory();
  Refresh();
}

void MultiControlsWindow::MultiParameterChanged(int instrument, int index) {
  const int i = index - kMultiControllerW;
  // Only the five common indices redraw. For example, index kMultiControllerW + 2 redraws slider
  // Y.
  if (instrument != kMultiCommonLocation || i < 0 || i >= kSliderCount) return;
  Show(i, session_.workspace.edit_multi[index]);
}

}  // namespace vexlo
