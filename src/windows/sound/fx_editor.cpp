/*
 * Runs the effect window. Parameter 3's range and panel follow the effect type, and the caption
 * row is relabelled for each type. In multi mode, instruments from kFirstInstrumentWithoutEffect
 * onward get disabled sliders and a warning.
 */
#include "windows/sound/fx_editor.h"

#include <algorithm>

#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "core/edit_mode.h"
#include "core/parameter_numbers.h"
#include "windows/parameter_control.h"

namespace vexlo {

namespace {

constexpr int kOverdrive = 6;
constexpr int kAmpTypeTop = 32;
constexpr int kFirstInstrumentWithoutEffect = 3;

// The overdrive's parameter 3 is its amp type, limited to 0 to 32, while other types keep 0 to
// 127.
int Parameter3Top(int type) { return type == kOverdrive ? kAmpTypeTop : 127; }

// The amp type at position s of parameter 3 of the overdrive.
QString AmpType(int s, bool moved) {
  static const char* const kMoved[] = {"DIR", "CMB", "MED", "STK"};
  static const char* const kShown[] = {"Dir", "Cmb", "Med", "Stk"};
  // Each amp type takes eight steps: 0 to 7 is Dir, 8 to 15 Cmb, 16 to 23 Med and 24 to 31 Stk.
  // The value 32 gives a quotient of 4, which clamps to Stk.
  const int kind = std::clamp(s / 8, 0, 3);
  return moved ? kMoved[kind] : kShown[kind];
}

// The names of the three parameters of effect type t; a type change spaces some differently.
QString ColumnLabel(int type, bool type_change) {
  switch (type) {
    case 0: return "Par#1      Par#2      Par#3";
    case 1:
    case 2: return type_change ? "Speed      Depth        Mix" : "Speed      Depth       Mix";
    case 3: return type_change ? "Speed      FdBk         Mix" : "Speed      FdBk        Mix";
    case 4:
    case 5: return "Sense      CutOff     Reson";
    case 6: return type_change ? "Drive        Gain      AmpTyp" : "Drive      Gain        AmpTyp";
    case 7: return "Speed     Spread       Mix";
    case 32:
    case 33: return "Time         FdBk         Mix";
    case 34: return "Time        Speed         Mix";
    default: return "????         ????         ???";
  }
}

}  // namespace

FxEditor::FxEditor(const SectionTable& table, Session& session, QWidget* parent)
    : SectionEditor(table, session, parent) {
  // This reuses the caption-row label made by the section editor and gives it a new object name.
  label_ = findChild<QLabel*>("CaptionRow");
  label_->setObjectName("Label");
  warning_ = new QLabel(
      "No effects are available for instuments 4,5,6,7 and 8 when in Multimode. It is a Microwave II/XT/PC/XTk DSP "
      "limitation.\r\n",
      this);
  warning_->setObjectName("Warning");
  warning_->setWordWrap(true);
  warning_->setFrameShape(QFrame::StyledPanel);
  warning_->hide();
  // Under the sliders, above "Restore" and "Done".
  auto* window = static_cast<QVBoxLayout*>(layout());
  // The cast relies on the section editor having set a vertical box layout, and count() - 1 places
  // the warning before that layout's last item.
  window->insertWidget(window->count() - 1, warning_);
}

void FxEditor::AfterShowing() {
  const bool none = InMultiMode(session_.workspace) && Instrument() >= kFirstInstrumentWithoutEffect;
  if (none) setWindowTitle("NONE!");
  warning_->setVisible(none);
  for (const int p : {param::kEffectParameter1, param::kEffectParameter2, param::kEffectParameter3}) {
    Control(p)->Slider()->setEnabled(!none);
  }

  const int type = Value(param::kEffectType);
  QSlider* slider = Control(param::kEffectParameter3)->Slider();
  {
    const QSignalBlocker blocker(slider);
    slider->setRange(0, Parameter3Top(type));
    // Signals are blocked while the range and the clamped value are set, so fitting sends nothing.
    slider->setValue(std::clamp(Value(param::kEffectParameter3), 0, Parameter3Top(type)));
  }
  // The panel shows the mixed-case names here, and AfterChange shows the upper-case ones after a
  // move.
  if (type == kOverdrive) Control(param::kEffectParameter3)->SetPanelText(AmpType(slider->value(), false));
  label_->setText(ColumnLabel(type, false));
}

void FxEditor::BeforeChange(int p, int v) {
  // The overdrive's narrower range takes parameter 3 down with it first.
  if (p == param::kEffectType && Value(param::kEffectParameter3) > Parameter3Top(v)) {
    // For example, with parameter 3 at 100, a switch to overdrive sends 32 first. A value already
    // in range is left alone.
    session_.edit_path.SendParameter(param::kEffectParameter3, Parameter3Top(v));
  }
}

void FxEditor::AfterChange(int p) {
  // A type change relabels the columns with its own spacing variant.
  if (p == param::kEffectType) label_->setText(ColumnLabel(Value(param::kEffectType), true));
  if (p == param::kEffectParameter3 && Value(param::kEffectType) == kOverdrive) {
    ParameterControl* amp_type = Control(param::kEffectParameter3);
    amp_type->SetPanelText(AmpType(amp_type->Slider()->value(), true));
  }
}

void FxEditor::mouseReleaseEvent(QMouseEvent* event) {
  // A right-button release that reaches the window itself resets the effect type to 0 through its
  // control, then the event is passed on.
  if (event->button() == Qt::RightButton) Control(param::kEffectType)->Apply(0);
  SectionEditor::mouseReleaseEvent(event);
}

}  // namespace vexlo
