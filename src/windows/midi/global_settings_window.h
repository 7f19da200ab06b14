#pragma once

#include <map>
#include <vector>

#include <QWidget>

#include "session/session.h"
#include "windows/session_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

namespace vexlo {

// "Global Settings": the instrument's own settings (its channel, device
// number, controllers, tuning and the like). Showing it asks the instrument
// for them; a GlobalDump fills it; each change goes to the instrument at once
// as a GlobalParameterChange. The channel and the device number are also the
// program's GlobalChannel and DeviceId.
class GlobalSettingsWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  explicit GlobalSettingsWindow(Session& session, QWidget* parent = nullptr);

  // WorkspaceObserver
  void GlobalDumpReceived(const Bytes& message) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class Kind { kSlider, kList, kCheck };
  // One global value: its index j, its control and how it shows the value.
  struct Row {
    int j;
    Kind kind;
    const char* name;
    const char* caption;
    int min;
    int max;
    std::vector<const char*> texts;  // the value texts from min on, where the value has its own
    int text_offset;                 // otherwise the label shows value + text_offset
    const char* unit;
    int reset;                       // right button on the label; -1 for none
  };
  static const std::vector<Row>& Rows();

  void Build();
  QString Text(const Row& row, int v) const;
  // Shows value v in the row's control and label; nothing is sent.
  void Show(const Row& row, int v);
  void Changed(const Row& row, int v);
  void Send(int j, int v, int device);

  Workspace& ws_;
  std::map<int, QSlider*> sliders_;
  std::map<int, QLabel*> labels_;
  std::map<int, QComboBox*> lists_;
  std::map<int, QCheckBox*> checks_;
};

}  // namespace vexlo
