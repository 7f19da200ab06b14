/*
 * Plays notes on the transmit channel as the mouse is dragged over a PianoKeys strip, and shows
 * the transmitting channel, note velocity and octave, which it keeps in the session's key player
 * and workspace settings. Each key reached in a drag is offered to the MouseSweep, and a key it
 * takes in is sent as a note-on. Hovering with no button held, leaving the keys, hiding the window
 * or destroying it ends the sweep with a velocity-0 note-on for every note it holds.
 * ShowPressedKeys redraws the held notes relative to the octave base after each change of sweep or
 * octave, and Refresh and OctaveBaseChanged bring the controls in line with changes made elsewhere
 * without writing them back.
 */
#include "windows/play/mouse_piano.h"

#include <algorithm>
#include <set>

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "core/window_id.h"
#include "widgets/panel_label.h"
#include "widgets/slider.h"
#include "windows/play/piano_keys.h"

namespace vexlo {

namespace {

// The scroll bar's octaves, 0 to 4; with 60 keys, octave 4 starts at note 48 and its top key is
// note 107.
constexpr int kOctaveCount = 5;
// The highest MIDI note number; a key whose note lies above it sends nothing.
constexpr int kHighestNote = 127;
const QColor kChosenChannel(255, 0, 0);

// A centred caption for the row of controls.
QLabel* Caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

MousePiano::MousePiano(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), SessionWindow(*this, session) {
  setObjectName("v-piano");
  setWindowTitle("V -Piano");
  setAttribute(Qt::WA_ShowWithoutActivating);

  auto* outer = new QVBoxLayout(this);
  keys_ = new PianoKeys(this);
  keys_->setObjectName("kn");
  outer->addWidget(keys_);
  connect(keys_, &PianoKeys::Dragged, this, &MousePiano::Dragged);
  connect(keys_, &PianoKeys::Hovered, this, &MousePiano::EndSweep);
  connect(keys_, &PianoKeys::Left, this, &MousePiano::EndSweep);

  auto* channel_row = new QHBoxLayout;
  channel_row->setSpacing(2);
  channel_row->addWidget(new QLabel("Channel", this));
  // One clickable panel per MIDI channel, named chl0 to chl15 and labelled 1 to 16; a click makes
  // it the transmit channel.
  for (int channel = 0; channel < 16; ++channel) {
    auto* panel = new PanelLabel(this);
    panel->setObjectName(QString("chl%1").arg(channel));
    panel->setText(QString::number(channel + 1));
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(24);
    panel->SetClickable(true);
    connect(panel, &PanelLabel::Clicked, this, [this, channel] { ChooseChannel(channel); });
    channels_[channel] = panel;
    channel_row->addWidget(panel);
  }
  channel_row->addStretch(1);
  outer->addLayout(channel_row);

  auto* controls = new QHBoxLayout;
  controls->addWidget(Caption("Note Velocity", this));
  velocity_ = new Slider(Qt::Horizontal, this);
  velocity_->setObjectName("VL");
  velocity_->setRange(1, 127);
  velocity_->setToolTip("Note Velocity");
  velocity_->setMinimumWidth(130);
  controls->addWidget(velocity_);
  velocity_panel_ = new PanelLabel(this);
  velocity_panel_->setObjectName("vlp");
  // Width fixed to four digits so the panel keeps its size for every velocity from 1 to 127.
  velocity_panel_->SetFixedTextWidth(velocity_panel_->fontMetrics().horizontalAdvance("0000"));
  velocity_panel_->installEventFilter(this);
  controls->addWidget(velocity_panel_);
  connect(velocity_, &QSlider::valueChanged, this, &MousePiano::VelocityMoved);

  controls->addSpacing(12);
  controls->addWidget(Caption("Piano Octave", this));
  octave_ = new QScrollBar(Qt::Horizontal, this);
  octave_->setObjectName("vt");
  // Five positions, 0 to 4, one octave per page step.
  octave_->setRange(0, kOctaveCount - 1);
  octave_->setPageStep(1);
  octave_->setMinimumWidth(80);
  // Reached with Tab, then moved with the arrow keys; a click leaves the focus where it was.
  octave_->setFocusPolicy(Qt::TabFocus);
  controls->addWidget(octave_);
  octave_panel_ = new PanelLabel(this);
  octave_panel_->setObjectName("vtp");
  octave_panel_->SetFixedTextWidth(octave_panel_->fontMetrics().horizontalAdvance("000"));
  octave_panel_->installEventFilter(this);
  controls->addWidget(octave_panel_);
  connect(octave_, &QScrollBar::valueChanged, this, &MousePiano::OctaveMoved);

  controls->addSpacing(12);
  on_top_ = new QCheckBox("Always On Top", this);
  on_top_->setChecked(true);
  connect(on_top_, &QCheckBox::toggled, this, &MousePiano::KeepOnTop);
  controls->addWidget(on_top_);
  controls->addStretch(1);
  auto* joystick = new QPushButton("Joystick Controller", this);
  joystick->setObjectName("comj");
  connect(joystick, &QPushButton::clicked, this, [this] { session_.windows.Open(WindowId::kJoystickControls); });
  controls->addWidget(joystick);
  outer->addLayout(controls);

  // What the window starts with.
  velocity_->setValue(100);
  // Called directly as well, because valueChanged only comes when the value changes and the key
  // player must get the starting value either way.
  VelocityMoved(100);
  octave_->setValue(kFirstOctave);
  OctaveMoved(kFirstOctave);
  // Marks the workspace's current transmit channel in red.
  ColourChannels();

}

MousePiano::~MousePiano() {
  // Releases the notes still held by a drag, so none sounds on after the window is gone.
  EndSweep();
}

void MousePiano::Refresh() {
  ColourChannels();
  // The velocity keys of the computer keyboard may have moved it.
  const QSignalBlocker quiet(velocity_);
  // Blocked so that showing the value does not go through VelocityMoved back into the key player.
  velocity_->setValue(session_.key_player.KeyVelocity());
  velocity_panel_->setText(QString::number(session_.key_player.KeyVelocity()));
}

bool MousePiano::event(QEvent* event) {
  // A hidden window gets no hover or leave, so the held notes are released here.
  if (event->type() == QEvent::Hide) EndSweep();
  return QWidget::event(event);
}

bool MousePiano::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    // Hovering a value panel puts its meaning and value in the title bar, e.g. "Keyboard - Octave:
    // 3".
    if (watched == velocity_panel_) setWindowTitle("Keyboard - Note velocity: " + velocity_panel_->text());
    if (watched == octave_panel_) setWindowTitle("Keyboard - Octave: " + octave_panel_->text());
  }
  return QWidget::eventFilter(watched, event);
}

void MousePiano::Dragged(int key) {
  // Key 0 sounds the octave base: at octave 3 the base is 36, so key 4 plays note 40.
  const int note = session_.key_player.OctaveBase() + key;
  // Octaves the computer keyboard reaches run past the top of the MIDI range.
  if (note > kHighestNote || !sweep_.Enter(note)) return;
  // The low four bits give channel 0 to 15; 0x90 plus the channel is the MIDI note-on status for
  // it.
  const int channel = session_.workspace.settings.transmit_channel & 0x0F;
  session_.ports.Output().SendChannel(0x90 + channel, note, session_.key_player.KeyVelocity());
  ShowPressedKeys();
}

void MousePiano::EndSweep() {
  if (sweep_.Notes().empty()) return;
  const int channel = session_.workspace.settings.transmit_channel & 0x0F;
  // In MIDI a note-on with velocity 0 ends the note; each note the sweep hands back gets one.
  for (const int note : sweep_.Take()) session_.ports.Output().SendChannel(0x90 + channel, note, 0);
  ShowPressedKeys();
}

void MousePiano::ShowPressedKeys() {
  std::set<int> keys;
  const int base = session_.key_player.OctaveBase();
  keys_->SetFirstNote(base);
  for (const int note : sweep_.Notes()) {
    // A held note outside the 60 keys now shown, e.g. after the octave moved under it, is left
    // undrawn.
    if (note - base >= 0 && note - base < PianoKeys::kKeyCount) keys.insert(note - base);
  }
  keys_->SetPressed(keys);
}

void MousePiano::ChooseChannel(int channel) {
  // Stored 0 to 15; the title and the panels count from 1.
  session_.workspace.settings.transmit_channel = channel;
  ColourChannels();
  setWindowTitle("Keyboard - Transmitting Channel: " + QString::number(channel + 1));
}

void MousePiano::ColourChannels() {
  const int chosen = session_.workspace.settings.transmit_channel & 0x0F;
  for (int channel = 0; channel < 16; ++channel) {
    QPalette palette = channels_[channel]->palette();
    palette.setColor(QPalette::WindowText, channel == chosen ? kChosenChannel : QColor(Qt::black));
    channels_[channel]->setPalette(palette);
  }
}

void MousePiano::OctaveMoved(int octave) {
  octave_panel_->setText(QString::number(octave));
  // Octave 3 gives base 36; ShowPressedKeys then moves the held notes onto their new key
  // positions.
  session_.key_player.SetOctaveBase(12 * octave);
  ShowPressedKeys();
}

void MousePiano::OctaveBaseChanged(int base) {
  // The scroll bar reaches the lower five octaves; the panel tells the truth.
  const QSignalBlocker quiet(octave_);
  // A base of 96 set from the computer keyboard puts the bar at 4 while the panel shows 8; the
  // blocker keeps the bar's move from calling OctaveMoved and overwriting the base with 48.
  octave_->setValue(std::min(base / 12, kOctaveCount - 1));
  octave_panel_->setText(QString::number(base / 12));
  ShowPressedKeys();
}

void MousePiano::VelocityMoved(int velocity) {
  session_.key_player.SetKeyVelocity(velocity);
  velocity_panel_->setText(QString::number(velocity));
}

void MousePiano::KeepOnTop(bool on_top) {
  const QRect place = geometry();
  const bool shown = isVisible();
  // Changing the window flags hides the window and may move it, so its place and its visibility
  // are restored afterwards.
  setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
  setGeometry(place);
  if (shown) show();
}

}  // namespace vexlo
