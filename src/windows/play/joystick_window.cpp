/*
 * Builds the joystick window and routes its inputs to a JoystickPlayer that sends on the session's
 * output port. Three paths feed the player: the pad's drag and release signals, the five sliders,
 * and, while Enable is checked, a timer that polls the joystick source; after each, the pad lines
 * and status panels are updated from the player's state. The LM and RM controller assignments, the
 * transmitting channel and the auto-reset switch live in the workspace settings, so the panels and
 * lists are shown from there. The event filter lets a slider finish its release first, then moves
 * pitch bend, pressure or breath back.
 */
#include "windows/play/joystick_window.h"

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "play/controller_names.h"
#include "play/sdl/sdl_joystick.h"
#include "widgets/panel_label.h"
#include "widgets/popup_list.h"
#include "widgets/slider.h"
#include "windows/play/joystick_pad.h"

namespace vexlo {

namespace {

// Range of every slider and of the keyboard indicator, 0 to 127.
constexpr int kControllerRange = 127;
// Where the pitch slider starts and where it returns when let go.
constexpr int kPitchBendCentre = 64;
// Controller number the breath slider sends.
constexpr int kBreathController = 2;
constexpr int kSliderHeight = 200;
constexpr int kChannelCount = 16;
// Rows the controller list shows at once.
constexpr int kListRows = 16;

// The channel list tells the user what it is for when it opens.
class ChannelList : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // Called just before the list opens; left empty, nothing extra happens.
  std::function<void()> opening;

  void showPopup() override {
    if (opening) opening();
    QComboBox::showPopup();
  }
};

QLabel* Caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

PanelLabel* ValuePanel(const char* name, QWidget* parent) {
  auto* panel = new PanelLabel(parent);
  panel->setObjectName(name);
  panel->setAlignment(Qt::AlignCenter);
  // Fixed width fits four digits, so the panel does not resize as values change.
  panel->SetFixedTextWidth(panel->fontMetrics().horizontalAdvance("0000"));
  panel->setText("0");
  return panel;
}

QString Latin1(const std::string& text) {
  // Each byte of a name becomes one character.
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

JoystickWindow::JoystickWindow(Session& session, std::unique_ptr<JoystickSource> source, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      SessionWindow(*this, session),
      player_(session.workspace.settings, session.ports.Output()),
      source_(source != nullptr ? std::move(source) : std::make_unique<SdlJoystick>()) {
  setObjectName("joystick-controls");
  setWindowTitle("Joystick Controls");
  // Showing the window does not take the focus from the window in use.
  setAttribute(Qt::WA_ShowWithoutActivating);

  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* left_column = new QVBoxLayout;
  BuildPad();
  left_column->addWidget(pad_, 0, Qt::AlignHCenter);

  auto* panels = new QHBoxLayout;
  right_panel_ = new PanelLabel(this);
  right_panel_->setObjectName("RM");
  left_panel_ = new PanelLabel(this);
  left_panel_->setObjectName("LM");
  for (PanelLabel* panel : {right_panel_, left_panel_}) {
    panel->SetClickable(true);
    panel->setToolTip("Click to choose the controller");
    panels->addWidget(panel, 1);
  }
  // Each panel opens the controller list for its own side.
  connect(right_panel_, &PanelLabel::Clicked, this, [this] { OpenControllerList(true); });
  connect(left_panel_, &PanelLabel::Clicked, this, [this] { OpenControllerList(false); });
  left_column->addLayout(panels);

  auto* channel_row = new QHBoxLayout;
  channel_row->addWidget(new QLabel("Current Transmitting Channel", this));
  auto* channels = new ChannelList(this);
  channels->setObjectName("chnlist");
  for (int channel = 1; channel <= kChannelCount; ++channel) channels->addItem(QString("Channel %1").arg(channel));
  // Before it opens, the list is set to the stored channel and the status panel says what it is
  // for.
  channels->opening = [this] {
    ShowChannel();
    stat2_->setText("Current Transmiting Channel Change");
  };
  // Only a user's choice stores a channel; the list index 0 to 15 is stored as it is.
  connect(channels, &QComboBox::activated, this,
          [this](int channel) { session_.workspace.settings.transmit_channel = channel; });
  channels_ = channels;
  channel_row->addWidget(channels_, 1);
  left_column->addLayout(channel_row);
  top->addLayout(left_column);
  top->addWidget(BuildSliders());
  outer->addLayout(top);

  auto* switches = new QHBoxLayout;
  enable_ = new QCheckBox("Enable PC Joystick", this);
  enable_->setObjectName("JSenable");
  enable_->setToolTip(
      "Play with the first PC joystick or game pad: button 1 the whole stick, button 2 its upper right quarter");
  connect(enable_, &QCheckBox::toggled, this, &JoystickWindow::EnableToggled);
  switches->addWidget(enable_);
  auto_reset_ = new QCheckBox("JS Auto Reset", this);
  auto_reset_->setObjectName("JSreset");
  auto_reset_->setToolTip("Checked: the controllers keep their values when the mouse button is let go");
  // Any nonzero setting shows as checked.
  auto_reset_->setChecked(session_.workspace.settings.joystick_auto_reset != 0);
  // The filter puts the tooltip in the status panel on a left press and clears it on release.
  auto_reset_->installEventFilter(this);
  connect(auto_reset_, &QCheckBox::toggled, this,
          [this](bool checked) { session_.workspace.settings.joystick_auto_reset = checked ? 1 : 0; });
  switches->addWidget(auto_reset_);
  switches->addStretch(1);
  exit_ = new QPushButton("Exit", this);
  exit_->setObjectName("cex");
  connect(exit_, &QPushButton::clicked, this, &QWidget::hide);
  SetCloseButton(*exit_);
  switches->addWidget(exit_);
  outer->addLayout(switches);

  auto* status = new QHBoxLayout;
  stat1_ = new PanelLabel(this);
  stat1_->setObjectName("Stat1");
  // Wide enough for a position such as "000/000".
  stat1_->SetFixedTextWidth(stat1_->fontMetrics().horizontalAdvance("000/000  "));
  stat1_->setAlignment(Qt::AlignCenter);
  status->addWidget(stat1_);
  stat2_ = new PanelLabel(this);
  stat2_->setObjectName("Stat2");
  stat2_->setMinimumWidth(stat2_->fontMetrics().horizontalAdvance("Current Transmiting Channel Change  "));
  status->addWidget(stat2_, 1);
  outer->addLayout(status);

  controller_list_ = new PopupList(this);
  controller_list_->setObjectName("cntlist");
  controller_list_->setFixedHeight(kListRows * controller_list_->fontMetrics().height() + 8);
  // Both a click and an activation choose the row's controller.
  connect(controller_list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ControllerChosen(controller_list_->row(item)); });
  connect(controller_list_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { ControllerChosen(controller_list_->row(item)); });

  // The timer starts only once Enable has opened the source.
  poll_.setInterval(kPollMilliseconds);
  connect(&poll_, &QTimer::timeout, this, &JoystickWindow::PollJoystick);

  // Names are loaded before ShowAssignments, which reads them for the panels.
  LoadControllerNames();
  ShowAssignments();
  ShowChannel();
  pad_->SetLines(0, 0);
  stat1_->setText(QString::fromStdString(player_.Position()));

}

JoystickWindow::~JoystickWindow() {
  // The timer stops before the source closes, so no poll runs on a closed source.
  poll_.stop();
  source_->Close();
}

void JoystickWindow::BuildPad() {
  pad_ = new JoystickPad(this);
  pad_->setObjectName("Picture1");
  pad_->setToolTip("Drag with the left button for both controllers, the right for RM alone");
  connect(pad_, &JoystickPad::Dragged, this, &JoystickWindow::PadDragged);
  connect(pad_, &JoystickPad::Released, this, &JoystickWindow::PadReleased);
}

QSlider* JoystickWindow::AddSlider(const char* name, const QString& caption, const QString& tip, QWidget* parent) {
  auto* slider = new vexlo::Slider(Qt::Vertical, parent);
  slider->setObjectName(name);
  slider->setRange(0, kControllerRange);
  slider->setToolTip(tip);
  slider->setMinimumHeight(kSliderHeight);
  slider->setAccessibleName(caption);
  return slider;
}

QWidget* JoystickWindow::BuildSliders() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  int column = 0;
  const auto add = [&](QWidget* control, const QString& caption, QWidget* value) {
    grid->addWidget(Caption(caption, box), 0, column);
    grid->addWidget(control, 1, column, Qt::AlignHCenter);
    if (value != nullptr) grid->addWidget(value, 2, column, Qt::AlignHCenter);
    ++column;
  };

  // The LM and RM sliders send their controller; a click on the value sends 0.
  const auto controller_slider = [&](const char* name, const QString& caption, const char* value_name,
                                     void (JoystickPlayer::*send)(int), QSlider*& slider, PanelLabel*& value) {
    slider = AddSlider(name, caption, "Value of the " + caption + " controller", box);
    value = ValuePanel(value_name, box);
    value->SetClickable(true);
    value->setToolTip("Click to send 0");
    // Each move sends the slider's value as its controller and shows it in the value panel.
    connect(slider, &QSlider::valueChanged, this, [this, send, value](int v) {
      (player_.*send)(v);
      value->setText(QString::number(v));
    });
    connect(value, &PanelLabel::Clicked, this, [this, send, slider, value] {
      // The slider is moved to 0 with its signals blocked, so 0 is sent once, by the explicit call
      // below.
      SetQuietly(slider, 0);
      value->setText("0");
      (player_.*send)(0);
    });
    add(slider, caption, value);
  };
  controller_slider("vsaa", "LM", "sva", &JoystickPlayer::SendLeft, left_slider_, left_value_);
  controller_slider("vsbb", "RM", "svb", &JoystickPlayer::SendRight, right_slider_, right_value_);

  pitch_bend_ = AddSlider("vsph", "Pitch", "Pitch Bend Control", box);
  // Set before the connection, so the starting centre is not sent.
  pitch_bend_->setValue(kPitchBendCentre);
  // Each of these three sliders sends its value on every move and shows it in the first status
  // panel.
  connect(pitch_bend_, &QSlider::valueChanged, this, [this](int value) {
    player_.SendPitchBend(value);
    stat1_->setText(QString::number(value));
  });
  add(pitch_bend_, "Pitch", nullptr);

  pressure_ = AddSlider("vsaf", "Press.", "Pressure Control", box);
  connect(pressure_, &QSlider::valueChanged, this, [this](int value) {
    player_.SendPressure(value);
    stat1_->setText(QString::number(value));
  });
  add(pressure_, "Press.", nullptr);

  breath_ = AddSlider("Breath", "Breath", "Breath Control", box);
  connect(breath_, &QSlider::valueChanged, this, [this](int value) {
    player_.SendController(kBreathController, value);
    stat1_->setText(QString::number(value));
  });
  add(breath_, "Breath", nullptr);

  // Only these three get the release rule; LM and RM keep their values when let go.
  for (QSlider* slider : {pitch_bend_, pressure_, breath_}) slider->installEventFilter(this);

  indicator_ = new QProgressBar(box);
  indicator_->setObjectName("um");
  indicator_->setOrientation(Qt::Vertical);
  indicator_->setRange(0, kControllerRange);
  indicator_->setValue(0);
  indicator_->setTextVisible(false);
  indicator_->setFixedWidth(14);
  indicator_->setMinimumHeight(kSliderHeight);
  indicator_->setToolTip("What the MIDI keyboard played last");
  // The indicator changes only through KeyboardIndicator.
  add(indicator_, "Kbd", nullptr);
  return box;
}

void JoystickWindow::LoadControllerNames() {
  ControllerNamesLoad load = vexlo::LoadControllerNames(session_.workspace.data_dir);
  names_ = std::move(load.names);
  for (const std::string& name : names_) controller_list_->addItem(Latin1(name));
  // A load problem is shown in the second status panel.
  if (!load.problem.empty()) stat2_->setText(QString::fromStdString(load.problem));
}

// The mouse piano may have chosen another channel meanwhile.
void JoystickWindow::Refresh() { ShowChannel(); }

bool JoystickWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  // A left press on any filtered widget puts that widget's tooltip in the status panel.
  if (press && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (auto* widget = qobject_cast<QWidget*>(watched)) stat2_->setText(widget->toolTip());
  }
  if (release && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == auto_reset_) stat2_->clear();
    // The slider ends its own drag first; then its release rule moves it.
    if (auto* slider = qobject_cast<QSlider*>(watched)) {
      // The release is delivered to the slider here and consumed, so the slider sees it once and
      // ends its drag before SliderReleased moves it.
      watched->event(event);
      SliderReleased(slider);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void JoystickWindow::SliderReleased(QSlider* slider) {
  if (slider == pitch_bend_) {
    // Pitch bend and pressure are moved quietly and sent once; breath moves unblocked, so its own
    // valueChanged sends 0 and shows it, and a breath slider already at 0 sends nothing.
    SetQuietly(pitch_bend_, kPitchBendCentre);
    player_.SendPitchBend(kPitchBendCentre);
  } else if (slider == pressure_) {
    SetQuietly(pressure_, 0);
    player_.SendPressure(0);
  } else if (slider == breath_) {
    breath_->setValue(0);
  }
}

void JoystickWindow::SetQuietly(QSlider* slider, int value) {
  const QSignalBlocker quiet(slider);
  slider->setValue(value);
}

void JoystickWindow::PadDragged(QPointF units, Qt::MouseButtons buttons) {
  // When the player reports no change nothing is redrawn.
  if (!player_.PadMove(units.x(), units.y(), buttons & Qt::LeftButton, buttons & Qt::RightButton)) return;
  ShowPosition();
}

void JoystickWindow::PadReleased(Qt::MouseButton button) {
  if (!player_.PadRelease(button == Qt::LeftButton, button == Qt::RightButton)) return;
  // After a release the lines follow the player's values and the position reads "0/0".
  pad_->SetLines(player_.X(), player_.Y());
  stat1_->setText("0/0");
}

void JoystickWindow::ShowPosition() {
  pad_->SetLines(player_.X(), player_.Y());
  stat1_->setText(QString::fromStdString(player_.Position()));
}

void JoystickWindow::ResetAfterStick() {
  // Blocked, so the sliders show 0 without sending it again.
  for (QSlider* slider : {left_slider_, right_slider_}) SetQuietly(slider, 0);
  left_value_->setText("0");
  right_value_->setText("0");
  pad_->SetLines(0, 0);
  stat1_->setText("0/0");
}

void JoystickWindow::OpenControllerList(bool right) {
  choosing_right_ = right;
  const Settings& settings = session_.workspace.settings;
  // The list opens on the side's stored controller.
  controller_list_->setCurrentRow(right ? settings.joystick_right_controller : settings.joystick_left_controller);
  PanelLabel* panel = right ? right_panel_ : left_panel_;
  // Pops up at the clicked panel's top-left corner on screen.
  controller_list_->PopUp(panel->mapToGlobal(QPoint(0, 0)));
}

void JoystickWindow::ControllerChosen(int entry) {
  // An entry outside the names is ignored and the list stays open.
  if (entry < 0 || entry >= static_cast<int>(names_.size())) return;
  Settings& settings = session_.workspace.settings;
  (choosing_right_ ? settings.joystick_right_controller : settings.joystick_left_controller) = entry;
  controller_list_->hide();
  ShowAssignments();
}

void JoystickWindow::ShowAssignments() {
  const Settings& settings = session_.workspace.settings;
  const auto entry = [this](int position) {
    // A stored entry outside the names shows an empty name.
    return position >= 0 && position < static_cast<int>(names_.size()) ? Latin1(names_[position]) : QString();
  };
  right_panel_->setText(" RM: " + entry(settings.joystick_right_controller));
  left_panel_->setText(" LM: " + entry(settings.joystick_left_controller));
}

void JoystickWindow::ShowChannel() {
  const QSignalBlocker quiet(channels_);
  // Only the low four bits are used, so the index stays 0 to 15: a stored 17 shows as index 1.
  channels_->setCurrentIndex(session_.workspace.settings.transmit_channel & 0x0F);
}

void JoystickWindow::EnableToggled(bool on) {
  if (!on) {
    // Polling stops before the source closes.
    poll_.stop();
    source_->Close();
    stat2_->clear();
    return;
  }
  std::string error;
  if (!source_->Open(error)) {
    // Unchecked with signals blocked, so EnableToggled is not run again; the source's error is
    // shown instead.
    const QSignalBlocker quiet(enable_);
    enable_->setChecked(false);
    stat2_->setText(QString::fromStdString(error));
    return;
  }
  // The player gets the stick's range before the first poll.
  player_.SetStickRange(source_->Range());
  stat2_->setText("PC Joystick: " + QString::fromStdString(source_->Name()));
  poll_.start();
}

void JoystickWindow::PollJoystick() {
  for (const JoystickEvent& event : source_->Poll()) {
    switch (event.kind) {
      case JoystickEvent::Kind::kPressed:
        player_.StickPressed(event.button);
        break;
      case JoystickEvent::Kind::kReleased:
        // When the player reports a release that reset the controllers, the sliders, panels and
        // pad are reset to match.
        if (player_.StickReleased(event.button)) ResetAfterStick();
        break;
      case JoystickEvent::Kind::kMoved:
        if (player_.StickMoved(event.x, event.y)) ShowPosition();
        break;
      case JoystickEvent::Kind::kLost:
        JoystickLost();
        // The rest of this batch is dropped; the source is already closed.
        return;
    }
  }
}

void JoystickWindow::JoystickLost() {
  // A button held when the cable came out would leave the controllers where they were.
  if (player_.StickReleased(player_.StickButton())) ResetAfterStick();
  poll_.stop();
  source_->Close();
  const QSignalBlocker quiet(enable_);
  // Unchecked with signals blocked, so EnableToggled does not close the source a second time.
  enable_->setChecked(false);
  stat2_->setText("The PC joystick was unplugged");
}

void JoystickWindow::KeyboardIndicator(int value) { indicator_->setValue(value); }

}  // namespace vexlo
