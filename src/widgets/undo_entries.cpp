#include "widgets/undo_entries.h"

#include <string>

#include <QAction>

#include "core/bank_history.h"

namespace vexlo {

namespace {

void ShowEntry(QAction& entry, const QString& verb, const std::string& step) {
  // An ampersand in a step's name ("FILTER 1 & 2") is shown, not taken as a mnemonic.
  const QString name = QString::fromStdString(step).replace('&', "&&");
  entry.setText(step.empty() ? verb : verb + " " + name);
  entry.setEnabled(!step.empty());
}

}  // namespace

void ShowUndoEntries(QAction& undo, QAction& redo, const BankHistory& history) {
  ShowEntry(undo, "Undo", history.UndoName());
  ShowEntry(redo, "Redo", history.RedoName());
}

}  // namespace vexlo
