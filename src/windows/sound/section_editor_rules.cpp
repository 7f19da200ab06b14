/*
 * Four section windows that add their own widgets or visibility rules to the table-built
 * SectionEditor. Extra labels and buttons go into the side column after the base constructor has
 * built the whole layout. The rules run in AfterShowing, which the base calls after the controls
 * show the sound and after each change shown for the window's instrument.
 */
#include "windows/sound/section_editor_rules.h"

#include <QGroupBox>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "core/parameter_numbers.h"
#include "core/window_id.h"
#include "widgets/panel_label.h"
#include "windows/parameter_control.h"

namespace vexlo {

// Adds a clickable wavetable label and an Env button to the side column; both only open other
// windows.
WaveEditor::WaveEditor(const SectionTable& table, Session& session, QWidget* parent)
    : SectionEditor(table, session, parent) {
  auto* wavetable = new PanelLabel(this);
  wavetable->setObjectName("WavTbl");
  wavetable->setText("WaveTable");
  wavetable->setAlignment(Qt::AlignCenter);
  wavetable->SetClickable(true);
  connect(wavetable, &PanelLabel::Clicked, this, [this] { session_.windows.Open(WindowId::kWavetable); });
  Side()->addWidget(wavetable);
  AddWindowButton("Env", "Edit Wave Envelope", WindowId::kWaveEnvelope);
}

// Adds the hidden overflow bar to the side column; AfterShowing alone decides whether it shows.
MixerEditor::MixerEditor(const SectionTable& table, Session& session, QWidget* parent)
    : SectionEditor(table, session, parent) {
  overflow_ = new QLabel("OverFlow", this);
  overflow_->setObjectName("OverFlow");
  overflow_->setToolTip("Digital OverFlow");
  overflow_->setAlignment(Qt::AlignCenter);
  overflow_->setStyleSheet("background: red; color: white; font-weight: bold; padding: 2px;");
  // The bar keeps its place while hidden, so the window does not jump.
  QSizePolicy policy = overflow_->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  overflow_->setSizePolicy(policy);
  overflow_->hide();
  Side()->addWidget(overflow_);
}

void MixerEditor::ParameterChanged(int p, int instrument) {
  // The base shows the change and runs AfterShowing only for the window's own controls and
  // instrument.
  SectionEditor::ParameterChanged(p, instrument);
  // Clipping is set in another window; the bar follows it at once.
  if (p == param::kClipping && instrument == Instrument()) AfterShowing();
}

// Sums the four mix sliders' positions and shows the bar only when clipping is 1 and the sum
// passes 128: 40+40+30+20 = 130 shows it, 128 does not. The table must hold all four mix
// parameters, because Control(p) is used here without a null check.
void MixerEditor::AfterShowing() {
  int levels = 0;
  for (const int p : {param::kMixWave1, param::kMixWave2, param::kMixRingmod, param::kMixNoise}) {
    levels += Control(p)->Slider()->value();
  }
  overflow_->setVisible(Value(param::kClipping) == 1 && levels > 128);
}

QualityEditor::QualityEditor(const SectionTable& table, Session& session, QWidget* parent)
    : SectionEditor(table, session, parent) {
  auto* microwave1 = new QPushButton("Microwave I", this);
  microwave1->setObjectName("mwI");
  microwave1->setToolTip("Microwave 1 Settings");
  // Each control takes its value as a click of the user's would, in this order;
  // the sliders end at 5, so asking for 6 leaves them at 5.
  connect(microwave1, &QPushButton::clicked, this, [this] {
    Control(param::kAliasing)->Apply(6);
    Control(param::kTimeQuantization)->Apply(6);
    Control(param::kClipping)->Apply(1);
    Control(param::kAccuracy)->Apply(0);
  });
  Side()->addWidget(microwave1);
}

VoiceEditor::VoiceEditor(const SectionTable& table, Session& session, QWidget* parent)
    : SectionEditor(table, session, parent) {
  // The fixed-size constraint lets the window shrink when AfterShowing hides the frame.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Frame0 is the group box Build makes for the table's first frame; assignment 0 hides it. The
// table must have a frame, or findChild returns null.
void VoiceEditor::AfterShowing() { findChild<QGroupBox*>("Frame0")->setVisible(Value(param::kAssignment) != 0); }

}  // namespace vexlo
