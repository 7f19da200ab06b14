/*
 * A panel showing the current instrument's sound under edit: a name line, a grid of section values
 * and switches, and the play parameters with their pop-up chooser. It registers with the session
 * observers. ParameterChanged and SoundUnderEditChanged update it, or set pending_refresh_ while
 * it is hidden, and showEvent then redraws. Clicks on buttons, the popup slider and the chooser
 * send values through session_.edit_path. ShowEditMark recomputes the edit mark but redraws it
 * only when the mark, location or origin changes.
 */
#include "windows/main/sound_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/parameter_numbers.h"
#include "core/sound_origin.h"
#include "core/sound_panel_texts.h"
#include "core/texts.h"
#include "midi/sound_rename.h"
#include "sound/section_parameters.h"
#include "waves/wave_files.h"
#include "widgets/disconnect_children.h"
#include "widgets/panel_label.h"
#include "widgets/popup_list.h"
#include "windows/parameter_control.h"
#include "windows/popup_slider.h"

namespace vexlo {

namespace {


// The minimum width shared by value labels and buttons, so columns line up.
constexpr int kValueWidth = 46;
constexpr int kChooserHeight = 220;

// The explicit length makes the conversion take every byte of the string, not stop at the first
// zero.
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

SoundPanel::SoundPanel(Session& session, QWidget* parent) : QWidget(parent), session_(session), ws_(session.workspace) {
  setObjectName("SoundP");
  BuildControls();
  // Section labels and the wavetable label start out not clickable until their windows are made
  // available.
  SetSectionEditorsAvailable(false);
  SetWavetableWindowAvailable(false);
  // Registered only after the controls exist, because observer calls go straight to them.
  session_.observers.Add(this);
}

SoundPanel::~SoundPanel() {
  session_.observers.Remove(this);
  DisconnectChildren(*this);
}

PanelLabel* SoundPanel::AddValue(int p) {
  auto* label = new PanelLabel(this);
  label->setObjectName(QString("sp%1").arg(p));
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(kValueWidth);
  // Keyed by parameter number; ShowControl looks here to decide whether p has a value label.
  values_[p] = label;
  return label;
}

ParameterControl* SoundPanel::AddCheck(int p, const char* caption, const char* tool_tip) {
  SectionRow row;
  row.p = p;
  row.kind = RowKind::kCheck;
  row.caption = caption;
  if (tool_tip) row.tool_tip = tool_tip;
  row.check_quiet_while_refreshing = true;
  auto* control = new ParameterControl(row, session_, this);
  control->Check()->setObjectName(QString("oCsx%1").arg(p));
  checks_[p] = control;
  return control;
}

QPushButton* SoundPanel::AddButton(int p, const char* name) {
  auto* button = new QPushButton(this);
  button->setObjectName(name);
  button->setMinimumWidth(kValueWidth);
  // The parameter number is captured, so one slot serves every button.
  connect(button, &QPushButton::clicked, this, [this, p] { ButtonClicked(p); });
  buttons_[p] = button;
  return button;
}

PanelLabel* SoundPanel::AddSectionLabel(const char* name, int row, const char* caption, const char* tool_tip) {
  auto* label = new PanelLabel(this);
  label->setObjectName(QString("%1%2").arg(name).arg(row));
  label->setText(caption);
  label->setFrameStyle(QFrame::NoFrame);
  if (tool_tip) label->setToolTip(tool_tip);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  // A click reports the section row (0 to 5), not a window id.
  connect(label, &PanelLabel::Clicked, this, [this, row] { emit EditorRequested(row); });
  section_labels_.push_back(label);
  return label;
}

void SoundPanel::BuildControls() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(4);

  // The name line: location, name box and wavetable.
  auto* name_line = new QHBoxLayout;
  location_ = new QLabel(this);
  location_->setObjectName("CurSndN");
  location_->setMinimumWidth(40);
  name_box_ = new QLineEdit(this);
  name_box_->setObjectName("CurSndT");
  name_box_->setMaxLength(kNameLength);
  name_box_->setMinimumWidth(130);
  connect(name_box_, &QLineEdit::editingFinished, this, &SoundPanel::NameEdited);
  connect(name_box_, &QLineEdit::textEdited, this, &SoundPanel::ShowEditMark);
  edit_mark_ = new QLabel(this);
  edit_mark_->setObjectName("EditMark");
  QFont italic = edit_mark_->font();
  italic.setItalic(true);
  edit_mark_->setFont(italic);
  wavetable_ = new PanelLabel(this);
  wavetable_->setObjectName("WavTbl");
  wavetable_->setToolTip("Wave Table");
  connect(wavetable_, &PanelLabel::Clicked, this, &SoundPanel::WavetableWindowRequested);
  name_line->addWidget(location_);
  name_line->addWidget(name_box_);
  name_line->addWidget(edit_mark_);
  name_line->addWidget(wavetable_, 1);
  outer->addLayout(name_line);

  // Section rows: captions above values, the section label in front.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(0);
  outer->addLayout(grid);

  struct Item {
    const char* caption;
    int p;
  };
  // Section r takes grid row 2r for captions and 2r+1 for values, and its label spans both. The
  // return value is the next free column. For example, Osc 2 (r = 1) has five items in columns 1
  // to 5 and returns 6, so its two checks land in grid row 3 at columns 6 and 7.
  auto add_section = [&](int row, PanelLabel* section, std::initializer_list<Item> items) {
    grid->addWidget(section, 2 * row, 0, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    int column = 1;
    for (const Item& item : items) {
      grid->addWidget(new QLabel(item.caption, this), 2 * row, column);
      grid->addWidget(AddValue(item.p), 2 * row + 1, column);
      ++column;
    }
    return column;
  };

  int column = add_section(0, AddSectionLabel("LabA", 0, "Osc 1", "Osc 1 Controls"),
                           {{" Octave", 1}, {" Semitone", 2}, {" Detune", 3}, {" Pitch Bd", 5}, {" Key Trk", 6},
                            {" FM Amt", 7}});

  column = add_section(1, AddSectionLabel("LabA", 1, "Osc 2", "Osc 2 Controls"),
                       {{" Octave", 12}, {" Semitone", 13}, {" Detune", 14}, {" Pitch Bd", 17}, {" Key Trk", 18}});
  grid->addWidget(AddCheck(param::kOsc2Sync, "Sc", "Osc Sync "), 3, column);
  grid->addWidget(AddCheck(param::kOsc2Link, "Lk", "Osc 2 Mods = 1"), 3, column + 1);

  column = add_section(2, AddSectionLabel("LabB", 2, "Wave 1", "Wave 1 Controls"),
                       {{" Start W.", 26}, {" Start Ph", 27}, {" Env Amt", 28}, {" Velocity", 29}, {" Key Trk", 30}});
  // Grid row 5 is the value row of section 2 (Wave 1).
  grid->addWidget(AddCheck(param::kWave1Limit, "Limit", "Prevent Sqr,Tri,Saw in Sweeps"), 5, column);

  column = add_section(3, AddSectionLabel("LabB", 3, "Wave 2", "Wave 2 Controls"),
                       {{" Start W.", 36}, {" Start Ph", 37}, {" Env Amt", 38}, {" Velocity", 39}, {" Key Trk", 40}});
  grid->addWidget(AddCheck(param::kWave2Limit, "Lt", nullptr), 7, column);
  grid->addWidget(AddCheck(param::kWave2Link, "Lk", "Wave 2 mods =1"), 7, column + 1);

  add_section(4, AddSectionLabel("LabC", 4, "Mix", nullptr),
              {{" Wave 1", 47}, {" Wave 2", 48}, {" Ring Modul", 49}, {" Noise", 50}});

  column = add_section(5, AddSectionLabel("LabD", 5, "Quality", "Voice and Quality Controls"),
                       {{" Aliasing", 53}, {" Time Qnt", 54}});
  // Quality has two items, so column is 3. Clipping goes into columns 3 and 4, the Voice label
  // spans rows 10 and 11 at column 5, and Allocate and Assign follow in columns 6 and 7, all
  // sharing grid rows 10 and 11 with Quality.
  grid->addWidget(new QLabel(" Clipping", this), 10, column);
  grid->addWidget(AddButton(param::kClipping, "Clip"), 11, column);
  grid->addWidget(AddCheck(param::kAccuracy, "Accuracy", "Osc Accuracy"), 11, column + 1);
  grid->addWidget(AddSectionLabel("LabE", 5, "Voice", "Voice and Quality Controls"), 10, column + 2, 2, 1,
                  Qt::AlignLeft | Qt::AlignVCenter);
  grid->addWidget(new QLabel(" Allocate", this), 10, column + 3);
  grid->addWidget(AddButton(param::kAllocationMode, "Alloc"), 11, column + 3);
  grid->addWidget(new QLabel(" Assign", this), 10, column + 4);
  grid->addWidget(AddButton(param::kAssignment, "assig"), 11, column + 4);

  // Only these two values open a popup slider; other values are just shown.
  for (int p : {param::kAliasing, param::kTimeQuantization}) {
    values_[p]->SetClickable(true);
    connect(values_[p], &PanelLabel::Clicked, this, [this, p] { OpenPopupSlider(p); });
  }

  // The play parameters and their chooser.
  auto* play_line = new QHBoxLayout;
  auto* play_caption = new QLabel("Play Parameters", this);
  QFont bold = play_caption->font();
  bold.setBold(true);
  play_caption->setFont(bold);
  play_line->addWidget(play_caption);
  for (int p : SectionParameters(WindowId::kPlayParameters)) {
    auto* panel = new PanelLabel(this);
    panel->setObjectName(QString("sv%1").arg(p));
    panel->SetClickable(true);
    connect(panel, &PanelLabel::Clicked, this, [this, p] { OpenPlayParameterChooser(p); });
    play_[p] = panel;
    play_line->addWidget(panel, 1);
  }
  outer->addLayout(play_line);
  outer->addStretch(1);

  chooser_ = new PopupList(this);
  chooser_->setObjectName("PlayPar");
  const auto& texts = ws_.tables.DisplayList(param::kFirstPlayParameter);
  // At most kPlayParameterCount entries are added, and fewer if the display list is shorter. The
  // chooser's row number is the value a play parameter takes.
  for (int i = 0; i < kPlayParameterCount && i < static_cast<int>(texts.size()); ++i) {
    chooser_->addItem(QString::fromStdString(texts[i]));
  }
  chooser_->setFixedHeight(kChooserHeight);
  connect(chooser_, &QListWidget::itemClicked, this, &SoundPanel::PlayParameterChosen);
  connect(chooser_, &QListWidget::itemActivated, this, &SoundPanel::PlayParameterChosen);
}

void SoundPanel::SetSectionEditorsAvailable(bool available) {
  for (PanelLabel* label : section_labels_) {
    label->setEnabled(available);
    label->SetClickable(available);
  }
}

void SoundPanel::SetWavetableWindowAvailable(bool available) { wavetable_->SetClickable(available); }

// edit_sounds is indexed by parameter and then by instrument, and only the current instrument's
// column is read.
int SoundPanel::Value(int p) const { return ws_.edit_sounds[p][ws_.current_instrument]; }

void SoundPanel::ShowValue(int p) {
  values_[p]->setText(QString::fromStdString(SoundPanelValueText(ws_.tables, p, Value(p))));
}

void SoundPanel::ShowCheck(int p) { checks_[p]->Show(Value(p)); }

void SoundPanel::ShowSoundPanel() {
  // Cleared first, so a refresh asked for during this redraw is not lost.
  pending_refresh_ = false;
  ShowSection(WindowId::kOsc1);
  ShowSection(WindowId::kOsc2);
  // ShowWave1 also redraws the wavetable label before the Wave 1 section.
  ShowWave1();
  ShowSection(WindowId::kWave2);
  ShowSection(WindowId::kMixer);
  ShowSection(WindowId::kQuality);
  ShowSection(WindowId::kVoice);
  ShowPlayParameters();
  ShowEditMark();
}

void SoundPanel::ShowEditMark() {
  const int bank = ws_.current_bank;
  const int sound = ws_.current_sound;
  const int instrument = ws_.current_instrument;
  const SoundOrigin& origin = ws_.origins[instrument];
  EditMark mark = EditMark::kNone;
  // Only one mark shows, in this order of priority: an unsaved name, then a sound not from a slot,
  // then an edited one.
  if (name_box_->isModified()) {
    mark = EditMark::kNameNotStored;
  } else if (!origin.from_slot) {
    mark = EditMark::kNotStored;
  } else if (SoundEdited(ws_, instrument)) {
    mark = EditMark::kEdited;
  }
  // Every parameter change asks; the label only changes when the answer does.
  const ShownEditMark shown{mark, bank, sound, OriginText(origin)};
  // The comparison includes bank, sound and origin text, so moving to another location with the
  // same mark still rewrites the tooltip.
  if (shown == shown_mark_) return;
  shown_mark_ = shown;
  const QString location = QString::fromStdString(BankRowText(bank, sound));
  const QString from = QString::fromStdString(shown.origin);
  switch (mark) {
    case EditMark::kNameNotStored:
      edit_mark_->setText("name not stored");
      edit_mark_->setToolTip("Enter, or leaving the box, stores the name in " + location + ".");
      break;
    case EditMark::kNotStored:
      edit_mark_->setText("not stored");
      edit_mark_->setToolTip("The sound under edit came from " + from + " and is in no bank: the dump arrow stores it in " +
                             location + ".");
      break;
    case EditMark::kEdited:
      edit_mark_->setText("edited");
      edit_mark_->setToolTip("The sound under edit differs from " + from +
                             " in the bank: Undo, Compare and Revert reach the stored one; the dump arrow stores the "
                             "edits in " + location + ".");
      break;
    case EditMark::kNone:
      edit_mark_->clear();
      edit_mark_->setToolTip({});
      break;
  }
}

void SoundPanel::ShowSection(WindowId section) {
  for (int p : SectionParameters(section)) ShowControl(p);
}

void SoundPanel::ShowWave1() {
  wavetable_->setText(QString::fromStdString(WavetablePanelText(Value(param::kWavetable))));
  ShowSection(WindowId::kWave1);
}

void SoundPanel::ShowPlayParameters() {
  for (auto& [p, panel] : play_) {
    const int v = Value(p);
    // A value outside the chooser's rows shows as blank.
    panel->setText(v >= 0 && v < chooser_->count() ? chooser_->item(v)->text() : QString());
  }
}

void SoundPanel::ButtonClicked(int p) {
  // Clicks are ignored while the workspace is refreshing.
  if (ws_.refreshing) return;
  // The caption is updated before sending, so the button reads the new value at once.
  const int v = SoundPanelButtonNext(p, Value(p));
  buttons_[p]->setText(QString::fromStdString(SoundPanelButtonText(p, v)));
  session_.edit_path.SendParameter(p, v);
}

void SoundPanel::OpenPopupSlider(int p) {
  if (ws_.refreshing) return;
  // Only one popup slider is open at a time: the previous one is closed before a new one is made.
  if (popup_slider_) popup_slider_->close();
  popup_slider_ = new PopupSlider(session_, this);
  connect(popup_slider_, &PopupSlider::ValueShown, this, &SoundPanel::PopupSliderMoved);
  // Just below the value, ending at its left edge.
  PanelLabel* value = values_[p];
  const QPoint corner = value->mapToGlobal(QPoint(0, value->height()));
  // The x position is the value's left edge minus the slider's width.
  popup_slider_->move(corner.x() - popup_slider_->width(), corner.y());
  popup_slider_->Exch(p);
  popup_slider_->show();
  popup_slider_->setFocus();
}

// Follows the slider while it moves; the value label shows the slider's text.
void SoundPanel::PopupSliderMoved(int p, const QString& text) { values_[p]->setText(text); }

void SoundPanel::OpenPlayParameterChooser(int p) {
  if (ws_.refreshing) return;
  PanelLabel* panel = play_[p];
  // Remembered because PlayParameterChosen only gets the item, not which play parameter asked.
  chooser_parameter_ = p;
  const int v = Value(p);
  if (v >= 0 && v < chooser_->count()) {
    chooser_->setCurrentRow(v);
    chooser_->scrollToItem(chooser_->currentItem(), QAbstractItemView::PositionAtTop);
  } else {
    // For a value outside the list, nothing is shown as chosen.
    chooser_->clearSelection();
  }
  // Over the right end of the panel.
  chooser_->PopUp(panel->mapToGlobal(QPoint(panel->width() - chooser_->width(), 0)));
}

void SoundPanel::PlayParameterChosen(QListWidgetItem* item) {
  // A click can also activate the item; the first of the two takes it.
  if (ws_.refreshing || chooser_->isHidden() || !item) return;
  const int p = chooser_parameter_;
  const int v = chooser_->row(item);
  // Hiding first is what makes the second signal of the same click return early.
  chooser_->hide();
  play_[p]->setText(" " + item->text());
  session_.edit_path.SendParameter(p, v);
}

void SoundPanel::NameEdited() {
  // Leaving the box without typing is no rename: the box may still show a
  // name the bank no longer holds.
  if (!name_box_->isModified()) return;
  // Cleared before renaming, so a rename that fails no longer shows "name not stored".
  name_box_->setModified(false);
  if (!RenameSound(ws_, session_.ports.Output(), session_.observers, ws_.current_bank, ws_.current_sound,
                   name_box_->text().toStdString())) {
    // After a failed rename, the mark is recomputed here.
    ShowEditMark();
  }
}

// Installing banks can change what the current slot holds, so whether the sound reads as edited is
// checked again.
void SoundPanel::BanksInstalled() { ShowEditMark(); }

void SoundPanel::ParameterChanged(int p, int instrument) {
  // Changes to other instruments are ignored, because the panel shows only the current one.
  if (instrument != ws_.current_instrument) return;
  if (isVisible()) {
    ShowParameter(p);
  } else {
    pending_refresh_ = true;
  }
  // The mark is recomputed even while the panel is hidden.
  ShowEditMark();
}

void SoundPanel::ShowParameter(int p) {
  ShowControl(p);
  // A wavetable change also redraws the wavetable label and the rest of Wave 1.
  if (p == param::kWavetable) ShowWave1();
  // A changed play parameter reads as a chosen one: " " and the entry.
  if (const auto play = play_.find(p); play != play_.end() && Value(p) >= 0 && Value(p) < chooser_->count()) {
    play->second->setText(" " + chooser_->item(Value(p))->text());
  }
}

void SoundPanel::ShowControl(int p) {
  // p is shown in every control map that holds it.
  if (values_.count(p) != 0) ShowValue(p);
  // A box knows only off and on; showing a larger value is no edit.
  if (checks_.count(p) != 0) ShowCheck(p);
  if (const auto button = buttons_.find(p); button != buttons_.end()) {
    button->second->setText(QString::fromStdString(SoundPanelButtonText(p, Value(p))));
  }
}

void SoundPanel::SoundUnderEditChanged(const StoredSound& stored) {
  location_->setText(Latin1(stored.location_label));
  // Without the blanks that pad it in the record, so End and typing reach its end.
  name_box_->setText(QString::fromStdString(StatusName(stored.name)));
  ShowEditMark();
  // Hidden panels defer the full redraw until showEvent, as ParameterChanged does.
  if (isVisible()) {
    ShowSoundPanel();
  } else {
    pending_refresh_ = true;
  }
}

void SoundPanel::showEvent(QShowEvent* event) {
  // Qt's own show handling runs before the deferred redraw.
  QWidget::showEvent(event);
  // A sound that arrived while the panel was hidden shows once it appears.
  if (pending_refresh_) ShowSoundPanel();
}

}  // namespace vexlo
