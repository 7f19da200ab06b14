#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QObject>

#include "midi/section_values.h"
#include "session/session.h"

class QWidget;

namespace vexlo {

// What every editor window with "Restore" shares: the restore memory of its
// parameters, and Restore as one step of the history, going through the
// window's own way of setting a value (`set`) so that the window's rules hold.
class SectionRestore : public QObject {
  Q_OBJECT

 public:
  using Set = std::function<void(int p, int v)>;

  // `section` names the step ("Restore Osc 1"); Restore brings back `restored`.
  SectionRestore(QWidget& window, Session& session, std::string section, std::vector<int> restored, Set set);

  // The window opened (shown from hidden): the memory is taken afresh.
  void Opened();
  // The window shows `instrument`, at activation or after an instrument switch.
  void Shows(int instrument);

  void Restore();

 private:
  Session& session_;
  std::string section_;
  RestoreMemory memory_;
  Set set_;
};

}  // namespace vexlo
