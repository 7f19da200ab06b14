/*
 * Builds the z101 front panel. Each Make call creates one knob or slider column for a Z101Panel
 * control, stores it in controls_, and routes its valueChanged to Moved. Moved asks panel_ for a
 * Step, which holds parameter sends and display text; Run sends these through the session's edit
 * path and shows the text on the LCD label. Load sets every control to P::Opening and resets
 * panel_, with loading_ raised so nothing is sent; it runs at construction and on close. The
 * bender and the X/Y pad skip panel_ and send pitch bend directly. The event filter handles the
 * bender's buttons and the SAW/SUB exclusion.
 */
#include "windows/sound/z101_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "core/edit_mode.h"
#include "core/parameter_numbers.h"
#include "widgets/knob.h"
#include "widgets/slider.h"
#include "widgets/xy_pad.h"
#include "windows/slider_focus.h"

namespace vexlo {

namespace {

using P = Z101Panel;
// Minimum height of plain sliders and the bender.
constexpr int kSliderHeight = 110;
// Fixed height of a two-position switch. Switches with more positions get half as much again, so
// 40 becomes 60.
constexpr int kSwitchHeight = 40;

// Column captions, centred over their control.
QLabel* Centred(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

// Every Make call must run before the filters are installed and before Load. Load indexes
// controls_ for every control number and touches bender_, which Performance creates.
Z101Window::Z101Window(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), SessionWindow(*this, session) {
  setObjectName("z101");
  setWindowTitle("z101");
  CloseOnEscape();

  lcd_ = new QLabel(this);
  lcd_->setObjectName("LCD");
  lcd_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lcd_->setAutoFillBackground(true);
  QPalette lcd_colours = lcd_->palette();
  lcd_colours.setColor(QPalette::Window, QColor(150, 190, 110));
  lcd_colours.setColor(QPalette::WindowText, QColor(20, 30, 20));
  lcd_->setPalette(lcd_colours);
  QFont lcd_font("Monospace");
  lcd_font.setStyleHint(QFont::TypeWriter);
  lcd_font.setPointSizeF(lcd_->font().pointSizeF() * 1.5);
  lcd_font.setBold(true);
  lcd_->setFont(lcd_font);
  // The width is fixed to fit the longest expected text plus 16 px, so the label does not resize
  // as texts change.
  lcd_->setFixedWidth(QFontMetrics(lcd_font).horizontalAdvance("Filter FM Off 100") + 16);
  lcd_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  auto* title = new QLabel("z101", this);
  QFont title_font = title->font();
  title_font.setBold(true);
  title_font.setItalic(true);
  title_font.setPointSizeF(title_font.pointSizeF() * 2.2);
  title->setFont(title_font);
  auto* initialize = new QPushButton("Initialize Patch", this);
  initialize->setObjectName("InitializePatch");
  connect(initialize, &QPushButton::clicked, this, &Z101Window::InitializePatch);
  auto* power = new QPushButton("Power", this);
  power->setObjectName("Power");
  // Power closes the window, and closeEvent then reloads the opening positions.
  connect(power, &QPushButton::clicked, this, &QWidget::close);

  auto* top = new QHBoxLayout;
  top->addWidget(title);
  top->addSpacing(20);
  top->addWidget(lcd_);
  top->addStretch(1);
  top->addWidget(initialize);
  top->addWidget(power);

  const auto on_off = QStringList{"On", "Off"};
  // Make parents each column to the window, and Section then moves it into the group box.
  QGroupBox* modulator = Section("MODULATOR", {Make(P::kRate, Kind::kSlider, "VSlider159", "RATE", {}, this),
                                               Make(P::kWave, Kind::kKnob, "Knob160", "WAVE", {}, this)});
  QGroupBox* vco = Section(
      "VCO", {Make(P::kVcoMod, Kind::kSlider, "VSlider205", "MOD", {}, this),
              Make(P::kRange, Kind::kKnob, "Knob1", "RNG", {}, this),
              Make(P::kPulseWidth, Kind::kSlider, "VSlider26", "PWM", {}, this),
              Make(P::kSource, Kind::kSwitch, "VSwitch1", "SRC", {"LFO", "Man", "Env"}, this),
              Make(P::kVcoFm, Kind::kKnob, "Knob7", "FM", {}, this),
              Make(P::kDetune, Kind::kKnob, "Knob13", "Detune", {}, this),
              Make(P::kSync, Kind::kSwitch, "VSwitch16", "Sync", on_off, this)});
  QGroupBox* mixer = Section("SOURCE MIXER", {Make(P::kPulse, Kind::kSlider, "VSlider47", "PULSE", {}, this),
                                              Make(P::kSaw, Kind::kSlider, "VSlider48", "SAW", {}, this),
                                              Make(P::kSub, Kind::kSlider, "VSlider49", "SUB", {}, this),
                                              Make(P::kSubRange, Kind::kSwitch, "VSwitch36", "RNG",
                                                   {"-1 Sqr", "-2 Sqr", "-2 Pulse"}, this),
                                              Make(P::kNoise, Kind::kSlider, "VSlider50", "NOISE", {}, this)});
  QGroupBox* vcf = Section("VCF", {Make(P::kFreq, Kind::kSlider, "VSlider62", "FREQ", {}, this),
                                   Make(P::kRes, Kind::kSlider, "VSlider63", "RES", {}, this),
                                   Make(P::kEnv, Kind::kSlider, "VSlider66", "ENV", {}, this),
                                   Make(P::kVcfMod, Kind::kSlider, "VSlider199", "MOD", {}, this),
                                   Make(P::kKey, Kind::kSlider, "VSlider65", "KEY", {}, this),
                                   Make(P::kFilterFm, Kind::kKnob, "Knob70", "FM", {}, this),
                                   Make(P::kFilterFmSwitch, Kind::kSwitch, "VSwitch64", "FM", on_off, this),
                                   Make(P::kPolarity, Kind::kSwitch, "VSwitch0", "Pol", {"+", "-"}, this),
                                   Make(P::kEdge, Kind::kSwitch, "VSwitch25", "Edge", on_off, this)});
  // The VCA switch has no caption. Make adds no caption label for it, and its tool tip stays
  // empty.
  QGroupBox* vca = Section("VCA", {Make(P::kVca, Kind::kSwitch, "VSwitch3", "", {"Env", "Gate"}, this)});
  QGroupBox* env = Section("ENV", {Make(P::kAttack, Kind::kSlider, "VSlider113", "A", {}, this),
                                   Make(P::kDecay, Kind::kSlider, "VSlider114", "D", {}, this),
                                   Make(P::kSustain, Kind::kSlider, "VSlider115", "S", {}, this),
                                   Make(P::kRelease, Kind::kSlider, "VSlider116", "R", {}, this),
                                   Make(P::kTrigger, Kind::kSwitch, "VSwitch117", "Trig", {"G+T", "Gate"}, this)});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  auto* first = new QHBoxLayout;
  first->addWidget(modulator);
  first->addWidget(vco);
  first->addWidget(mixer);
  layout->addLayout(first);
  auto* second = new QHBoxLayout;
  // Stretch factors 3:0:2: the VCF and ENV boxes share the spare width, and the VCA keeps its own
  // size.
  second->addWidget(vcf, 3);
  second->addWidget(vca, 0);
  second->addWidget(env, 2);
  layout->addLayout(second);
  layout->addWidget(Performance());

  // Only SAW and SUB need the filter, for their shared-parameter rule in eventFilter.
  controls_[P::kSaw]->installEventFilter(this);
  controls_[P::kSub]->installEventFilter(this);
  Load();
}

// Detaches this window as a filter before the QWidget base destructor deletes the children. This
// keeps events raised during their teardown away from eventFilter. Calling removeEventFilter on a
// control that never had the filter has no effect.
Z101Window::~Z101Window() {
  bender_->removeEventFilter(this);
  for (QAbstractSlider* control : controls_) control->removeEventFilter(this);
}

// Builds one labelled column for control c. The control's range comes from P::RangeOf, and its
// kind picks a knob, a vertical slider, a switch or a sideways selector. The control is registered
// in controls_[c] and feeds Moved. The column is parented to parent; Section may reparent it
// later.
QWidget* Z101Window::Make(P::Control c, Kind kind, const QString& name, const QString& caption,
                          const QStringList& labels, QWidget* parent) {
  auto* column = new QWidget(parent);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  const P::Range range = P::RangeOf(c);
  QAbstractSlider* control = nullptr;
  if (kind == Kind::kKnob) {
    auto* knob = new Knob(column);
    knob->SetCaption(caption);
    knob->setRange(range.min, range.max);
    // Wave and Range step through named choices, so one page step is one choice.
    knob->setPageStep(c == P::kWave || c == P::kRange ? 1 : 10);
    if (c == P::kWave) {
      // Positions are shown from index b - 5: b = 5 reads "Tri" and b = 8 reads "Noise". Any other
      // b gives QStringList::value's empty string.
      knob->SetValueText([](int b) { return QStringList{"Tri", "Sqr", "Rnd", "Noise"}.value(b - 5); });
    } else if (c == P::kRange) {
      knob->SetValueText([](int b) { return QStringList{"16'", "8'", "4'", "2'"}.value(b - 5); });
    } else if (c == P::kDetune) {
      // Detune reads as an offset from 64: 64 shows 0, and 0 shows -64.
      knob->SetValueText([](int b) { return QString::number(b - 64); });
    }
    // A right press puts the knob at its resting position with signals blocked, so Moved does not
    // run. Run then sends the panel's step itself, which also sends when the knob was already
    // resting.
    if (P::HasRestingPosition(c)) {
      connect(knob, &Knob::RightPressed, this, [this, knob, c] {
        {
          const QSignalBlocker blocker(knob);
          knob->setValue(P::RestingPosition(c));
        }
        Run(panel_.Move(c, P::RestingPosition(c)));
      });
    }
    layout->addWidget(knob, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    control = knob;
  } else {
    // An empty caption, as on the VCA switch, adds no label.
    if (!caption.isEmpty()) layout->addWidget(Centred(caption, column));
    auto* slider = new Slider(kind == Kind::kSideways ? Qt::Horizontal : Qt::Vertical, column);
    slider->setRange(range.min, range.max);
    // Plain sliders page by 10. On switches and sideways selectors, each step is one position.
    slider->setPageStep(kind == Kind::kSlider ? 10 : 1);
    if (kind == Kind::kSlider) {
      slider->setMinimumHeight(kSliderHeight);
      layout->addWidget(slider, 1, Qt::AlignHCenter);
    } else if (kind == Kind::kSwitch) {
      // A switch: its positions named beside it, the highest on top.
      slider->setFixedHeight(labels.size() > 2 ? kSwitchHeight * 3 / 2 : kSwitchHeight);
      auto* row = new QHBoxLayout;
      row->addWidget(slider);
      auto* names = new QVBoxLayout;
      for (const QString& text : labels) names->addWidget(new QLabel(text, column));
      row->addLayout(names);
      layout->addLayout(row);
      layout->addStretch(1);
    } else {
      // Forty pixels per position: three labels give a 120 px groove.
      slider->setFixedWidth(labels.size() * 40);
      layout->addWidget(slider, 0, Qt::AlignHCenter);
      auto* names = new QHBoxLayout;
      for (int i = 0; i < labels.size(); ++i) {
        auto* label = new QLabel(labels[i], column);
        // The first name sits at the left end and the last at the right, so they line up with the
        // groove's ends. A single label is left-aligned.
        label->setAlignment(i == 0 ? Qt::AlignLeft : i + 1 == labels.size() ? Qt::AlignRight : Qt::AlignCenter);
        names->addWidget(label);
      }
      layout->addLayout(names);
    }
    control = slider;
  }
  control->setObjectName(name);
  control->setToolTip(caption);
  // Only continuous controls get a SliderFocus. Switches and sideways selectors have none.
  if (kind == Kind::kSlider || kind == Kind::kKnob) new SliderFocus(*control, session_);
  // Every control reports to Moved, which ignores changes while loading_ is set.
  connect(control, &QAbstractSlider::valueChanged, this, [this, c](int b) { Moved(c, b); });
  controls_[c] = control;
  return column;
}

// Moves each column into a titled box and lays the columns out left to right, 8 px apart.
QGroupBox* Z101Window::Section(const QString& title, const std::vector<QWidget*>& columns) {
  auto* box = new QGroupBox(title, this);
  auto* layout = new QHBoxLayout(box);
  layout->setSpacing(8);
  for (QWidget* column : columns) {
    column->setParent(box);
    layout->addWidget(column);
  }
  return box;
}

// The bottom strip. It creates bender_, which Load and the destructor rely on.
QWidget* Z101Window::Performance() {
  auto* box = new QGroupBox(this);
  auto* layout = new QHBoxLayout(box);

  auto* levels = new QVBoxLayout;
  levels->addWidget(Make(P::kVolume, Kind::kKnob, "Knob77", "VOL", {}, box));
  levels->addWidget(Make(P::kTune, Kind::kKnob, "Knob208", "TUNE", {}, box));
  layout->addLayout(levels);
  auto* glide = new QVBoxLayout;
  glide->addWidget(Make(P::kPorta, Kind::kKnob, "Knob90", "PORTA", {}, box));
  glide->addWidget(Make(P::kPortaMode, Kind::kSideways, "HSlider88", "PORTA", {"Auto", "Off", "On"}, box));
  glide->addWidget(Make(P::kTranspose, Kind::kSideways, "HSlider1", "TRANS", {"L", "M", "H"}, box));
  layout->addLayout(glide);

  auto* depth = new QGroupBox("BENDER", box);
  auto* depth_layout = new QHBoxLayout(depth);
  depth_layout->addWidget(Make(P::kBendVco, Kind::kSlider, "VSlider211", "VCO", {}, depth));
  depth_layout->addWidget(Make(P::kBendVcf, Kind::kSlider, "VSlider214", "VCF", {}, depth));
  depth_layout->addWidget(Make(P::kBendLfo, Kind::kSlider, "VSlider217", "LFO", {}, depth));
  bender_ = new Slider(Qt::Vertical, depth);
  bender_->setObjectName("Bender");
  // 64 is the rest value. It is the value sent on left release and set by Load.
  bender_->setRange(0, 127);
  bender_->setMinimumHeight(kSliderHeight);
  bender_->setToolTip("Pitch bend; the right button pushes the LFO onto the pitch");
  bender_->installEventFilter(this);
  // Dragging sends every value as pitch bend. During Load, setting 64 is not sent.
  connect(bender_, &QSlider::valueChanged, this, [this](int v) {
    if (loading_) return;
    SendPitchBend(v);
    lcd_->setText("Bender");
  });
  auto* bender_column = new QVBoxLayout;
  bender_column->addWidget(Centred("Bend", depth));
  bender_column->addWidget(bender_, 1, Qt::AlignHCenter);
  depth_layout->addLayout(bender_column);
  auto* pad = new XyPad(depth);
  pad->setObjectName("SSFrame20");
  pad->setToolTip("X/Y Bender");
  // Only the pad's vertical position bends; PadAt maps it through PadAmountFromTop.
  connect(pad, &XyPad::Held, this, [this](QPointF at, QSizeF size, bool pressed) {
    PadAt(at.y(), size.height(), pressed ? "X/Y Bender " : "X/Y Bender");
  });
  // Letting go of the pad re-centres the bend at 64.
  connect(pad, &XyPad::Released, this, [this] { SendPitchBend(64); });
  depth_layout->addWidget(pad);
  layout->addWidget(depth);

  auto* effects = new QGroupBox(box);
  auto* effects_layout = new QGridLayout(effects);
  const auto on_off = QStringList{"On", "Off"};
  effects_layout->addWidget(Make(P::kChorus, Kind::kSwitch, "VSwitch82", "Chorus", on_off, effects), 0, 0);
  effects_layout->addWidget(Make(P::kDistort, Kind::kSwitch, "VSwitch76", "Distort", on_off, effects), 0, 1);
  effects_layout->addWidget(Make(P::kDigital, Kind::kSwitch, "VSwitch55", "Digital", on_off, effects), 0, 2);
  layout->addWidget(effects);

  auto* voice = new QGroupBox(box);
  auto* voice_layout = new QGridLayout(voice);
  voice_layout->addWidget(Make(P::kMono, Kind::kSideways, "HSlider108", "Mono", {"Poly", "Mono"}, voice), 0, 0);
  voice_layout->addWidget(
      Make(P::kVoice, Kind::kSideways, "HSlider109", "Voice", {"Normal", "Dual", "Unison"}, voice), 0, 1);
  voice_layout->addWidget(Make(P::kFat, Kind::kSideways, "HSlider110", "Fat", {"Slim", "Chubby", "Fat"}, voice), 1, 0);
  voice_layout->addWidget(
      Make(P::kWide, Kind::kSideways, "HSlider112", "Wide", {"Narrow", "Wide", "Pan"}, voice), 1, 1);
  layout->addWidget(voice);
  layout->addStretch(1);
  return box;
}

// Setting the controls fires valueChanged, but Moved returns while loading_ is set, so panel_ sees
// nothing. panel_ is then replaced by a fresh Z101Panel whose state matches the opening positions.
// The enable states follow the opening values of the FM switch and Voice.
void Z101Window::Load() {
  loading_ = true;
  for (int c = 0; c < P::kControlCount; ++c) {
    const auto control = static_cast<P::Control>(c);
    controls_[c]->setValue(P::Opening(control));
  }
  panel_ = Z101Panel();
  bender_->setValue(64);
  controls_[P::kFilterFm]->setEnabled(P::Opening(P::kFilterFmSwitch) == 1);
  controls_[P::kFat]->setEnabled(P::Opening(P::kVoice) != 0);
  controls_[P::kWide]->setEnabled(P::Opening(P::kVoice) != 0);
  lcd_->clear();
  loading_ = false;
}

// Only the caption changes. The controls keep the panel's own positions.
void Z101Window::Refresh() {
  const Workspace& ws = session_.workspace;
  setWindowTitle(QString::fromStdString(CaptionInMode("z101", ws, ws.current_instrument)));
}

// Hands the initial record to the edit path. The controls are not moved here.
void Z101Window::InitializePatch() {
  session_.edit_path.Listen(Z101InitialRecord(), SoundOrigin::Other("z101 initial sound", Z101InitialRecord()));
}

// The FM knob is enabled only while the FM switch is at 1. A Voice value of 1 enables Fat and
// Wide, 0 disables them, and 2 leaves them as they were.
void Z101Window::Moved(P::Control c, int b) {
  if (loading_) return;
  Run(panel_.Move(c, b));
  if (c == P::kFilterFmSwitch) controls_[P::kFilterFm]->setEnabled(b == 1);
  if (c == P::kVoice && b != 2) {
    controls_[P::kFat]->setEnabled(b == 1);
    controls_[P::kWide]->setEnabled(b == 1);
  }
}

// Sends go out in the step's order. An empty step.lcd clears the display.
void Z101Window::Run(const P::Step& step) {
  for (const ParameterValue& send : step.sends) session_.edit_path.SendParameter(send.p, send.v);
  lcd_->setText(QString::fromStdString(step.lcd));
}

// 0xE0 is the MIDI pitch-bend status, with the transmit channel added; a channel of 0 gives 0xE0.
// The data bytes are 0 and v, so v = 64 is the centre.
void Z101Window::SendPitchBend(int v) {
  session_.ports.Output().SendChannel(0xE0 + session_.workspace.settings.transmit_channel, 0, v);
}

// The bend comes from the height within the pad, then the display shows lcd.
void Z101Window::PadAt(double y, double height, const char* lcd) {
  SendPitchBend(PadAmountFromTop(y, height));
  lcd_->setText(lcd);
}

// Only mouse presses and releases are examined; every other event passes straight to QWidget.
bool Z101Window::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  if (!press && !release) return QWidget::eventFilter(watched, event);
  const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
  if (watched == bender_) {
    if (button == Qt::RightButton) {
      // The right button pushes the LFO onto the pitch while it is held.
      Run(P::Step{{{param::MatrixSource(8), press ? 4 : 0}}, press ? "Push" : ""});
      return true;
    }
    if (release && button == Qt::LeftButton) {
      // Back to the middle, which is sent once.
      {
        // Blocked so the valueChanged handler does not also send and write "Bender"; the single
        // send follows.
        const QSignalBlocker blocker(bender_);
        bender_->setValue(64);
      }
      SendPitchBend(64);
    }
  }
  // SAW and SUB share one parameter: taking either leaves the other at 0.
  if (press && button == Qt::LeftButton && (watched == controls_[P::kSaw] || watched == controls_[P::kSub])) {
    QAbstractSlider* other = controls_[watched == controls_[P::kSaw] ? P::kSub : P::kSaw];
    other->setValue(0);
  }
  return QWidget::eventFilter(watched, event);
}

void Z101Window::closeEvent(QCloseEvent* event) {
  // Closing unloads the panel: the next opening starts from the opening positions.
  Load();
  QWidget::closeEvent(event);
}

void Z101Window::mousePressEvent(QMouseEvent* event) {
  // In Multi mode, a right press on the background offers the instrument switch at the cursor.
  // Other presses only go to QWidget.
  if (event->button() == Qt::RightButton && InMultiMode(session_.workspace)) {
    session_.windows.InstrumentSwitch(*this, kTag, event->globalPosition().toPoint());
  }
  QWidget::mousePressEvent(event);
}

}  // namespace vexlo
