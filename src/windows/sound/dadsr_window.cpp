/*
 * Edits the wave envelope as five stages (delay, attack, decay, sustain, release), each with a
 * vertical slider, alongside a trigger list. A slider move or trigger change first opens an edit
 * group on the edit path, and while started_ is false it also runs StartDadsrMacro on the edit.
 * The move then writes the stage's time and level parameters through edit_. The group is held in
 * step_ and reset when the window is deactivated or hidden, so the next move begins a new group.
 * The trigger control shows the stored value on Refresh and whenever that parameter changes for
 * the current instrument.
 */
#include "windows/sound/dadsr_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "sound/wave_envelope_macros.h"
#include "widgets/panel_label.h"
#include "widgets/slider.h"
#include "windows/parameter_control.h"
#include "windows/slider_focus.h"

namespace vexlo {

namespace {

using namespace wave_envelope;

constexpr int kSliderHeight = 120;
constexpr int kPanelWidth = 40;

struct StageControl {
  const char* name;
  const char* tool_tip;
  const char* panel;
};
constexpr StageControl kStages[] = {{"Dly", "Delay", "DlyDisplay"},
                                    {"Atk", "Attack", "AtkDisplay"},
                                    {"Dec", "Decay", "DecDisplay"},
                                    {"Sust", "Sustain", "SusDisplay"},
                                    {"Rel", "Release", "RelDisplay"}};

}  // namespace

DadsrWindow::DadsrWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session), edit_(session.workspace, session.edit_path) {
  setObjectName("dadsr");
  setWindowTitle("DADSR");
  // The trigger is a three-entry list, so its maximum is 2, the index of "RETRIGGER".
  trigger_row_.p = kTrigger;
  trigger_row_.kind = RowKind::kList;
  trigger_row_.items = {"NORMAL", "SINGLE", "RETRIGGER"};
  trigger_row_.max = 2;

  auto* layout = new QVBoxLayout(this);
  auto* caption_row = new QLabel("  Dly      Atk      Dec     Sust     Rel", this);
  caption_row->setObjectName("CaptionRow");
  layout->addWidget(caption_row);
  auto* body = new QHBoxLayout;
  auto* sliders = new QGridLayout;
  for (int i = 0; i < kStageCount; ++i) {
    const auto stage = static_cast<Stage>(i);
    auto* slider = new vexlo::Slider(Qt::Vertical, this);
    slider->setObjectName(kStages[i].name);
    slider->setToolTip(kStages[i].tool_tip);
    // Slider positions go straight into the envelope parameters, so their range is that of the
    // values written, 0 to 127.
    slider->setRange(0, 127);
    slider->setMinimumHeight(kSliderHeight);
    auto* panel = new PanelLabel(this);
    panel->setObjectName(kStages[i].panel);
    panel->setMinimumWidth(kPanelWidth);
    panel->setAlignment(Qt::AlignCenter);
    panel->setText("0");
    sliders->addWidget(slider, 0, i, Qt::AlignHCenter);
    sliders->addWidget(panel, 1, i);
    sliders_[i] = slider;
    panels_[i] = panel;
    // The stage is captured by value, so each slider reports its own stage to Moved.
    connect(slider, &QSlider::valueChanged, this, [this, stage](int v) { Moved(stage, v); });
    new SliderFocus(*slider, session_);
  }
  body->addLayout(sliders);
  trigger_ = new ParameterControl(trigger_row_, session_, this);
  trigger_->setObjectName("DADSRTrig");
  // A trigger change opens the same group and macro as a slider move.
  connect(trigger_, &ParameterControl::Changing, this, &DadsrWindow::Start);
  body->addWidget(trigger_, 0, Qt::AlignTop);
  layout->addLayout(body, 1);
  auto* done = new QPushButton("Done", this);
  done->setObjectName("done");
  connect(done, &QPushButton::clicked, this, &QWidget::close);
  SetCloseButton(*done);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(done);
  layout->addLayout(buttons);
}

void DadsrWindow::Refresh() {
  const Workspace& ws = session_.workspace;
  // edit_sounds is indexed by parameter first, then by instrument.
  trigger_->Show(ws.edit_sounds[kTrigger][ws.current_instrument]);
}

bool DadsrWindow::event(QEvent* event) {
  // Dropping the group here ends a run of moves. The next Start opens a new group.
  if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide) step_.reset();
  return QWidget::event(event);
}

void DadsrWindow::Start() {
  // The group is opened before the macro runs, so the macro's own edits fall into the same group
  // as the move.
  if (!step_) step_.emplace(session_.edit_path.BeginGroup("DADSR macro"));
  if (started_) return;
  started_ = true;
  StartDadsrMacro(edit_);
}

void DadsrWindow::Moved(Stage stage, int v) {
  panels_[stage]->setText(QString::number(v));
  Start();
  switch (stage) {
    case kDelay:
      Set(Time(0), v);
      break;
    case kAttack:
      Set(Time(1), v);
      break;
    case kDecay:
      Set(Time(2), v);
      break;
    // For example, a sustain slider at 100 writes Time(3) = 0, Level(2) = 100 and Level(3) = 100.
    case kSustain:
      // The sustain stage holds: no time, the decay's level.
      Set(Time(3), 0);
      Set(Level(2), v);
      Set(Level(3), v);
      break;
    case kRelease:
      Set(Time(4), v);
      break;
    // kStageCount is only the loop bound and is never passed as a stage.
    case kStageCount:
      break;
  }
}

void DadsrWindow::Set(int p, int v) { edit_.Set(p, v); }

void DadsrWindow::ParameterChanged(int p, int instrument) {
  // Changes to other parameters, or to instruments other than the current one, leave the trigger
  // display as it is.
  if (p == kTrigger && instrument == session_.workspace.current_instrument) {
    trigger_->Show(session_.workspace.edit_sounds[p][instrument]);
  }
}

}  // namespace vexlo
