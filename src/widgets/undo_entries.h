#pragma once

class QAction;

namespace vexlo {

class BankHistory;

// "Undo " / "Redo " and the name of the step each would take, enabled; plain
// and disabled when there is none.
void ShowUndoEntries(QAction& undo, QAction& redo, const BankHistory& history);

}  // namespace vexlo
