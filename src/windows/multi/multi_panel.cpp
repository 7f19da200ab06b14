/*
 * Builds the main window's multi panel. It has a name line (number, name box, edit mark, four
 * controller panels), a table of fixed-position cells placed by measuring the header text so each
 * column sits under its title, and a multi volume slider with a tempo panel. With instrument
 * settings hidden, a large display of number and name takes their place. Values come from
 * ws_.edit_multi and are redrawn on workspace notices; the panel registers for these in the
 * constructor and leaves in the destructor. Status, volume and name go out through edit_path and
 * bank history. Mute sends volume straight to the output port. Cell and controller clicks only
 * emit signals for other windows, and cells are made clickable only while those windows are
 * available.
 */
#include "windows/multi/multi_panel.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "core/edit_mode.h"
#include "core/texts.h"
#include "midi/edit_path.h"
#include "multi/edit_multi.h"
#include "multi/multi_ops.h"
#include "multi/multi_record.h"
#include "widgets/disconnect_children.h"
#include "widgets/panel_label.h"
#include "widgets/slider.h"

namespace vexlo {

namespace {

// The header shown with and without the instrument settings. The columns
// stand under their titles, so the full header decides the table's layout:
// each title is followed by just the room its column's widest text needs,
// so the panel fits the main window's width.
constexpr const char* kShortHeader = "Instrument                       Chn";
// Cell positions are measured from this text, so changing its spacing moves the columns.
constexpr const char* kFullHeader =
    "Instrument                       Chn    Vol   Trn   Dtn  Out    Pan  PMd  LoV  HiV  LoK    HiK    Stat  Mute";

// One table column: its cells' name prefix, its title in the full header, and the tag
// MultiWindowRequested emits when a cell is clicked.
struct Column {
  const char* name;   // objectName prefix
  const char* title;  // its title in the full header
  int tag;            // the Multi window's tag, 0 for none
};
// The value columns, in header order; every one after the channel is an instrument setting.
constexpr Column kColumns[] = {
    {"InsCh", "Chn", 2},  {"InsVol", "Vol", 3}, {"InsTrn", "Trn", 4}, {"InsDtn", "Dtn", 5},
    {"InsOut", "Out", 6}, {"InsPan", "Pan", 8}, {"InsPmd", "PMd", 9}, {"InsLV", "LoV", 0},
    {"InsHV", "HiV", 0},  {"InsLK", "LoK", 0},  {"InsHK", "HiK", 0},
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));
// Indexes kColumns and Row::values, so it must follow the kColumns order.
enum ColumnIndex { kCh, kVol, kTrn, kDtn, kOut, kPan, kPmd, kLV, kHV, kLK, kHK };

const QColor kNameColor(0, 255, 255);      // cyan
const QColor kSelectedColor(0, 255, 0);    // green
const QColor kNameBackground(24, 24, 24);

// Decodes name bytes one to one, so InstrumentName can turn the text back into the same bytes.
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Autofill is needed for the Window background colour to be painted.
void Paint(QLabel* label, const QColor& text, const QColor& background) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Window, background);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

}  // namespace

// Starts with settings shown and both window requests off, so no cell or controller is clickable
// until the owner allows it. It then registers for workspace notices.
MultiPanel::MultiPanel(Session& session, QWidget* parent) : QWidget(parent), session_(session), ws_(session.workspace) {
  setObjectName("MultiP");
  BuildControls();
  SetInstrumentSettingsVisible(true);
  SetMultiWindowAvailable(false);
  SetControllerWindowAvailable(false);
  session_.observers.Add(this);
}

MultiPanel::~MultiPanel() {
  // Notices stop before the children are torn down.
  session_.observers.Remove(this);
  DisconnectChildren(*this);
}

void MultiPanel::BuildControls() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(4);

  // Name line: number, name box and the four multi controllers.
  auto* name_line = new QHBoxLayout;
  number_ = new QLabel(this);
  number_->setObjectName("CurMltN");
  number_->setMinimumWidth(34);
  name_box_ = new QLineEdit(this);
  name_box_->setObjectName("CurMltT");
  name_box_->setMaxLength(kMultiNameLength);
  name_box_->setMinimumWidth(130);
  // Unlike the Multi Edit window, this box renames only when editing finishes, not on each
  // keystroke.
  connect(name_box_, &QLineEdit::editingFinished, this, &MultiPanel::NameEdited);
  edit_mark_ = new QLabel(this);
  edit_mark_->setObjectName("MultiEditMark");
  name_line->addWidget(number_);
  name_line->addWidget(name_box_);
  name_line->addWidget(edit_mark_);
  name_line->addStretch(1);
  for (int k = 0; k < 4; ++k) {
    auto* panel = new PanelLabel(this);
    panel->setObjectName(QString("Mltwxyz%1").arg(k));
    panel->setMinimumWidth(54);
    // Controller panels and the tempo panel raise the same request; they are clickable only while
    // SetControllerWindowAvailable(true).
    connect(panel, &PanelLabel::Clicked, this, &MultiPanel::ControllerWindowRequested);
    controllers_[k] = panel;
    name_line->addWidget(panel);
  }
  outer->addLayout(name_line);

  auto* table = new QWidget(this);
  BuildTable(table);
  outer->addWidget(table);

  // Multi volume and arpeggiator tempo.
  auto* control_line = new QHBoxLayout;
  controls_label_ = new QLabel("Multi Volume", this);
  controls_label_->setObjectName("MltCtl");
  volume_ = new Slider(Qt::Horizontal, this);
  volume_->setObjectName("Mltvol");
  volume_->setRange(0, 127);
  connect(volume_, &QSlider::valueChanged, this, &MultiPanel::VolumeChanged);
  volume_text_ = new QLabel(this);
  volume_text_->setObjectName("Mltvp");
  volume_text_->setMinimumWidth(28);
  tempo_panel_ = new PanelLabel(this);
  tempo_panel_->setObjectName("ArpM");
  tempo_panel_->setFrameShadow(QFrame::Raised);
  connect(tempo_panel_, &PanelLabel::Clicked, this, &MultiPanel::ControllerWindowRequested);
  // The tempo panel holds its caption and value in its own layout; its minimum size comes from
  // that layout plus 4 pixels.
  auto* tempo_layout = new QHBoxLayout(tempo_panel_);
  tempo_layout->setContentsMargins(4, 1, 4, 1);
  tempo_layout->addWidget(new QLabel("Arp Tempo", tempo_panel_));
  tempo_ = new QLabel(tempo_panel_);
  tempo_->setObjectName("ArpMp");
  tempo_->setMinimumWidth(tempo_->fontMetrics().horizontalAdvance("288 bpm") + 6);
  tempo_layout->addWidget(tempo_);
  tempo_panel_->setMinimumSize(tempo_layout->minimumSize() + QSize(4, 0));
  control_line->addWidget(controls_label_);
  control_line->addWidget(volume_, 1);
  control_line->addWidget(volume_text_);
  control_line->addSpacing(12);
  control_line->addWidget(tempo_panel_);
  outer->addLayout(control_line);
  outer->addStretch(1);
}

void MultiPanel::BuildTable(QWidget* table) {
  header_ = new QLabel(kFullHeader, table);
  header_->setObjectName("InsHead");
  const QFontMetrics metrics(header_->font());
  const QString full = kFullHeader;
  // Pixel width of the header text before the first occurrence of title. For "Chn" that is the
  // width of "Instrument" plus its spaces, so each title must appear only once.
  auto start_of = [&](const char* title) {
    return metrics.horizontalAdvance(full.left(static_cast<int>(full.indexOf(title))));
  };
  const int row_height = metrics.height() + 4;
  const int full_width = metrics.horizontalAdvance(full) + 8;
  header_->setGeometry(0, 0, full_width, row_height);

  // Column k reaches from its title to the title after it.
  std::vector<int> left;
  // Each column starts 3 pixels left of its title. The extra entry at "Stat" closes the last
  // column, so left has one more entry than kColumns.
  for (const Column& column : kColumns) left.push_back(start_of(column.title) - 3);
  left.push_back(start_of("Stat") - 3);
  const int status_left = start_of("Stat");
  const int mute_left = start_of("Mute");

  for (int i = 0; i < kInstrumentCount; ++i) {
    Row& row = rows_[i];
    const int top = row_height * (i + 1);
    row.name = new PanelLabel(table);
    row.name->setObjectName(QString("InsNam%1").arg(i));
    // The name cell runs from the left edge to 2 pixels before the channel column.
    row.name->setGeometry(0, top, left[kCh] - 2, row_height - 1);
    row.name->SetClickable(true);
    QFont name_font = row.name->font();
    name_font.setPointSizeF(name_font.pointSizeF() * 0.9);
    row.name->setFont(name_font);
    Paint(row.name, i == ws_.current_instrument ? kSelectedColor : kNameColor, kNameBackground);
    connect(row.name, &PanelLabel::Clicked, this, [this, i] { SelectInstrument(i); });
    connect(row.name, &PanelLabel::RightPressed, this,
            [this, i](const QPoint& global) { emit ChannelsMenuRequested(i, global); });

    for (int k = 0; k < kColumnCount; ++k) {
      auto* value = new PanelLabel(table);
      value->setObjectName(QString("%1%2").arg(kColumns[k].name).arg(i));
      value->setAlignment(Qt::AlignCenter);
      // A cell's width is the gap to the next column's start, less 2 pixels between cells.
      value->setGeometry(left[k], top, left[k + 1] - left[k] - 2, row_height - 1);
      const int tag = kColumns[k].tag;
      connect(value, &PanelLabel::Clicked, this, [this, tag] { emit MultiWindowRequested(tag); });
      row.values.push_back(value);
      // Every cell except the channel, plus status and mute, is hidden together by
      // SetInstrumentSettingsVisible.
      if (k != kCh) settings_columns_.push_back(value);
    }

    row.status = new QCheckBox(table);
    row.status->setObjectName(QString("InsStt%1").arg(i));
    // Check boxes start at their title and take their own size hint.
    row.status->setGeometry(QRect(QPoint(status_left, top), row.status->sizeHint()));
    connect(row.status, &QCheckBox::clicked, this, [this, i] { StatusReleased(i); });
    row.mute = new QCheckBox(table);
    row.mute->setObjectName(QString("partmute%1").arg(i));
    row.mute->setToolTip(QString("Inst %1 mute").arg(i + 1));
    row.mute->setGeometry(QRect(QPoint(mute_left, top), row.mute->sizeHint()));
    connect(row.mute, &QCheckBox::clicked, this, [this, i] { MuteReleased(i); });
    settings_columns_.push_back(row.status);
    settings_columns_.push_back(row.mute);
  }

  // The multi display takes the place of the settings while they are hidden.
  display_frame_ = new QFrame(table);
  display_frame_->setObjectName("LcdFrame");
  display_frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
  // Covers the instrument rows from the volume column to the right edge: exactly the area the
  // hidden settings occupy.
  display_frame_->setGeometry(left[kVol], row_height, full_width - left[kVol], row_height * kInstrumentCount);
  display_ = new PanelLabel(display_frame_);
  display_->setObjectName("LCD");
  display_->setFrameStyle(QFrame::NoFrame);
  display_->setAlignment(Qt::AlignCenter);
  QFont large = display_->font();
  large.setPointSizeF(large.pointSizeF() * 1.6);
  large.setBold(true);
  display_->setFont(large);
  Paint(display_, kSelectedColor, kNameBackground);
  auto* display_layout = new QVBoxLayout(display_frame_);
  display_layout->setContentsMargins(8, 8, 8, 8);
  display_layout->addWidget(display_);
  // The display asks for the Multi window with tag 0.
  connect(display_, &PanelLabel::Clicked, this, [this] { emit MultiWindowRequested(0); });

  // Fixed size: one header row plus one row per instrument, at the measured header width.
  table->setFixedSize(full_width, row_height * (kInstrumentCount + 1));
}

// Switches between the full and short header. Shown settings hide the display; hidden settings
// show it and also hide the volume and tempo line.
void MultiPanel::SetInstrumentSettingsVisible(bool visible) {
  settings_visible_ = visible;
  header_->setText(visible ? kFullHeader : kShortHeader);
  display_frame_->setVisible(!visible);
  for (QWidget* w : settings_columns_) w->setVisible(visible);
  for (QWidget* w : std::initializer_list<QWidget*>{controls_label_, tempo_panel_, volume_text_, volume_}) {
    w->setVisible(visible);
  }
}

// Value cells and the display are clickable only while the Multi window can be opened.
void MultiPanel::SetMultiWindowAvailable(bool available) {
  for (Row& row : rows_) {
    for (PanelLabel* value : row.values) value->SetClickable(available);
  }
  display_->SetClickable(available);
}

void MultiPanel::SetControllerWindowAvailable(bool available) {
  for (PanelLabel* panel : controllers_) panel->SetClickable(available);
  tempo_panel_->SetClickable(available);
}

int MultiPanel::Global(int index) const { return ws_.edit_multi[index]; }

int MultiPanel::Instrument(int i, int n) const { return ws_.edit_multi[MultiInstrumentByte(i, n)]; }

// Re-encodes the shown name as Latin-1, reversing Latin1, so the bytes match the panel text built
// by the core.
std::string MultiPanel::InstrumentName(int i) const {
  const QByteArray text = rows_[i].name->text().toLatin1();
  return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

// Shows the current bank slot's name, with the controls taken from edit_multi as it stands.
void MultiPanel::ShowMulti() { ShowMultiRecord(ws_.multi_bank[ws_.current_multi], false); }

// Unpacks record into edit_multi first, overwriting the multi under edit, then shows it.
void MultiPanel::ShowMulti(const Bytes& record) { ShowMultiRecord(record, true); }

void MultiPanel::ShowMultiRecord(const Bytes& record, bool unpack) {
  name_box_->setText(Latin1(MultiName(record)));
  // The unpack must come before the rows and controls read edit_multi.
  if (unpack) UnpackMulti(record, ws_.edit_multi);
  for (int i = 0; i < kInstrumentCount; ++i) ShowMultiInstrument(i);
  {
    const QSignalBlocker quiet(volume_);
    volume_->setValue(Global(kMultiVolume));
    volume_text_->setText(QString::number(volume_->value()));
  }
  for (int k = 0; k < 4; ++k) {
    controllers_[k]->setText(QString::fromStdString(MultiControllerText(k, Global(kMultiControllerW + k))));
  }
  tempo_->setText(QString::fromStdString(MultiTempoText(Global(kMultiArpTempo))));
  // ShowDisplay reads the name box, so it runs after the name is set.
  ShowDisplay();
  ShowEditMark();
}

void MultiPanel::ShowMultiInstrument(int i) {
  const int bank = Instrument(i, kInstBank);
  const int sound = Instrument(i, kInstSound);
  std::string panel;
  // An out-of-range bank or sound leaves the name empty instead of indexing ws_.sound_banks.
  if (bank >= 0 && bank < kBankCount && sound >= 0 && sound < kSoundsPerBank) {
    panel = InstrumentPanelText(bank, sound, SoundName(ws_.sound_banks[bank][sound]));
  }
  ShowInstrumentName(i, panel, InstrumentMenuText(i, panel));

  auto number = [](int v) { return QString::number(v); };
  auto text = [](const std::string& t) { return QString::fromStdString(t); };
  auto& values = rows_[i].values;
  values[kCh]->setText(text(MultiChannelText(Instrument(i, kInstChannel))));
  values[kVol]->setText(number(Instrument(i, kInstVolume)));
  // Transpose and detune are stored offset by 64: 76 shows "12".
  values[kTrn]->setText(number(Instrument(i, kInstTranspose) - 64));
  values[kDtn]->setText(number(Instrument(i, kInstDetune) - 64));
  values[kOut]->setText(text(MultiOutputText(Instrument(i, kInstOutput))));
  values[kPan]->setText(text(MultiPanningText(Instrument(i, kInstPanning))));
  values[kPmd]->setText(text(MultiPanModText(Instrument(i, kInstPanModulation))));
  values[kLV]->setText(number(Instrument(i, kInstVelocityLow)));
  values[kHV]->setText(number(Instrument(i, kInstVelocityHigh)));
  // Key ends show a note name while the byte indexes NoteNames(), otherwise the number.
  auto note = [](int v) { return v >= 0 && v < static_cast<int>(NoteNames().size()) ? NoteNames()[v] : std::to_string(v); };
  values[kLK]->setText(text(note(Instrument(i, kInstKeyLow))));
  values[kHK]->setText(text(note(Instrument(i, kInstKeyHigh))));
  // setChecked does not emit clicked, so redrawing the box sends nothing.
  rows_[i].status->setChecked(Instrument(i, kInstStatus) != 0);
  ShowEditMark();
}

// Three states: no mark when the multi under edit is unchanged; "edited" when the bank slot holds
// a whole record; "not stored" when it does not.
void MultiPanel::ShowEditMark() {
  const QString where = QString::fromStdString(MultiSlotText(ws_.current_multi));
  if (!MultiEdited(ws_)) {
    edit_mark_->clear();
    edit_mark_->setToolTip({});
  } else if (IsWholeRecord(ws_.multi_bank[ws_.current_multi])) {
    edit_mark_->setText("edited");
    edit_mark_->setToolTip("The multi under edit differs from " + where +
                           " in the bank: the dump arrow stores the edits there.");
  } else {
    edit_mark_->setText("not stored");
    edit_mark_->setToolTip(where + " holds no multi yet: the dump arrow stores the multi under edit there.");
  }
}

void MultiPanel::ShowInstrumentName(int i, const std::string& panel, const std::string& menu) {
  rows_[i].name->setText(Latin1(panel));
  // Keeps the menu text for row i beside the shown name.
  menu_entries_[i] = menu;
}

// The display is the number label's text followed by the name box's text.
void MultiPanel::ShowDisplay() { display_->setText(number_->text() + name_box_->text()); }

void MultiPanel::ShowSelectedInstrument() {
  for (int k = 0; k < kInstrumentCount; ++k) {
    Paint(rows_[k].name, k == ws_.current_instrument ? kSelectedColor : kNameColor, kNameBackground);
  }
}

// Selects instrument i here, then tells listeners through InstrumentSelected.
void MultiPanel::SelectInstrument(int i) {
  ws_.current_instrument = i;
  ShowSelectedInstrument();
  emit InstrumentSelected(i);
}

// Recolours the names on every show, since the current instrument can change while hidden.
void MultiPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // While the panel was hidden Sound mode made instrument 0 current, or
  // "&Edit Sound" of "Channels" another instrument.
  ShowSelectedInstrument();
}

void MultiPanel::StatusReleased(int i) {
  // Reads the box after the click, so the value sent is its new state.
  session_.edit_path.SendMultiValue(i, kInstStatus, rows_[i].status->isChecked() ? 1 : 0);
}

void MultiPanel::MuteReleased(int i) {
  // Muting sends a volume of 0 but keeps the stored one for the next dump.
  const bool muted = rows_[i].mute->isChecked();
  // With a stored volume of 100, checking mute sends 0 and unchecking sends 100. edit_multi is not
  // written, so the stored 100 is what a dump carries.
  const int volume = muted ? 0 : Instrument(i, kInstVolume);
  SendMultiParameter(ws_, session_.ports.Output(), i, kInstVolume, volume);
  session_.observers.StatusText(MultiParameterStatusText(i, kInstVolume, volume) + (muted ? " (muted)" : ""));
}

void MultiPanel::VolumeChanged(int value) {
  // Slider moves made while ws_.refreshing is set are not sent.
  if (ws_.refreshing) return;
  session_.edit_path.SendMultiValue(kMultiCommonLocation, kMultiVolume, value);
}

// Instrument notices redraw the row, which also updates the edit mark. Common notices update the
// matching controller, tempo or volume control.
void MultiPanel::MultiParameterChanged(int instrument, int index) {
  if (instrument != kMultiCommonLocation) {
    if (instrument >= 0 && instrument < kInstrumentCount) ShowMultiInstrument(instrument);
    return;
  }
  if (index >= kMultiControllerW && index < kMultiControllerW + 4) {
    const int k = index - kMultiControllerW;
    controllers_[k]->setText(QString::fromStdString(MultiControllerText(k, Global(index))));
  } else if (index == kMultiArpTempo) {
    tempo_->setText(QString::fromStdString(MultiTempoText(Global(kMultiArpTempo))));
  } else if (index == kMultiVolume) {
    const QSignalBlocker blocker(volume_);
    volume_->setValue(Global(kMultiVolume));
    volume_text_->setText(QString::number(Global(kMultiVolume)));
  }
  ShowEditMark();
}

void MultiPanel::NameEdited() {
  // Leaving the box without typing is no rename: the box may show a name the bank no longer holds.
  if (!name_box_->isModified()) return;
  // Cleared so a later editingFinished without new typing does nothing.
  name_box_->setModified(false);
  Bytes& record = ws_.multi_bank[ws_.current_multi];
  // Only a whole bank record can be renamed.
  if (!IsWholeRecord(record)) return;
  QByteArray name = name_box_->text().toLatin1().left(kMultiNameLength);
  name = name.leftJustified(kMultiNameLength, ' ');
  const std::string number = NumberTexts()[ws_.current_multi];
  // History is recorded before the bytes change, so the undo step holds the old name.
  ws_.history.Record("Rename Multi " + number, ws_, BankHistory::Scope::Multi(ws_.current_multi));
  record.replace(kMultiNameOffset, kMultiNameLength, name.constData(), kMultiNameLength);
  // The grid shows the name it now holds.
  session_.observers.MultiBankInstalled();
  session_.observers.StatusText("Renamed multi " + number + " to " + StatusName(MultiName(record)));
}

void MultiPanel::MultiStored(const StoredMulti& stored) {
  // The number label is set first because ShowMulti's display reads it.
  number_->setText(Latin1(stored.number_label));
  ShowMulti();
}

// A new bank redraws from the current slot without unpacking it into edit_multi.
void MultiPanel::MultiBankInstalled() { ShowMulti(); }

void MultiPanel::InstrumentSoundChosen(int instrument, const std::string& panel, const std::string& menu) {
  ShowInstrumentName(instrument, panel, menu);
  // A grid click gave the instrument another sound: the multi names it now.
  ShowEditMark();
}

void MultiPanel::SoundUnderEditChanged(const StoredSound& stored) {
  // Only in multi mode, and only when the stored sound names an instrument panel.
  if (!InMultiMode(ws_) || stored.instrument_panel.empty()) return;
  ShowInstrumentName(stored.instrument, stored.instrument_panel, stored.instrument_menu);
}

}  // namespace vexlo
