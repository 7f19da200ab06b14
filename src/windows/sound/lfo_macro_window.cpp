/*
 * Builds the LFO macro window's rate slider, shape list, trigger control and key-off-loop box, and
 * turns their moves into wave-envelope edits through edit_. Every handler calls Start first, which
 * opens a history group if none is open and, on its first call only, runs StartLfoMacro and
 * applies the shown shape at the shown rate. Later shape changes clear the envelope before
 * applying, while rate changes reapply the current shape without clearing.
 */
#include "windows/sound/lfo_macro_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "sound/wave_envelope_macros.h"
#include "widgets/panel_label.h"
#include "windows/controller_slider.h"
#include "windows/parameter_control.h"

namespace vexlo {

namespace {

// Start reads the slider, so this is the rate the first shape gets when the list or a box moves
// first.
constexpr int kStartRate = 32;

SectionRow TriggerRow() {
  SectionRow row;
  row.p = wave_envelope::kTrigger;
  row.kind = RowKind::kList;
  row.tool_tip = "Trigger Mode";
  row.items = {"NORMAL", "SINGLE", "RETRIGGER"};
  row.max = 2;
  return row;
}

}  // namespace

LfoMacroWindow::LfoMacroWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session), edit_(session.workspace, session.edit_path) {
  setObjectName("lfo");
  setWindowTitle("LFO");
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  auto* rate_column = new QVBoxLayout;
  rate_column->addWidget(new QLabel("Rate", this), 0, Qt::AlignHCenter);
  rate_ = new ControllerSlider(Qt::Vertical, session_.slider, this);
  rate_->setObjectName("LFOTime");
  rate_->setToolTip("LFO Rate");
  rate_->setRange(0, 127);
  rate_->setMinimumHeight(140);
  rate_->setValue(kStartRate);
  rate_column->addWidget(rate_, 1, Qt::AlignHCenter);
  rate_display_ = new PanelLabel(this);
  rate_display_->setObjectName("TimeDisplay");
  rate_display_->setAlignment(Qt::AlignCenter);
  // Three digits' width keeps the panel steady for every rate up to 127.
  rate_display_->SetFixedTextWidth(rate_display_->fontMetrics().horizontalAdvance("888"));
  rate_display_->setText(QString::number(kStartRate));
  rate_column->addWidget(rate_display_, 0, Qt::AlignHCenter);
  body->addLayout(rate_column);

  auto* lists = new QVBoxLayout;
  lists->addWidget(new QLabel("Shape", this));
  shapes_ = new QListWidget(this);
  shapes_->setObjectName("WaveShape");
  shapes_->setToolTip("LFO Wave Shape");
  shapes_->setUniformItemSizes(true);
  for (const LfoShape& shape : LfoShapes()) shapes_->addItem(QString::fromLatin1(shape.name));
  shapes_->setMinimumWidth(shapes_->sizeHintForColumn(0) + 30);
  lists->addWidget(shapes_, 1);
  lists->addWidget(new QLabel("Trigger", this));
  trigger_ = new ParameterControl(TriggerRow(), session_, this);
  trigger_->setObjectName("WavEnvLFOTrig");
  lists->addWidget(trigger_);
  key_off_ = new QCheckBox("Key Off Loop", this);
  key_off_->setObjectName("Lp2ON");
  lists->addWidget(key_off_);
  body->addLayout(lists, 1);
  layout->addLayout(body, 1);
  auto* done = new QPushButton("Done", this);
  done->setObjectName("Done");
  connect(done, &QPushButton::clicked, this, &QWidget::close);
  SetCloseButton(*done);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(done);
  layout->addLayout(buttons);

  {
    // Blocked so that selecting the first shape here does not call Start and edit the envelope.
    const QSignalBlocker blocker(shapes_);
    shapes_->setCurrentRow(0);
  }
  // When Start ran now it has already applied this row at the current rate, so returning avoids a
  // second apply.
  connect(shapes_, &QListWidget::currentRowChanged, this, [this](int shape) {
    if (Start()) return;
    ClearWaveEnvelope(edit_);
    ApplyLfoShape(edit_, shape, rate_->value());
  });
  // A click on the shape shown changes no row, yet is a choice.
  connect(shapes_, &QListWidget::itemClicked, this, &LfoMacroWindow::Start);
  // The panel follows even the first move; later moves reapply the shape at the new rate without
  // clearing.
  connect(rate_, &QSlider::valueChanged, this, [this](int rate) {
    rate_display_->setText(QString::number(rate));
    if (Start()) return;
    ApplyLfoShape(edit_, shapes_->currentRow(), rate);
  });
  // Start never sets the key-off loop, so the box's state is sent whether or not the macro started
  // now.
  connect(key_off_, &QCheckBox::toggled, this, [this](bool on) {
    Start();
    SetLfoKeyOffLoop(edit_, on);
  });
  connect(trigger_, &ParameterControl::Changing, this, &LfoMacroWindow::Start);
}

// step_ is reopened on any call after event() dropped it, so moves after reactivation form a new
// history step; started_ is cleared nowhere in the class, so clearing and looping happen once.
bool LfoMacroWindow::Start() {
  if (!step_) step_.emplace(session_.edit_path.BeginGroup("LFO macro"));
  if (started_) return false;
  started_ = true;
  StartLfoMacro(edit_);
  ApplyLfoShape(edit_, shapes_->currentRow(), rate_->value());
  return true;
}

void LfoMacroWindow::Refresh() {
  trigger_->Show(edit_.Value(wave_envelope::kTrigger));
}

bool LfoMacroWindow::event(QEvent* event) {
  // Dropping the group ends the current history step; the next move opens another.
  if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide) step_.reset();
  return QWidget::event(event);
}

// The box is updated with its signals blocked so its handler neither calls Start nor sends the
// value back.
void LfoMacroWindow::ParameterChanged(int p, int instrument) {
  if (instrument != session_.workspace.current_instrument) return;
  if (p == wave_envelope::kTrigger) trigger_->Show(edit_.Value(p));
  if (p == wave_envelope::kKeyOffLoop) {
    const QSignalBlocker blocker(key_off_);
    key_off_->setChecked(edit_.Value(p) != 0);
  }
}

}  // namespace vexlo
