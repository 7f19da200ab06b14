#include "windows/sound/section_restore.h"

#include <QEvent>
#include <QMenu>
#include <QWidget>

#include "core/edit_mode.h"

namespace vexlo {

SectionRestore::SectionRestore(QWidget& window, Session& session, std::string section, std::vector<int> parameters,
                               std::vector<int> restored, Set set)
    : QObject(&window),
      session_(session),
      section_(std::move(section)),
      parameters_(std::move(parameters)),
      memory_(std::move(restored)),
      set_(std::move(set)) {
  menu_ = new QMenu(&window);
  menu_->setObjectName("SectionMenu");
  revert_ = menu_->addAction("Revert Section", this, &SectionRestore::Revert);
  revert_->setObjectName("RevertSection");
  // Installed after the window's own watch, so it sees the opening before the window refreshes.
  window.installEventFilter(this);
}

bool SectionRestore::eventFilter(QObject* /*watched*/, QEvent* event) {
  // Opening (shown from hidden, not restored from minimized) takes the memory afresh.
  if (event->type() == QEvent::Show && !event->spontaneous()) memory_.Forget();
  return false;
}

void SectionRestore::Shows(int instrument) { memory_.Keep(session_.workspace, instrument); }

void SectionRestore::Restore() {
  const Workspace& ws = session_.workspace;
  // A sound that replaced the one remembered leaves nothing to restore.
  memory_.Keep(ws, ws.current_instrument);
  SetAsOneStep(ws, session_.edit_path, "Restore " + section_, memory_.Values(ws.current_instrument), set_);
}

void SectionRestore::Revert() {
  const Workspace& ws = session_.workspace;
  SetAsOneStep(ws, session_.edit_path, "Revert " + section_ + " section",
               OriginValues(ws, ws.current_instrument, parameters_), set_);
}

void SectionRestore::BackgroundPressed(const QPoint& global, const std::function<void()>& instrument_menu) {
  const Workspace& ws = session_.workspace;
  const int instrument = ws.current_instrument;
  revert_->setEnabled(!Differing(ws, instrument, OriginValues(ws, instrument, parameters_)).empty());
  if (InMultiMode(ws) && instrument_menu) {
    instrument_menu();
  } else {
    menu_->popup(global);
  }
}

}  // namespace vexlo
