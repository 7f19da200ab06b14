/*
 * Adapts the filter window's special-parameter slider to the current filter type and sends the
 * special value ahead of a type change.
 */
#include "windows/sound/filter_editor.h"

#include <algorithm>

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include "core/parameter_numbers.h"
#include "core/window_id.h"
#include "windows/parameter_control.h"

namespace vexlo {

namespace {

constexpr int kTickCount = 16;

// Empty for the types without a special parameter.
QString SpecialCaption(int type) {
  switch (type) {
    case 6: return "Wave";
    case 7: return "OffSet";
    case 8: return "Osc2FM";
    case 9: return "Rate";
    case 12: return "Width";
    default: return {};
  }
}

// Type 6 ends at 63, and every other type keeps the full range of 0 to 127.
int SpecialTop(int type) { return type == 6 ? 63 : 127; }

QString SpecialText(int type, int s) {
  // On type 6, the values 61, 62 and 63 read TRI, SQR and SAW. Type 7 reads centred, so 64 shows
  // 0.
  if (type == 6 && s >= 61) return s == 61 ? "TRI" : s == 62 ? "SQR" : "SAW";
  return QString::number(type == 7 ? s - 64 : s);
}

}  // namespace

FilterEditor::FilterEditor(const SectionTable& table, Session& session, QWidget* parent)
    : SectionEditor(table, session, parent) {
  Control(param::kFilter1Special)->Caption()->setObjectName("SpPar");
  AddWindowButton("Env", "Filter Envelope", WindowId::kFilterEnvelope);
}

void FilterEditor::FitSpecialSlider(int type) {
  QSlider* slider = Control(param::kFilter1Special)->Slider();
  // Signals are blocked so that the range change and the clamp emit no value change that would be
  // stored or sent.
  const QSignalBlocker blocker(slider);
  slider->setRange(0, SpecialTop(type));
  slider->setValue(std::clamp(Value(param::kFilter1Special), 0, SpecialTop(type)));
}

void FilterEditor::AfterShowing() {
  const int type = Value(param::kFilter1Type);
  ParameterControl* special = Control(param::kFilter1Special);
  FitSpecialSlider(type);
  const QString caption = SpecialCaption(type);
  const bool used = !caption.isEmpty();
  QSlider* slider = special->Slider();
  slider->setEnabled(used);
  slider->setTickPosition(used ? QSlider::TicksBothSides : QSlider::NoTicks);
  // Sixteen ticks span the range: 128/16 gives an interval of 8, and type 6's 64/16 gives 4.
  slider->setTickInterval(used ? (SpecialTop(type) + 1) / kTickCount : 0);
  special->Caption()->setText(caption);
  special->SetPanelText(used ? SpecialText(type, slider->value()) : QString());
}

void FilterEditor::BeforeChange(int p, int v) {
  if (p != param::kFilter1Type) return;
  // The special parameter goes out first, fitted to the new type's range.
  FitSpecialSlider(v);
  // Fitting first means the slider already has the new type's range when the value is read and
  // sent.
  session_.edit_path.SendParameter(param::kFilter1Special, Control(param::kFilter1Special)->Value());
}

}  // namespace vexlo
