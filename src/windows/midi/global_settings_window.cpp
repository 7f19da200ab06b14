/*
 * Shows and sets the instrument's global parameters from one static table of rows, each giving its
 * parameter number, control kind, range and display. Build creates a slider with a value label, a
 * list or a check box per row and files each by parameter number; user changes go through Changed,
 * which updates the label, keeps the channel and device number in the settings and sends a global
 * parameter change. Showing the window sends a global request, and GlobalDumpReceived fills every
 * control from a dump with signals blocked, so nothing is sent back.
 */
#include "windows/midi/global_settings_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "core/bytes.h"
#include "midi/messages.h"
#include "widgets/panel_label.h"
#include "widgets/slider.h"

namespace vexlo {

namespace {

constexpr int kChannelIndex = 4;
constexpr int kDeviceIndex = 6;
constexpr int kBendRangeIndex = 7;
constexpr int kBendRangeHarmonic = 121;
constexpr int kReceiveIndex = 27;
// Global value j is byte 6 + j of the dump, counted from 1.
constexpr std::size_t kDumpValueOffset = 5;

// Sixteen channel names behind the given first entry, so list entry 0 is OMNI or OFF and entry n
// is channel n.
std::vector<const char*> Channels(const char* first) {
  static const char* const kChannels[] = {"Channel 1",  "Channel 2",  "Channel 3",  "Channel 4",
                                          "Channel 5",  "Channel 6",  "Channel 7",  "Channel 8",
                                          "Channel 9",  "Channel 10", "Channel 11", "Channel 12",
                                          "Channel 13", "Channel 14", "Channel 15", "Channel 16"};
  std::vector<const char*> texts{first};
  texts.insert(texts.end(), std::begin(kChannels), std::end(kChannels));
  return texts;
}

}  // namespace

const std::vector<GlobalSettingsWindow::Row>& GlobalSettingsWindow::Rows() {
  using K = Kind;
  // Built once and never changed, so the references to rows captured by Build's lambdas stay valid
  // for the program's lifetime.
  static const std::vector<Row> rows = {
      {kChannelIndex, K::kList, "GlbChan", "Midi Channel", 1, 17, Channels(" OMNI"), 0, "", -1},
      {5, K::kSlider, "vs4", "Program Change", 0, 2, {"SOUND", "MULTI", "SND/MLT"}, 0, "", -1},
      {kDeviceIndex, K::kSlider, "Dev_idh", "Device ID", 0, 126, {}, 0, "", 0},
      {kBendRangeIndex, K::kSlider, "vs6", "Bend Range", 0, 121, {}, 0, "", -1},
      {8, K::kSlider, "vs7", " Control  W", 0, 120, {}, 0, "", 20},
      {9, K::kSlider, "vs8", " Control  X", 0, 120, {}, 0, "", 21},
      {10, K::kSlider, "vs9", " Control  Y", 0, 120, {}, 0, "", 22},
      {11, K::kSlider, "vs10", " Control  Z", 0, 120, {}, 0, "", 23},
      {12, K::kSlider, "vs11", "Volume", 0, 127, {}, 0, "", 100},
      {15, K::kSlider, "vs14", "Transpose", 52, 76, {}, -64, "", 64},
      {16, K::kSlider, "vs15", "Master Tuning", 54, 74, {}, 376, " Hz", 64},
      {18, K::kSlider, "vs17", " LCD Contrast", 0, 127, {}, 0, "", 127},
      {28, K::kSlider, "vs27", "Input Gain XT", 0, 3, {}, 1, "", 0},
      {24, K::kList, "arpe", "Arpeggiator Note Send", 0, 16, Channels(" OFF"), 0, "", -1},
      {26, K::kList, "pars", "Parameter Control Send", 0, 3, {" OFF", "Controller", "Sysex", "Both (Ctrl+Syx)"}, 0,
       "", -1},
      {25, K::kCheck, "mco", "Midi Clock Send", 0, 1, {}, 0, "", -1},
      {kReceiveIndex, K::kCheck, "pcr", "Parameter Control Receive", 0, 1, {}, 0, "", -1},
  };
  return rows;
}

GlobalSettingsWindow::GlobalSettingsWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session), ws_(session.workspace) {
  setObjectName("global-settings");
  setWindowTitle("Global Settings");
  Build();
}

void GlobalSettingsWindow::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  auto* slider_box = new QGroupBox("Instrument", this);
  auto* sliders = new QGridLayout(slider_box);
  auto* other_box = new QGroupBox("Midi", this);
  auto* others = new QVBoxLayout(other_box);
  const QFontMetrics metrics(font());
  // Every value label gets one fixed width, so a changing value text does not resize the slider
  // column.
  const int label_width = metrics.horizontalAdvance("SND/MLT") + 12;
  int slider_row = 0;
  for (const Row& row : Rows()) {
    const QString caption = QString::fromLatin1(row.caption);
    switch (row.kind) {
      case Kind::kSlider: {
        auto* slider = new Slider(Qt::Horizontal, slider_box);
        slider->setObjectName(row.name);
        slider->setRange(row.min, row.max);
        slider->setMinimumWidth(180);
        auto* label = new PanelLabel(slider_box);
        label->setObjectName(QString(row.name) + "_value");
        label->setAlignment(Qt::AlignCenter);
        label->SetFixedTextWidth(label_width);
        // A negative reset means none; otherwise a right press on the label puts the slider back
        // to it, which then goes out through valueChanged like a drag, and the tip names it as
        // text, e.g. Transpose's 64 as 0.
        if (row.reset >= 0) {
          label->setToolTip("Right button: " + Text(row, row.reset));
          connect(label, &PanelLabel::RightPressed, slider, [slider, reset = row.reset] { slider->setValue(reset); });
        }
        connect(slider, &QSlider::valueChanged, this, [this, &row](int v) { Changed(row, v); });
        sliders->addWidget(new QLabel(caption.trimmed(), slider_box), slider_row, 0);
        sliders->addWidget(slider, slider_row, 1);
        sliders->addWidget(label, slider_row, 2);
        ++slider_row;
        sliders_[row.j] = slider;
        labels_[row.j] = label;
        break;
      }
      case Kind::kList: {
        auto* list = new QComboBox(other_box);
        list->setObjectName(row.name);
        for (const char* text : row.texts) list->addItem(QString::fromLatin1(text));
        // activated fires only on a user's choice, not on setCurrentIndex; entry plus min gives
        // the value, so Midi Channel entry 0 (OMNI) sends 1 and entry 16 sends 17.
        connect(list, &QComboBox::activated, this, [this, &row](int entry) { Changed(row, entry + row.min); });
        others->addWidget(new QLabel(caption, other_box));
        others->addWidget(list);
        lists_[row.j] = list;
        break;
      }
      case Kind::kCheck: {
        auto* check = new QCheckBox("On/Off", other_box);
        check->setObjectName(row.name);
        others->addWidget(new QLabel(caption, other_box));
        others->addWidget(check);
        // Parameter Control Receive cannot be changed here: mouse and focus are turned off and no
        // handler is connected.
        if (row.j == kReceiveIndex) {
          // Shown as the instrument has it; it is set on the instrument.
          check->setAttribute(Qt::WA_TransparentForMouseEvents);
          check->setFocusPolicy(Qt::NoFocus);
          check->setToolTip("Shown as the instrument has it");
        } else {
          connect(check, &QCheckBox::clicked, this, [this, &row](bool on) { Changed(row, on ? 1 : 0); });
        }
        checks_[row.j] = check;
        break;
      }
    }
  }
  others->addStretch(1);
  body->addWidget(slider_box, 1);
  body->addWidget(other_box);
  layout->addLayout(body);
  auto* buttons = new QHBoxLayout;
  auto* close = new QPushButton("Close", this);
  close->setObjectName("Close");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  SetCloseButton(*close);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);
}

QString GlobalSettingsWindow::Text(const Row& row, int v) const {
  // Bend range 121 reads Harm before any other rule applies.
  if (row.j == kBendRangeIndex && v == kBendRangeHarmonic) return "Harm";
  if (!row.texts.empty()) {
    // Texts are indexed from the row's minimum; a value outside them falls back to the bare
    // number.
    const int entry = v - row.min;
    return entry >= 0 && entry < static_cast<int>(row.texts.size()) ? QString::fromLatin1(row.texts[entry])
                                                                      : QString::number(v);
  }
  // Plain numbers are shifted and given their unit: Transpose 64 shows 0, Master Tuning 64 shows
  // 440 Hz, Input Gain XT 0 shows 1.
  return QString::number(v + row.text_offset) + row.unit;
}

void GlobalSettingsWindow::Show(const Row& row, int v) {
  // The blocker keeps setValue from emitting valueChanged, so showing a value never calls Changed
  // and never sends it back.
  if (const auto slider = sliders_.find(row.j); slider != sliders_.end()) {
    const QSignalBlocker quiet(slider->second);
    slider->second->setValue(v);
    labels_.at(row.j)->setText(Text(row, v));
  }
  if (const auto list = lists_.find(row.j); list != lists_.end()) {
    const QSignalBlocker quiet(list->second);
    const int entry = v - row.min;
    // A value outside the list leaves no entry selected.
    list->second->setCurrentIndex(entry >= 0 && entry < list->second->count() ? entry : -1);
  }
  if (const auto check = checks_.find(row.j); check != checks_.end()) {
    const QSignalBlocker quiet(check->second);
    check->second->setChecked(v != 0);
  }
}

void GlobalSettingsWindow::Changed(const Row& row, int v) {
  if (const auto label = labels_.find(row.j); label != labels_.end()) label->second->setText(Text(row, v));
  Settings& settings = ws_.settings;
  if (row.j == kDeviceIndex) {
    // The change still goes to the device number the instrument has now.
    Send(row.j, v, settings.device_id);
    // Stored only after sending, so every later message goes to the new number.
    settings.device_id = v;
    return;
  }
  // OMNI counts as channel 0.
  if (row.j == kChannelIndex) settings.global_channel = std::max(0, v - 2);
  Send(row.j, v, settings.device_id);
}

void GlobalSettingsWindow::Send(int j, int v, int device) {
  session_.ports.Output().SendSysex(msg::GlobalParameterChange(device, j, v));
}

void GlobalSettingsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  for (const Row& row : Rows()) {
    // Only the device number is known before a dump arrives, so it alone is shown from the
    // settings; the request then asks the instrument for all values.
    if (row.j == kDeviceIndex) Show(row, ws_.settings.device_id);
  }
  session_.ports.Output().SendSysex(msg::GlobalRequest(ws_.settings.device_id));
}

void GlobalSettingsWindow::GlobalDumpReceived(const Bytes& message) {
  // refreshing is raised for exactly the length of the fill.
  ws_.refreshing = true;
  // Each row reads its value from the dump at index kDumpValueOffset + j, e.g. the channel, j 4,
  // from index 9.
  for (const Row& row : Rows()) Show(row, ByteAt(message, kDumpValueOffset + row.j));
  ws_.refreshing = false;
}

}  // namespace vexlo
