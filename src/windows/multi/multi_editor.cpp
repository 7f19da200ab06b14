/*
 * Builds a top-level window that edits the multi under edit. It shows one row per instrument: the
 * sound name, a status box, scroll bar and panel pairs, and output and arpeggiator panels. It also
 * shows velocity and keyboard zone pictures with low and high panels, and the multi's name,
 * controllers, tempo and volume. Every control reads ws_.edit_multi through Value and writes only
 * through Change, which hands the value to session_.edit_path. MultiParameterChanged redraws the
 * affected row or common control, and the Show methods set controls under QSignalBlocker so
 * redrawing sends nothing back. Zone drags set values locally and are sent on release.
 */
#include "windows/multi/multi_editor.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "core/edit_mode.h"
#include "core/texts.h"
#include "core/window_id.h"
#include "multi/edit_multi.h"
#include "multi/multi_ops.h"
#include "multi/multi_record.h"
#include "widgets/panel_label.h"
#include "widgets/slider.h"
#include "windows/multi/zone_picture.h"
#include "windows/slider_focus.h"

namespace vexlo {

namespace {

const QColor kNameColor(0, 255, 255);    // cyan
const QColor kSelectedColor(0, 255, 0);  // green
const QColor kNameBackground(24, 24, 24);
// Pixel width of each instrument value scroll bar; the multi's controller and tempo bars use twice
// this.
constexpr int kScrollWidth = 64;
// Velocity zones start at 1, not 0: this is the velocity picture's floor and the value a reset of
// a velocity low end sends.
constexpr int kVelocityLowest = 1;

// Record names are raw bytes; Latin-1 maps each byte to one character, so a name keeps its byte
// length on screen.
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
// Texts built by the core helpers go through UTF-8, the std::string conversion Qt uses.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// What the panel of instrument value n shows for v.
QString ValueText(int n, int v) {
  // Turns the stored byte into its shown text. Channel 0 is "Glb", 1 is "Omn", 5 is "4". Transpose
  // and detune are offset by 64, so 52 shows "-12". Arpeggiator 0 or below is "Off", 3 is "Snd",
  // others are the number. Key ends use note names while the byte indexes NoteNames(). Velocity
  // ends and the rest fall to the plain number.
  switch (n) {
    case kInstChannel:
      if (v == 0) return "Glb";
      if (v == 1) return "Omn";
      return QString::number(v - 1);
    case kInstTranspose:
    case kInstDetune: return QString::number(v - 64);
    case kInstPanning: return Text(MultiPanningText(v));
    case kInstPanModulation: return Text(MultiPanModText(v));
    case kInstOutput: return Text(MultiOutputText(v));
    case kInstArpeggiator:
      if (v <= 0) return "Off";
      return v == 3 ? QString("Snd") : QString::number(v);
    case kInstKeyLow:
    case kInstKeyHigh:
      return v >= 0 && v < static_cast<int>(NoteNames().size()) ? Text(NoteNames()[v]) : QString::number(v);
    default: return QString::number(v);
  }
}

// Without autofill a QLabel leaves its Window role unpainted, so the dark background would not
// show.
void Paint(QLabel* label, const QColor& text) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Window, kNameBackground);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

// A centred value panel with a fixed text width that reports clicks; Clicked and RightPressed
// drive the edits.
PanelLabel* Panel(const QString& name, int width, QWidget* parent) {
  auto* panel = new PanelLabel(parent);
  panel->setObjectName(name);
  panel->setAlignment(Qt::AlignCenter);
  panel->SetFixedTextWidth(width);
  panel->SetClickable(true);
  return panel;
}

QScrollBar* Scroll(const QString& name, int min, int max, QWidget* parent) {
  auto* scroll = new QScrollBar(Qt::Horizontal, parent);
  scroll->setObjectName(name);
  scroll->setRange(min, max);
  // The page step is an eighth of the range, at least 1: 0..127 gives 15, and 0..2 gives 1.
  scroll->setPageStep(std::max(1, (max - min) / 8));
  scroll->setFixedWidth(kScrollWidth);
  // A value control: it takes the focus as a slider does, and the arrow keys move it.
  scroll->setFocusPolicy(Qt::StrongFocus);
  return scroll;
}

}  // namespace

// Built once. The order sets the grid's scroll columns and the index k shared by Row::scrolls,
// Row::panels and ScrollChanged. The transpose range 16..112 shows as -48..+48 after the 64
// offset.
const std::vector<MultiEditor::ScrollColumn>& MultiEditor::Columns() {
  static const std::vector<ScrollColumn> columns = {
      {"ChnV", "InsCh", kInstChannel, 0, 17},         {"volp", "InsVol", kInstVolume, 0, 127},
      {"PanV", "InsPan", kInstPanning, 0, 127},       {"PmV", "InsPmd", kInstPanModulation, 0, 2},
      {"TrnV", "InsTrn", kInstTranspose, 16, 112},    {"DetV", "InsDtn", kInstDetune, 0, 127},
  };
  return columns;
}

MultiEditor::MultiEditor(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session), ws_(session.workspace) {
  setObjectName("multi-edit");
  setWindowTitle("Multi Edit");
  Build();
}

// The SliderFocus loop must come after the three Build calls, since findChildren only finds
// controls that already exist.
void MultiEditor::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildInstrumentTable());
  auto* zones = new QHBoxLayout;
  zones->addWidget(BuildZones(false), 1);
  zones->addWidget(BuildZones(true), 1);
  layout->addLayout(zones);
  layout->addWidget(BuildMultiControls());
  // With the focus, each slider and scroll bar is the one an external controller moves.
  for (QAbstractSlider* control : findChildren<QAbstractSlider*>()) new SliderFocus(*control, session_);
}

QWidget* MultiEditor::BuildInstrumentTable() {
  auto* box = new QGroupBox("Instruments", this);
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  const QFontMetrics metrics(font());
  // Panels are wide enough for a text such as "R63" plus a small margin.
  const int panel_width = metrics.horizontalAdvance("R63") + 10;
  // Indexed by grid column. Each empty string is the panel beside a scroll bar, so the list must
  // follow Columns() with the output panel inserted after the channel: Channel 3, its panel 4, Out
  // 5, Volume 6, and so on to Arp 16.
  const QStringList titles = {"", "Sound", "On", "Channel", "", "Out", "Volume", "", "Pan", "", "Pan Mod", "",
                              "Transpose", "", "Detune", "", "Arp"};
  for (int c = 0; c < titles.size(); ++c) {
    if (!titles[c].isEmpty()) grid->addWidget(new QLabel(titles[c], box), 0, c);
  }
  for (int i = 0; i < kInstrumentCount; ++i) {
    Row& row = rows_[i];
    const int r = i + 1;
    int c = 0;
    grid->addWidget(new QLabel(QString::number(i + 1), box), r, c++);
    row.name = new PanelLabel(box);
    row.name->setObjectName(QString("InsNam%1").arg(i));
    row.name->SetFixedTextWidth(metrics.horizontalAdvance(" A128  WWWWWWWWWWWWWWWW") + 8);
    row.name->SetClickable(true);
    row.name->setToolTip("Choose the sound of this instrument");
    // A left click selects the instrument and opens sound selection; a right press opens the
    // channels menu at the press point.
    connect(row.name, &PanelLabel::Clicked, this, [this, i] { NameClicked(i); });
    connect(row.name, &PanelLabel::RightPressed, this,
            [this, i](const QPoint& global) { session_.windows.ChannelsMenu(i, global); });
    grid->addWidget(row.name, r, c++);
    row.status = new QCheckBox(box);
    row.status->setObjectName(QString("InsStt%1").arg(i));
    // QCheckBox::clicked fires only on a user's click, so only clicks send the status.
    connect(row.status, &QCheckBox::clicked, this,
            [this, i](bool checked) { Change(i, kInstStatus, checked ? 1 : 0); });
    grid->addWidget(row.status, r, c++);
    const auto& columns = Columns();
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const ScrollColumn& column = columns[k];
      // Object names are the column prefix plus the instrument index, for example "volp3" for
      // instrument 4's volume bar.
      auto* scroll = Scroll(QString("%1%2").arg(column.scroll).arg(i), column.min, column.max, box);
      auto* panel = Panel(QString("%1%2").arg(column.panel).arg(i), panel_width, box);
      const int n = column.n;
      const int index = static_cast<int>(k);
      // The column index is captured rather than n; ScrollChanged maps it back through Columns().
      connect(scroll, &QScrollBar::valueChanged, this, [this, i, index](int v) { ScrollChanged(i, index, v); });
      connect(panel, &PanelLabel::Clicked, this, [this, i, n] { PanelClicked(i, n, Qt::LeftButton); });
      // Right presses pass through, but PanelClicked acts on them only for the transposition.
      connect(panel, &PanelLabel::RightPressed, this, [this, i, n] { PanelClicked(i, n, Qt::RightButton); });
      row.scrolls.push_back(scroll);
      row.panels.push_back(panel);
      grid->addWidget(scroll, r, c++);
      grid->addWidget(panel, r, c++);
      // The output panel stands after the channel.
      if (n == kInstChannel) {
        row.output = Panel(QString("InsOut%1").arg(i), panel_width, box);
        // The output panel has no scroll bar and takes only left clicks; PanelClicked toggles it.
        connect(row.output, &PanelLabel::Clicked, this, [this, i] { PanelClicked(i, kInstOutput, Qt::LeftButton); });
        grid->addWidget(row.output, r, c++);
      }
    }
    // The arpeggiator panel likewise has no scroll bar and is toggled by a left click.
    row.arp = Panel(QString("Arp%1").arg(i), panel_width, box);
    connect(row.arp, &PanelLabel::Clicked, this, [this, i] { PanelClicked(i, kInstArpeggiator, Qt::LeftButton); });
    grid->addWidget(row.arp, r, c++);
  }
  return box;
}

// Builds the keyboard (keys true) or velocity zone group. Both use the same layout: low panels,
// the picture, high panels.
QWidget* MultiEditor::BuildZones(bool keys) {
  auto* box = new QGroupBox(keys ? "Keyboard Zones" : "Velocity Zones", this);
  box->setToolTip("Left button: drag the bottom of a zone; right button: its top");
  auto* layout = new QHBoxLayout(box);
  const QFontMetrics metrics(font());
  const int panel_width = metrics.horizontalAdvance("C#-2") + 10;
  const int row_height = metrics.height() + 6;
  auto* picture = new ZonePicture(box);
  picture->setObjectName(keys ? "KbdPic" : "VelPic");
  // One picture line per instrument at row_height, matching the fixed panel heights and zero
  // spacing, so each line sits beside its two panels.
  picture->setFixedHeight(row_height * kInstrumentCount);
  picture->SetLowest(keys ? 0 : kVelocityLowest);
  (keys ? key_picture_ : velocity_picture_) = picture;
  // Pressing any line makes that instrument current, here and in both pictures.
  connect(picture, &ZonePicture::Pressed, this, [this](int i) {
    ws_.current_instrument = i;
    ShowSelectedInstrument();
  });
  connect(picture, &ZonePicture::Dragged, this,
          [this, keys](int i, Qt::MouseButton button, int x) { ZoneDragged(keys, i, button, x); });
  connect(picture, &ZonePicture::Released, this,
          [this, keys](int i, Qt::MouseButton button) { ZoneReleased(keys, i, button); });

  auto* lows = new QVBoxLayout;
  auto* highs = new QVBoxLayout;
  for (auto* column : {lows, highs}) column->setSpacing(0);
  const int low_n = keys ? kInstKeyLow : kInstVelocityLow;
  const int high_n = keys ? kInstKeyHigh : kInstVelocityHigh;
  for (int i = 0; i < kInstrumentCount; ++i) {
    auto* low = Panel(QString(keys ? "InsLK%1" : "InsLV%1").arg(i), panel_width, box);
    auto* high = Panel(QString(keys ? "InsHK%1" : "InsHV%1").arg(i), panel_width, box);
    for (PanelLabel* panel : {low, high}) panel->setFixedHeight(row_height);
    low->setToolTip(keys ? "Click: lowest key C-2" : "Click: lowest velocity 1");
    high->setToolTip(keys ? "Click: highest key G8" : "Click: highest velocity 127");
    // Clicking an end panel resets that end through ZoneReset, sending the full-range value.
    connect(low, &PanelLabel::Clicked, this, [this, i, low_n] { ZoneReset(i, low_n); });
    connect(high, &PanelLabel::Clicked, this, [this, i, high_n] { ZoneReset(i, high_n); });
    (keys ? rows_[i].key_low : rows_[i].velocity_low) = low;
    (keys ? rows_[i].key_high : rows_[i].velocity_high) = high;
    lows->addWidget(low);
    highs->addWidget(high);
  }
  layout->addLayout(lows);
  layout->addWidget(picture, 1, Qt::AlignTop);
  layout->addLayout(highs);
  return box;
}

QWidget* MultiEditor::BuildMultiControls() {
  auto* box = new QGroupBox("Multi", this);
  auto* layout = new QHBoxLayout(box);

  auto* left = new QVBoxLayout;
  auto* name_line = new QHBoxLayout;
  number_ = new QLabel(box);
  number_->setObjectName("CurMltN");
  name_box_ = new QLineEdit(box);
  name_box_->setObjectName("CurMltT");
  // The box cannot hold more characters than the record's name field.
  name_box_->setMaxLength(kMultiNameLength);
  name_box_->setMinimumWidth(name_box_->fontMetrics().horizontalAdvance("WWWWWWWWWWWWWWWW") / 2 + 40);
  connect(name_box_, &QLineEdit::textEdited, this, &MultiEditor::NameEdited);
  // Ending the edit lets the next keystroke start a new undo step in NameEdited.
  connect(name_box_, &QLineEdit::editingFinished, this, [this] { renaming_ = false; });
  name_line->addWidget(new QLabel("Multi", box));
  name_line->addWidget(number_);
  name_line->addWidget(name_box_, 1);
  left->addLayout(name_line);

  auto* controls = new QGridLayout;
  const QFontMetrics metrics(font());
  const int panel_width = metrics.horizontalAdvance(" W:GLB") + 12;
  for (int k = 0; k < 4; ++k) {
    // The top of the range stands for "use the global controller", shown as "Glb" by
    // ControllerChanged.
    auto* scroll = Scroll(QString("Mcon%1").arg(k + 1), 0, kMultiUseGlobalController, box);
    scroll->setFixedWidth(kScrollWidth * 2);
    auto* panel = Panel(QString("Mltwxyz%1").arg(k + 1), panel_width, box);
    panel->SetClickable(false);
    panel->setToolTip("Right button: the controller's usual number");
    connect(scroll, &QScrollBar::valueChanged, this, [this, k](int v) { ControllerChanged(k, v); });
    // Sets W to 20, X to 21, Y to 22 and Z to 23. If the value changes, valueChanged carries it
    // through ControllerChanged and out.
    connect(panel, &PanelLabel::RightPressed, this, [this, k] { controllers_[k]->setValue(20 + k); });
    controllers_[k] = scroll;
    controller_panels_[k] = panel;
    // Two by two: controllers 0 and 1 fill row 0, 2 and 3 fill row 1, each as a panel then its
    // bar.
    controls->addWidget(panel, k / 2, (k % 2) * 2);
    controls->addWidget(scroll, k / 2, (k % 2) * 2 + 1);
  }
  tempo_ = Scroll("ArpV", 0, 121, box);
  tempo_->setFixedWidth(kScrollWidth * 2);
  tempo_panel_ = Panel("ArpMp", metrics.horizontalAdvance("288 bpm") + 12, box);
  tempo_panel_->SetClickable(false);
  // Every user move goes out at once; ShowCommon blocks this signal while redrawing.
  connect(tempo_, &QScrollBar::valueChanged, this,
          [this](int v) { Change(kMultiCommonLocation, kMultiArpTempo, v); });
  controls->addWidget(new QLabel("Arp Tempo", box), 2, 0);
  controls->addWidget(tempo_panel_, 2, 1);
  controls->addWidget(tempo_, 2, 2, 1, 2);
  left->addLayout(controls);
  layout->addLayout(left);

  auto* volume = new QVBoxLayout;
  volume_ = new Slider(Qt::Vertical, box);
  volume_->setObjectName("Mltvol");
  volume_->setRange(0, 127);
  volume_->setMinimumHeight(70);
  connect(volume_, &QSlider::valueChanged, this, [this](int v) {
    // Moves made while ws_.refreshing is set are not sent.
    if (!ws_.refreshing) Change(kMultiCommonLocation, kMultiVolume, v);
  });
  volume_text_ = new QLabel(box);
  volume_text_->setObjectName("Mltvp");
  volume_text_->setAlignment(Qt::AlignCenter);
  volume->addWidget(new QLabel("Volume", box), 0, Qt::AlignHCenter);
  volume->addWidget(volume_, 1, Qt::AlignHCenter);
  volume->addWidget(volume_text_);
  layout->addLayout(volume);

  auto* buttons = new QGridLayout;
  // Each button opens its window by id through WindowButton.
  buttons->addWidget(WindowButton("WriComC", "Write Multi", "Write Multi to Microwave.", WindowId::kWriteMulti), 0, 0);
  buttons->addWidget(WindowButton("SSCommandmx", "Multi Banks Library", {}, WindowId::kPhantomMultiBanks), 0, 1);
  buttons->addWidget(WindowButton("SSCommand3", "Block Diagram", {}, WindowId::kBlockDiagram), 1, 0);
  buttons->addWidget(WindowButton("SSCommand1", "Velocity Zones...", "Set Velocity Zones using Keyboard Controller",
                                  WindowId::kVelocityZones),
                     1, 1);
  buttons->addWidget(WindowButton("SSCommand2", "Keyboard Zones...", "Set Keyboard Zones using Keyboard Controller",
                                  WindowId::kKeyboardZones),
                     2, 1);
  auto* done = new QPushButton("Done", box);
  done->setObjectName("Done");
  connect(done, &QPushButton::clicked, this, &QWidget::close);
  SetCloseButton(*done);
  buttons->addWidget(done, 2, 0);
  layout->addStretch(1);
  layout->addLayout(buttons);
  return box;
}

// Creates a named button whose click opens window id through session_.windows.
QPushButton* MultiEditor::WindowButton(const QString& name, const QString& caption, const QString& tool_tip,
                                       WindowId id) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setToolTip(tool_tip);
  connect(button, &QPushButton::clicked, this, [this, id] { session_.windows.Open(id); });
  return button;
}

// MultiInstrumentByte locates instrument i's value n within the unpacked multi.
int MultiEditor::Value(int i, int n) const { return ws_.edit_multi[MultiInstrumentByte(i, n)]; }

// Redraws every row, then every common index from volume to tempo; ShowCommon ignores indices it
// has no control for. Then it redraws the name, number and current-instrument colours.
void MultiEditor::Refresh() {
  for (int i = 0; i < kInstrumentCount; ++i) ShowInstrument(i);
  for (int index = kMultiVolume; index <= kMultiArpTempo; ++index) ShowCommon(index);
  ShowNameAndNumber();
  ShowSelectedInstrument();
}

void MultiEditor::ShowInstrument(int i) {
  Row& row = rows_[i];
  const int bank = Value(i, kInstBank);
  const int sound = Value(i, kInstSound);
  std::string panel;
  // A bank or sound out of range leaves the name panel empty instead of indexing ws_.sound_banks.
  if (bank >= 0 && bank < kBankCount && sound >= 0 && sound < kSoundsPerBank) {
    panel = InstrumentPanelText(bank, sound, SoundName(ws_.sound_banks[bank][sound]));
  }
  row.name->setText(Latin1(panel));
  {
    const QSignalBlocker quiet(row.status);
    row.status->setChecked(Value(i, kInstStatus) != 0);
  }
  const auto& columns = Columns();
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const int v = Value(i, columns[k].n);
    // Without the blocker, setValue would fire ScrollChanged and send the shown value back through
    // Change.
    const QSignalBlocker quiet(row.scrolls[k]);
    row.scrolls[k]->setValue(v);
    row.panels[k]->setText(ValueText(columns[k].n, v));
  }
  row.output->setText(ValueText(kInstOutput, Value(i, kInstOutput)));
  row.arp->setText(ValueText(kInstArpeggiator, Value(i, kInstArpeggiator)));
  ShowZones(i);
}

// Updates both zone pictures and the four end panels from the stored low and high bytes.
void MultiEditor::ShowZones(int i) {
  Row& row = rows_[i];
  velocity_picture_->SetLine(i, Value(i, kInstVelocityLow), Value(i, kInstVelocityHigh));
  key_picture_->SetLine(i, Value(i, kInstKeyLow), Value(i, kInstKeyHigh));
  row.velocity_low->setText(ValueText(kInstVelocityLow, Value(i, kInstVelocityLow)));
  row.velocity_high->setText(ValueText(kInstVelocityHigh, Value(i, kInstVelocityHigh)));
  row.key_low->setText(ValueText(kInstKeyLow, Value(i, kInstKeyLow)));
  row.key_high->setText(ValueText(kInstKeyHigh, Value(i, kInstKeyHigh)));
}

void MultiEditor::ShowCommon(int index) {
  const int v = ws_.edit_multi[index];
  if (index == kMultiVolume) {
    const QSignalBlocker quiet(volume_);
    volume_->setValue(v);
    volume_text_->setText(QString::number(v));
  } else if (index >= kMultiControllerW && index < kMultiControllerW + 4) {
    const int k = index - kMultiControllerW;
    const QSignalBlocker quiet(controllers_[k]);
    controllers_[k]->setValue(v);
    controller_panels_[k]->setText(Text(MultiControllerText(k, v)));
  } else if (index == kMultiArpTempo) {
    const QSignalBlocker quiet(tempo_);
    tempo_->setValue(v);
    tempo_panel_->setText(Text(MultiTempoText(v)));
  }
}

void MultiEditor::ShowNameAndNumber() {
  number_->setText(Text(NumberTexts()[ws_.current_multi]));
  const QString name = Latin1(MultiName(ws_.multi_bank[ws_.current_multi]));
  // The box keeps the user's typing (and its cursor) when it already stands for the record's name.
  if (name_box_->text().leftJustified(kMultiNameLength, ' ') != name.leftJustified(kMultiNameLength, ' ')) {
    name_box_->setText(name);
  }
}

void MultiEditor::ShowSelectedInstrument() {
  for (int i = 0; i < kInstrumentCount; ++i) {
    // Green marks the current instrument and cyan the others; the pictures highlight the same row.
    Paint(rows_[i].name, i == ws_.current_instrument ? kSelectedColor : kNameColor);
  }
  velocity_picture_->SetCurrentRow(ws_.current_instrument);
  key_picture_->SetCurrentRow(ws_.current_instrument);
}

// The single send route: controls are not updated here but when the change is reported back.
void MultiEditor::Change(int i, int n, int v) { session_.edit_path.SendMultiValue(i, n, v); }

// Maps a grid column index back to the instrument value it edits.
void MultiEditor::ScrollChanged(int i, int column, int v) { Change(i, Columns()[column].n, v); }

// A linear search over Columns(). Output, arpeggiator and zone values have no bar and get null.
QScrollBar* MultiEditor::ScrollOf(int i, int n) const {
  const auto& columns = Columns();
  for (std::size_t k = 0; k < columns.size(); ++k) {
    if (columns[k].n == n) return rows_[i].scrolls[k];
  }
  return nullptr;
}

void MultiEditor::PanelClicked(int i, int n, Qt::MouseButton button) {
  QScrollBar* scroll = ScrollOf(i, n);
  // Values with a bar use its current position; the rest read the stored byte.
  const int v = scroll != nullptr ? scroll->value() : Value(i, n);
  // Only the transposition takes the right button: an octave up.
  if (button == Qt::RightButton && n != kInstTranspose) return;
  switch (n) {
    case kInstChannel: {
      // The next channel after the instrument above (the first counts from its own).
      const int above = i == 0 ? v : ScrollOf(i - 1, kInstChannel)->value();
      if (above <= 14) scroll->setValue(above + 1);
      break;
    }
    // Volume toggles between 127 and 0; anything below 127 jumps to 127. Setting a bar sends
    // through ScrollChanged.
    case kInstVolume: scroll->setValue(v == 127 ? 0 : 127); break;
    case kInstPanning:
    case kInstDetune: scroll->setValue(64); break;
    case kInstPanModulation: scroll->setValue(0); break;
    case kInstTranspose:
      // Left click drops an octave only above 27, so the result stays at or above the bar's
      // minimum 16. Right click raises one only up to 100, so it stays at or below 112.
      if (button == Qt::LeftButton && v > 27) scroll->setValue(v - 12);
      if (button == Qt::RightButton && v <= 100) scroll->setValue(v + 12);
      break;
    // Output toggles between 1 and 0; any other value becomes 1. It has no bar, so it is sent
    // directly.
    case kInstOutput: Change(i, n, v == 1 ? 0 : 1); break;
    // Arpeggiator: off (0 or below) becomes 3, anything else becomes 0.
    case kInstArpeggiator: Change(i, n, v <= 0 ? 3 : 0); break;
    default: break;
  }
}

// Makes instrument i current before opening sound selection, so the selection applies to that
// instrument.
void MultiEditor::NameClicked(int i) {
  ws_.current_instrument = i;
  ShowSelectedInstrument();
  session_.windows.Open(WindowId::kSoundSelect);
}

void MultiEditor::ZoneDragged(bool keys, int i, Qt::MouseButton button, int x) {
  const int low_n = keys ? kInstKeyLow : kInstVelocityLow;
  const int high_n = keys ? kInstKeyHigh : kInstVelocityHigh;
  // n stays -1 unless the button and position allow moving an end.
  int n = -1;
  // The two ends stay at least two apart.
  if (button == Qt::LeftButton && x < Value(i, high_n) - 1) n = low_n;
  if (button == Qt::RightButton && x > Value(i, low_n) + 1) n = high_n;
  // Nothing happens for a blocked move or one that leaves the value unchanged.
  if (n < 0 || Value(i, n) == x) return;
  // Shown here and on the main window while dragging; sent on release.
  session_.edit_path.SetMultiValue(i, n, x);
}

void MultiEditor::ZoneReleased(bool keys, int i, Qt::MouseButton button) {
  // Left button is the zone's low end and right button its high end, matching ZoneDragged.
  const int n = keys ? (button == Qt::LeftButton ? kInstKeyLow : kInstKeyHigh)
                     : (button == Qt::LeftButton ? kInstVelocityLow : kInstVelocityHigh);
  // A stored value the picture cannot show goes out as the end it is drawn at.
  Change(i, n, std::clamp(Value(i, n), 0, ZonePicture::kScale));
}

void MultiEditor::ZoneReset(int i, int n) {
  // Velocity low resets to 1, key low to 0, and either high end to 127.
  const int v = n == kInstVelocityLow ? kVelocityLowest : (n == kInstKeyLow ? 0 : 127);
  Change(i, n, v);
}

// Sends the controller change, then writes the panel text directly. For v equal to
// kMultiUseGlobalController it shows the first three characters plus "Glb"; for 7 it shows them
// plus "7".
void MultiEditor::ControllerChanged(int k, int v) {
  Change(kMultiCommonLocation, kMultiControllerW + k, v);
  // The window's own text after a change: its first three characters, then "Glb" or the number.
  const QString head = Text(MultiControllerText(k, 0)).left(3);
  controller_panels_[k]->setText(head + (v == kMultiUseGlobalController ? QString("Glb") : QString::number(v)));
}

// Renames the current bank slot as the user types. Only a whole record is renamed. The text is cut
// or padded with spaces to the name length, encoded as Latin-1, and written over the name bytes.
void MultiEditor::NameEdited(const QString& text) {
  Bytes& record = ws_.multi_bank[ws_.current_multi];
  if (!IsWholeRecord(record)) return;
  // One undo step for the whole rename.
  if (!renaming_) ws_.history.Record("Rename Multi " + NumberTexts()[ws_.current_multi], ws_,
                                     BankHistory::Scope::Multi(ws_.current_multi));
  renaming_ = true;
  const QByteArray name = text.toLatin1().left(kMultiNameLength).leftJustified(kMultiNameLength, ' ');
  record.replace(kMultiNameOffset, kMultiNameLength, name.constData(), kMultiNameLength);
  // The grid and the main window's name box show the new name.
  session_.observers.MultiBankInstalled();
}

// A common-location notice redraws that common control; a valid instrument redraws its whole row.
// Anything else is ignored.
void MultiEditor::MultiParameterChanged(int instrument, int index) {
  if (instrument == kMultiCommonLocation) {
    ShowCommon(index);
  } else if (instrument >= 0 && instrument < kInstrumentCount) {
    ShowInstrument(instrument);
  }
}

// A hidden window skips the redraw.
void MultiEditor::MultiStored(const StoredMulti&) {
  if (isVisible()) Refresh();
}

void MultiEditor::MultiBankInstalled() {
  if (isVisible()) Refresh();
}

// Only the name panel is updated; the menu text is not used here.
void MultiEditor::InstrumentSoundChosen(int instrument, const std::string& panel, const std::string&) {
  if (instrument >= 0 && instrument < kInstrumentCount) rows_[instrument].name->setText(Latin1(panel));
}

void MultiEditor::SoundUnderEditChanged(const StoredSound& stored) {
  // Only in multi mode, and only when the stored sound names an instrument panel.
  if (InMultiMode(ws_) && !stored.instrument_panel.empty()) {
    InstrumentSoundChosen(stored.instrument, stored.instrument_panel, {});
  }
}

// New banks change the sound names shown in each row, so a visible window redraws everything.
void MultiEditor::BanksInstalled() {
  if (isVisible()) Refresh();
}

}  // namespace vexlo
