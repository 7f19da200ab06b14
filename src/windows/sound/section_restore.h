#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QPoint>

#include "midi/section_values.h"
#include "session/session.h"

class QAction;
class QMenu;
class QWidget;

namespace vexlo {

// What every editor window with "Restore" shares: the restore memory of its
// parameters, and "Revert Section", which sets them to the values of the
// stored origin of the sound under edit. Each is one step of the history and
// goes through the window's own way of setting a value (`set`), so that the
// window's rules hold. "Revert Section" is in the right-button menu of the
// window's background: a menu of its own in Sound mode, below the
// instrument-switch menu in Multi mode. Opening the window (showing it from
// hidden) takes the memory afresh.
class SectionRestore : public QObject {
  Q_OBJECT

 public:
  using Set = std::function<void(int p, int v)>;

  // `section` names the steps ("Restore Osc 1", "Revert Osc 1 section");
  // Restore brings back `restored`, Revert Section all of `parameters`.
  SectionRestore(QWidget& window, Session& session, std::string section, std::vector<int> parameters,
                 std::vector<int> restored, Set set);

  // The window shows `instrument`, at activation or after an instrument switch.
  void Shows(int instrument);

  void Restore();
  void Revert();

  // "Revert Section", enabled as the section stood at the last right-button press.
  QAction* RevertEntry() const { return revert_; }

  // The right button on the window's background at `global`: in Multi mode
  // `instrument_menu` asks for the instrument-switch menu, which shows
  // RevertEntry below its own entries; otherwise, or without one, the
  // window's own menu pops up.
  void BackgroundPressed(const QPoint& global, const std::function<void()>& instrument_menu);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Session& session_;
  std::string section_;
  std::vector<int> parameters_;
  RestoreMemory memory_;
  Set set_;
  QMenu* menu_ = nullptr;
  QAction* revert_ = nullptr;
};

}  // namespace vexlo
