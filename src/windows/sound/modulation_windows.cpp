/*
 * Supplies the texts of the modulation matrix and modifier lists and builds both windows on
 * RoutingWindow's shared parts. Each window registers its choosers first, cut to the parameter's
 * maximum, then adds one panel per list parameter and one bar per amount, and ends with the shared
 * buttons. The matrix window marks the last chosen panel and resets amounts to 64; the modifiers
 * window resets everything to 0 and, through AfterShowing, swaps a modifier's second source for
 * its parameter bar when its type calls for it.
 */
#include "windows/sound/modulation_windows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "widgets/panel_label.h"
#include "windows/parameter_control.h"

namespace vexlo {

// Each list is built once, on first call, and returned by reference; an entry's position is the
// parameter value it names, so order matters.
const std::vector<std::string>& MatrixSources() {
  static const std::vector<std::string> texts = {
      " OFF", "LFO1", "LFO1 * Modwheel", "LFO1 * Aftertouch", "LFO2", "Filter Envelope", "Amplifier Envelope",
      "Wave Envelope", "Free Envelope", "Key Follow", "Keytrack", "Velocity", "Release Velocity", "Aftertouch",
      "Poly Pressure", "Pitch Bend", "Modwheel", "Sustain Control", "Foot Control", "Breath Control", "Control w",
      "Control X", "Control y", "Control z", "Control Delay", "Modofier #1", "Modofier #2", "Modofier #3",
      "Modofier #4", "MIDI Clock", "Minimum", "Maximum"};
  return texts;
}

const std::vector<std::string>& MatrixDestinations() {
  static const std::vector<std::string> texts = {
      "Pitch", "Osc 1 Pitch", "Osc 2 Pitch", "Wave 1 Pos", "Wave 2 Pos", "Mix Wave 1", "Mix Wave 2", "Mix Ringmod",
      "Mix Noise", "Filter 1 Cutoff", "Filter 1 Resonance", "Filter 2 Cutoff", "Volume", "Panning",
      "Filter Env Attack", "Filter Env Decay", "Filter Env Sustain", "Filter Env Release", "Amlifier Env Attack",
      "Amlifier Env Decay", "Amplifier Env Sustain", "Amplifier Env Release", "Wave Envelope Times",
      "Wave Envelope Levels", "Free Envelope Times", "Free Envelope Levels", " LFO1 Rate", " LFO1 Level",
      " LFO2 Rate", " LFO2 Level", "Mod #1 Amount", "Mod #2 Amount", "Mod #3 Amount", "Mod #4 Amount",
      " FM Amount", "F1 Extra (Wave/BP offset/Osc2 FM/S&H Rate)"};
  return texts;
}

const std::vector<std::string>& ModifierSources() {
  static const std::vector<std::string> texts = {
      "OFF", "LFO 1", "LFO 1 by Mod Wh", "LFO 1 by After", "LFO 2", "Filter Env", "Amplifier Env", "Wave Env",
      "Free Env", "Key Follow", "Keytrack", "Velocity", "Release Vel", "Aftertouch", "Poly Press", "Pitch Bend",
      "Modwheel", "Sustain Ctrl", "Foot Control", "Breath Ctrl", "Control W", "Control X", "Control Y",
      "Control Z", "Control Delay", "Modifier 1", "Modifier 2", "Modifier 3", "Modifier 4", "MIDI Clock",
      "Minimum", "Maximum"};
  return texts;
}

const std::vector<std::string>& ModifierTypes() {
  static const std::vector<std::string> texts = {
      "Addition",  "Subtraction", "Multiplication", "Division",      "Bitwise XOR",    "Bitwise OR",
      "Bitwise AND", "Sample and Hold", "Ramp",     "Switch",        "Absolute value", "Min value",
      "Max value", "Lag processor", "Control filter", "Differentiator"};
  return texts;
}

// Against ModifierTypes, 7 to 10 are Sample and Hold, Ramp, Switch and Absolute value, and 13 to
// 15 are Lag processor, Control filter and Differentiator; any other value, including negatives
// and 16 up, gives false.
bool ModifierTypeUsesParameter(int type) { return (type >= 7 && type <= 10) || (type >= 13 && type <= 15); }

namespace {

// A horizontal bar with its number panel; the right button on the panel sets `neutral`.
SectionRow Bar(int p, std::string tip, int neutral, PanelText panel) {
  SectionRow row;
  row.p = p;
  row.tool_tip = std::move(tip);
  row.horizontal = true;
  row.neutral = neutral;
  row.neutral_on_panel = true;
  row.panel = std::move(panel);
  row.controller_slider = true;
  return row;
}

// Shows the stored value offset by 64: 64 reads 0, 0 reads -64 and 127 reads 63.
PanelText Minus64() {
  return [](const ParameterTable&, int v) { return std::to_string(v - 64); };
}

}  // namespace

ModulationMatrixWindow::ModulationMatrixWindow(Session& session, QWidget* parent)
    : RoutingWindow({WindowId::kModulationMatrix, "Modulation Matrix(Inst ", 18, param::kMatrixFirst,
                     param::MatrixDestination(param::kMatrixSlots - 1)},
                    session, parent) {
  // Makes Choose paint the panel just set blue until another choice clears it.
  mark_chosen_ = true;
  const ParameterTable& tables = session_.workspace.tables;
  // Two choosers serve every row, one shared by all source panels and one by all destination
  // panels, each cut to what slot 0's parameter allows.
  const int sources = AddChooser(MatrixSources(), tables.ParameterMax(param::MatrixSource(0)));
  const int destinations = AddChooser(MatrixDestinations(), tables.ParameterMax(param::MatrixDestination(0)));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Source", this), 0, 1);
  grid->addWidget(new QLabel("Destination", this), 0, 2);
  grid->addWidget(new QLabel("Level", this), 0, 3);
  for (int k = 0; k < param::kMatrixSlots; ++k) {
    auto* label = new QLabel(QString(" MOD %1").arg(k + 1), this);
    label->setObjectName(QString("modno%1").arg(k));
    grid->addWidget(label, k + 1, 0);
    // The right button on either panel sends 0, while the amount's neutral 64 is the value Minus64
    // shows as 0.
    grid->addWidget(AddPanel(param::MatrixSource(k), sources, 0), k + 1, 1, Qt::AlignVCenter);
    grid->addWidget(AddPanel(param::MatrixDestination(k), destinations, 0), k + 1, 2, Qt::AlignVCenter);
    ParameterControl* amount = AddControl(Bar(param::MatrixAmount(k), "Amount", 64, Minus64()));
    amount->Slider()->setMinimumWidth(160);
    grid->addWidget(amount, k + 1, 3);
  }
  grid->setColumnStretch(3, 1);
  layout->addLayout(grid);
  layout->addLayout(Buttons());
}

// With the source, amount, destination order from kMatrixFirst, offset 1 of each triple is the
// amount: kMatrixFirst + 4 gives 4 % 3 = 1 and resets to 64, while kMatrixFirst + 3 gives 0 and
// resets to 0.
int ModulationMatrixWindow::ResetValue(int p) const { return (p - param::kMatrixFirst) % 3 == 1 ? 64 : 0; }

ModifiersWindow::ModifiersWindow(Session& session, QWidget* parent)
    : RoutingWindow({WindowId::kModifiers, "Modifiers (Inst ", 4, kDelaySource, Parameter(kModifiers - 1)}, session,
                    parent) {
  const ParameterTable& tables = session_.workspace.tables;
  const int sources = AddChooser(ModifierSources(), tables.ParameterMax(Source1(0)));
  const int types = AddChooser(ModifierTypes(), tables.ParameterMax(Type(0)));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const char* const headers[] = {"Source 1", "Source 2", "Type", "Parameter"};
  for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(headers[c], this), 0, c + 1);
  for (int j = 0; j < kModifiers; ++j) {
    auto* label = new QLabel(QString("Modifier %1").arg(j + 1), this);
    label->setObjectName(QString("modno%1").arg(j));
    grid->addWidget(label, j + 1, 0);
    grid->addWidget(AddPanel(Source1(j), sources, 0), j + 1, 1, Qt::AlignVCenter);
    grid->addWidget(AddPanel(Source2(j), sources, 0), j + 1, 2, Qt::AlignVCenter);
    // With no neutral, the right button on a type panel sends nothing.
    grid->addWidget(AddPanel(Type(j), types, std::nullopt), j + 1, 3, Qt::AlignVCenter);
    ParameterControl* parameter = AddControl(Bar(Parameter(j), "Parameter", 0, nullptr));
    parameter->Slider()->setMinimumWidth(140);
    grid->addWidget(parameter, j + 1, 4);
  }
  grid->setColumnStretch(4, 1);
  grid->setColumnMinimumWidth(4, 160);
  layout->addLayout(grid);
  auto* delay = new QGroupBox(this);
  // Continues the modno0 to modno3 names given to the modifier labels.
  delay->setObjectName("modno4");
  auto* delay_row = new QGridLayout(delay);
  delay_row->addWidget(new QLabel("Delayed Modifier:", delay), 0, 0);
  PanelLabel* delay_source = AddPanel(kDelaySource, sources, 0);
  delay_source->setToolTip("Modifier to be delayed");
  delay_row->addWidget(delay_source, 0, 1, Qt::AlignVCenter);
  delay_row->addWidget(new QLabel("Delay Time:", delay), 0, 2);
  ParameterControl* time = AddControl(Bar(kDelayTime, "Delay time before modifier starts", 0, nullptr));
  time->Slider()->setMinimumWidth(140);
  delay_row->addWidget(time, 0, 3, Qt::AlignVCenter);
  delay_row->setColumnStretch(3, 1);
  layout->addWidget(delay);
  layout->addStretch(1);
  layout->addLayout(Buttons());
}

void ModifiersWindow::AfterShowing(int p) {
  // Only the type parameters pass: 178, 182, 186 and 190 are Type(0) to Type(3), while for example
  // 179 leaves 1 after modulo 4 and returns.
  if (p < Type(0) || (p - Type(0)) % 4 != 0) return;
  // Source2 sits at p - 1 and Parameter at p + 1, so one of the two is visible: Type(1), 182, at
  // value 8 hides panel 181 and shows bar 183, and at value 0 does the reverse.
  const bool parameter = ModifierTypeUsesParameter(Value(p));
  Panel(p - 1)->setVisible(!parameter);
  Control(p + 1)->setVisible(parameter);
}

}  // namespace vexlo
