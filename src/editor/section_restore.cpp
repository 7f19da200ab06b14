/*
 * Ties a window's restore memory to its open and show events. It then replays the remembered
 * values as one history step, through the window's own setter.
 */
#include "editor/section_restore.h"

#include <QWidget>

namespace vexlo {

SectionRestore::SectionRestore(QWidget& window, Session& session, std::string section, std::vector<int> restored,
                               Set set)
    : QObject(&window), session_(session), section_(std::move(section)), memory_(std::move(restored)),
      set_(std::move(set)) {}

void SectionRestore::Opened() { memory_.Forget(); }

void SectionRestore::Shows(int instrument) { memory_.Keep(session_.workspace, instrument); }

void SectionRestore::Restore() {
  const Workspace& ws = session_.workspace;
  // A sound that replaced the one remembered leaves nothing to restore.
  memory_.Keep(ws, ws.current_instrument);
  // Values are taken for the current instrument and set through set_, so every value passes the
  // window's rules.
  SetAsOneStep(ws, session_.edit_path, "Restore " + section_, memory_.Values(ws.current_instrument), set_);
}

}  // namespace vexlo
