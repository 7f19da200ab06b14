#pragma once

#include <QObject>
#include <QPoint>

#include "core/window_id.h"

namespace vexlo {

// What a window asks of the windows around it, without knowing who answers:
// the application opens and closes windows by id, the main window shows the
// instrument menus.
class WindowRequests : public QObject {
  Q_OBJECT

 public:
  void Open(WindowId id);
  void Close(WindowId id);
  // In Multi mode: which instrument `window` is to show. `tag` names the part
  // of the sound the window edits.
  void InstrumentSwitch(QObject& window, int tag, QPoint global);
  // The "Channels" menu of instrument 0..7.
  void ChannelsMenu(int instrument, QPoint global);

 signals:
  void OpenRequested(vexlo::WindowId id);
  void CloseRequested(vexlo::WindowId id);
  void InstrumentSwitchRequested(QObject* window, int tag, QPoint global);
  void ChannelsMenuRequested(int instrument, QPoint global);
};

}  // namespace vexlo
