/*
 * Builds the floating navigation strip: a grid of buttons and clickable panels laid out from two
 * constant tables, each opening its editor window through the session's window manager, with the
 * flow lines between button centres painted behind them. A left press on the empty background
 * collapses the strip to a single expand button, and closing the window expands it again. In Multi
 * mode, a right press on any button or panel is caught by an event filter: it first asks for the
 * instrument, then acts as a click. Clicking the message panel toggles a timer that sends the
 * scroller's lines to the device display as sysex, and stopping it sends an end message.
 */
#include "windows/sound/block_diagram.h"

#include <utility>

#include <QCloseEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "core/edit_mode.h"
#include "core/version.h"
#include "core/window_id.h"
#include "midi/messages.h"
#include "play/all_notes_off.h"
#include "widgets/panel_label.h"

namespace vexlo {

namespace {

// Twips are a fifteenth of a pixel.
constexpr int kWidth = 4800 / 15;
// With integer division these are 320 by 155 pixels. The collapsed height is 700 / 15 = 46, the
// fraction dropped.
constexpr int kHeight = 2325 / 15;
constexpr int kCollapsedHeight = 700 / 15;
// At 50 ms the scroller is polled twenty times a second.
constexpr int kDisplayIntervalMs = 50;

// Row and column are cells of the diagram. The constructor adds one to the row, so layout row 0 is
// left for the expand button, which spans the top.
struct Block {
  const char* caption;
  const char* tip;
  WindowId window;
  int row, column;
};

// The signal flow: oscillators and waves on the left, through mixer and
// filter to amplifier, panning and effect; modulation underneath.
constexpr Block kButtons[BlockDiagram::kButtonCount] = {
    {"Osc 1", "Oscillator 1", WindowId::kOsc1, 0, 0},
    {"Osc 2", "Oscillator 2", WindowId::kOsc2, 2, 0},
    {"Wave 1", "Wave Gen 1", WindowId::kWave1, 0, 1},
    {"Table", "Wave Table", WindowId::kWavetable, 1, 1},
    {"Wave 2", "Wave Gen 2", WindowId::kWave2, 2, 1},
    {"Env", "Wave Envelope", WindowId::kWaveEnvelope, 1, 2},
    {"Mix", "Mixer", WindowId::kMixer, 1, 3},
    {"Filter", "Filter", WindowId::kFilter, 1, 4},
    {"Amp", "Amplifier", WindowId::kAmp, 1, 5},
    {"Pan", "Panning", WindowId::kPan, 1, 6},
    {"Effect", "Effects", WindowId::kFx, 1, 7},
    {"Env", "Filter Envelope", WindowId::kFilterEnvelope, 2, 4},
    {"Env", "Amplifier Envelope", WindowId::kAmplitudeEnvelope, 2, 5},
    {"Mod Matrix", "Modulation Matrix", WindowId::kModulationMatrix, 3, 0},
    {"Modifiers", "Modifiers", WindowId::kModifiers, 3, 2},
    {"LFO 1", "LFO 1", WindowId::kLfo1, 3, 3},
    {"LFO 2", "LFO 2", WindowId::kLfo2, 3, 4},
    {"FreeEnv", "Free Envelope", WindowId::kFreeEnvelope, 3, 5},
};

// These become clickable labels rather than buttons. The indexes in kFlow refer only to kButtons,
// so no lines are drawn to these.
constexpr Block kPanels[BlockDiagram::kPanelCount] = {
    {"Voice", "Voice Assignment", WindowId::kVoice, 0, 6},
    {"Quality", "Quality Parameters", WindowId::kQuality, 0, 7},
    {"Glide", "Glide", WindowId::kGlide, 0, 3},
    {"Arp", "Arpeggiator", WindowId::kArpeggiator, 3, 6},
};

// The signal's way between the blocks (button indexes): drawn behind them.
constexpr std::pair<int, int> kFlow[] = {{0, 2}, {1, 4}, {3, 2}, {3, 4}, {5, 3}, {2, 6},  {4, 6},
                                         {6, 7}, {7, 8}, {8, 9}, {9, 10}, {11, 7}, {12, 8}};

}  // namespace

// The window stays on top of the others. Every button and panel gets this window as an event
// filter, so right presses can be intercepted before the control sees them.
BlockDiagram::BlockDiagram(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), SessionWindow(*this, session) {
  setObjectName("Navigate");
  // Showing the strip does not take the activation away from the window in use.
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(3);
  grid->setContentsMargins(4, 4, 4, 4);
  expand_ = new QPushButton("Block Diagram", this);
  expand_->setObjectName("maxWin");
  expand_->setToolTip("Expand Block Diagram");
  // The expand button stays hidden until Collapse(true), and then it fills all nine columns of the
  // top row.
  expand_->hide();
  connect(expand_, &QPushButton::clicked, this, [this] { Collapse(false); });
  grid->addWidget(expand_, 0, 0, 1, 9);
  for (int i = 0; i < kButtonCount; ++i) {
    const Block& b = kButtons[i];
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(QString("NavCom%1").arg(i));
    button->setToolTip(b.tip);
    // Reached with Tab; a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->installEventFilter(this);
    // b refers into a namespace-scope constant table with static storage, so capturing it by
    // reference stays valid after the loop ends.
    connect(button, &QPushButton::clicked, this, [this, &b] { session_.windows.Open(b.window); });
    grid->addWidget(button, b.row + 1, b.column);
    buttons_[i] = button;
  }
  for (int i = 0; i < kPanelCount; ++i) {
    const Block& b = kPanels[i];
    auto* panel = new PanelLabel(this);
    panel->setObjectName(QString("NavPnl%1").arg(i));
    panel->setText(b.caption);
    panel->setToolTip(b.tip);
    panel->setAlignment(Qt::AlignCenter);
    panel->SetClickable(true);
    panel->installEventFilter(this);
    connect(panel, &PanelLabel::Clicked, this, [this, &b] { session_.windows.Open(b.window); });
    grid->addWidget(panel, b.row + 1, b.column);
    panels_[i] = panel;
  }
  // The panic label sends All Notes Off to whatever output port the session has at the moment of
  // the click.
  panic_ = new PanelLabel(this);
  panic_->setObjectName("Red_Label");
  panic_->setText("!");
  panic_->setToolTip("All Notes Off");
  panic_->setAlignment(Qt::AlignCenter);
  panic_->setStyleSheet("background: #c00000; color: white; border-radius: 8px; font-weight: bold;");
  panic_->setFixedSize(18, 18);
  panic_->SetClickable(true);
  connect(panic_, &PanelLabel::Clicked, this, [this] { AllNotesOff(session_.ports.Output()); });
  grid->addWidget(panic_, 1, 8, Qt::AlignRight | Qt::AlignTop);
  message_ = new PanelLabel(this);
  message_->setObjectName("MessageLabel");
  message_->setText("Vexlo");
  message_->setToolTip("Click here for thanks!");
  message_->setAlignment(Qt::AlignCenter);
  message_->SetClickable(true);
  // The same label both starts and stops the scrolling text, since SwitchDisplay toggles.
  connect(message_, &PanelLabel::Clicked, this, &BlockDiagram::SwitchDisplay);
  grid->addWidget(message_, 4, 7, 1, 2);

  // The timer is only configured here. SwitchDisplay starts it, and each timeout runs DisplayTick.
  display_timer_.setInterval(kDisplayIntervalMs);
  connect(&display_timer_, &QTimer::timeout, this, &BlockDiagram::DisplayTick);
  resize(kWidth, kHeight);
}

// If text is still scrolling, the device gets its end message. When the timer is idle StopDisplay
// does nothing.
BlockDiagram::~BlockDiagram() { StopDisplay(); }

void BlockDiagram::Refresh() {
  const Workspace& ws = session_.workspace;
  // The instrument is shown counting from one, so current_instrument 0 gives "Inst 1".
  setWindowTitle(InMultiMode(ws) ? QString("Block Diagram (Inst %1)").arg(ws.current_instrument + 1)
                                    : QString("Block Diagram "));
}

// The press counts as handled only for a right button in Multi mode. It opens the instrument
// switch at the press's screen position, tagged with kTag. Any other press returns false, so the
// caller goes on with its normal handling.
bool BlockDiagram::AskInstrument(QMouseEvent* event) {
  if (event->button() != Qt::RightButton || !InMultiMode(session_.workspace)) return false;
  session_.windows.InstrumentSwitch(*this, kTag, event->globalPosition().toPoint());
  return true;
}

bool BlockDiagram::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* press = static_cast<QMouseEvent*>(event);
    // Returning true below consumes the press, so the control never sees it as an ordinary press.
    // Left presses and all other events fall through to the base filter.
    if (AskInstrument(press)) {
      // Then the control's window, which shows the chosen instrument when it is activated.
      if (auto* button = qobject_cast<QPushButton*>(watched)) button->click();
      if (auto* panel = qobject_cast<PanelLabel*>(watched)) emit panel->Clicked();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Lines are drawn on this widget, and the child buttons paint over it, so each line shows only
// between blocks. A pair is drawn only while both its buttons are visible, so a collapsed strip
// draws nothing.
void BlockDiagram::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(QColor(110, 150, 110), 2));
  for (const auto& [from, to] : kFlow) {
    if (buttons_[from]->isVisible() && buttons_[to]->isVisible()) {
      painter.drawLine(buttons_[from]->geometry().center(), buttons_[to]->geometry().center());
    }
  }
}

void BlockDiagram::mousePressEvent(QMouseEvent* event) {
  // Presses the panels pass on are theirs, not the background's.
  const bool background = childAt(event->position().toPoint()) == nullptr;
  if (background && !AskInstrument(event) && event->button() == Qt::LeftButton) Collapse(true);
  QWidget::mousePressEvent(event);
}

// Collapsing hides every block, the panic and the message, and shows only the expand button. The
// height is fixed at 46 when collapsed and at 155 when expanded.
void BlockDiagram::Collapse(bool collapsed) {
  for (QPushButton* b : buttons_) b->setVisible(!collapsed);
  for (PanelLabel* p : panels_) p->setVisible(!collapsed);
  panic_->setVisible(!collapsed);
  message_->setVisible(!collapsed);
  expand_->setVisible(collapsed);
  setFixedHeight(collapsed ? kCollapsedHeight : kHeight);
}

void BlockDiagram::SwitchDisplay() {
  if (display_timer_.isActive()) {
    StopDisplay();
    return;
  }
  // Each start builds a fresh scroller from the version number, so the text begins again from the
  // start rather than resuming.
  scroller_ = std::make_unique<DisplayScroller>(VersionNumber());
  display_timer_.start();
}

void BlockDiagram::DisplayTick() {
  // DisplayTick is public and can be called when no scroller exists; then it sends nothing. A tick
  // whose Tick() yields no line also sends nothing.
  if (!scroller_) return;
  if (const std::optional<std::string> line = scroller_->Tick()) {
    session_.ports.Output().SendSysex(msg::DisplayText(session_.workspace.settings.device_id, *line));
  }
}

void BlockDiagram::StopDisplay() {
  // The early return means the end message goes out once per run, and not again on close or
  // destruction after the text has already stopped.
  if (!display_timer_.isActive()) return;
  display_timer_.stop();
  scroller_.reset();
  session_.ports.Output().SendSysex(msg::DisplayEnd(session_.workspace.settings.device_id));
}

void BlockDiagram::closeEvent(QCloseEvent* event) {
  // Closing ends the scrolling text and brings the window back as it opens.
  StopDisplay();
  Collapse(false);
  QWidget::closeEvent(event);
}

}  // namespace vexlo
