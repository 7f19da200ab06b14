#include "windows/sound/lfo_editor.h"

#include <QSlider>

#include "windows/parameter_control.h"

namespace vexlo {

namespace {

constexpr int kMidiSync = 3;

// The clock divisions of the MIDI-synchronized rate, four rate steps each.
const char* const kMidiSyncList[] = {"128",  "96",   "64",  "48",   "36",    "32",    "24",   "18",
                                     "16",   "12",   "9",   "8",    "6",     "4",     "3",    "2",
                                     "1",    "1/2.", "1/2T", "1/2", "1/4.",  "1/4T",  "1/4",  "1/8.",
                                     "1/8T", "1/8",  "1/16.", "1/16T", "1/16", "1/32.", "1/32", "1/64"};

}  // namespace

LfoEditor::LfoEditor(const SectionTable& table, Session& session, int rate, int sync, int phase, QWidget* parent)
    : SectionEditor(table, session, parent), rate_(rate), sync_(sync), phase_(phase) {}

void LfoEditor::AfterShowing() {
  ParameterControl* rate = Control(rate_);
  const bool follows_lfo1 = phase_ != 0 && Value(phase_) != 0;
  rate->Slider()->setEnabled(!follows_lfo1);
  if (follows_lfo1) {
    rate->SetPanelText("=LFO1");
  } else if (Value(sync_) == kMidiSync) {
    rate->SetPanelText(kMidiSyncList[rate->Slider()->value() / 4]);
  } else {
    rate->SetPanelText(QString::number(rate->Slider()->value()));
  }
}

void LfoEditor::AfterChange(int p) {
  // Back at phase 0 the rate is this LFO's own again: it is stored and sent once more.
  if (p == phase_ && phase_ != 0 && Value(phase_) == 0) session_.edit_path.SendParameter(rate_, Control(rate_)->Value());
}

}  // namespace vexlo
