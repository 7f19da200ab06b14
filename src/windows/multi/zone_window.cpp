/*
 * Shows the key zones or the velocity zones of all eight instruments as a column of names, a
 * column of low panels, a ZonePicture that ignores the mouse, and a column of high panels. The
 * Kind chosen at construction fixes which pair of instrument bytes (low_n_, high_n_) is read and
 * written. Clicking a panel makes its row the current instrument, and while learning is on,
 * KeyboardZoneNote collects two notes and sends the lower value as the bottom and the higher as
 * the top through the edit path. Refresh turns learning on, and hiding or losing activation turns
 * it off.
 */
#include "windows/multi/zone_window.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/texts.h"
#include "multi/multi_record.h"
#include "widgets/panel_label.h"
#include "windows/multi/zone_picture.h"

namespace vexlo {

namespace {

constexpr const char* kHint =
    "Set zones using external keyboard - click on corresponing value panel and press keyboard key.";

// Which input learning listens to, or that there is none to listen to.
QString Hint(const Settings& settings) {
  // The second sentence of the hint depends only on whether keyboard_remap_active is nonzero.
  return QString(kHint) + (settings.keyboard_remap_active != 0
                               ? " Listening to the keyboard controller, on any channel."
                               : " No keyboard controller is active: choose one in Midi Setup and tick Activate.");
}

}  // namespace

ZoneWindow::ZoneWindow(Kind kind, Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      SessionWindow(*this, session),
      kind_(kind),
      ws_(session.workspace),
      low_n_(kind == Kind::kKeys ? kInstKeyLow : kInstVelocityLow),
      high_n_(kind == Kind::kKeys ? kInstKeyHigh : kInstVelocityHigh) {
  const bool keys = kind_ == Kind::kKeys;
  setObjectName(keys ? "keyboard-zones" : "velocity-zones");
  setWindowTitle(keys ? "Keyboard Zones" : "Velocity Zones");
  CloseOnEscape();

  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  auto* names = new QVBoxLayout;
  auto* lows = new QVBoxLayout;
  auto* highs = new QVBoxLayout;
  for (auto* column : {names, lows, highs}) column->setSpacing(0);
  const QFontMetrics metrics(font());
  // Rows are 8 pixels taller than a line of text, and panels are wide enough for a note name such
  // as "C#-2" plus 14 pixels.
  const int row_height = metrics.height() + 8;
  const int panel_width = metrics.horizontalAdvance("C#-2") + 14;
  for (int i = 0; i < kInstrumentCount; ++i) {
    auto* name = new QLabel(QString("Inst %1").arg(i + 1), this);
    name->setFixedHeight(row_height);
    names->addWidget(name);
    auto make = [&](const char* prefix, QVBoxLayout* column) {
      auto* panel = new PanelLabel(this);
      // The %1 becomes the 0-based row index, so the first key panels are "InsLK0" and "InsHK0".
      panel->setObjectName(QString(prefix).arg(i));
      panel->setAlignment(Qt::AlignCenter);
      panel->SetFixedTextWidth(panel_width);
      panel->setFixedHeight(row_height);
      panel->SetClickable(true);
      panel->setAutoFillBackground(true);
      connect(panel, &PanelLabel::Clicked, this, [this, i] { MarkRow(i); });
      column->addWidget(panel);
      return panel;
    };
    lows_[i] = make(keys ? "InsLK%1" : "InsLV%1", lows);
    highs_[i] = make(keys ? "InsHK%1" : "InsHV%1", highs);
  }
  picture_ = new ZonePicture(this);
  picture_->setObjectName(keys ? "KbdPic" : "VelPic");
  // The picture only displays; zones change through the panels and played notes.
  picture_->SetTakesMouse(false);
  // The picture is exactly eight rows tall, so that its lines sit level with the panels beside
  // them.
  picture_->setFixedHeight(row_height * kInstrumentCount);
  body->addLayout(names);
  body->addLayout(lows);
  body->addWidget(picture_, 1, Qt::AlignTop);
  body->addLayout(highs);
  layout->addLayout(body);
  text_ = new QLabel(Hint(ws_.settings), this);
  text_->setObjectName("Label1");
  text_->setWordWrap(true);
  layout->addWidget(text_);
  resize(480, sizeHint().height());
}

void ZoneWindow::Refresh() {
  // Learning is turned on at every Refresh and off again by Hide or WindowDeactivate.
  learning_ = true;
  for (int i = 0; i < kInstrumentCount; ++i) ShowRow(i);
  MarkRow(ws_.current_instrument);
  // The hint is rebuilt so that a change to the keyboard controller setting shows up.
  text_->setText(Hint(ws_.settings));
}

void ZoneWindow::ShowRow(int i) {
  const int low = ws_.edit_multi[MultiInstrumentByte(i, low_n_)];
  const int high = ws_.edit_multi[MultiInstrumentByte(i, high_n_)];
  picture_->SetLine(i, low, high);
  auto text = [this](int v) {
    // Keys inside the NoteNames table are shown as note names, and velocities and any other values
    // as plain numbers.
    if (kind_ == Kind::kKeys && v >= 0 && v < static_cast<int>(NoteNames().size())) {
      return QString::fromStdString(NoteNames()[v]);
    }
    return QString::number(v);
  };
  lows_[i]->setText(text(low));
  highs_[i]->setText(text(high));
}

void ZoneWindow::MarkRow(int i) {
  // The current instrument is set on every click, even on a row that is already marked.
  ws_.current_instrument = i;
  picture_->SetCurrentRow(i);
  // Restyling every panel costs a palette resolution each, on every showing.
  if (i == marked_) return;
  // Only the previously marked row and the new one are restyled.
  if (marked_ >= 0) StyleRow(marked_, false);
  StyleRow(i, true);
  marked_ = i;
}

void ZoneWindow::StyleRow(int i, bool marked) {
  for (PanelLabel* panel : {lows_[i], highs_[i]}) {
    // Each panel starts from the window's palette, so an unmarked row loses the highlight.
    QPalette look = palette();
    if (marked) {
      look.setColor(QPalette::Window, QColor(255, 255, 160));
      look.setColor(QPalette::WindowText, Qt::black);
    }
    panel->setPalette(look);
    panel->setFrameShadow(marked ? QFrame::Raised : QFrame::Sunken);
  }
}

void ZoneWindow::KeyboardZoneNote(int note, int velocity) {
  // Notes with velocity 0, as a note-off carries, are ignored.
  if (!learning_ || velocity == 0) return;
  // Values go alternately into slots 0 and 1. Keys 60 then 48 give slots {60, 48}, so the bottom
  // is 48 and the top 60; velocities 100 then 30 give 30..100.
  slots_[pointer_] = kind_ == Kind::kKeys ? note : velocity;
  pointer_ = 1 - pointer_;
  text_->setText(QString(" Note No. %1. Velocity - %2").arg(note).arg(velocity));
  // A zone needs two notes; note 0 counts as none.
  if (slots_[0] == 0 || slots_[1] == 0) return;
  const int bottom = std::min(slots_[0], slots_[1]);
  const int top = std::max(slots_[0], slots_[1]);
  // The slots are cleared before sending, so the next pair starts empty.
  slots_ = {0, 0};
  const int i = ws_.current_instrument;
  // step spans both sends under one label, such as "Inst 1 Key Zone".
  const EditPath::Group step = session_.edit_path.BeginMultiGroup(
      "Inst " + std::to_string(i + 1) + (kind_ == Kind::kKeys ? " Key Zone" : " Velocity Zone"));
  session_.edit_path.SendMultiValue(i, low_n_, bottom);
  session_.edit_path.SendMultiValue(i, high_n_, top);
}

void ZoneWindow::MultiParameterChanged(int instrument, int index) {
  // Only the bytes of this window's kind redraw a row.
  if (instrument >= 0 && instrument < kInstrumentCount && (index == low_n_ || index == high_n_)) ShowRow(instrument);
}

bool ZoneWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      // Each opening starts with no note played.
      slots_ = {0, 0};
      pointer_ = 0;
      break;
    // The window lives only while it has the focus.
    case QEvent::WindowDeactivate:
      // Closing hides the window, so learning stops either way.
      learning_ = false;
      close();
      break;
    case QEvent::Hide: learning_ = false; break;
    default: break;
  }
  // Every event still reaches the base handling after the cases above.
  return QWidget::event(event);
}

}  // namespace vexlo
