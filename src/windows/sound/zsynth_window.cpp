/*
 * Builds the zSynth panel from knobs, ParameterControl sliders, rows of lamp buttons with one lit
 * per row, and lamp toggles. Its logical state lives in panel_ (ZSynthPanel). Row and toggle
 * clicks, dial turns and pulse width changes ask panel_ for a list of sends, which SendAll pushes
 * through the edit path; ShowRow and ShowToggle then repaint the lamps from panel_. Generic knobs
 * send their own parameter directly. Load resets panel_ and every widget to opening values, at
 * construction and on close. Two timers blink the LFO lamps at intervals set by the rate sliders.
 */
#include "windows/sound/zsynth_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "core/edit_mode.h"
#include "core/parameter_numbers.h"
#include "widgets/knob.h"
#include "widgets/panel_label.h"
#include "widgets/xy_pad.h"
#include "windows/parameter_control.h"
#include "windows/slider_focus.h"

namespace vexlo {

namespace {

// Lit and dark pairs for lamp buttons. Rows always use green; toggles pick a pair by their
// ToggleButton colours.
const QColor kLitGreen(0, 255, 0);
const QColor kDarkGreen(0, 128, 0);
const QColor kLitRed(255, 0, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kLitYellow(255, 255, 0);
const QColor kDarkOlive(128, 128, 0);
// The two colours each LFO lamp alternates between.
const QColor kLedOn(0, 255, 255);
const QColor kLedOff(0, 0, 192);
// QTimer intervals are in milliseconds, so this is 48 s. It stays in force until a rate slider
// move sets LedInterval.
constexpr int kTimerOpening = 48000;

// The knobs Knob(p) with their opening value, caption and right-click value.
struct KnobSpec {
  // Parameter number; it is also the knob's key in knobs_.
  int p;
  const char* caption;
  // The value Load sets, with the knob's signals blocked.
  int opening;
  int reset;  // -1: none
};
// Load calls knobs_.at for every entry, so each p listed here needs a knob made by GenericKnob in
// Build.
constexpr KnobSpec kKnobs[] = {
    {1, "Coarse", 64, 64},  {3, "Fine", 64, 64},      {5, "Bender", 0, 0},      {12, "Coarse", 64, 64},
    {14, "Fine", 64, 64},   {17, "Bender", 0, 0},     {7, "FM", 0, -1},         {62, "Freq", 127, 127},
    {63, "Res", 0, 0},      {65, "Key", 64, 64},      {66, "Env2", 64, 64},     {67, "Velocity", 64, 64},
    {70, "", 0, 0},         {73, "LoCut", 0, 0},      {211, "Mod1", 64, 64},    {214, "Mod2", 64, 64},
    {217, "Mod3", 64, 64},  {79, "Velocity", 64, 64}, {80, "Key", 64, 64},      {84, "Pan", 64, 64},
    {85, "Key>Pan", 64, 64}, {226, "LFO>Pan", 64, 64}, {229, "ENV>Pan", 64, 64}, {81, "Depth", 0, 0},
    {83, "Rate", 0, 0},
};
// Linear search. An unlisted p gets the first entry, for example reset 64, rather than an error.
const KnobSpec& SpecOf(int p) {
  for (const KnobSpec& spec : kKnobs) {
    if (spec.p == p) return spec;
  }
  return kKnobs[0];
}

// Sliders VSlider(p) opening at 100; every other one opens at 0.
bool OpensAtHundred(int p) {
  return p == param::kMixWave1 || p == param::kMixWave2 || p == param::kAmpVolume || p == param::kFilterEnvSustain ||
         p == param::kAmpEnvSustain;
}

using Z = ZSynthPanel;

// The object names of the rows (each button adds its index), toggles and dials.
constexpr const char* kRowNames[Z::kRowCount] = {
    "Osc1Wave", "Osc2Wave", "PW1Mod", "PW2Mod", "Wave", "FilterType", "Env1Trig", "Env2Trig", "Env3Trig",
    "LFO1type", "LFO2type", "mono", "Voice", "GlideType", "Osc1Mod1", "Osc1Mod2", "Osc2Mod1", "Osc2Mod2",
    "FilterMod1", "FilterMod2", "FilterMod3", "LFOMod1", "PanMod2", "Xaxis", "Yaxis"};
// Indexed by Z::Toggle, so the order must follow that enum.
constexpr const char* kToggleNames[Z::kToggleCount] = {
    "OscSync", "Osc1Fixed", "Osc2Fixed", "Crunch", "Sterile", "Digital", "LFO1sync", "LFO2Sync", "Expo",
    "GlideOn", "Chorus1", "Chorus2", "GlideMode", "LFO2Lock", "dClick1", "dClick2", "LFO1Rtrig", "LFO2Rtrig"};
// Indexed by Z::Dial; the first four follow oscillator and route order, as Oscillator computes
// them.
constexpr const char* kDialNames[Z::kDialCount] = {"Osc1Mod1Knob", "Osc1Mod2Knob", "Osc2Mod1Knob", "Osc2Mod2Knob",
                                                   "Osc1VelKnob",  "Osc2VelKnob",  "bendVCF"};
// The pad's destination rows end in the filter type's own parameter.
constexpr int kPadSpecial = 5;

// Six destinations. The sixth is empty at index kPadSpecial; ShowFilterSpecial fills it with the
// filter type's special name and Load clears it.
const std::vector<std::string> kPadLabels = {"Pan", "Freq", "Res", "Osc1", "Osc2", ""};

// Sets the background and a readable text colour by lightness. kLitGreen (0,255,0) has lightness
// 127, so its text is black. kDarkGreen (0,128,0) has lightness 64, so its text is white.
void Paint(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::WindowText, colour.lightness() > 100 ? Qt::black : Qt::white);
  widget->setPalette(palette);
}

// A round lamp in the colour of its palette's window role.
class Lamp : public QWidget {
 public:
  // Fixed 16×16. Paint sets its colour, and BlinkLed and TuningLamps call Paint.
  Lamp(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setFixedSize(16, 16);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(palette().color(QPalette::Window));
    // Inset by 1.5 px so the 1 px outline stays inside the widget.
    painter.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
  }
};

// Auto-fill is needed for the colour Paint sets to show. The fixed vertical policy keeps rows of
// buttons even.
PanelLabel* LampButton(const QString& name, const QString& text, QWidget* parent) {
  auto* button = new PanelLabel(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setAlignment(Qt::AlignCenter);
  button->setFrameStyle(QFrame::Panel | QFrame::Raised);
  button->setAutoFillBackground(true);
  button->SetClickable(true);
  button->setMinimumWidth(34);
  button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return button;
}

QLabel* Caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

// The timers exist before Build and Load: Load sets their intervals, and each timeout blinks
// led_[i], which Lfo creates. The timers start only when the window is shown, in event().
ZSynthWindow::ZSynthWindow(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), SessionWindow(*this, session) {
  setObjectName("zsynth");
  setWindowTitle("zSynth");
  for (int i = 0; i < 2; ++i) {
    timer_[i] = new QTimer(this);
    timer_[i]->setObjectName(QString("Timer%1").arg(i + 1));
    connect(timer_[i], &QTimer::timeout, this, [this, i] { BlinkLed(led_[i]); });
  }
  Build();
  Load();
}

ZSynthWindow::~ZSynthWindow() {
  // Only the Bender dial of the filter has this window as its filter.
  dials_[Z::kBendVcf]->removeEventFilter(this);
}

// Every send of the window goes through here to the edit path.
void ZSynthWindow::Send(int p, int v) { session_.edit_path.SendParameter(p, v); }

// ---------------------------------------------------------------- building

Knob* ZSynthWindow::MakeKnob(const QString& name, const QString& caption, int value_p, QWidget* parent) {
  auto* knob = new Knob(parent);
  knob->setObjectName(name);
  knob->SetCaption(caption);
  // The pulse width knobs pass -1, which gives no tool tip and the knob's own value text. The
  // lambda reads the session's tables each time the value is shown.
  if (value_p >= 0) {
    const ParameterTable& tables = session_.workspace.tables;
    knob->setToolTip(QString::fromStdString(tables.ParameterName(value_p)));
    knob->SetValueText([&tables, value_p](int v) { return QString::fromStdString(tables.ValueText(value_p, v)); });
  }
  return knob;
}

// Named "Knob<p>" and kept in knobs_[p], where Load, RowKnob, KnobReset and TuningLamps look it
// up. A turn sends p unchanged through KnobChanged.
Knob* ZSynthWindow::GenericKnob(int p, const QString& caption, QWidget* parent) {
  Knob* knob = MakeKnob(QString("Knob%1").arg(p), caption, p, parent);
  knobs_[p] = knob;
  new SliderFocus(*knob, session_);
  connect(knob, &QAbstractSlider::valueChanged, this, [this, p](int v) { KnobChanged(p, v); });
  connect(knob, &Knob::RightPressed, this, [this, knob] { KnobReset(knob); });
  return knob;
}

// The slider shows the parameter's value text from the session tables. Its Changing signal reaches
// SliderChanging, which sends only the extra values panel_ returns.
ParameterControl* ZSynthWindow::MakeSlider(int p, const char* caption, QWidget* parent) {
  SectionRow row;
  row.p = p;
  row.caption = caption;
  row.tool_tip = session_.workspace.tables.ParameterName(p);
  row.panel = [p](const ParameterTable& tables, int v) { return tables.ValueText(p, v); };
  row.moved_panel = row.panel;
  auto* control = new ParameterControl(row, session_, parent);
  control->setObjectName(QString("VSlider%1").arg(p));
  control->Slider()->setMinimumHeight(90);
  sliders_[p] = control;
  connect(control, &ParameterControl::Changing, this, &ZSynthWindow::SliderChanging);
  return control;
}

// Appends lamp buttons to rows_[row], and each click reports its index across all calls for that
// row. For example, the filter type's first call makes buttons 0–4 and its second call continues
// at 5.
QWidget* ZSynthWindow::MakeRow(Z::Row row, const std::vector<std::string>& labels, QWidget* parent, bool vertical) {
  // A row made in two parts continues its numbering.
  std::vector<PanelLabel*>& buttons = rows_[row];
  const std::size_t first = buttons.size();
  auto* box = new QWidget(parent);
  // A vertical row stacks the buttons in a column, as the wave, LFO type and pad rows do.
  QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  for (std::size_t i = first; i < first + labels.size(); ++i) {
    PanelLabel* button = LampButton(QString(kRowNames[row]) + QString::number(i),
                                    QString::fromStdString(labels[i - first]), box);
    connect(button, &PanelLabel::Clicked, this, [this, row, i] { RowClicked(row, static_cast<int>(i)); });
    buttons.push_back(button);
    layout->addWidget(button);
  }
  return box;
}

// Takes the label and colours from ZSynthToggles(). Returns nullptr when no entry has t.
PanelLabel* ZSynthWindow::TableToggle(Z::Toggle t, QWidget* parent) {
  for (const ToggleButton& button : ZSynthToggles()) {
    if (button.toggle == t) return MakeToggle(t, QString::fromStdString(button.label), button.colours, parent);
  }
  return nullptr;
}

// Named from kDialNames, with the tool tip and value text of Z::DialParameter(d). Turns go through
// panel_.TurnDial rather than straight to a parameter.
Knob* ZSynthWindow::DialKnob(Z::Dial d, const QString& caption, QWidget* parent) {
  Knob* knob = MakeKnob(kDialNames[d], caption, Z::DialParameter(d), parent);
  dials_[d] = knob;
  connect(knob, &QAbstractSlider::valueChanged, this, [this, d](int v) { DialChanged(d, v); });
  connect(knob, &Knob::RightPressed, this, [this, knob] { KnobReset(knob); });
  if (d == Z::kBendVcf) {
    // Every press and release of a button sends the value, not only a change.
    knob->installEventFilter(this);
  } else {
    new SliderFocus(*knob, session_);
  }
  return knob;
}

// Records the button and its lit/dark pair in toggles_[t] for ShowToggle. Red and yellow have
// their own pairs, and anything else is green.
PanelLabel* ZSynthWindow::MakeToggle(Z::Toggle t, const QString& label, ToggleButton::Colours colours,
                                     QWidget* parent) {
  PanelLabel* button = LampButton(kToggleNames[t], label, parent);
  ToggleLamp& toggle = toggles_[t];
  toggle.button = button;
  toggle.lit = colours == ToggleButton::Colours::kRed      ? kLitRed
               : colours == ToggleButton::Colours::kYellow ? kLitYellow
                                                           : kLitGreen;
  toggle.dark = colours == ToggleButton::Colours::kRed      ? kDarkRed
                : colours == ToggleButton::Colours::kYellow ? kDarkOlive
                                                            : kDarkGreen;
  connect(button, &PanelLabel::Clicked, this, [this, t] { ToggleClicked(t); });
  return button;
}

// Creates every widget Load touches, including lfo2_label_, special_label_, led_, tuned_ and the
// LFO2 phase slider, so it must run before Load.
void ZSynthWindow::Build() {
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->addWidget(Banner(), 0, 0, 1, 4);
  grid->addWidget(Oscillator(1), 1, 0);
  grid->addWidget(Oscillator(2), 1, 1);
  grid->addWidget(FmSyncWave(), 1, 2);
  grid->addWidget(Filter(), 1, 3);
  // The FM, sync and wave column takes no more room than its buttons.
  for (int column : {0, 1, 3}) grid->setColumnStretch(column, 1);
  auto* envelopes = new QHBoxLayout;
  envelopes->addWidget(
      Envelope("ENV1", {{119, "Atk"}, {120, "Dec"}, {121, "Sust"}, {122, "Rel"}}, Z::kEnv1Trig, Z::kDClick1));
  envelopes->addWidget(
      Envelope("ENV2", {{113, "Atk"}, {114, "Dec"}, {115, "Sust"}, {116, "Rel"}}, Z::kEnv2Trig, Z::kDClick2));
  // ENV3 has seven sliders and no dClick toggle.
  envelopes->addWidget(Envelope("ENV3",
                                {{125, "Dly"}, {127, "Atk"}, {129, "Hold"}, {131, "Dec"}, {132, "Sust"},
                                 {133, "Hold"}, {135, "Rel"}},
                                Z::kEnv3Trig, std::nullopt));
  envelopes->addWidget(Lfo(1));
  envelopes->addWidget(Lfo(2));
  grid->addLayout(envelopes, 2, 0, 1, 4);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Mixer());
  bottom->addWidget(VoiceEffectGlide());
  bottom->addWidget(MouseMod());
  grid->addLayout(bottom, 3, 0, 1, 4);

  auto* buttons = new QHBoxLayout;
  auto* initialize = new QPushButton("Initialize", this);
  initialize->setObjectName("Command1");
  initialize->setToolTip("Set up MWII to match initial zSynth settings");
  connect(initialize, &QPushButton::clicked, this, &ZSynthWindow::Initialize);
  auto* exit = new QPushButton("Exit", this);
  exit->setObjectName("Command2");
  connect(exit, &QPushButton::clicked, this, &QWidget::close);
  SetCloseButton(*exit);
  buttons->addStretch(1);
  buttons->addWidget(initialize);
  buttons->addWidget(exit);
  grid->addLayout(buttons, 4, 0, 1, 4);
}

QWidget* ZSynthWindow::Banner() {
  auto* banner = new QWidget(this);
  auto* layout = new QHBoxLayout(banner);
  layout->setContentsMargins(4, 0, 4, 0);
  for (const char* word : {"Virtual", "Analog", "Tool"}) {
    auto* label = new QLabel(word, banner);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    layout->addWidget(label);
  }
  layout->addStretch(1);
  auto* name = new QLabel("zSynth", banner);
  QFont font = name->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 2);
  name->setFont(font);
  layout->addWidget(name);
  return banner;
}

// n is 1 or 2, and o = n - 1 indexes the per-oscillator arrays. Oscillator 2's knobs sit 11
// numbers higher: coarse 1 becomes 12, and fine 3 becomes 14.
QGroupBox* ZSynthWindow::Oscillator(int n) {
  auto* box = new QGroupBox(QString("OSC %1").arg(n), this);
  auto* layout = new QGridLayout(box);
  layout->setSpacing(3);
  const int o = n - 1;
  layout->addWidget(MakeRow(n == 1 ? Z::kOsc1Wave : Z::kOsc2Wave, {"Saw", "Pulse", "Tri"}, box), 0, 0, 1, 4);

  Knob* width = MakeKnob(QString("PW%1Knob").arg(n), "PW", -1, box);
  pulse_width_knobs_[o] = width;
  // Ranges 0–64 and is tied to no parameter. panel_.TurnPulseWidth turns it into sends, and
  // RowKnob reads it when a PW modulation row is clicked.
  width->setRange(0, 64);
  new SliderFocus(*width, session_);
  connect(width, &QAbstractSlider::valueChanged, this, [this, o](int v) { PulseWidthKnob(o, v); });
  connect(width, &Knob::RightPressed, this, [this, width] { KnobReset(width); });
  layout->addWidget(width, 1, 0);
  layout->addWidget(MakeRow(n == 1 ? Z::kPw1Mod : Z::kPw2Mod, {"LFO1", "LFO2", "Env1", "Env2", "Man"}, box), 1, 1, 1,
                    3);

  const int base = n == 1 ? 0 : 11;
  layout->addWidget(GenericKnob(1 + base, "Coarse", box), 2, 0);
  tuned_[n - 1] = new Lamp(n == 1 ? "tuned1" : "Tuned2", box);
  tuned_[n - 1]->setToolTip("In tune: green on an octave, yellow a fourth above, orange a fifth above");
  layout->addWidget(tuned_[n - 1], 2, 1, Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(GenericKnob(3 + base, "Fine", box), 2, 2);
  layout->addWidget(GenericKnob(n == 1 ? param::kOsc1Bender : param::kOsc2Bender, "Bender", box), 2, 3);

  for (int m = 0; m < 2; ++m) {
    // The enum offsets rely on order. Oscillator 2's second route is kOsc1Mod1 + 3, which is the
    // Osc2Mod2 row.
    const auto route = static_cast<Z::Row>(Z::kOsc1Mod1 + 2 * o + m);
    const auto amount = static_cast<Z::Dial>(Z::kOsc1Mod1Amount + 2 * o + m);
    layout->addWidget(MakeRow(route, {"LFO1", "LFO2", "Env1", "Env2", "Man/3"}, box), 3 + m, 0, 1, 3);
    layout->addWidget(DialKnob(amount, QString("Mod%1").arg(m + 1), box), 3 + m, 3);
  }
  auto* fixed = TableToggle(n == 1 ? Z::kOsc1Fixed : Z::kOsc2Fixed, box);
  layout->addWidget(fixed, 5, 0);
  layout->addWidget(DialKnob(n == 1 ? Z::kOsc1Velocity : Z::kOsc2Velocity, "Velocity", box), 5, 3);
  return box;
}

// The FM knob, sync toggle and wave row stacked; the wave labels are ZSynthButtonRows()[0].
QWidget* ZSynthWindow::FmSyncWave() {
  auto* box = new QGroupBox(this);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(GenericKnob(param::kOsc1FmAmount, "FM", box), 0, Qt::AlignHCenter);
  layout->addWidget(TableToggle(Z::kOscSync, box));
  layout->addWidget(MakeRow(Z::kWave, ZSynthButtonRows()[0].labels, box, true));
  layout->addStretch(1);
  return box;
}

QGroupBox* ZSynthWindow::Filter() {
  auto* box = new QGroupBox("Filter", this);
  auto* layout = new QGridLayout(box);
  layout->setSpacing(3);
  const ButtonRow& types = ZSynthButtonRows()[1];
  // The filter type row is built in two calls, one under the other, so its lamp indices run on
  // from 0 to the end of the table row.
  layout->addWidget(MakeRow(Z::kFilterType, {types.labels.begin(), types.labels.begin() + 5}, box), 0, 0, 1, 5);
  // The second five of the row, under the first.
  auto* second = MakeRow(Z::kFilterType, {types.labels.begin() + 5, types.labels.end()}, box);
  layout->addWidget(second, 1, 0, 1, 5);

  const int knobs[] = {62, 63, 65, 66, 67};
  for (int i = 0; i < 5; ++i) layout->addWidget(GenericKnob(knobs[i], SpecOf(knobs[i]).caption, box), 2, i);
  // Shows panel_.FilterSpecial(). It is empty after Load.
  special_label_ = new QLabel(box);
  special_label_->setObjectName("LblSparm");
  special_label_->setAlignment(Qt::AlignCenter);
  layout->addWidget(special_label_, 3, 0);
  // Load hides this knob. It shows only while the chosen filter type names a special parameter.
  layout->addWidget(GenericKnob(param::kFilter1Special, "", box), 4, 0);
  layout->addWidget(GenericKnob(param::kFilter2Cutoff, "LoCut", box), 4, 1);
  layout->addWidget(DialKnob(Z::kBendVcf, "Bender", box), 4, 4);
  for (int m = 0; m < 3; ++m) {
    const auto route = static_cast<Z::Row>(Z::kFilterMod1 + m);
    layout->addWidget(MakeRow(route, {"LFO1", "LFO2", "Mod", "Env1", "Env3"}, box), 5 + m, 0, 1, 4);
    // Each filter route has its amount at matrix slots 6, 7 and 8.
    layout->addWidget(GenericKnob(param::MatrixAmount(6 + m), QString("Mod%1").arg(m + 1), box), 5 + m, 4);
  }
  return box;
}

// Sliders run left to right, then the trigger row. A dClick toggle is added only when double_click
// is given.
QGroupBox* ZSynthWindow::Envelope(const QString& title, const std::vector<std::pair<int, const char*>>& sliders,
                                  Z::Row trigger_row, std::optional<Z::Toggle> double_click) {
  auto* box = new QGroupBox(title, this);
  auto* layout = new QVBoxLayout(box);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  for (const auto& [p, caption] : sliders) row->addWidget(MakeSlider(p, caption, box));
  layout->addLayout(row, 1);
  layout->addWidget(MakeRow(trigger_row, {"Norm", "Single", "ReTrig"}, box));
  if (double_click) layout->addWidget(MakeToggle(*double_click, "dClick", ToggleButton::Colours::kGreen, box));
  return box;
}

// Only LFO2's label is kept, because ShowLock rewrites it when Lock changes.
QGroupBox* ZSynthWindow::Lfo(int n) {
  auto* box = new QGroupBox(QString("LFO%1").arg(n), this);
  auto* layout = new QGridLayout(box);
  layout->setSpacing(3);
  auto* label = new QLabel("Rate Delay", box);
  if (n == 2) {
    lfo2_label_ = label;
    label->setObjectName("LblLFO2");
  }
  layout->addWidget(label, 0, 0, 1, 2);
  led_[n - 1] = new Lamp(QString("LFO%1LED").arg(n), box);
  layout->addWidget(led_[n - 1], 0, 2, Qt::AlignRight);
  const int rate = n == 1 ? param::kLfo1Rate : param::kLfo2Rate;
  auto* sliders = new QHBoxLayout;
  sliders->setSpacing(0);
  sliders->addWidget(MakeSlider(rate, "", box));
  // The phase slider sits beside the rate slider. Load hides it, and ShowLock swaps the two when
  // LFO2 is locked.
  if (n == 2) sliders->addWidget(MakeSlider(param::kLfo2Phase, "", box));
  sliders->addWidget(MakeSlider(rate + 2, "", box));
  layout->addLayout(sliders, 1, 0, 1, 2);
  layout->addWidget(MakeRow(n == 1 ? Z::kLfo1Type : Z::kLfo2Type, {"Sin", "Tri", "Saw", "Sqr", "Rnd", "S/H"}, box, true),
                    1, 2);
  auto* switches = new QHBoxLayout;
  switches->addWidget(TableToggle(n == 1 ? Z::kLfo1Sync : Z::kLfo2Sync, box));
  switches->addWidget(
      MakeToggle(n == 1 ? Z::kLfo1Retrigger : Z::kLfo2Retrigger, "Rtrig", ToggleButton::Colours::kGreen, box));
  if (n == 2) switches->addWidget(MakeToggle(Z::kLfo2Lock, "Lock", ToggleButton::Colours::kGreen, box));
  layout->addLayout(switches, 2, 0, 1, 3);
  return box;
}

// Five sliders span rows 0–3 of column 0. Knobs go to row i / 2 and column 1 + i % 2: i = 2 lands
// at (1,1) and i = 3 at (1,2).
QGroupBox* ZSynthWindow::Mixer() {
  auto* box = new QGroupBox("Mixer", this);
  auto* layout = new QGridLayout(box);
  layout->setSpacing(3);
  auto* sliders = new QHBoxLayout;
  sliders->setSpacing(0);
  const std::pair<int, const char*> mix[] = {{47, "Osc1"}, {48, "Osc2"}, {49, "Ring"}, {50, "Noise"}, {77, "Master"}};
  for (const auto& [p, caption] : mix) sliders->addWidget(MakeSlider(p, caption, box));
  layout->addLayout(sliders, 0, 0, 4, 1);
  const int knobs[] = {79, 80, 84, 85};
  for (int i = 0; i < 4; ++i) layout->addWidget(GenericKnob(knobs[i], SpecOf(knobs[i]).caption, box), i / 2, 1 + i % 2);
  layout->addWidget(GenericKnob(param::MatrixAmount(11), "LFO>Pan", box), 2, 1);
  layout->addWidget(GenericKnob(param::MatrixAmount(12), "ENV>Pan", box), 2, 2);
  layout->addWidget(MakeRow(Z::kLfoMod1, {"1", "2"}, box), 3, 1);
  layout->addWidget(MakeRow(Z::kPanMod2, {"1", "2", "3"}, box), 3, 2);
  layout->addWidget(TableToggle(Z::kCrunch, box), 4, 0);
  return box;
}

QGroupBox* ZSynthWindow::VoiceEffectGlide() {
  auto* box = new QGroupBox("Voice/ Effect/Glide", this);
  auto* layout = new QGridLayout(box);
  layout->setSpacing(3);
  layout->addWidget(MakeRow(Z::kMono, {"Mono", "Poly"}, box), 0, 0, 1, 2);
  layout->addWidget(MakeRow(Z::kVoice, {"Norm", "Dual", "Unisn"}, box), 1, 0, 1, 2);
  auto* spread = new QHBoxLayout;
  spread->setSpacing(0);
  // Wide and Fat start disabled after Load. RowClicked enables them on a voice click when
  // panel_.SpreadEnabled().
  spread->addWidget(MakeSlider(param::kVoicePanning, "Wide", box));
  spread->addWidget(MakeSlider(param::kVoiceDetune, "Fat", box));
  layout->addLayout(spread, 0, 2, 3, 1);
  layout->addWidget(TableToggle(Z::kDigital, box), 2, 0);
  layout->addWidget(TableToggle(Z::kSterile, box), 2, 1);
  layout->addWidget(TableToggle(Z::kChorus1, box), 3, 0);
  layout->addWidget(TableToggle(Z::kChorus2, box), 3, 1);
  layout->addWidget(GenericKnob(81, "Depth", box), 4, 0);
  layout->addWidget(GenericKnob(83, "Rate", box), 4, 1);
  layout->addWidget(MakeSlider(90, "Rate", box), 3, 2, 3, 1);
  layout->addWidget(MakeRow(Z::kGlideType, {"Porta", "Gliss"}, box), 5, 0, 1, 2);
  auto* glide = new QHBoxLayout;
  glide->addWidget(MakeToggle(Z::kGlideMode, "Finger", ToggleButton::Colours::kGreen, box));
  glide->addWidget(TableToggle(Z::kExpo, box));
  glide->addWidget(TableToggle(Z::kGlideOn, box));
  layout->addLayout(glide, 6, 0, 1, 3);
  return box;
}

// The pad's rows must exist before the kPadSpecial buttons are renamed. The pad's held position
// feeds PadMoved, and its release feeds PadReleased.
QGroupBox* ZSynthWindow::MouseMod() {
  auto* box = new QGroupBox("Mouse Mod", this);
  auto* layout = new QGridLayout(box);
  layout->setSpacing(3);
  layout->addWidget(Caption("X axis", box), 0, 0);
  layout->addWidget(Caption("Y axis", box), 0, 1);
  layout->addWidget(MakeRow(Z::kXAxis, kPadLabels, box, true), 1, 0);
  layout->addWidget(MakeRow(Z::kYAxis, kPadLabels, box, true), 1, 1);
  rows_[Z::kXAxis][kPadSpecial]->setObjectName("XSpec");
  rows_[Z::kYAxis][kPadSpecial]->setObjectName("Yspec");
  auto* pad = new XyPad(box);
  pad->setObjectName("MouseTrap");
  connect(pad, &XyPad::Held, this, [this](QPointF at, QSizeF size, bool) { PadMoved(at, size); });
  connect(pad, &XyPad::Released, this, &ZSynthWindow::PadReleased);
  layout->addWidget(pad, 0, 2, 2, 1);
  return box;
}

// ---------------------------------------------------------------- state

void ZSynthWindow::Load() {
  // loading_ stops KnobChanged, DialChanged and PulseWidthKnob from sending, and the signal
  // blockers keep the knobs silent as well. panel_ is reset first so the lamps repaint from fresh
  // state.
  loading_ = true;
  panel_ = ZSynthPanel();
  for (const KnobSpec& spec : kKnobs) {
    const QSignalBlocker blocker(knobs_.at(spec.p));
    knobs_.at(spec.p)->setValue(spec.opening);
  }
  for (Knob* knob : dials_) {
    const QSignalBlocker blocker(knob);
    knob->setValue(Z::kDialResting);
  }
  for (Knob* knob : pulse_width_knobs_) {
    const QSignalBlocker blocker(knob);
    knob->setValue(0);
  }
  for (const auto& [p, control] : sliders_) {
    const QSignalBlocker blocker(control->Slider());
    // The minimum goes back to 0 because ClickSliderToggle can raise it.
    control->Slider()->setMinimum(0);
    control->Show(OpensAtHundred(p) ? 100 : 0);
    control->setEnabled(p != param::kVoiceDetune && p != param::kVoicePanning);
  }
  sliders_.at(param::kLfo2Phase)->hide();
  sliders_.at(param::kLfo2Rate)->show();
  knobs_.at(param::kFilter1Special)->hide();
  for (int row = 0; row < Z::kRowCount; ++row) ShowRow(static_cast<Z::Row>(row));
  for (int t = 0; t < Z::kToggleCount; ++t) ShowToggle(static_cast<Z::Toggle>(t));
  special_label_->clear();
  rows_[Z::kXAxis][kPadSpecial]->clear();
  rows_[Z::kYAxis][kPadSpecial]->clear();
  lfo2_label_->setText("Rate Delay");
  // Each LED is painted on with its flag at 0. The first BlinkLed flips the flag to 1 and keeps
  // the LED on; the second tick darkens it.
  for (int i = 0; i < 2; ++i) {
    Paint(led_[i], kLedOn);
    led_flag_[i] = 0;
    Paint(tuned_[i], kLitGreen);
    timer_[i]->setInterval(kTimerOpening);
  }
  loading_ = false;
}

// The extras are sent one by one after the record is handed to the edit path. The panel's widgets
// are not changed.
void ZSynthWindow::Initialize() {
  session_.edit_path.Listen(ZSynthInitialRecord(), SoundOrigin::Other("zSynth initial sound", ZSynthInitialRecord()));
  for (const ParameterValue& extra : ZSynthInitialExtras()) Send(extra.p, extra.v);
}

void ZSynthWindow::Refresh() {
  const Workspace& ws = session_.workspace;
  setWindowTitle(QString::fromStdString(CaptionInMode("zSynth", ws, ws.current_instrument)));
  // Keeps the special knob's visibility in step with panel_'s filter type.
  knobs_.at(param::kFilter1Special)->setVisible(!panel_.FilterSpecial().empty());
}

bool ZSynthWindow::event(QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (!timer_[0]->isActive()) timer_[0]->start();
    // The LFO2 timer stays stopped while locked, because BlinkLed from the LFO1 timer drives both
    // lamps then.
    if (!timer_[1]->isActive() && !panel_.Locked()) timer_[1]->start();
  }
  return QWidget::event(event);
}

bool ZSynthWindow::eventFilter(QObject* watched, QEvent* event) {
  if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
      watched == dials_[Z::kBendVcf]) {
    Knob* bend = dials_[Z::kBendVcf];
    // The right button's reset comes first (Knob::RightPressed), then this send.
    const bool right_press = event->type() == QEvent::MouseButtonPress &&
                             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    // Every other press or release sends matrix amount 15 with the dial's present value, even when
    // unchanged. The event is never consumed.
    if (!right_press) Send(param::MatrixAmount(15), bend->value());
  }
  return QWidget::eventFilter(watched, event);
}

void ZSynthWindow::closeEvent(QCloseEvent* event) {
  // Closing unloads the panel: the next opening starts from the opening state.
  Load();
  // Both timers stop here, and event() restarts them on the next show.
  timer_[0]->stop();
  timer_[1]->stop();
  QWidget::closeEvent(event);
}

void ZSynthWindow::mousePressEvent(QMouseEvent* event) {
  // In Multi mode, a right press on the background offers the instrument switch at the cursor.
  if (event->button() == Qt::RightButton && InMultiMode(session_.workspace)) {
    session_.windows.InstrumentSwitch(*this, kTag, event->globalPosition().toPoint());
  }
  QWidget::mousePressEvent(event);
}

void ZSynthWindow::ShowRow(Z::Row row) {
  const std::vector<PanelLabel*>& buttons = rows_[row];
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // The lamp at panel_.Lit(row) is lit and the others are dark. An index outside the row leaves
    // every lamp dark.
    Paint(buttons[i], static_cast<int>(i) == panel_.Lit(row) ? kLitGreen : kDarkGreen);
  }
}

void ZSynthWindow::ShowToggle(Z::Toggle t) {
  const ToggleLamp& toggle = toggles_[t];
  Paint(toggle.button, panel_.IsLit(t) ? toggle.lit : toggle.dark);
}

void ZSynthWindow::SendAll(const Z::Sends& sends) {
  for (const ParameterValue& send : sends) Send(send.p, send.v);
}

// ---------------------------------------------------------------- rules

void ZSynthWindow::RowClicked(Z::Row row, int index) {
  // RowKnob supplies the row's amount so panel_ can include it in the sends.
  SendAll(panel_.ClickRow(row, index, RowKnob(row)));
  ShowRow(row);
  if (row == Z::kFilterType) ShowFilterSpecial();
  if (row == Z::kVoice) {
    sliders_.at(param::kVoiceDetune)->setEnabled(panel_.SpreadEnabled());
    sliders_.at(param::kVoicePanning)->setEnabled(panel_.SpreadEnabled());
  }
}

int ZSynthWindow::RowKnob(Z::Row row) const {
  // A PW modulation row takes its amount from that oscillator's pulse width knob.
  if (row == Z::kPw1Mod || row == Z::kPw2Mod) return pulse_width_knobs_[row == Z::kPw1Mod ? 0 : 1]->value();
  const int p = Z::AmountParameter(row);
  // Rows without an amount parameter pass 0. Dials are searched before knobs_, and knobs_.at
  // throws if p has no knob.
  if (p < 0) return 0;
  for (int d = 0; d < Z::kDialCount; ++d) {
    if (Z::DialParameter(static_cast<Z::Dial>(d)) == p) return dials_[d]->value();
  }
  return knobs_.at(p)->value();
}

void ZSynthWindow::ToggleClicked(Z::Toggle t) {
  const int p = Z::SliderOf(t);
  // A toggle with no slider just sends panel_'s list. A slider-tied toggle gets a new minimum and
  // value, set with signals blocked, so RunSlider makes the one send.
  if (p < 0) {
    SendAll(panel_.ClickToggle(t));
  } else {
    QSlider* slider = sliders_.at(p)->Slider();
    const Z::SliderSetting setting = panel_.ClickSliderToggle(t, slider->value());
    {
      const QSignalBlocker blocker(slider);
      slider->setMinimum(setting.minimum);
      slider->setValue(setting.value);
    }
    RunSlider(p);
  }
  ShowToggle(t);
  // The Lock toggle also swaps LFO2's visible slider and its timer.
  if (t == Z::kLfo2Lock) ShowLock();
}

void ZSynthWindow::KnobChanged(int p, int v) {
  if (loading_) return;
  // Any knob turn repaints both tuning lamps, not only the octave knobs.
  Send(p, v);
  TuningLamps();
}

void ZSynthWindow::TuningLamps() {
  for (int i = 0; i < 2; ++i) {
    // The lamp colour comes from TuningColour on that oscillator's octave knob value.
    const Rgb colour = TuningColour(knobs_.at(i == 0 ? param::kOsc1Octave : param::kOsc2Octave)->value());
    Paint(tuned_[i], QColor(colour.r, colour.g, colour.b));
  }
}

void ZSynthWindow::DialChanged(Z::Dial d, int v) {
  if (loading_) return;
  // panel_ decides what a dial turn sends.
  SendAll(panel_.TurnDial(d, v));
}

void ZSynthWindow::PulseWidthKnob(int osc, int v) {
  if (loading_) return;
  SendAll(panel_.TurnPulseWidth(osc, v));
}

// Pulse width knobs go to 0 unblocked, so PulseWidthKnob sends the change; a knob already at 0
// sends nothing. Generic knobs take their spec's reset, or do nothing at -1, then send through
// KnobChanged even when unchanged. Dials go to kDialResting the same way.
void ZSynthWindow::KnobReset(Knob* knob) {
  for (Knob* width : pulse_width_knobs_) {
    if (knob == width) {
      knob->setValue(0);
      return;
    }
  }
  for (const auto& [p, generic] : knobs_) {
    if (generic != knob) continue;
    const int reset = SpecOf(p).reset;
    if (reset < 0) return;
    {
      const QSignalBlocker blocker(knob);
      knob->setValue(reset);
    }
    KnobChanged(p, reset);
    return;
  }
  for (int d = 0; d < Z::kDialCount; ++d) {
    if (dials_[d] != knob) continue;
    {
      const QSignalBlocker blocker(knob);
      knob->setValue(Z::kDialResting);
    }
    DialChanged(static_cast<Z::Dial>(d), Z::kDialResting);
    return;
  }
}

void ZSynthWindow::SliderChanging(int p, int v) {
  // Moving a slider can change the retrigger toggles, so both are repainted.
  const Z::Sends also = panel_.MoveSlider(p, v);
  ShowToggle(Z::kLfo1Retrigger);
  ShowToggle(Z::kLfo2Retrigger);
  // LFO2's rate retimes its lamp only when unlocked. While locked, timer 2 stays stopped.
  if (p == param::kLfo1Rate || (p == param::kLfo2Rate && !panel_.Locked())) {
    QTimer* timer = timer_[p == param::kLfo1Rate ? 0 : 1];
    // Stopping before setting the interval restarts the count from the new interval.
    timer->stop();
    timer->setInterval(LedInterval(v));
    timer->start();
  }
  SendAll(also);
}

void ZSynthWindow::RunSlider(int p) {
  ParameterControl* control = sliders_.at(p);
  // Sends the control's own value and sets its display from the table's value text, since the
  // slider was set with signals blocked.
  const int v = control->Value();
  Send(p, v);
  control->SetPanelText(QString::fromStdString(session_.workspace.tables.ValueText(p, v)));
}

void ZSynthWindow::ShowFilterSpecial() {
  const QString special = QString::fromStdString(panel_.FilterSpecial());
  special_label_->setText(special);
  // The same special name goes on the filter label and on the sixth button of both pad rows.
  rows_[Z::kXAxis][kPadSpecial]->setText(special);
  rows_[Z::kYAxis][kPadSpecial]->setText(special);
  knobs_.at(param::kFilter1Special)->setVisible(!special.isEmpty());
}

void ZSynthWindow::ShowLock() {
  const bool locked = panel_.Locked();
  // Locked, the phase slider replaces the rate slider and timer 2 stops. Unlocked, timer 2
  // restarts with its last interval.
  lfo2_label_->setText(locked ? QString::fromUtf8("  ø     Delay") : QString("Rate Delay"));
  sliders_.at(param::kLfo2Rate)->setVisible(!locked);
  sliders_.at(param::kLfo2Phase)->setVisible(locked);
  if (locked) {
    timer_[1]->stop();
  } else {
    timer_[1]->start();
  }
}

void ZSynthWindow::BlinkLed(QWidget* led) {
  // Any lamp other than led_[0] is treated as LFO2's. When locked, LFO1's tick copies its state to
  // LFO2, so both blink together.
  const int i = led == led_[0] ? 0 : 1;
  led_flag_[i] = led_flag_[i] == 0 ? 1 : 0;
  Paint(led_[i], led_flag_[i] == 1 ? kLedOn : kLedOff);
  if (i == 0 && panel_.Locked()) {
    led_flag_[1] = led_flag_[0];
    Paint(led_[1], led_flag_[1] == 1 ? kLedOn : kLedOff);
  }
}

void ZSynthWindow::PadMoved(QPointF at, QSizeF size) {
  // Height on the pad drives matrix amount 13, and width drives amount 14.
  Send(param::MatrixAmount(13), PadAmountFromTop(at.y(), size.height()));
  Send(param::MatrixAmount(14), PadAmountFromLeft(at.x(), size.width()));
}

void ZSynthWindow::PadReleased() {
  // Release puts both pad amounts back at 64.
  Send(param::MatrixAmount(13), 64);
  Send(param::MatrixAmount(14), 64);
}

}  // namespace vexlo
