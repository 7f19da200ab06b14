/*
 * Edits a sound's wave envelope through per-segment level and time bars, two group sliders, a
 * trigger list, two loop frames and three macro buttons. Every user change is written through
 * edit_. Every value shown is read from the workspace's edit_sounds for instrument_ by ShowValue.
 * Refresh takes the current instrument, shows the whole sound and starts a single-shot timer that
 * shows the trigger and loop values again. ParameterChanged updates one control at once and queues
 * a single Redraw, so a burst of changes repaints the drawing once.
 */
#include "windows/sound/wave_envelope_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "core/edit_mode.h"
#include "core/window_id.h"
#include "widgets/panel_label.h"
#include "widgets/slider.h"
#include "windows/controller_slider.h"
#include "windows/parameter_control.h"
#include "windows/sound/section_restore.h"
#include "windows/sound/wave_envelope_drawing.h"

namespace vexlo {

using namespace wave_envelope;

namespace {

// Delay, in milliseconds, of the timed second pass that Refresh starts.
constexpr int kRefreshMs = 10;
// Opening one of these closes the others, and Done closes all of them; the button array in the
// constructor must list them in this order.
constexpr WindowId kMacros[] = {WindowId::kLfoMacro, WindowId::kDadsr, WindowId::kRampMacro};

// A row for one level or time bar, with neutral value 0.
SectionRow Bar(int p, const std::string& tip, bool horizontal) {
  SectionRow row;
  row.p = p;
  row.tool_tip = tip;
  row.horizontal = horizontal;
  row.neutral = 0;
  row.neutral_on_panel = true;
  return row;
}

// The trigger's stored value, 0 to 2, indexes these three items.
SectionRow TriggerRow() {
  SectionRow row;
  row.p = kTrigger;
  row.kind = RowKind::kList;
  row.caption = "Trigger";
  row.tool_tip = "Trigger Mode";
  row.items = {"Normal", "Single", "Retrigger"};
  row.max = 2;
  return row;
}

// The order in which Restore and Revert Section set the values: levels, times, then the trigger and loops.
std::vector<int> RestoreOrder() {
  // The order is every segment's level, then every segment's time, then each parameter from
  // kTrigger through kLast.
  std::vector<int> order;
  for (int k = 0; k < kWaveSegments; ++k) order.push_back(Level(k));
  for (int k = 0; k < kWaveSegments; ++k) order.push_back(Time(k));
  for (int p = kTrigger; p <= kLast; ++p) order.push_back(p);
  return order;
}

}  // namespace

WaveEnvelopeWindow::WaveEnvelopeWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session), edit_(session.workspace, session.edit_path) {
  setObjectName("wave-envelope");
  setWindowTitle("Wave Envelope");
  // Each Refresh restarts the timer, so ShowValues runs once, kRefreshMs after the last Refresh.
  refresh_ = new QTimer(this);
  refresh_->setSingleShot(true);
  refresh_->setInterval(kRefreshMs);
  connect(refresh_, &QTimer::timeout, this, &WaveEnvelopeWindow::ShowValues);

  drawing_ = new WaveEnvelopeDrawing(this);
  drawing_->setObjectName("Pict");
  drawing_->setToolTip("Drag a point");
  connect(drawing_, &EnvelopeDrawing::HandleDragged, this, [this](int point, QPointF at) {
    // DragWaveEnvelope derives a whole new envelope from the current one and the dragged point's
    // new position, and SetEnvelope writes it through the edit path.
    edit_.SetEnvelope(DragWaveEnvelope(edit_.Envelope(), point, at.x(), at.y()));
  });
  connect(drawing_, &EnvelopeDrawing::RightPressed, this, &WaveEnvelopeWindow::BackgroundMenu);
  // The same order is passed twice, and each value is written through edit_.
  restore_ = new SectionRestore(*this, session_, "Wave Envelope", RestoreOrder(), RestoreOrder(),
                                [this](int p, int v) { edit_.Set(p, v); });

  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(drawing_, 1);
  auto* bars = new QGridLayout;
  bars->addWidget(new QLabel("Level", this), 0, 0, Qt::AlignVCenter);
  bars->addWidget(new QLabel("Time", this), 1, 0);
  for (int k = 0; k < kWaveSegments; ++k) {
    const std::string number = std::to_string(k + 1);
    auto* level = new ParameterControl(Bar(Level(k), "Level " + number, false), session_, this);
    level->setObjectName(QString("vs%1").arg(k));
    auto* time = new ParameterControl(Bar(Time(k), "Time " + number, true), session_, this);
    time->setObjectName(QString("hS%1").arg(k));
    time->Slider()->setMinimumWidth(50);
    // Their texts never outgrow "127", so a new value costs no text measure.
    for (ParameterControl* bar : {level, time}) {
      // The value panel is found by its name "sv<p>", the same scheme BuildLoopFrame uses for the
      // loop panels.
      auto* panel = bar->findChild<PanelLabel*>(QString("sv%1").arg(bar->Parameter()));
      // The width of "888" plus 8 pixels.
      panel->SetFixedTextWidth(panel->fontMetrics().horizontalAdvance("888") + 8);
    }
    bars->addWidget(level, 0, k + 1, Qt::AlignHCenter);
    bars->addWidget(time, 1, k + 1);
    controls_[Level(k)] = level;
    controls_[Time(k)] = time;
  }
  // The level group slider is a ControllerSlider tied to session_.slider, while the time group
  // slider is a plain Slider (see BuildGroupSlider).
  group_level_ = BuildGroupSlider(Qt::Vertical, "Group Level Slider", false);
  group_level_->setObjectName("VSlider1");
  group_time_ = BuildGroupSlider(Qt::Horizontal, "Group Time Slider", true);
  group_time_->setObjectName("HSlider1");
  bars->addWidget(group_level_, 0, kWaveSegments + 1, Qt::AlignHCenter);
  auto* time_group = new QVBoxLayout;
  time_group->addWidget(group_time_);
  auto* time_sum = new PanelLabel(this);
  time_sum->setFrameShape(QFrame::NoFrame);
  // Sized for a four-digit sum: Redraw adds each time clamped to 0..127.
  time_sum->SetFixedTextWidth(time_sum->fontMetrics().horizontalAdvance("Time Sum 8888"));
  time_sum_ = time_sum;
  time_sum_->setObjectName("Tsum");
  time_sum_->setToolTip("Time Sum");
  time_group->addWidget(time_sum_);
  bars->addLayout(time_group, 1, kWaveSegments + 1);
  left->addLayout(bars);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* trigger = new ParameterControl(TriggerRow(), session_, this);
  trigger->setObjectName("Trig");
  controls_[kTrigger] = trigger;
  right->addWidget(trigger);
  right->addWidget(BuildLoopFrame("Key On", "Env loops when key is pressed", kKeyOnLoop, kKeyOnStart, kKeyOnEnd));
  right->addWidget(BuildLoopFrame("Key Off", "Env loops when key is released", kKeyOffLoop, kKeyOffStart, kKeyOffEnd));
  // Found by the names BuildLoopFrame gives its check boxes, so these lookups must come after both
  // BuildLoopFrame calls.
  key_on_ = findChild<QCheckBox*>("Lp1ON");
  key_off_ = findChild<QCheckBox*>("Lp2ON");
  struct Button {
    const char* name;
    const char* caption;
    const char* tip;
  };
  const Button macros[] = {{"LFOEnvCmd", "LFO", "LFO Macro"},
                           {"DADSRmacro", "DADSR", "DADSR Macro"},
                           {"Ramp", "Ramp", "Ramp Macro"}};
  auto* macro_row = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(macros[i].caption, this);
    button->setObjectName(macros[i].name);
    button->setToolTip(macros[i].tip);
    // The index i picks the matching entry of kMacros, so macros and kMacros must stay in the same
    // order.
    connect(button, &QPushButton::clicked, this, [this, i] { OpenMacro(kMacros[i]); });
    macro_row->addWidget(button);
  }
  right->addLayout(macro_row);
  right->addStretch(1);
  auto* restore = new QPushButton("Restore", this);
  restore->setObjectName("Restore");
  restore->setToolTip("Restore original values");
  connect(restore, &QPushButton::clicked, restore_, &SectionRestore::Restore);
  auto* done = new QPushButton("Done", this);
  done->setObjectName("Done");
  done->setToolTip("Close and Save");
  connect(done, &QPushButton::clicked, this, [this] {
    // Every macro window is closed before this window closes.
    for (const WindowId macro : kMacros) session_.windows.Close(macro);
    close();
  });
  SetCloseButton(*done);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(restore);
  buttons->addWidget(done);
  right->addLayout(buttons);
  layout->addLayout(right);

}

QWidget* WaveEnvelopeWindow::BuildLoopFrame(const QString& title, const QString& tip, int loop, int start, int end) {
  // A frame holding an on/off check box and, for each of the start and end points, a slider with a
  // value panel.
  auto* box = new QGroupBox(title, this);
  auto* grid = new QGridLayout(box);
  auto* check = new QCheckBox("Loop", box);
  // The name depends only on whether loop is the key-on parameter; the constructor looks the check
  // boxes up by these names.
  check->setObjectName(loop == kKeyOnLoop ? "Lp1ON" : "Lp2ON");
  check->setToolTip(tip);
  // Writes 1 or 0. ShowValue blocks this signal while it shows a stored value, so showing never
  // writes the value back.
  connect(check, &QCheckBox::toggled, this, [this, loop](bool on) { edit_.Set(loop, on ? 1 : 0); });
  grid->addWidget(check, 0, 0, 1, 3);
  int row = 1;
  for (const int p : {start, end}) {
    auto* slider = new Slider(Qt::Horizontal, box);
    slider->setObjectName(QString("ws%1").arg(p));
    // ShowValue clamps the stored value into this same range before setting it.
    slider->setRange(0, kLastLoopPoint);
    slider->setPageStep(1);
    slider->setToolTip(p == start ? "Loop start point" : "Loop end point");
    auto* panel = new PanelLabel(box);
    panel->setObjectName(QString("sv%1").arg(p));
    panel->setAlignment(Qt::AlignCenter);
    panel->SetFixedTextWidth(panel->fontMetrics().horizontalAdvance("88"));
    // Each step of the slider writes a value through the edit path.
    connect(slider, &QSlider::valueChanged, this, [this, p](int v) { edit_.Set(p, v); });
    grid->addWidget(new QLabel(p == start ? "Start" : "End", box), row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(panel, row, 2);
    loop_points_[p] = slider;
    loop_panels_[p] = panel;
    ++row;
  }
  return box;
}

QSlider* WaveEnvelopeWindow::BuildGroupSlider(Qt::Orientation orientation, const QString& tip, bool times) {
  // The event filter catches focus and right presses, and a press notes the starting values that
  // GroupMoved offsets from.
  QSlider* slider = times ? new Slider(orientation, this) : new ControllerSlider(orientation, session_.slider, this);
  slider->setRange(0, 127);
  slider->setToolTip(tip);
  if (orientation == Qt::Vertical) slider->setMinimumHeight(120);
  slider->installEventFilter(this);
  connect(slider, &QSlider::sliderPressed, this, [this, times] { NoteGroup(times); });
  connect(slider, &QSlider::valueChanged, this, [this, times](int v) { GroupMoved(times, v); });
  return slider;
}

ParameterControl* WaveEnvelopeWindow::Control(int p) const {
  const auto found = controls_.find(p);
  return found == controls_.end() ? nullptr : found->second;
}

void WaveEnvelopeWindow::NoteGroup(bool times) {
  // Records every segment's current level or time together with the group slider's position, as
  // the base for GroupMoved.
  for (int k = 0; k < kWaveSegments; ++k) noted_[k] = edit_.Value(times ? Time(k) : Level(k));
  noted_position_ = (times ? group_time_ : group_level_)->value();
}

void WaveEnvelopeWindow::GroupMoved(bool times, int position) {
  for (int k = 0; k < kWaveSegments; ++k) {
    // Every segment moves by the same offset from its noted value. For example, with noted times
    // 10 and 120 and a noted position of 64, moving to 74 sets 20 and 127 (130 clamped). Moving
    // back to 64 gives 10 and 120 again, because the offset is always taken from the noted values.
    const int v = std::clamp(noted_[k] + position - noted_position_, 0, 127);
    edit_.Set(times ? Time(k) : Level(k), v);
  }
}

bool WaveEnvelopeWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool times = watched == group_time_;
  if (watched == group_time_ || watched == group_level_) {
    auto* slider = static_cast<QSlider*>(watched);
    // Noting on focus gives keyboard moves a correct base as well.
    if (event->type() == QEvent::FocusIn) NoteGroup(times);
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      // All eight take the slider's position.
      for (int k = 0; k < kWaveSegments; ++k) edit_.Set(times ? Time(k) : Level(k), slider->value());
      // The values are noted again so that later moves offset from the now equal values. Returning
      // true keeps the slider from handling the right press.
      NoteGroup(times);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void WaveEnvelopeWindow::OpenMacro(WindowId id) {
  // At most one macro window is left open by this call.
  for (const WindowId other : kMacros) {
    if (other != id) session_.windows.Close(other);
  }
  session_.windows.Open(id);
}

void WaveEnvelopeWindow::Refresh() {
  const Workspace& ws = session_.workspace;
  instrument_ = ws.current_instrument;
  // The caption comes from CaptionInMode for the current workspace and instrument.
  setWindowTitle(QString::fromStdString(CaptionInMode("Wave Envelope", ws, instrument_)));
  ShowSound();
  refresh_->start();
}

void WaveEnvelopeWindow::ShowSound() {
  // Tells the restore helper which instrument is shown.
  restore_->Shows(instrument_);
  for (int p = kFirst; p <= kLast; ++p) ShowValue(p);
  Redraw();
}

void WaveEnvelopeWindow::SoundUnderEditChanged(const StoredSound& shown) {
  // Changes to another instrument's sound are ignored.
  if (shown.instrument == instrument_) ShowSound();
}

void WaveEnvelopeWindow::ShowValues() {
  for (int p = kTrigger; p <= kLast; ++p) ShowValue(p);
  Redraw();
}

void WaveEnvelopeWindow::Restore() { restore_->Restore(); }

void WaveEnvelopeWindow::ShowValue(int p) {
  // Parameters are tried against the bar and trigger controls first, then the loop check boxes,
  // then the loop sliders; any other p is ignored.
  const int v = session_.workspace.edit_sounds[p][instrument_];
  if (ParameterControl* control = Control(p)) {
    control->Show(v);
    return;
  }
  if (p == kKeyOnLoop || p == kKeyOffLoop) {
    QCheckBox* check = p == kKeyOnLoop ? key_on_ : key_off_;
    // Blocks toggled, so showing the value does not write it back through the check box's handler.
    const QSignalBlocker blocker(check);
    check->setChecked(v != 0);
    return;
  }
  if (const auto slider = loop_points_.find(p); slider != loop_points_.end()) {
    const QSignalBlocker blocker(slider->second);
    slider->second->setValue(std::clamp(v, 0, kLastLoopPoint));
    // The panel shows v + 1, so loop point 0 reads "1"; unlike the slider, the panel uses the
    // unclamped value.
    loop_panels_.at(p)->setText(QString::number(v + 1));
  }
}

void WaveEnvelopeWindow::Redraw() {
  // The flag is cleared first, so a change arriving after this call can queue another Redraw.
  redraw_pending_ = false;
  const auto points = WaveEnvelopePoints(edit_.Envelope());
  std::vector<QPointF> handles;
  std::vector<QLineF> lines;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // There is one handle per envelope point and one line between each pair of consecutive points.
    handles.emplace_back(points[i][0], points[i][1]);
    if (i > 0) lines.emplace_back(handles[i - 1], handles[i]);
  }
  drawing_->SetLines(std::move(lines));
  drawing_->SetHandles(std::move(handles));
  const auto loop = [&](int on, int start, int end) -> std::optional<WaveEnvelopeDrawing::Loop> {
    if (edit_.Value(on) == 0) return std::nullopt;
    // A loop value maps to point index value + 1. For example, a stored start of 2 takes the x of
    // points[3], after clamping to 0..kLastLoopPoint.
    const auto x = [&](int p) { return points[std::clamp(edit_.Value(p), 0, kLastLoopPoint) + 1][0]; };
    return WaveEnvelopeDrawing::Loop{x(start), x(end)};
  };
  drawing_->SetLoops(loop(kKeyOnLoop, kKeyOnStart, kKeyOnEnd), edit_.KeyOnLoopReversed(),
                     loop(kKeyOffLoop, kKeyOffStart, kKeyOffEnd));
  int sum = 0;
  // Each time is clamped to 0..127 before it is added.
  for (int k = 0; k < kWaveSegments; ++k) sum += std::clamp(edit_.Value(Time(k)), 0, 127);
  time_sum_->setText(QString("Time Sum %1").arg(sum));
}

void WaveEnvelopeWindow::ParameterChanged(int p, int instrument) {
  // Only parameters in kFirst..kLast of the shown instrument concern this window.
  if (p < kFirst || p > kLast || instrument != instrument_) return;
  ShowValue(p);
  // A macro changes many values at once: the drawing follows once they are all in.
  if (redraw_pending_) return;
  redraw_pending_ = true;
  // The queued call runs after the current event is handled, and the pending flag makes any number
  // of changes before then produce a single Redraw.
  QMetaObject::invokeMethod(this, &WaveEnvelopeWindow::Redraw, Qt::QueuedConnection);
}

void WaveEnvelopeWindow::mousePressEvent(QMouseEvent* event) {
  // A right press on the background opens the menu and is then still passed to the base handler.
  if (event->button() == Qt::RightButton) BackgroundMenu(event->globalPosition().toPoint());
  QWidget::mousePressEvent(event);
}

void WaveEnvelopeWindow::BackgroundMenu(const QPoint& global) {
  // The restore helper receives a callback that opens the instrument switch for kTag at the press
  // position.
  restore_->BackgroundPressed(global, [this, global] { session_.windows.InstrumentSwitch(*this, kTag, global); });
}

}  // namespace vexlo
