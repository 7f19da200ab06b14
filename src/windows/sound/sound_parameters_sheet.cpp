/*
 * Builds, and keeps current, one window over the whole sound under edit of the current instrument:
 * section headings, captions and value labels in grids, check boxes, envelope thumbnails and a
 * wavetable label. A click on a value label opens one shared pop-up list (the scroller), and a
 * wheel turn steps through the same choices. Both only send the new value through the edit path;
 * the change comes back through ParameterChanged, which redraws just the affected label, check box
 * or envelope. Headings and captions open the section window listed in kHeadings, and in Multi
 * mode the right button asks for the instrument switch. Refresh redraws everything; the value
 * labels' widths are fixed once, during Build.
 */
#include "windows/sound/sound_parameters_sheet.h"

#include <algorithm>
#include <optional>

#include <QCheckBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/edit_mode.h"
#include "core/envelope_lines.h"
#include "core/parameter_numbers.h"
#include "core/sound_panel_texts.h"
#include "core/window_id.h"
#include "sound/section_parameters.h"
#include "sound/wave_envelope_edit.h"
#include "waves/wave_files.h"
#include "widgets/panel_label.h"
#include "widgets/popup_list.h"
#include "windows/parameter_control.h"
#include "windows/sound/envelope_thumbnail.h"

namespace vexlo {

namespace {

// The control a map holds for this key, or null.
template <typename Map>
typename Map::mapped_type FindOrNull(const Map& map, const typename Map::key_type& key) {
  // The mapped type must accept nullptr, since a missing key yields nullptr.
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

// One heading: its number, its text, an optional tool tip (null: none) and the section window a
// click opens.
struct HeadingInfo {
  int index;
  const char* caption;
  const char* tool_tip;
  std::optional<WindowId> window;  // none: the heading opens nothing
};

// Looked up by index, not position. Heading 92 has no window, so it is drawn inert, and Build
// points its captions at the Chorus heading's window instead. Filter 1 and Filter 2 open the same
// window.
constexpr HeadingInfo kHeadings[] = {
    {0, "Osc 1", "Osc 1 Controls", WindowId::kOsc1},
    {1, "Osc 2", "Osc 2 Controls", WindowId::kOsc2},
    {2, "Wave 1", "Wave 1 Controls", WindowId::kWave1},
    {3, "Wave 2", "Wave 2 Controls", WindowId::kWave2},
    {4, "Play Parameters", nullptr, WindowId::kPlayParameters},
    {5, "Quality", "Voice and Quality Controls", WindowId::kQuality},
    {6, "Voice", "Voice and Quality Controls", WindowId::kVoice},
    {7, "Filter Env", nullptr, WindowId::kFilterEnvelope},
    {8, "Amp Env", nullptr, WindowId::kAmplitudeEnvelope},
    {9, "Wave Env", nullptr, WindowId::kWaveEnvelope},
    {10, "Filter 1", nullptr, WindowId::kFilter},
    {11, "Filter 2", nullptr, WindowId::kFilter},
    {12, "Amplifier", nullptr, WindowId::kAmp},
    {13, "Panning", nullptr, WindowId::kPan},
    {14, "Mix", nullptr, WindowId::kMixer},
    {15, "Free Env", nullptr, WindowId::kFreeEnvelope},
    {16, "LFO 1", nullptr, WindowId::kLfo1},
    {17, "LFO 2", nullptr, WindowId::kLfo2},
    {18, "Glide", nullptr, WindowId::kGlide},
    {19, "Chorus", nullptr, WindowId::kFx},
    {92, "Effect", nullptr, std::nullopt},
};

// Heading indices that are also the keys of thumbnails_, so each envelope's thumbnail is found by
// the heading it sits under.
constexpr int kFilterEnvelope = 7;
constexpr int kAmpEnvelope = 8;
constexpr int kWaveEnvelope = 9;
constexpr int kFreeEnvelope = 15;
constexpr int kChorusHeading = 19;

// The chooser and the wheel offer these parameters only 16, 28, ... 112 in steps of 12, not their
// full range.
constexpr int kOctaves[] = {param::kOsc1Octave, param::kOsc2Octave};

// Least width of a value label in pixels.
constexpr int kValueWidth = 48;
// The scroller shows at most this many rows; more entries scroll.
constexpr int kScrollerRows = 12;

// Linear search; null for an index that is not listed.
const HeadingInfo* FindHeading(int index) {
  for (const HeadingInfo& heading : kHeadings) {
    if (heading.index == index) return &heading;
  }
  return nullptr;
}

// The window a heading opens, if any.
std::optional<WindowId> WindowOf(int heading) {
  const HeadingInfo* info = FindHeading(heading);
  return info == nullptr ? std::nullopt : info->window;
}

// Text colours of a heading that opens a window, of the heading last entered by the mouse, and of
// a heading that opens nothing.
const QColor kHeadingText(0xFF, 0xFF, 0xFF);
const QColor kHeadingHighlight(0xFF, 0xFF, 0x00);
const QColor kInertHeadingText(0x9a, 0xa6, 0xb4);

// Changes only the WindowText colour and keeps the rest of the widget's palette.
void SetTextColor(QWidget& widget, const QColor& color) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, color);
  widget.setPalette(palette);
}

}  // namespace

SoundParametersSheet::SoundParametersSheet(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session), ws_(session.workspace) {
  setObjectName("SND");
  setWindowTitle(kCaption);
  // Window and WindowText for the sheet itself; Base and Text are the roles the value panels ask
  // for.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0x27, 0x31, 0x3d));
  palette.setColor(QPalette::WindowText, QColor(0xd8, 0xdf, 0xe8));
  palette.setColor(QPalette::Base, QColor(0xf4, 0xf6, 0xf8));
  palette.setColor(QPalette::Text, QColor(0x10, 0x14, 0x18));
  setPalette(palette);
  setAutoFillBackground(true);
  // Marks every cached character advance as not yet measured; this must happen before Build, whose
  // AddValueLabel reads and fills the cache.
  latin1_advances_.fill(-1);
  Build();
}

// The index must be listed in kHeadings, because its entry is read without a check.
PanelLabel* SoundParametersSheet::AddHeading(int index) {
  const HeadingInfo* info = FindHeading(index);
  auto* heading = new PanelLabel(this);
  heading->setObjectName(QString("Group%1").arg(index));
  heading->setText(info->caption);
  heading->setFrameStyle(QFrame::NoFrame);
  if (info->tool_tip != nullptr) heading->setToolTip(info->tool_tip);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  // Only headings that open a window are clickable and watched for the mouse entering, so only
  // they are ever highlighted.
  const bool opens = WindowOf(index).has_value();
  heading->SetClickable(opens);
  SetTextColor(*heading, opens ? kHeadingText : kInertHeadingText);
  if (opens) {
    heading->installEventFilter(this);
    connect(heading, &PanelLabel::Clicked, this, [this, index] { OpenSection(index); });
  }
  // The right button on any heading, inert ones included, asks for the instrument switch, but only
  // in Multi mode; in Sound mode it does nothing.
  connect(heading, &PanelLabel::RightPressed, this, [this](const QPoint& global) {
    if (InMultiMode(ws_)) session_.windows.InstrumentSwitch(*this, kTag, global);
  });
  headings_[index] = heading;
  return heading;
}

// A caption opens the window of `heading`, which can differ from the section it sits in
// (AddSection's captions_open).
PanelLabel* SoundParametersSheet::AddCaption(const QString& text, int heading) {
  auto* caption = new PanelLabel(this);
  // Every caption under one heading gets the same object name.
  caption->setObjectName(QString("LaX%1").arg(heading));
  caption->setText(text);
  caption->setFrameStyle(QFrame::NoFrame);
  if (WindowOf(heading).has_value()) {
    caption->SetClickable(true);
    connect(caption, &PanelLabel::Clicked, this, [this, heading] { OpenSection(heading); });
  }
  return caption;
}

PanelLabel* SoundParametersSheet::AddValueLabel(int p, const QString& name) {
  auto* label = new PanelLabel(this);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  // Wide enough for the longest text of the parameter's range. Laying a text
  // out is costly and a range holds up to 128, so a text is measured only
  // when the sum of its characters' advances, which kerning can only narrow,
  // passes the widest so far.
  int widest = 0;
  const QFontMetrics metrics = label->fontMetrics();
  const QFontMetricsF metrics_f(label->font());
  // Every value of p's range is turned into its sheet text; an empty range leaves widest at 0 and
  // the label at kValueWidth.
  for (int v = ws_.tables.ParameterMin(p); v <= ws_.tables.ParameterMax(p); ++v) {
    const QString text = QString::fromStdString(Text(p, v));
    qreal bound = 0;
    for (const QChar c : text) {
      // Characters beyond the cache are measured every time and never stored.
      if (c.unicode() >= latin1_advances_.size()) {
        bound += metrics_f.horizontalAdvance(c);
        continue;
      }
      qreal& advance = latin1_advances_[c.unicode()];
      if (advance < 0) advance = metrics_f.horizontalAdvance(c);
      bound += advance;
    }
    // Example: with widest at 40, a text whose advances sum to 38 cannot be wider and is skipped;
    // one summing to 43 is laid out, and widest takes its real width if that is larger.
    if (qRound(bound) > widest) widest = std::max(widest, metrics.horizontalAdvance(text));
  }
  // Widest 30 gives max(48, 40) = 48; widest 60 gives 70.
  label->SetFixedTextWidth(std::max(kValueWidth, widest + 10));
  label->setBackgroundRole(QPalette::Base);
  label->setForegroundRole(QPalette::Text);
  label->setAutoFillBackground(true);
  label->SetClickable(true);
  // A click and a wheel turn both edit through the edit path; the label is redrawn only when the
  // change comes back through ParameterChanged.
  connect(label, &PanelLabel::Clicked, this, [this, p] { OpenScroller(p); });
  connect(label, &PanelLabel::Turned, this, [this, p](int notches) { TurnValue(p, notches); });
  values_[p] = label;
  return label;
}

// Builds the check box through ParameterControl, as section windows do, and names the box after
// the Check entry.
ParameterControl* SoundParametersSheet::AddCheck(const Check& check) {
  SectionRow row;
  row.p = check.p;
  row.kind = RowKind::kCheck;
  row.caption = check.caption;
  if (check.tool_tip != nullptr) row.tool_tip = check.tool_tip;
  // The sheet's boxes take no click while Refreshing is raised.
  row.check_quiet_while_refreshing = true;
  auto* control = new ParameterControl(row, session_, this);
  control->Check()->setObjectName(check.name);
  checks_[check.p] = control;
  return control;
}

// A clickable thumbnail opens the heading's window; its tool tip is the heading's text.
EnvelopeThumbnail* SoundParametersSheet::AddThumbnail(int heading, int units_wide, int units_high) {
  auto* thumbnail = new EnvelopeThumbnail(units_wide, units_high, this);
  if (WindowOf(heading).has_value()) {
    thumbnail->SetClickable(true);
    connect(thumbnail, &EnvelopeThumbnail::Clicked, this, [this, heading] { OpenSection(heading); });
  }
  if (const HeadingInfo* info = FindHeading(heading)) thumbnail->setToolTip(info->caption);
  thumbnails_[heading] = thumbnail;
  return thumbnail;
}

// Grid of one section: the heading over both columns in row 0, one caption and value label per row
// from row 1, then the check boxes side by side in the next row. The grid is returned so callers
// can add cells below it.
QGridLayout* SoundParametersSheet::AddSection(QVBoxLayout* column, int heading, std::initializer_list<Value> values,
                                              std::initializer_list<Check> checks, int captions_open) {
  // A negative captions_open means the captions open the section's own window; the Effect section
  // passes kChorusHeading instead.
  const int opens = captions_open >= 0 ? captions_open : heading;
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(1);
  grid->setColumnStretch(1, 1);
  grid->addWidget(AddHeading(heading), 0, 0, 1, 2);
  int row = 1;
  for (const Value& value : values) {
    // Value labels are named sp<p>, except three parameters that get names of their own.
    QString name = QString("sp%1").arg(value.p);
    if (value.p == param::kClipping) name = "Clip";
    if (value.p == param::kAllocationMode) name = "Alloc";
    if (value.p == param::kAssignment) name = "assig";
    grid->addWidget(AddCaption(value.caption, opens), row, 0);
    grid->addWidget(AddValueLabel(value.p, name), row, 1);
    ++row;
  }
  // An empty list adds no row, so a caller's next free row is the number of values plus 1.
  if (checks.size() != 0) {
    auto* boxes = new QHBoxLayout;
    for (const Check& check : checks) boxes->addWidget(AddCheck(check));
    boxes->addStretch(1);
    grid->addLayout(boxes, row, 0, 1, 2);
  }
  column->addLayout(grid);
  return grid;
}

// TM and LV captions in row 1, the four steps in rows 2 to 5, the trigger in row 6 across two
// columns, and the thumbnail in row 7 across all three.
void SoundParametersSheet::BuildFreeEnvelope(QGridLayout* block) {
  // Time and level of each step side by side under "TM" and "LV".
  block->addWidget(AddCaption("TM", kFreeEnvelope), 1, 1, Qt::AlignCenter);
  block->addWidget(AddCaption("LV", kFreeEnvelope), 1, 2, Qt::AlignCenter);
  const char* const steps[] = {" E1", " E2", " E3", " Rel"};
  for (int i = 0; i < 4; ++i) {
    // Time and level of a step are adjacent parameters: i = 0 gives 149 and 150, i = 3 (Rel) gives
    // 155 and 156, and the trigger 157 follows.
    const int time = 149 + 2 * i;
    block->addWidget(AddCaption(steps[i], kFreeEnvelope), 2 + i, 0);
    block->addWidget(AddValueLabel(time, QString("sp%1").arg(time)), 2 + i, 1);
    block->addWidget(AddValueLabel(time + 1, QString("sp%1").arg(time + 1)), 2 + i, 2);
  }
  block->addWidget(AddCaption(" Trig", kFreeEnvelope), 6, 0);
  block->addWidget(AddValueLabel(157, "sp157"), 6, 1, 1, 2);
  block->addWidget(AddThumbnail(kFreeEnvelope, 520, 135), 7, 0, 1, 3);
}

void SoundParametersSheet::BuildWaveEnvelope(QGridLayout* block) {
  // The eight steps across, times above levels, in columns of one width.
  for (int column = 1; column <= kWaveSegments + 1; ++column) block->setColumnStretch(column, 1);
  block->addWidget(AddCaption("TM", kWaveEnvelope), 2, 0);
  block->addWidget(AddCaption("LV", kWaveEnvelope), 3, 0);
  for (int i = 0; i < kWaveSegments; ++i) {
    block->addWidget(AddCaption(QString(" E%1").arg(i + 1), kWaveEnvelope), 1, 1 + i, Qt::AlignCenter);
    // Step i takes time kFirst + 2i in row 2 and level kFirst + 2i + 1 in row 3.
    block->addWidget(AddValueLabel(wave_envelope::kFirst + 2 * i, QString("hS%1").arg(i)), 2, 1 + i);
    block->addWidget(AddValueLabel(wave_envelope::kFirst + 2 * i + 1, QString("vs%1").arg(i)), 3, 1 + i);
  }
  // The trigger sits after the last step, in the caption and time rows only.
  block->addWidget(AddCaption("Trig", kWaveEnvelope), 1, 1 + kWaveSegments, Qt::AlignCenter);
  block->addWidget(AddValueLabel(wave_envelope::kTrigger, "sp141"), 2, 1 + kWaveSegments);
  // The thumbnail spans column 0, every step column and the trigger column.
  block->addWidget(AddThumbnail(kWaveEnvelope, 1024, 130), 4, 0, 1, 2 + kWaveSegments);
}

// Lays out the wavetable label, six columns of sections, then a lower row with the wave envelope
// and the play parameters; the scroller is made last.
void SoundParametersSheet::Build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 6, 8, 8);
  outer->setSpacing(6);

  wavetable_ = new PanelLabel(this);
  wavetable_->setObjectName("WavTbl");
  wavetable_->setToolTip("Wave Table");
  wavetable_->setBackgroundRole(QPalette::Base);
  wavetable_->setForegroundRole(QPalette::Text);
  wavetable_->setAutoFillBackground(true);
  wavetable_->SetClickable(true);
  connect(wavetable_, &PanelLabel::Clicked, this, [this] { session_.windows.Open(WindowId::kWavetable); });
  outer->addWidget(wavetable_);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(14);
  outer->addLayout(columns);
  // Each call adds another equally stretched column to the right of the last.
  auto column = [&] {
    auto* layout = new QVBoxLayout;
    layout->setSpacing(8);
    columns->addLayout(layout, 1);
    return layout;
  };

  QVBoxLayout* a = column();
  AddSection(a, 0, {{" Octave", 1}, {" Semitone", 2}, {" Detune", 3}, {" Pitch Bd", 5}, {" Key Trk", 6},
                    {" FM Amt", 7}});
  AddSection(a, 1, {{" Octave", 12}, {" Semitone", 13}, {" Detune", 14}, {" Pitch Bd", 17}, {" Key Trk", 18}},
             {{16, "Sync", "Osc Sync ", "oCsx16"}, {19, "Lk", "Osc 2 Mods = 1", "oCsx19"}});
  AddSection(a, 14, {{" Wave 1", 47}, {" Wave 2", 48}, {" Ring Modul", 49}, {" Noise", 50}});
  a->addStretch(1);

  QVBoxLayout* b = column();
  AddSection(b, 2, {{" Start W.", 26}, {" Start Ph", 27}, {" Env Amt", 28}, {" Velocity", 29}, {" Key Trk", 30}},
             {{31, " Limit", "Prevent Sqr,Tri,Saw in Sweeps", "oCsx31"}});
  AddSection(b, 3, {{" Start W.", 36}, {" Start Ph", 37}, {" Env Amt", 38}, {" Velocity", 39}, {" Key Trk", 40}},
             {{41, " Limit", nullptr, "oCsx41"}, {42, "Lk", "Wave 2 mods =1", "oCsx42"}});
  AddSection(b, 5, {{" Aliasing", 53}, {" Time Qnt", 54}, {" Clipping", 55}},
             {{param::kAccuracy, "Accuracy", "Osc Accuracy", "oCsx57"}});
  b->addStretch(1);

  QVBoxLayout* c = column();
  AddSection(c, 10, {{" Cutoff", 62}, {" Resonan", 63}, {" Type", 64}, {" Key Track", 65}, {" Env. Amount", 66},
                     {" Env Velocity", 67}, {" Special Param", 70}});
  AddSection(c, 11, {{" Cutoff Time", 73}, {" Type", 74}, {" Key Tracking", 75}});
  AddSection(c, 12, {{" Volume", 77}, {" Env Vel Amt", 79}, {" Key Track", 80}});
  AddSection(c, 13, {{" Pan", 84}, {" Pan Key Track", 85}});
  c->addStretch(1);

  QVBoxLayout* d = column();
  AddSection(d, 16, {{" Rate", 159}, {" Shape", 160}, {" Delay", 161}, {" Sync", 162}, {" Symmetry", 163},
                     {" Humanize", 164}});
  AddSection(d, 17, {{" Rate", 166}, {" Shape", 167}, {" Delay", 168}, {" Sync", 169}, {" Symmetry", 170},
                     {" Humanize", 171}, {" Phase", 172}});
  AddSection(d, 6, {{" Allocate", 108}, {" Assign", 109}, {" Uni-Tune", 110}, {" Uni-Pan", 112}});
  d->addStretch(1);

  QVBoxLayout* e = column();
  // The Effect heading opens nothing, but its captions open the Chorus window; the Chorus heading
  // and its check box follow on a row of their own.
  AddSection(e, 92, {{" Type", 76}, {" Param 1", 81}, {" Param 2", 83}, {" Param 3", 86}}, {}, kChorusHeading);
  auto* chorus = new QHBoxLayout;
  chorus->addWidget(AddHeading(kChorusHeading));
  // A check box with no caption; the heading beside it names it.
  chorus->addWidget(AddCheck({82, "", "Chorus", "Chorus"}));
  chorus->addStretch(1);
  e->addLayout(chorus);
  AddSection(e, 18, {{" Type", 88}, {" Mode", 89}, {" Time", 90}}, {{87, "Active ", nullptr, "Glide"}});
  // The filter and amp envelope grids have five value rows, so their thumbnails go in row 6 across
  // both columns.
  AddSection(e, kFilterEnvelope, {{" Attack", 113}, {" Decay", 114}, {" Sustain", 115}, {" Release", 116},
                                  {" Trig", 117}})
      ->addWidget(AddThumbnail(kFilterEnvelope, 520, 135), 6, 0, 1, 2);
  e->addStretch(1);

  QVBoxLayout* f = column();
  AddSection(f, kAmpEnvelope, {{" Attack", 119}, {" Decay", 120}, {" Sustain", 121}, {" Release", 122},
                               {" Trig", 123}})
      ->addWidget(AddThumbnail(kAmpEnvelope, 520, 135), 6, 0, 1, 2);
  // The free envelope section starts empty, and BuildFreeEnvelope fills it from row 1.
  BuildFreeEnvelope(AddSection(f, kFreeEnvelope, {}));
  f->addStretch(1);

  // The lower row splits its width 3:2 between the wave envelope and the play parameters.
  auto* lower = new QHBoxLayout;
  lower->setSpacing(14);
  outer->addLayout(lower);
  auto* wave_envelope = new QVBoxLayout;
  BuildWaveEnvelope(AddSection(wave_envelope, kWaveEnvelope, {}));
  lower->addLayout(wave_envelope, 3);

  auto* play = new QVBoxLayout;
  auto* play_grid = AddSection(play, 4, {});
  for (int i = 0; i < 4; ++i) {
    const int p = param::kFirstPlayParameter + i;
    // Four uncaptioned play parameters in a 2x2 block: i = 0 and 1 fill row 1, columns 0 and 1; i
    // = 2 and 3 fill row 2.
    play_grid->addWidget(AddValueLabel(p, QString("sv%1").arg(p)), 1 + i / 2, i % 2);
  }
  // With AddSection's stretch on column 1, both columns share the width equally.
  play_grid->setColumnStretch(0, 1);
  play->addStretch(1);
  lower->addLayout(play, 2);

  // One scroller serves every value label; scroller_tag_ records which parameter it was filled
  // for.
  scroller_ = new PopupList(this);
  scroller_->setObjectName("Scroller");
  // Both signals lead to Picked, which acts only on the first.
  connect(scroller_, &QListWidget::itemClicked, this, &SoundParametersSheet::Picked);
  connect(scroller_, &QListWidget::itemActivated, this, &SoundParametersSheet::Picked);

  // The sheet grows no larger than its contents.
  setMaximumSize(sizeHint());
}

// Each accessor returns null for a parameter or heading the sheet has no widget for.
PanelLabel* SoundParametersSheet::ValueLabel(int p) const { return FindOrNull(values_, p); }

ParameterControl* SoundParametersSheet::CheckControl(int p) const { return FindOrNull(checks_, p); }

PanelLabel* SoundParametersSheet::Heading(int index) const { return FindOrNull(headings_, index); }

EnvelopeThumbnail* SoundParametersSheet::Thumbnail(int heading) const { return FindOrNull(thumbnails_, heading); }

// A heading without a window does nothing.
void SoundParametersSheet::OpenSection(int heading) {
  if (const std::optional<WindowId> window = WindowOf(heading)) session_.windows.Open(*window);
}

// The previous highlight goes back to kHeadingText, which fits because only headings that open a
// window get highlighted; since only Enter is watched, a heading stays highlighted until another
// one is entered.
void SoundParametersSheet::Highlight(PanelLabel* heading) {
  if (heading == highlighted_) return;
  if (highlighted_ != nullptr) SetTextColor(*highlighted_, kHeadingText);
  highlighted_ = heading;
  SetTextColor(*highlighted_, kHeadingHighlight);
}

// ---- Showing the sound

int SoundParametersSheet::Stored(int p) const { return ws_.edit_sounds[p][ws_.current_instrument]; }

// Clipping, allocation and assignment show button texts; every other parameter shows its value
// text from the workspace tables.
std::string SoundParametersSheet::Text(int p, int v) const {
  if (p == param::kClipping || p == param::kAllocationMode || p == param::kAssignment) {
    return SoundPanelButtonText(p, v);
  }
  return SoundPanelValueText(ws_.tables, p, v);
}

// Redraws only the value labels that exist in first..last; check boxes in the range are left
// alone.
void SoundParametersSheet::ShowValueRange(int first, int last) {
  for (int p = first; p <= last; ++p) {
    if (PanelLabel* label = ValueLabel(p)) label->setText(QString::fromStdString(Text(p, Stored(p))));
  }
}

// Redraws every label and check box among the section's parameters; parameters without a widget
// here are skipped.
void SoundParametersSheet::ShowSection(WindowId section) {
  for (int p : SectionParameters(section)) {
    if (PanelLabel* label = ValueLabel(p)) label->setText(QString::fromStdString(Text(p, Stored(p))));
    // The box knows only off and on; showing a larger value is no edit.
    if (ParameterControl* check = CheckControl(p)) check->Show(Stored(p));
  }
}

// The wavetable panel is redrawn together with the Wave 1 section.
void SoundParametersSheet::ShowWave1() {
  wavetable_->setText(QString::fromStdString(WavetablePanelText(Stored(param::kWavetable))));
  ShowSection(WindowId::kWave1);
}

// An envelope redraws its numbers and its thumbnail line together, both from the current
// instrument's sound under edit.
void SoundParametersSheet::ShowAmpEnvelope() {
  ShowValueRange(param::kAmpEnvAttack, param::kAmpEnvTrigger);
  const int instrument = ws_.current_instrument;
  thumbnails_.at(kAmpEnvelope)->SetLine(AdsrEnvelopeLine(ws_.edit_sounds, instrument, param::kAmpEnvAttack));
}

void SoundParametersSheet::ShowFilterEnvelope() {
  ShowValueRange(param::kFilterEnvAttack, param::kFilterEnvTrigger);
  const int instrument = ws_.current_instrument;
  thumbnails_.at(kFilterEnvelope)->SetLine(AdsrEnvelopeLine(ws_.edit_sounds, instrument, param::kFilterEnvAttack));
}

void SoundParametersSheet::ShowFreeEnvelope() {
  ShowValueRange(param::kFreeEnvTime1, param::kFreeEnvTrigger);
  thumbnails_.at(kFreeEnvelope)->SetLine(FreeEnvelopeLine(ws_.edit_sounds, ws_.current_instrument));
}

void SoundParametersSheet::ShowWaveEnvelope() {
  ShowValueRange(wave_envelope::kFirst, wave_envelope::kTrigger);
  thumbnails_.at(kWaveEnvelope)->SetLine(WaveEnvelopeLine(ws_.edit_sounds, ws_.current_instrument));
}

// In Multi mode the title shows the instrument counted from 1; then every listed section and the
// four envelopes are redrawn.
void SoundParametersSheet::Refresh() {
  const bool multi = InMultiMode(ws_);
  setWindowTitle(multi ? QString("Sound Parameters - (Inst %1)").arg(ws_.current_instrument + 1) : kCaption);
  ShowWave1();
  for (const WindowId section : {WindowId::kOsc1, WindowId::kOsc2, WindowId::kWave2, WindowId::kMixer,
                                 WindowId::kQuality, WindowId::kVoice, WindowId::kPlayParameters, WindowId::kPan,
                                 WindowId::kLfo1, WindowId::kLfo2, WindowId::kAmp, WindowId::kGlide, WindowId::kFx,
                                 WindowId::kFilter}) {
    ShowSection(section);
  }
  ShowAmpEnvelope();
  ShowFilterEnvelope();
  ShowFreeEnvelope();
  ShowWaveEnvelope();
}

// A change to one envelope parameter redraws that envelope's whole range and line, so the amp
// decay redraws attack through trigger and the amp thumbnail; any other parameter redraws only its
// own label.
void SoundParametersSheet::ShowParameter(int p) {
  // The wavetable panel is not in values_, so it is redrawn on its own.
  if (p == param::kWavetable) ShowWave1();
  if (p == param::kAccuracy) ShowSection(WindowId::kQuality);
  if (p >= param::kFilterEnvAttack && p <= param::kFilterEnvTrigger) {
    ShowFilterEnvelope();
  } else if (p >= param::kAmpEnvAttack && p <= param::kAmpEnvTrigger) {
    ShowAmpEnvelope();
  } else if (p >= param::kFreeEnvTime1 && p <= param::kFreeEnvTrigger) {
    ShowFreeEnvelope();
  } else if (p >= wave_envelope::kFirst && p <= wave_envelope::kTrigger) {
    ShowWaveEnvelope();
  } else if (PanelLabel* label = ValueLabel(p)) {
    label->setText(QString::fromStdString(Text(p, Stored(p))));
  }
  // This runs whatever branch was taken above, so a parameter with a check box always has the box
  // redrawn.
  if (ParameterControl* check = CheckControl(p)) check->Show(Stored(p));
}

// Changes to other instruments are not shown; the sheet always shows the current instrument.
void SoundParametersSheet::ParameterChanged(int p, int instrument) {
  if (instrument == ws_.current_instrument) ShowParameter(p);
}

// A hidden sheet skips the redraw, and the changed sound's instrument is not checked.
void SoundParametersSheet::SoundUnderEditChanged(const StoredSound&) {
  if (isVisible()) Refresh();
}

// Only headings that open a window have this filter; entering one highlights it, and the event is
// never swallowed.
bool SoundParametersSheet::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    for (const auto& [index, heading] : headings_) {
      if (heading == watched) Highlight(heading);
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The base handler still runs after the switch is asked for.
void SoundParametersSheet::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && InMultiMode(ws_)) {
    session_.windows.InstrumentSwitch(*this, kTag, event->globalPosition().toPoint());
  }
  QWidget::mousePressEvent(event);
}

// ---- The value chooser

std::vector<int> SoundParametersSheet::Choices(int p) const {
  // Choices come out ascending, which TurnValue's binary search needs; an octave parameter gets
  // the 9 values 16, 28, ... 112.
  std::vector<int> values;
  if (std::find(std::begin(kOctaves), std::end(kOctaves), p) != std::end(kOctaves)) {
    for (int v = 16; v <= 112; v += 12) values.push_back(v);
  } else {
    for (int v = ws_.tables.ParameterMin(p); v <= ws_.tables.ParameterMax(p); ++v) values.push_back(v);
  }
  return values;
}

// Hidden before it is cleared and refilled; OpenScroller pops it up again.
void SoundParametersSheet::FillScroller(int p) {
  scroller_->hide();
  scroller_->clear();
  const std::vector<int> values = Choices(p);
  // The digit count of the largest value, e.g. 3 for a range ending at 127, or 0 for an empty
  // range.
  const qsizetype digits = values.empty() ? 0 : QString::number(values.back()).size();
  for (int v : values) {
    // The number, and beside it what the sheet shows for it when that says
    // more; figure spaces keep the numbers in one column.
    const QString number = QString::number(v);
    const QString text = QString::fromStdString(Text(p, v));
    // With digits 3, v = 5 becomes two figure spaces and 5; when the sheet's text differs from the
    // number, it follows after three spaces.
    const QString shown = number.rightJustified(digits, QChar(0x2007));
    auto* item = new QListWidgetItem(text == number ? shown : shown + "   " + text, scroller_);
    item->setData(Qt::UserRole, v);
    // Typing picks a value by the text the sheet shows for it.
    item->setData(PopupList::kTypedTextRole, text);
  }
  // Fits up to kScrollerRows rows plus the frame on both sides; a row hint of 0 counts as one
  // pixel per row.
  const int rows = std::min(scroller_->count(), kScrollerRows);
  scroller_->setFixedHeight(rows * std::max(1, scroller_->sizeHintForRow(0)) + 2 * scroller_->frameWidth());
  // Remembered so that reopening the same label keeps this list.
  scroller_tag_ = p;
}

// Pops the list up under label p with the stored value current and centred; p must have a value
// label, since values_.at is used.
void SoundParametersSheet::OpenScroller(int p) {
  // The same label again keeps the list it already offers.
  if (p != scroller_tag_) FillScroller(p);
  // Takes the first row whose value equals the stored one.
  QListWidgetItem* current = nullptr;
  for (int row = 0; row < scroller_->count() && current == nullptr; ++row) {
    if (scroller_->item(row)->data(Qt::UserRole).toInt() == Stored(p)) current = scroller_->item(row);
  }
  if (current != nullptr) {
    scroller_->setCurrentItem(current);
    scroller_->scrollToItem(current, QAbstractItemView::PositionAtCenter);
  }
  PanelLabel* label = values_.at(p);
  // Pops up just below the label's bottom-left corner, in global coordinates.
  scroller_->PopUp(label->mapToGlobal(QPoint(0, label->height())));
  if (current == nullptr) {
    // A stored value outside the list: nothing chosen, even after the list
    // took the focus (which makes its first entry current).
    scroller_->setCurrentIndex({});
    scroller_->clearSelection();
    scroller_->scrollToTop();
  }
}

// Steps through the same choices as the list. With octaves, stored 30 puts upper_bound at 40
// (index 2), so at is 1 (28) and one notch up gives 40. Stored 10 gives at = -1, so one notch up
// gives 16, and any turn down clamps to 16 too.
void SoundParametersSheet::TurnValue(int p, int notches) {
  const std::vector<int> values = Choices(p);
  if (values.empty()) return;
  // A stored value between two choices counts as the lower one.
  const auto above = std::upper_bound(values.begin(), values.end(), Stored(p));
  const int at = static_cast<int>(above - values.begin()) - 1;
  const int to = std::clamp(at + notches, 0, static_cast<int>(values.size()) - 1);
  // Nothing is sent when the clamped step lands on the stored value, e.g. turning up at 112.
  if (values[to] != Stored(p)) session_.edit_path.SendParameter(p, values[to]);
}

// The tag is kept after a pick, so reopening the same label finds the list already filled.
void SoundParametersSheet::Picked(QListWidgetItem* item) {
  // A click can also activate the item; the first of the two takes it.
  if (scroller_->isHidden() || item == nullptr || scroller_tag_ < 0) return;
  scroller_->hide();
  // The edit path stores it, and its notice shows it here and everywhere else.
  session_.edit_path.SendParameter(scroller_tag_, item->data(Qt::UserRole).toInt());
}

}  // namespace vexlo
