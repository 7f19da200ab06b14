#include "widgets/undo_entries.h"

#include <string>

#include <QAction>

#include "core/bank_history.h"

namespace vexlo {

namespace {

void ShowEntry(QAction& entry, const QString& verb, const std::string& step) {
  entry.setText(step.empty() ? verb : verb + " " + QString::fromStdString(step));
  entry.setEnabled(!step.empty());
}

}  // namespace

void ShowUndoEntries(QAction& undo, QAction& redo, const BankHistory& history) {
  ShowEntry(undo, "Undo", history.UndoName());
  ShowEntry(redo, "Redo", history.RedoName());
}

}  // namespace vexlo
