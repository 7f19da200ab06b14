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
#include "sound/wave_envelope_edit.h"
#include "widgets/knob.h"
#include "widgets/panel_label.h"
#include "widgets/xy_pad.h"
#include "windows/parameter_control.h"
#include "windows/slider_focus.h"

namespace vexlo {

namespace {

const QColor kLitGreen(0, 255, 0);
const QColor kDarkGreen(0, 128, 0);
const QColor kLitRed(255, 0, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kLitYellow(255, 255, 0);
const QColor kDarkOlive(128, 128, 0);
const QColor kLedOn(0, 255, 255);
const QColor kLedOff(0, 0, 192);
constexpr int kTimerOpening = 48000;

// The knobs Knob(p) with their opening value, caption and right-click value.
struct KnobSpec {
  int p;
  const char* caption;
  int opening;
  int reset;  // -1: none
};
constexpr KnobSpec kKnobs[] = {
    {1, "Coarse", 64, 64},  {3, "Fine", 64, 64},      {5, "Bender", 0, 0},      {12, "Coarse", 64, 64},
    {14, "Fine", 64, 64},   {17, "Bender", 0, 0},     {7, "FM", 0, -1},         {62, "Freq", 127, 127},
    {63, "Res", 0, 0},      {65, "Key", 64, 64},      {66, "Env2", 64, 64},     {67, "Velocity", 64, 64},
    {70, "", 0, 0},         {73, "LoCut", 0, 0},      {211, "Mod1", 64, 64},    {214, "Mod2", 64, 64},
    {217, "Mod3", 64, 64},  {79, "Velocity", 64, 64}, {80, "Key", 64, 64},      {84, "Pan", 64, 64},
    {85, "Key>Pan", 64, 64}, {226, "LFO>Pan", 64, 64}, {229, "ENV>Pan", 64, 64}, {81, "Depth", 0, 0},
    {83, "Rate", 0, 0},
};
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

constexpr int kPadDestinations[] = {13, 9, 10, 1, 2, 35};
const std::vector<std::string> kPadLabels = {"Pan", "Freq", "Res", "Osc1", "Osc2", ""};

void Paint(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::WindowText, colour.lightness() > 100 ? Qt::black : Qt::white);
  widget->setPalette(palette);
}

// A round lamp in the colour of its palette's window role.
class Lamp : public QWidget {
 public:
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
    painter.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
  }
};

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

ZSynthWindow::ZSynthWindow(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), SessionWindow(*this, session) {
  setObjectName("zsynth");
  setWindowTitle("zSynth");
  pulse_widths_[0] = {"Osc1Wave", "PW1Mod", nullptr, 0, param::MatrixSource(0), param::MatrixAmount(0),
                      param::MatrixDestination(0), 3, param::kWave1StartWave};
  pulse_widths_[1] = {"Osc2Wave", "PW2Mod", nullptr, 0, param::MatrixSource(3), param::MatrixAmount(3),
                      param::MatrixDestination(3), 4, param::kWave2StartWave};
  for (int i = 0; i < 2; ++i) {
    timer_[i] = new QTimer(this);
    timer_[i]->setObjectName(QString("Timer%1").arg(i + 1));
    connect(timer_[i], &QTimer::timeout, this, [this, i] { BlinkLed(led_[i]); });
  }
  Build();
  Load();
}

ZSynthWindow::~ZSynthWindow() {
  dedicated_.at("bendVCF")->removeEventFilter(this);
}

void ZSynthWindow::Send(int p, int v) { session_.edit_path.SendParameter(p, v); }

// ---------------------------------------------------------------- building

Knob* ZSynthWindow::MakeKnob(const QString& name, const QString& caption, int value_p, QWidget* parent) {
  auto* knob = new Knob(parent);
  knob->setObjectName(name);
  knob->SetCaption(caption);
  if (value_p >= 0) {
    const ParameterTable& tables = session_.workspace.tables;
    knob->setToolTip(QString::fromStdString(tables.ParameterName(value_p)));
    knob->SetValueText([&tables, value_p](int v) { return QString::fromStdString(tables.ValueText(value_p, v)); });
  }
  return knob;
}

Knob* ZSynthWindow::GenericKnob(int p, const QString& caption, QWidget* parent) {
  Knob* knob = MakeKnob(QString("Knob%1").arg(p), caption, p, parent);
  knobs_[p] = knob;
  new SliderFocus(*knob, session_);
  connect(knob, &QAbstractSlider::valueChanged, this, [this, p](int v) { KnobChanged(p, v); });
  connect(knob, &Knob::RightPressed, this, [this, knob] { KnobReset(knob); });
  return knob;
}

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

QWidget* ZSynthWindow::MakeRow(const std::string& name, const std::vector<std::string>& labels, QWidget* parent,
                              bool vertical) {
  // A row made in two parts continues its numbering.
  const std::size_t first = rows_[name].buttons.size();
  auto* box = new QWidget(parent);
  QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  Row& row = rows_[name];
  for (std::size_t i = first; i < first + labels.size(); ++i) {
    PanelLabel* button = LampButton(QString::fromStdString(name) + QString::number(i),
                                    QString::fromStdString(labels[i - first]), box);
    connect(button, &PanelLabel::Clicked, this, [this, name, i] { RowClicked(name, static_cast<int>(i)); });
    row.buttons.push_back(button);
    layout->addWidget(button);
  }
  return box;
}

PanelLabel* ZSynthWindow::TableToggle(const std::string& name, QWidget* parent) {
  for (const ToggleButton& t : ZSynthToggles()) {
    if (t.name == name) return MakeToggle(name, QString::fromStdString(t.label), t.colours, parent);
  }
  return nullptr;
}

Knob* ZSynthWindow::DedicatedKnob(const QString& name, const QString& caption, int value_p, QWidget* parent) {
  Knob* knob = MakeKnob(name, caption, value_p, parent);
  dedicated_[name] = knob;
  connect(knob, &QAbstractSlider::valueChanged, this, [this, name](int v) { DedicatedKnobChanged(name, v); });
  connect(knob, &Knob::RightPressed, this, [this, knob] { KnobReset(knob); });
  if (name == "bendVCF") {
    // Every press and release of a button sends the value, not only a change.
    knob->installEventFilter(this);
  } else {
    new SliderFocus(*knob, session_);
  }
  return knob;
}

PanelLabel* ZSynthWindow::MakeToggle(const std::string& name, const QString& label, ToggleButton::Colours colours,
                                     QWidget* parent) {
  PanelLabel* button = LampButton(QString::fromStdString(name), label, parent);
  Toggle& toggle = toggles_[name];
  toggle.button = button;
  toggle.lit = colours == ToggleButton::Colours::kRed      ? kLitRed
               : colours == ToggleButton::Colours::kYellow ? kLitYellow
                                                           : kLitGreen;
  toggle.dark = colours == ToggleButton::Colours::kRed      ? kDarkRed
                : colours == ToggleButton::Colours::kYellow ? kDarkOlive
                                                            : kDarkGreen;
  connect(button, &PanelLabel::Clicked, this, [this, name] { ToggleClicked(name); });
  return button;
}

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
      Envelope("ENV1", {{119, "Atk"}, {120, "Dec"}, {121, "Sust"}, {122, "Rel"}}, "Env1Trig", "dClick1"));
  envelopes->addWidget(
      Envelope("ENV2", {{113, "Atk"}, {114, "Dec"}, {115, "Sust"}, {116, "Rel"}}, "Env2Trig", "dClick2"));
  envelopes->addWidget(Envelope("ENV3",
                                {{125, "Dly"}, {127, "Atk"}, {129, "Hold"}, {131, "Dec"}, {132, "Sust"},
                                 {133, "Hold"}, {135, "Rel"}},
                                "Env3Trig", nullptr));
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

QGroupBox* ZSynthWindow::Oscillator(int n) {
  const QString osc = QString("Osc%1").arg(n);
  auto* box = new QGroupBox(QString("OSC %1").arg(n), this);
  auto* layout = new QGridLayout(box);
  layout->setSpacing(3);
  layout->addWidget(MakeRow(osc.toStdString() + "Wave", {"Saw", "Pulse", "Tri"}, box), 0, 0, 1, 4);

  PulseWidth& pw = pulse_widths_[n - 1];
  pw.knob = MakeKnob(QString("PW%1Knob").arg(n), "PW", -1, box);
  pw.knob->setRange(0, 64);
  new SliderFocus(*pw.knob, session_);
  connect(pw.knob, &QAbstractSlider::valueChanged, this, [this, &pw](int v) { PulseWidthKnob(pw, v); });
  connect(pw.knob, &Knob::RightPressed, this, [this, &pw] { KnobReset(pw.knob); });
  layout->addWidget(pw.knob, 1, 0);
  layout->addWidget(MakeRow(QString("PW%1Mod").arg(n).toStdString(), {"LFO1", "LFO2", "Env1", "Env2", "Man"}, box),
                    1, 1, 1, 3);

  const int base = n == 1 ? 0 : 11;
  layout->addWidget(GenericKnob(1 + base, "Coarse", box), 2, 0);
  tuned_[n - 1] = new Lamp(n == 1 ? "tuned1" : "Tuned2", box);
  tuned_[n - 1]->setToolTip("In tune: green on an octave, yellow a fourth above, orange a fifth above");
  layout->addWidget(tuned_[n - 1], 2, 1, Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(GenericKnob(3 + base, "Fine", box), 2, 2);
  layout->addWidget(GenericKnob(n == 1 ? param::kOsc1Bender : param::kOsc2Bender, "Bender", box), 2, 3);

  const int mod_base = n == 1 ? param::MatrixAmount(1) : param::MatrixAmount(4);
  for (int m = 0; m < 2; ++m) {
    const QString route = osc + QString("Mod%1").arg(m + 1);
    layout->addWidget(MakeRow(route.toStdString(), {"LFO1", "LFO2", "Env1", "Env2", "Man/3"}, box), 3 + m, 0, 1, 3);
    layout->addWidget(DedicatedKnob(route + "Knob", QString("Mod%1").arg(m + 1), mod_base + 3 * m, box), 3 + m, 3);
  }
  auto* fixed = TableToggle(osc.toStdString() + "Fixed", box);
  layout->addWidget(fixed, 5, 0);
  const int velocity = n == 1 ? param::MatrixAmount(9) : param::MatrixAmount(10);
  layout->addWidget(DedicatedKnob(osc + "VelKnob", "Velocity", velocity, box), 5, 3);
  return box;
}

QWidget* ZSynthWindow::FmSyncWave() {
  auto* box = new QGroupBox(this);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(GenericKnob(param::kOsc1FmAmount, "FM", box), 0, Qt::AlignHCenter);
  layout->addWidget(TableToggle("OscSync", box));
  layout->addWidget(MakeRow("Wave", ZSynthButtonRows()[0].labels, box, true));
  layout->addStretch(1);
  return box;
}

QGroupBox* ZSynthWindow::Filter() {
  auto* box = new QGroupBox("Filter", this);
  auto* layout = new QGridLayout(box);
  layout->setSpacing(3);
  const ButtonRow& types = ZSynthButtonRows()[1];
  layout->addWidget(MakeRow("FilterType", {types.labels.begin(), types.labels.begin() + 5}, box), 0, 0, 1, 5);
  // The second five of the row, under the first.
  auto* second = MakeRow("FilterType", {types.labels.begin() + 5, types.labels.end()}, box);
  layout->addWidget(second, 1, 0, 1, 5);

  const int knobs[] = {62, 63, 65, 66, 67};
  for (int i = 0; i < 5; ++i) layout->addWidget(GenericKnob(knobs[i], SpecOf(knobs[i]).caption, box), 2, i);
  special_label_ = new QLabel(box);
  special_label_->setObjectName("LblSparm");
  special_label_->setAlignment(Qt::AlignCenter);
  layout->addWidget(special_label_, 3, 0);
  layout->addWidget(GenericKnob(param::kFilter1Special, "", box), 4, 0);
  layout->addWidget(GenericKnob(param::kFilter2Cutoff, "LoCut", box), 4, 1);
  layout->addWidget(DedicatedKnob("bendVCF", "Bender", param::MatrixAmount(15), box), 4, 4);
  for (int m = 0; m < 3; ++m) {
    const std::string route = "FilterMod" + std::to_string(m + 1);
    layout->addWidget(MakeRow(route, {"LFO1", "LFO2", "Mod", "Env1", "Env3"}, box), 5 + m, 0, 1, 4);
    layout->addWidget(GenericKnob(param::MatrixAmount(6 + m), QString("Mod%1").arg(m + 1), box), 5 + m, 4);
  }
  return box;
}

QGroupBox* ZSynthWindow::Envelope(const QString& title, const std::vector<std::pair<int, const char*>>& sliders,
                                  const std::string& trigger_row, const char* double_click) {
  auto* box = new QGroupBox(title, this);
  auto* layout = new QVBoxLayout(box);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  for (const auto& [p, caption] : sliders) row->addWidget(MakeSlider(p, caption, box));
  layout->addLayout(row, 1);
  layout->addWidget(MakeRow(trigger_row, {"Norm", "Single", "ReTrig"}, box));
  if (double_click != nullptr)
    layout->addWidget(MakeToggle(double_click, "dClick", ToggleButton::Colours::kGreen, box));
  return box;
}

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
  if (n == 2) sliders->addWidget(MakeSlider(param::kLfo2Phase, "", box));
  sliders->addWidget(MakeSlider(rate + 2, "", box));
  layout->addLayout(sliders, 1, 0, 1, 2);
  layout->addWidget(MakeRow(QString("LFO%1type").arg(n).toStdString(), {"Sin", "Tri", "Saw", "Sqr", "Rnd", "S/H"}, box,
                            true),
                    1, 2);
  auto* switches = new QHBoxLayout;
  switches->addWidget(TableToggle(n == 1 ? "LFO1sync" : "LFO2Sync", box));
  switches->addWidget(
      MakeToggle(QString("LFO%1Rtrig").arg(n).toStdString(), "Rtrig", ToggleButton::Colours::kGreen, box));
  if (n == 2) switches->addWidget(MakeToggle("LFO2Lock", "Lock", ToggleButton::Colours::kGreen, box));
  layout->addLayout(switches, 2, 0, 1, 3);
  return box;
}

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
  layout->addWidget(MakeRow("LFOMod1", {"1", "2"}, box), 3, 1);
  layout->addWidget(MakeRow("PanMod2", {"1", "2", "3"}, box), 3, 2);
  layout->addWidget(TableToggle("Crunch", box), 4, 0);
  return box;
}

QGroupBox* ZSynthWindow::VoiceEffectGlide() {
  auto* box = new QGroupBox("Voice/ Effect/Glide", this);
  auto* layout = new QGridLayout(box);
  layout->setSpacing(3);
  layout->addWidget(MakeRow("mono", {"Mono", "Poly"}, box), 0, 0, 1, 2);
  layout->addWidget(MakeRow("Voice", {"Norm", "Dual", "Unisn"}, box), 1, 0, 1, 2);
  auto* spread = new QHBoxLayout;
  spread->setSpacing(0);
  spread->addWidget(MakeSlider(param::kVoicePanning, "Wide", box));
  spread->addWidget(MakeSlider(param::kVoiceDetune, "Fat", box));
  layout->addLayout(spread, 0, 2, 3, 1);
  layout->addWidget(TableToggle("Digital", box), 2, 0);
  layout->addWidget(TableToggle("Sterile", box), 2, 1);
  layout->addWidget(TableToggle("Chorus1", box), 3, 0);
  layout->addWidget(TableToggle("Chorus2", box), 3, 1);
  layout->addWidget(GenericKnob(81, "Depth", box), 4, 0);
  layout->addWidget(GenericKnob(83, "Rate", box), 4, 1);
  layout->addWidget(MakeSlider(90, "Rate", box), 3, 2, 3, 1);
  layout->addWidget(MakeRow("GlideType", {"Porta", "Gliss"}, box), 5, 0, 1, 2);
  auto* glide = new QHBoxLayout;
  glide->addWidget(MakeToggle("GlideMode", "Finger", ToggleButton::Colours::kGreen, box));
  glide->addWidget(TableToggle("Expo", box));
  glide->addWidget(TableToggle("GlideOn", box));
  layout->addLayout(glide, 6, 0, 1, 3);
  return box;
}

QGroupBox* ZSynthWindow::MouseMod() {
  auto* box = new QGroupBox("Mouse Mod", this);
  auto* layout = new QGridLayout(box);
  layout->setSpacing(3);
  layout->addWidget(Caption("X axis", box), 0, 0);
  layout->addWidget(Caption("Y axis", box), 0, 1);
  layout->addWidget(MakeRow("Xaxis", kPadLabels, box, true), 1, 0);
  layout->addWidget(MakeRow("Yaxis", kPadLabels, box, true), 1, 1);
  rows_["Xaxis"].buttons[5]->setObjectName("XSpec");
  rows_["Yaxis"].buttons[5]->setObjectName("Yspec");
  auto* pad = new XyPad(box);
  pad->setObjectName("MouseTrap");
  connect(pad, &XyPad::Held, this, [this](QPointF at, QSizeF size, bool) { PadMoved(at, size); });
  connect(pad, &XyPad::Released, this, &ZSynthWindow::PadReleased);
  layout->addWidget(pad, 0, 2, 2, 1);
  return box;
}

// ---------------------------------------------------------------- state

void ZSynthWindow::Load() {
  loading_ = true;
  for (const KnobSpec& spec : kKnobs) {
    const QSignalBlocker blocker(knobs_.at(spec.p));
    knobs_.at(spec.p)->setValue(spec.opening);
  }
  for (const auto& [name, knob] : dedicated_) {
    const QSignalBlocker blocker(knob);
    knob->setValue(64);
  }
  for (PulseWidth& pw : pulse_widths_) {
    const QSignalBlocker blocker(pw.knob);
    pw.knob->setValue(0);
    pw.mode = 0;
  }
  for (const auto& [p, control] : sliders_) {
    const QSignalBlocker blocker(control->Slider());
    control->Slider()->setMinimum(0);
    control->Show(OpensAtHundred(p) ? 100 : 0);
    control->setEnabled(p != param::kVoiceDetune && p != param::kVoicePanning);
  }
  sliders_.at(param::kLfo2Phase)->hide();
  sliders_.at(param::kLfo2Rate)->show();
  knobs_.at(param::kFilter1Special)->hide();
  for (auto& [name, row] : rows_) {
    for (PanelLabel* button : row.buttons) Paint(button, kDarkGreen);
    row.lit_index = -1;
  }
  for (const char* name : {"Osc1Wave", "Osc2Wave", "Wave", "FilterType", "Env1Trig", "Env2Trig", "Env3Trig",
                           "LFO1type", "LFO2type", "Voice", "GlideType"}) {
    Light(name, 0);
  }
  Light("mono", 1);
  for (auto& [name, toggle] : toggles_) SetToggle(name, false, 0);
  special_label_->clear();
  rows_.at("Xaxis").buttons[5]->clear();
  rows_.at("Yaxis").buttons[5]->clear();
  lfo2_label_->setText("Rate Delay");
  for (int i = 0; i < 2; ++i) {
    Paint(led_[i], kLedOn);
    led_flag_[i] = 0;
    Paint(tuned_[i], kLitGreen);
    timer_[i]->setInterval(kTimerOpening);
  }
  loading_ = false;
}

void ZSynthWindow::Initialize() {
  session_.edit_path.Listen(ZSynthInitialRecord(), SoundOrigin::Other("zSynth initial sound", ZSynthInitialRecord()));
  for (const ParameterValue& extra : ZSynthInitialExtras()) Send(extra.p, extra.v);
}

void ZSynthWindow::Refresh() {
  knobs_.at(param::kFilter1Special)
      ->setVisible(IsLit("FilterType", 5) || IsLit("FilterType", 6) || IsLit("FilterType", 9));
}

bool ZSynthWindow::event(QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (!timer_[0]->isActive()) timer_[0]->start();
    if (!timer_[1]->isActive() && toggles_.at("LFO2Lock").flag == 0) timer_[1]->start();
  }
  return QWidget::event(event);
}

bool ZSynthWindow::eventFilter(QObject* watched, QEvent* event) {
  if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
      watched == dedicated_.at("bendVCF")) {
    Knob* bend = dedicated_.at("bendVCF");
    // The right button's reset comes first (Knob::RightPressed), then this send.
    const bool right_press = event->type() == QEvent::MouseButtonPress &&
                             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    if (!right_press) Send(param::MatrixAmount(15), bend->value());
  }
  return QWidget::eventFilter(watched, event);
}

void ZSynthWindow::closeEvent(QCloseEvent* event) {
  // Closing unloads the panel: the next opening starts from the opening state.
  Load();
  timer_[0]->stop();
  timer_[1]->stop();
  QWidget::closeEvent(event);
}

void ZSynthWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && InMultiMode(session_.workspace)) {
    session_.windows.InstrumentSwitch(*this, kTag, event->globalPosition().toPoint());
  }
  QWidget::mousePressEvent(event);
}

void ZSynthWindow::Light(const std::string& name, int index) {
  Row& row = rows_.at(name);
  for (std::size_t i = 0; i < row.buttons.size(); ++i) {
    Paint(row.buttons[i], static_cast<int>(i) == index ? kLitGreen : kDarkGreen);
  }
  row.lit_index = index;
}

bool ZSynthWindow::IsLit(const std::string& name, int index) const { return rows_.at(name).lit_index == index; }

void ZSynthWindow::SetToggle(const std::string& name, bool lit, int flag) {
  Toggle& toggle = toggles_.at(name);
  Paint(toggle.button, lit ? toggle.lit : toggle.dark);
  toggle.flag = flag;
}

// ---------------------------------------------------------------- rules

void ZSynthWindow::RowClicked(const std::string& name, int index) {
  for (const ButtonRow& row : ZSynthButtonRows()) {
    if (row.name != name) continue;
    Send(row.p, row.values[index]);
    Light(name, index);
    if (name == "FilterType") FilterTypeChosen(index);
    if (name == "Voice") {
      sliders_.at(param::kVoiceDetune)->setEnabled(index != 0);
      sliders_.at(param::kVoicePanning)->setEnabled(index != 0);
    }
    return;
  }
  for (const RouteRow& row : ZSynthRouteRows()) {
    if (row.name != name) continue;
    const auto dedicated = dedicated_.find(QString::fromStdString(name) + "Knob");
    Knob* amount = dedicated != dedicated_.end() ? dedicated->second : knobs_.at(row.amount_p);
    Send(row.source_p, row.sources[index]);
    Send(row.destination_p, row.destination_value);
    Send(row.amount_p, amount->value());
    if (dedicated != dedicated_.end()) {
      DedicatedKnobChanged(dedicated->first, amount->value());
    } else {
      KnobChanged(row.amount_p, amount->value());
    }
    Light(name, index);
    return;
  }
  for (int osc = 0; osc < 2; ++osc) {
    PulseWidth& pw = pulse_widths_[osc];
    if (name == pw.mod_row) return PulseWidthMod(pw, index);
    if (name != pw.wave_row) continue;
    const int shape_p = osc == 0 ? param::kWave1Limit : param::kWave2Limit;
    if (index == 1) {
      Send(shape_p, 1);
      Send(pw.width_p, 0);
    } else {
      Send(shape_p, 0);
      Send(pw.amount_p, 64);
      Send(pw.width_p, index == 0 ? 63 : 61);
    }
    Light(name, index);
    return;
  }
  if (name == "GlideType") {
    Send(param::kGlideType, index + (toggles_.at("GlideMode").flag == 1 ? 2 : 0));
    Light(name, index);
  } else if (name == "Xaxis" || name == "Yaxis") {
    const int first = name == "Xaxis" ? param::MatrixSource(14) : param::MatrixSource(13);
    Send(first, 31);
    Send(first + 2, kPadDestinations[index]);
    Light(name, index);
  }
}

void ZSynthWindow::ToggleClicked(const std::string& name) {
  Toggle& toggle = toggles_.at(name);
  if (toggle.flag != 0 && toggle.flag != 1) return;
  for (const ToggleButton& t : ZSynthToggles()) {
    if (t.name != name) continue;
    const bool was_0 = toggle.flag == 0;
    for (const ParameterValue& send : was_0 ? t.at_flag_0 : t.at_flag_1) Send(send.p, send.v);
    SetToggle(name, was_0 ? t.lit_after_flag_0 : !t.lit_after_flag_0, was_0 ? 1 : 0);
    return;
  }
  if (name == "GlideMode") GlideModeClicked();
  if (name == "LFO2Lock") Lock();
  if (name == "dClick1") DoubleClick(name, param::kAmpEnvAttack);
  if (name == "dClick2") DoubleClick(name, param::kFilterEnvAttack);
  if (name == "LFO1Rtrig") RetriggerClicked(name, param::kLfo1Delay);
  if (name == "LFO2Rtrig") RetriggerClicked(name, param::kLfo2Delay);
}

void ZSynthWindow::KnobChanged(int p, int v) {
  if (loading_) return;
  Send(p, v);
  TuningLamps();
}

void ZSynthWindow::TuningLamps() {
  for (int i = 0; i < 2; ++i) {
    const Rgb colour = TuningColour(knobs_.at(i == 0 ? param::kOsc1Octave : param::kOsc2Octave)->value());
    Paint(tuned_[i], QColor(colour.r, colour.g, colour.b));
  }
}

void ZSynthWindow::DedicatedKnobChanged(const QString& name, int v) {
  if (loading_) return;
  if (name == "Osc1VelKnob" || name == "Osc2VelKnob") {
    const int first = name == "Osc1VelKnob" ? param::MatrixSource(9) : param::MatrixSource(10);
    Send(first, 11);
    Send(first + 2, name == "Osc1VelKnob" ? 1 : 2);
    Send(first + 1, v);
    return;
  }
  const struct {
    const char* name;
    int p;
  } amounts[] = {{"Osc1Mod1Knob", param::MatrixAmount(1)}, {"Osc1Mod2Knob", param::MatrixAmount(2)},
                 {"Osc2Mod1Knob", param::MatrixAmount(4)}, {"Osc2Mod2Knob", param::MatrixAmount(5)},
                 {"bendVCF", param::MatrixAmount(15)}};
  for (const auto& amount : amounts) {
    if (name == amount.name) Send(amount.p, v);
  }
}

void ZSynthWindow::KnobReset(Knob* knob) {
  for (PulseWidth& pw : pulse_widths_) {
    if (knob == pw.knob) {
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
  for (const auto& [name, dedicated] : dedicated_) {
    if (dedicated != knob) continue;
    {
      const QSignalBlocker blocker(knob);
      knob->setValue(64);
    }
    DedicatedKnobChanged(name, 64);
    return;
  }
}

void ZSynthWindow::SliderChanging(int p, int v) {
  if (p == param::kLfo1Delay || p == param::kLfo2Delay) {
    SetToggle(p == param::kLfo1Delay ? "LFO1Rtrig" : "LFO2Rtrig", false, 0);
  }
  if (p == param::kLfo1Rate || (p == param::kLfo2Rate && toggles_.at("LFO2Lock").flag == 0)) {
    QTimer* timer = timer_[p == param::kLfo1Rate ? 0 : 1];
    timer->stop();
    timer->setInterval(LedInterval(v));
    timer->start();
  }
  if (p == wave_envelope::Level(3)) Send(wave_envelope::Level(4), v);
}

void ZSynthWindow::RunSlider(int p) {
  ParameterControl* control = sliders_.at(p);
  const int v = control->Value();
  SliderChanging(p, v);
  Send(p, v);
  control->SetPanelText(QString::fromStdString(session_.workspace.tables.ValueText(p, v)));
}

void ZSynthWindow::FilterTypeChosen(int index) {
  const char* special = index == 5 ? "FM" : index == 6 ? "Span" : index == 9 ? "Width" : "";
  special_label_->setText(special);
  rows_.at("Xaxis").buttons[5]->setText(special);
  rows_.at("Yaxis").buttons[5]->setText(special);
  knobs_.at(param::kFilter1Special)->setVisible(*special != '\0');
}

void ZSynthWindow::PulseWidthMod(PulseWidth& pw, int index) {
  if (!IsLit(pw.wave_row, 1)) return;
  if (index < 4) {
    constexpr int kSources[] = {1, 4, 6, 5};
    Send(pw.source_p, kSources[index]);
    Send(pw.destination_p, pw.destination_value);
    Send(pw.amount_p, pw.knob->value() + 63);
    PulseWidthKnob(pw, pw.knob->value());
    Send(pw.width_p, index < 2 ? 30 : 2);
  } else {
    Send(pw.width_p, pw.knob->value());
    PulseWidthKnob(pw, pw.knob->value());
    Send(pw.amount_p, 64);
  }
  Light(pw.mod_row, index);
  pw.mode = index;
}

void ZSynthWindow::PulseWidthKnob(PulseWidth& pw, int v) {
  if (loading_ || !IsLit(pw.wave_row, 1)) return;
  if (pw.mode < 4) {
    Send(pw.amount_p, v + 63);
  } else {
    Send(pw.width_p, v);
  }
}

void ZSynthWindow::Lock() {
  QSlider* phase = sliders_.at(param::kLfo2Phase)->Slider();
  if (toggles_.at("LFO2Lock").flag == 0) {
    lfo2_label_->setText(QString::fromUtf8("  ø     Delay"));
    {
      // A locked phase is never "free" (0).
      const QSignalBlocker blocker(phase);
      phase->setMinimum(1);
    }
    RunSlider(param::kLfo2Phase);
    sliders_.at(param::kLfo2Rate)->hide();
    sliders_.at(param::kLfo2Phase)->show();
    SetToggle("LFO2Lock", true, 1);
    timer_[1]->stop();
  } else {
    lfo2_label_->setText("Rate Delay");
    {
      const QSignalBlocker blocker(phase);
      phase->setMinimum(0);
      phase->setValue(0);
    }
    RunSlider(param::kLfo2Phase);
    sliders_.at(param::kLfo2Phase)->hide();
    sliders_.at(param::kLfo2Rate)->show();
    SetToggle("LFO2Lock", false, 0);
    timer_[1]->start();
  }
}

void ZSynthWindow::DoubleClick(const std::string& name, int slider_p) {
  QSlider* attack = sliders_.at(slider_p)->Slider();
  {
    const QSignalBlocker blocker(attack);
    if (toggles_.at(name).flag == 0) {
      attack->setMinimum(0);
      if (attack->value() == 5) attack->setValue(0);
      SetToggle(name, false, 1);
    } else {
      attack->setMinimum(5);
      SetToggle(name, true, 0);
    }
  }
  RunSlider(slider_p);
}

void ZSynthWindow::GlideModeClicked() {
  const bool now_lit = toggles_.at("GlideMode").flag == 0;
  SetToggle("GlideMode", now_lit, now_lit ? 1 : 0);
  if (IsLit("GlideType", 0)) Send(param::kGlideType, now_lit ? 2 : 0);
  if (IsLit("GlideType", 1)) Send(param::kGlideType, now_lit ? 3 : 1);
}

void ZSynthWindow::RetriggerClicked(const std::string& name, int slider_p) {
  const bool now_lit = toggles_.at(name).flag == 0;
  {
    const QSignalBlocker blocker(sliders_.at(slider_p)->Slider());
    sliders_.at(slider_p)->Slider()->setValue(now_lit ? 1 : 0);
  }
  RunSlider(slider_p);
  SetToggle(name, now_lit, now_lit ? 1 : 0);
}

void ZSynthWindow::BlinkLed(QWidget* led) {
  const int i = led == led_[0] ? 0 : 1;
  led_flag_[i] = led_flag_[i] == 0 ? 1 : 0;
  Paint(led_[i], led_flag_[i] == 1 ? kLedOn : kLedOff);
  if (i == 0 && toggles_.at("LFO2Lock").flag == 1) {
    led_flag_[1] = led_flag_[0];
    Paint(led_[1], led_flag_[1] == 1 ? kLedOn : kLedOff);
  }
}

void ZSynthWindow::PadMoved(QPointF at, QSizeF size) {
  Send(param::MatrixAmount(13), PadAmountFromTop(at.y(), size.height()));
  Send(param::MatrixAmount(14), PadAmountFromLeft(at.x(), size.width()));
}

void ZSynthWindow::PadReleased() {
  Send(param::MatrixAmount(13), 64);
  Send(param::MatrixAmount(14), 64);
}

}  // namespace vexlo
