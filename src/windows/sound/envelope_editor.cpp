/*
 * Defines the tables for the amplitude, filter and free envelope editors, built once and looked up
 * by window id, and the editor that lays their bars out beside an EnvelopeDrawing. Each envelope's
 * parameters form a block starting at the table's first. For ADSR, attack, decay, sustain and
 * release sit at first to first+3. For the free envelope, times and levels interleave as first+2k
 * and first+2k+1. AfterShowing redraws the drawing from the stored values. A dragged handle
 * becomes new values that go back through each bar's control.
 */
#include "windows/sound/envelope_editor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/parameter_numbers.h"
#include "sound/envelope_geometry.h"
#include "widgets/envelope_drawing.h"
#include "windows/parameter_control.h"

namespace vexlo {

namespace {

// Each list row's max is derived from this vector's size, so adding a mode widens the range.
const std::vector<std::string> kTriggers = {"NORMAL", "SINGLE", "RETRIGGER"};

// A bar whose value panel's right button sets `neutral`.
SectionRow Bar(int p, std::string tool_tip, int neutral, bool horizontal = false) {
  SectionRow row;
  row.p = p;
  row.tool_tip = std::move(tool_tip);
  row.neutral = neutral;
  // This lets the panel's right button reset the bar to its neutral value: 0 for the times and
  // ADSR bars, 64 for the free levels.
  row.neutral_on_panel = true;
  row.horizontal = horizontal;
  return row;
}

SectionRow Trigger(int p) {
  SectionRow row;
  row.p = p;
  row.kind = RowKind::kList;
  row.tool_tip = "Trigger Mode";
  row.items = kTriggers;
  row.max = static_cast<int>(kTriggers.size()) - 1;
  return row;
}

EnvelopeTable AdsrTable(WindowId id, int tag, int first, std::string drawing_tip) {
  EnvelopeTable table;
  table.section.id = id;
  table.section.multi_caption = std::string(WindowCaption(id)) + " (Inst {n})";
  table.section.tag = tag;
  table.section.caption_row = "Atk   Dcy  Sus   Rel";
  SectionRow sustain = Bar(first + 2, "Sustain", 0);
  // Only the time bars are the slider a controller moves.
  sustain.controller_slider = false;
  // Row order matches parameter order: attack, decay, sustain and release at first to first+3,
  // then the trigger at first+4, which PlaceAdsr relies on.
  table.section.rows = {Bar(first, "Attack", 0), Bar(first + 1, "Decay", 0), sustain, Bar(first + 3, "Release", 0),
                        Trigger(first + 4)};
  table.kind = EnvelopeKind::kAdsr;
  table.first = first;
  table.drawing_tip = std::move(drawing_tip);
  return table;
}

EnvelopeTable FreeTable() {
  EnvelopeTable table;
  table.section.id = WindowId::kFreeEnvelope;
  table.section.multi_caption = "Free Envelope (Inst {n})";
  table.section.tag = 3;
  for (int stage = 0; stage < 4; ++stage) {
    // Stage k's time is at kFreeEnvTime1 + 2k and its level directly after; for example, stage 2
    // uses offset 4 for time and 5 for level.
    const int p = param::kFreeEnvTime1 + 2 * stage;
    const std::string number = std::to_string(stage + 1);
    table.section.rows.push_back(Bar(p, "Time " + number, 0, true));
    SectionRow level = Bar(p + 1, "Level " + number, 64);
    // The level panel shows the value centred on 64, so 64 reads 0, 0 reads -64 and 127 reads 63.
    level.panel = [](const ParameterTable&, int v) { return std::to_string(v - 64); };
    table.section.rows.push_back(level);
  }
  table.section.rows.push_back(Trigger(param::kFreeEnvTrigger));
  table.kind = EnvelopeKind::kFree;
  table.first = param::kFreeEnvTime1;
  table.drawing_tip = "Click to edit";
  return table;
}

std::vector<EnvelopeTable> Build() {
  std::vector<EnvelopeTable> tables;
  tables.push_back(AdsrTable(WindowId::kAmplitudeEnvelope, 0, param::kAmpEnvAttack, "Click and drag"));
  // Set through back() right after the push, so only the amplitude envelope's drawing opens the
  // background menu on a right press.
  tables.back().menu_on_drawing = true;
  tables.push_back(AdsrTable(WindowId::kFilterEnvelope, 2, param::kFilterEnvAttack, "Click to edit"));
  tables.push_back(FreeTable());
  return tables;
}

std::vector<QLineF> ToLines(const EnvelopeLines& lines) {
  std::vector<QLineF> result;
  for (const EnvelopeLine& line : lines) result.emplace_back(line.x1, line.y1, line.x2, line.y2);
  return result;
}

template <std::size_t N>
std::vector<QPointF> ToPoints(const std::array<std::array<double, 2>, N>& points) {
  std::vector<QPointF> result;
  for (const auto& point : points) result.emplace_back(point[0], point[1]);
  return result;
}

}  // namespace

const std::vector<EnvelopeTable>& EnvelopeTables() {
  // Built on the first call. FindEnvelope and the editor-window factories hold references into
  // this vector, which never changes afterwards.
  static const std::vector<EnvelopeTable> tables = Build();
  return tables;
}

const EnvelopeTable* FindEnvelope(WindowId id) {
  for (const EnvelopeTable& table : EnvelopeTables()) {
    if (table.section.id == id) return &table;
  }
  return nullptr;
}

EnvelopeEditor::EnvelopeEditor(const EnvelopeTable& table, Session& session, QWidget* parent)
    : SectionEditor(table.section, session, Placing::kByWindow, parent), envelope_(table) {
  drawing_ = new EnvelopeDrawing(QSizeF(kEnvelopeWidth, kEnvelopeHeight), this);
  drawing_->setObjectName("envA");
  drawing_->setToolTip(QString::fromStdString(table.drawing_tip));
  if (table.kind == EnvelopeKind::kFree) drawing_->SetMark(64);
  connect(drawing_, &EnvelopeDrawing::HandleDragged, this, &EnvelopeEditor::Dragged);
  if (table.menu_on_drawing) {
    connect(drawing_, &EnvelopeDrawing::RightPressed, this, &EnvelopeEditor::BackgroundMenu);
  }
  if (table.kind == EnvelopeKind::kAdsr) {
    PlaceAdsr();
  } else {
    PlaceFree();
  }
}

void EnvelopeEditor::PlaceAdsr() {
  const int first = envelope_.first;
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  body->addWidget(drawing_, 1);
  auto* controls = new QVBoxLayout;
  // The caption row's words, each over its bar.
  const QStringList captions = QString::fromStdString(Table().caption_row).split(' ', Qt::SkipEmptyParts);
  auto* bars = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    if (i < captions.size()) bars->addWidget(new QLabel(captions[i], this), 0, i, Qt::AlignHCenter);
    bars->addWidget(Control(first + i), 1, i);
  }
  bars->setRowStretch(1, 1);
  controls->addLayout(bars, 1);
  controls->addWidget(Control(first + 4));
  body->addLayout(controls);
  layout->addLayout(body, 1);
  layout->addLayout(Buttons());
}

void EnvelopeEditor::PlaceFree() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(drawing_, 1);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Level:", this), 0, 0, Qt::AlignTop);
  grid->addWidget(new QLabel("Time:", this), 1, 0);
  for (int stage = 0; stage < 4; ++stage) {
    const int p = envelope_.first + 2 * stage;
    grid->addWidget(Control(p + 1), 0, stage + 1, Qt::AlignHCenter);
    grid->addWidget(Control(p), 1, stage + 1);
  }
  // The trigger is taken as the parameter at first + 8, just past the four time and level pairs,
  // and it spans both grid rows in column 5.
  grid->addWidget(Control(envelope_.first + 8), 0, 5, 2, 1, Qt::AlignTop);
  grid->setColumnStretch(5, 1);
  layout->addLayout(grid);
  layout->addLayout(Buttons());
}

std::vector<int> EnvelopeEditor::Values() const {
  std::vector<int> values;
  // ADSR reads four values and leaves out its trigger at first+4. The free envelope reads its
  // eight times and levels and also leaves out the trigger.
  const int count = envelope_.kind == EnvelopeKind::kAdsr ? 4 : 8;
  for (int p = envelope_.first; p < envelope_.first + count; ++p) values.push_back(Value(p));
  return values;
}

void EnvelopeEditor::AfterShowing() {
  const std::vector<int> v = Values();
  if (envelope_.kind == EnvelopeKind::kAdsr) {
    const Adsr adsr{v[0], v[1], v[2], v[3]};
    EnvelopeLines lines = AdsrLines(adsr);
    // The decay starts from the top edge, a step above the attack's peak.
    lines[1].y1 = 0;
    drawing_->SetLines(ToLines(lines));
    drawing_->SetHandles(ToPoints(AdsrHandles(adsr)));
  } else {
    // Even indices are times and odd indices are levels, regrouped into the two four-value arrays
    // the geometry functions take.
    const FreeEnvelope free{{v[0], v[2], v[4], v[6]}, {v[1], v[3], v[5], v[7]}};
    drawing_->SetLines(ToLines(FreeEnvelopeLines(free)));
    drawing_->SetHandles(ToPoints(FreeEnvelopeHandles(free)));
  }
}

void EnvelopeEditor::Dragged(int handle, QPointF point) {
  // All values are read once before any Apply, so the drag is computed from the envelope as it
  // stood before this move.
  const std::vector<int> v = Values();
  const int first = envelope_.first;
  // Each bar that moves stores, redraws and sends, the level before the time.
  if (envelope_.kind == EnvelopeKind::kAdsr) {
    const Adsr next = DragAdsr({v[0], v[1], v[2], v[3]}, handle, point.x(), point.y());
    Control(first + 2)->Apply(next.sustain);
    Control(first + 1)->Apply(next.decay);
    Control(first)->Apply(next.attack);
    Control(first + 3)->Apply(next.release);
  } else {
    const FreeEnvelope next =
        DragFreeEnvelope({{v[0], v[2], v[4], v[6]}, {v[1], v[3], v[5], v[7]}}, handle, point.x(), point.y());
    for (int stage = 0; stage < 4; ++stage) {
      Control(first + 2 * stage + 1)->Apply(next.level[stage]);
      Control(first + 2 * stage)->Apply(next.time[stage]);
    }
  }
}

}  // namespace vexlo
