/*
 * Builds the Ramp macro window and turns its two sliders, two boxes and trigger control into
 * wave-envelope ramp edits through edit_. Each handler calls Start before its own setter, so the
 * first move after a showing runs StartRampMacro and then applies only that control's change.
 * Every Show event runs Rest, which returns the controls to zero and unchecked with signals
 * blocked and clears started_, so the next move starts the macro again. Deactivation or hiding
 * closes the history group that Start opens.
 */
#include "windows/sound/ramp_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "sound/wave_envelope_macros.h"
#include "widgets/panel_label.h"
#include "windows/controller_slider.h"
#include "windows/parameter_control.h"

namespace vexlo {

namespace {

// The three texts are trigger values 0 to 2, hence the maximum of 2.
SectionRow TriggerRow() {
  SectionRow row;
  row.p = wave_envelope::kTrigger;
  row.kind = RowKind::kList;
  row.tool_tip = "Trigger Mode";
  row.items = {"Normal", "Single", "Retrigger"};
  row.max = 2;
  return row;
}

}  // namespace

RampWindow::RampWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session), edit_(session.workspace, session.edit_path) {
  setObjectName("ramp");
  setWindowTitle("Ramp");
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  auto* sliders = new QGridLayout;
  sliders->addWidget(new QLabel("Time    Level", this), 0, 0, 1, 2, Qt::AlignHCenter);
  // Used only inside the constructor; it hands each panel back through the reference argument and
  // returns the slider for the member.
  const auto make = [&](const char* name, const char* tip, int column, PanelLabel*& panel) {
    auto* slider = new ControllerSlider(Qt::Vertical, session_.slider, this);
    slider->setObjectName(name);
    slider->setToolTip(tip);
    slider->setRange(0, 127);
    slider->setMinimumHeight(140);
    panel = new PanelLabel(this);
    panel->setAlignment(Qt::AlignCenter);
    // Three digits' width keeps the panel steady for every value up to 127.
    panel->SetFixedTextWidth(panel->fontMetrics().horizontalAdvance("888"));
    panel->setText("0");
    sliders->addWidget(slider, 1, column, Qt::AlignHCenter);
    sliders->addWidget(panel, 2, column, Qt::AlignHCenter);
    return slider;
  };
  time_ = make("RampTime", "Ramp Time", 0, time_panel_);
  level_ = make("RampLevel", "End Point (up)...Start Point (dn)", 1, level_panel_);
  body->addLayout(sliders);
  auto* side = new QVBoxLayout;
  down_ = new QCheckBox("Ramp Down", this);
  down_->setObjectName("Polarity");
  loop_ = new QCheckBox("Loop Ramp", this);
  loop_->setObjectName("RampLoop");
  side->addWidget(down_);
  side->addWidget(loop_);
  side->addWidget(new QLabel("Trigger Mode", this));
  trigger_ = new ParameterControl(TriggerRow(), session_, this);
  trigger_->setObjectName("RampTrig");
  side->addWidget(trigger_);
  side->addStretch(1);
  body->addLayout(side);
  layout->addLayout(body, 1);
  auto* close_button = new QPushButton("Done", this);
  close_button->setObjectName("Done");
  connect(close_button, &QPushButton::clicked, this, &QWidget::close);
  SetCloseButton(*close_button);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close_button);
  layout->addLayout(buttons);

  connect(time_, &QSlider::valueChanged, this, [this](int v) {
    time_panel_->setText(QString::number(v));
    Start();
    SetRampTime(edit_, v);
  });
  // The level setter also receives the Ramp Down box's state along with the value.
  connect(level_, &QSlider::valueChanged, this, [this](int v) {
    level_panel_->setText(QString::number(v));
    Start();
    SetRampLevel(edit_, down_->isChecked(), v);
  });
  // A new direction is sent together with both sliders' current values.
  connect(down_, &QCheckBox::toggled, this, [this](bool down) {
    Start();
    SetRampDown(edit_, down, time_->value(), level_->value());
  });
  connect(loop_, &QCheckBox::toggled, this, [this](bool on) {
    Start();
    SetRampLoop(edit_, on);
  });
  connect(trigger_, &ParameterControl::Changing, this, &RampWindow::Start);
}

void RampWindow::Rest() {
  started_ = false;
  // Signals are blocked so the reset does not run the handlers, which would call Start and edit
  // the envelope.
  for (QSlider* slider : {time_, level_}) {
    const QSignalBlocker blocker(slider);
    slider->setValue(0);
  }
  time_panel_->setText("0");
  level_panel_->setText("0");
  for (QCheckBox* check : {down_, loop_}) {
    const QSignalBlocker blocker(check);
    check->setChecked(false);
  }
  // The trigger is not rested: it shows the envelope's stored trigger mode.
  trigger_->Show(edit_.Value(wave_envelope::kTrigger));
}

void RampWindow::Start() {
  // A group opens whenever event() has dropped the last one, but StartRampMacro runs again only
  // after Rest has cleared started_.
  if (!step_) step_.emplace(session_.edit_path.BeginGroup("Ramp macro"));
  if (started_) return;
  started_ = true;
  StartRampMacro(edit_);
}

void RampWindow::Refresh() { trigger_->Show(edit_.Value(wave_envelope::kTrigger)); }

bool RampWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide) step_.reset();
  // Rest runs on every showing, so a reopened window begins unstarted with its controls at zero.
  if (event->type() == QEvent::Show) Rest();
  return QWidget::event(event);
}

// Only the trigger mirrors the workspace; the other controls describe the macro and are never read
// back.
void RampWindow::ParameterChanged(int p, int instrument) {
  if (p == wave_envelope::kTrigger && instrument == session_.workspace.current_instrument) {
    trigger_->Show(edit_.Value(p));
  }
}

}  // namespace vexlo
