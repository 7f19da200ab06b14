/*
 * Builds a section window from a SectionTable: one ParameterControl per row, and captions spread
 * one word per slider when a caption row has exactly that many words. Unless the subclass places
 * the controls itself, it also builds a layout of window-level sliders, framed group boxes, a side
 * column and the Restore/Done row. A SectionRestore made after the controls keeps the restore
 * memory and the Revert menu, and it writes values back through each control's Apply. Refresh
 * takes the current instrument and shows its sound; ParameterChanged and SoundUnderEditChanged
 * then keep that instrument's controls current, with AfterShowing run after each showing and
 * BeforeChange/AfterChange around each user change.
 */
#include "windows/sound/section_editor.h"

#include <algorithm>
#include <sstream>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/edit_mode.h"
#include "windows/parameter_control.h"
#include "windows/sound/section_restore.h"

namespace vexlo {

// Delegates with Placing::kTable, so the controls are also laid out in the window.
SectionEditor::SectionEditor(const SectionTable& table, Session& session, QWidget* parent)
    : SectionEditor(table, session, Placing::kTable, parent) {}

// Build must run first, because the restore parameters below are read from controls_.
SectionEditor::SectionEditor(const SectionTable& table, Session& session, Placing placing, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session), table_(table) {
  setObjectName(QString::fromUtf8(WindowName(table_.id)));
  setWindowTitle(QString::fromUtf8(WindowCaption(table_.id)));
  Build(placing);
  // controls_ is a map, so the parameters come out in ascending p; `restored` is the subset whose
  // row is marked restored.
  std::vector<int> parameters;
  std::vector<int> restored;
  for (const auto& [p, control] : controls_) {
    parameters.push_back(p);
    if (control->Row().restored) restored.push_back(p);
  }
  // Restore and Revert write each value through the control's own Apply; controls_.at cannot miss,
  // since every parameter handed over came from controls_.
  restore_ = new SectionRestore(*this, session_, std::string(WindowCaption(table_.id)), std::move(parameters),
                                std::move(restored), [this](int p, int v) { controls_.at(p)->Apply(v); });
  // A window placing its controls swallows once all its children are made.
}

namespace {

// The words of a caption row, one for each uncaptioned slider of `frame`
// (-1: the window itself), when it has exactly that many: then each stands
// over its own slider.
std::vector<std::string> SliderCaptions(const SectionTable& table, const std::string& caption_row, int frame) {
  std::vector<std::string> words;
  std::istringstream row(caption_row);
  for (std::string word; row >> word;) words.push_back(word);
  const auto in_frame = [frame](const SectionRow& r) { return r.kind == RowKind::kSlider && r.frame == frame; };
  const auto sliders = std::count_if(table.rows.begin(), table.rows.end(),
                                     [&](const SectionRow& r) { return in_frame(r) && r.caption.empty(); });
  // A window's own row stands over sliders that have none of their own.
  const bool captioned = frame < 0 && std::any_of(table.rows.begin(), table.rows.end(), [](const SectionRow& r) {
                           return r.kind == RowKind::kSlider && !r.caption.empty();
                         });
  // Example: "Rate Depth" over two uncaptioned sliders of frame 0 gives {"Rate", "Depth"}. Over
  // three sliders it gives nothing, and the row is then shown whole as one label. For the window
  // (-1), any captioned slider anywhere in the table also gives nothing.
  return static_cast<std::size_t>(sliders) == words.size() && !captioned ? words : std::vector<std::string>{};
}

}  // namespace

// Makes every control first and lays them out only for kTable.
void SectionEditor::Build(Placing placing) {
  // Index 0 holds the window's own caption words, 1.. those of its frames.
  std::vector<std::vector<std::string>> captions(table_.frames.size() + 1);
  // The window's own caption row is spread over sliders only for a table-placed window whose table
  // marks that row as fixed.
  if (placing == Placing::kTable && table_.caption_row_fixed) captions[0] = SliderCaptions(table_, table_.caption_row, -1);
  for (std::size_t i = 0; i < table_.frames.size(); ++i) {
    captions[i + 1] = SliderCaptions(table_, table_.frames[i].caption_row, static_cast<int>(i));
  }
  std::vector<std::size_t> next_caption(captions.size(), 0);
  for (const SectionRow& table_row : table_.rows) {
    SectionRow row = table_row;
    // Frame -1 maps to slot 0 and frame i to slot i + 1; a frame past the last one gives a slot
    // beyond captions and gets no word.
    const std::size_t at = static_cast<std::size_t>(std::max(row.frame, -1) + 1);
    if (at < captions.size() && !captions[at].empty() && row.kind == RowKind::kSlider && row.caption.empty()) {
      // Words go to the sliders in table order; the word count equals the number of such sliders,
      // so the index stays in range.
      row.caption = captions[at][next_caption[at]++];
    }
    // Keyed by p, so a later row with the same p replaces the earlier control in the map.
    auto* control = new ParameterControl(row, session_, this);
    controls_[row.p] = control;
    connect(control, &ParameterControl::Changing, this, [this](int p, int v) { BeforeChange(p, v); });
    connect(control, &ParameterControl::Changed, this, [this](int p, int) { AfterChange(p); });
  }
  // kByWindow stops here: no layout, no side column and no buttons are made, and the subclass
  // places each control itself through Control(p).
  if (placing == Placing::kByWindow) return;
  auto* layout = new QVBoxLayout(this);
  // The caption row shows as a whole label only when it was not spread over the sliders.
  if (!table_.caption_row.empty() && captions[0].empty()) {
    auto* caption_row = new QLabel(QString::fromStdString(table_.caption_row), this);
    caption_row->setObjectName("CaptionRow");
    layout->addWidget(caption_row);
  }
  auto* body = new QHBoxLayout;
  auto* sliders = new QHBoxLayout;
  side_ = new QVBoxLayout;
  // The window's own sliders come first in the body, then the frame boxes, and the side column is
  // added last, after the frames.
  body->addLayout(sliders);
  // Each frame holds its caption row over its sliders, with its lists beside them.
  struct Frame {
    QGroupBox* box;
    QHBoxLayout* sliders;
    QVBoxLayout* others;
  };
  std::vector<Frame> frames;
  for (std::size_t i = 0; i < table_.frames.size(); ++i) {
    const SectionFrame& frame = table_.frames[i];
    auto* box = new QGroupBox(QString::fromStdString(frame.title), this);
    // Frames are named Frame0, Frame1, ... in table order; VoiceEditor finds its first frame by
    // that name.
    box->setObjectName(QString("Frame%1").arg(i));
    auto* column = new QVBoxLayout(box);
    if (!frame.caption_row.empty() && captions[i + 1].empty()) {
      column->addWidget(new QLabel(QString::fromStdString(frame.caption_row), box));
    }
    auto* row = new QHBoxLayout;
    auto* frame_sliders = new QHBoxLayout;
    auto* frame_others = new QVBoxLayout;
    row->addLayout(frame_sliders);
    row->addLayout(frame_others);
    column->addLayout(row, 1);
    body->addWidget(box);
    frames.push_back({box, frame_sliders, frame_others});
  }
  // Second pass over the rows: now that the frames exist, each control moves into its place.
  for (const SectionRow& row : table_.rows) {
    ParameterControl* control = controls_.at(row.p);
    // A row whose frame is negative or past the last frame goes to the window's own slider row or
    // side column.
    const bool framed = row.frame >= 0 && row.frame < static_cast<int>(frames.size());
    // Reparented so the control is drawn inside the group box.
    if (framed) control->setParent(frames[row.frame].box);
    if (row.kind == RowKind::kSlider) {
      (framed ? frames[row.frame].sliders : sliders)->addWidget(control);
    } else {
      (framed ? frames[row.frame].others : side_)->addWidget(control);
    }
  }
  for (const Frame& frame : frames) frame.others->addStretch(1);
  body->addLayout(side_);
  layout->addLayout(body, 1);
  // This stretch is added during Build, so widgets that subclasses add later through Side() or
  // AddWindowButton sit below it, at the foot of the column.
  side_->addStretch(1);
  layout->addLayout(Buttons());
}

// Restore goes to SectionRestore; Done closes the window through QWidget::close.
QLayout* SectionEditor::Buttons() {
  auto* buttons = new QHBoxLayout;
  auto* restore = new QPushButton("Restore", this);
  restore->setObjectName("SSCommand1");
  connect(restore, &QPushButton::clicked, this, &SectionEditor::Restore);
  auto* done = new QPushButton("Done", this);
  done->setObjectName("SSCommand2");
  connect(done, &QPushButton::clicked, this, &QWidget::close);
  SetCloseButton(*done);
  buttons->addStretch(1);
  buttons->addWidget(restore);
  buttons->addWidget(done);
  return buttons;
}

// Adds the button to the side column, below its stretch; it needs the layout that only kTable
// builds.
QPushButton* SectionEditor::AddWindowButton(const QString& caption, const QString& tool_tip, WindowId id) {
  auto* button = new QPushButton(caption, this);
  button->setToolTip(tool_tip);
  connect(button, &QPushButton::clicked, this, [this, id] { session_.windows.Open(id); });
  side_->addWidget(button);
  return button;
}

// Null for a parameter the table has no row for.
ParameterControl* SectionEditor::Control(int p) const {
  const auto found = controls_.find(p);
  return found == controls_.end() ? nullptr : found->second;
}

// Reads the instrument of the last Refresh, not the current one, so a window keeps showing its
// instrument until it is refreshed again.
int SectionEditor::Value(int p) const { return session_.workspace.edit_sounds[p][instrument_]; }

void SectionEditor::Refresh() {
  const Workspace& ws = session_.workspace;
  instrument_ = ws.current_instrument;
  // The caption depends on Sound or Multi mode and on the instrument just taken.
  setWindowTitle(QString::fromStdString(table_.CaptionFor(InMultiMode(ws), instrument_)));
  ShowSound();
}

// Restore memory first, then every control, then the AfterShowing hook once for the whole sound.
void SectionEditor::ShowSound() {
  restore_->Shows(instrument_);
  for (const auto& [p, control] : controls_) control->Show(Value(p));
  AfterShowing();
}

void SectionEditor::Restore() { restore_->Restore(); }

// Ignores parameters this window has no control for and changes to other instruments.
void SectionEditor::ParameterChanged(int p, int instrument) {
  ParameterControl* control = Control(p);
  if (control == nullptr || instrument != instrument_) return;
  control->Show(Value(p));
  AfterShowing();
}

// A new sound under edit for another instrument leaves this window as it is.
void SectionEditor::SoundUnderEditChanged(const StoredSound& shown) {
  if (shown.instrument == instrument_) ShowSound();
}

// The base handler still runs after the menu is asked for.
void SectionEditor::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) BackgroundMenu(event->globalPosition().toPoint());
  QWidget::mousePressEvent(event);
}

void SectionEditor::BackgroundMenu(const QPoint& global) {
  std::function<void()> instrument_menu;
  // Only tables that allow it offer the instrument-switch menu; otherwise SectionRestore always
  // pops up the window's own menu.
  if (table_.instrument_menu) {
    instrument_menu = [this, global] { session_.windows.InstrumentSwitch(*this, table_.tag, global); };
  }
  restore_->BackgroundPressed(global, instrument_menu);
}

}  // namespace vexlo
