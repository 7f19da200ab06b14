/*
 * Each showing sets the name box and the location list from the workspace. OK passes the typed
 * name and the chosen row to WriteMultiUnderEdit and then accepts the dialog.
 */
#include "windows/midi/write_multi_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/texts.h"
#include "midi/write_ops.h"
#include "multi/multi_record.h"
#include "windows/midi/write_dialog_parts.h"

namespace vexlo {

WriteMultiDialog::WriteMultiDialog(Session& session, QWidget* parent) : QDialog(parent), SessionWindow(*this, session) {
  setObjectName("writemlt");
  setWindowModality(Qt::ApplicationModal);
  name_ = NameBox(this, "sper");
  combo1_ = LocationList(this, "Combo1");

  auto* form = new QFormLayout;
  form->addRow("Name:", name_);
  form->addRow("Location:", combo1_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(OkCancelRow(this, [this] { Write(); }));

}

void WriteMultiDialog::showEvent(QShowEvent* event) {
  Refresh();
  QDialog::showEvent(event);
}

void WriteMultiDialog::Refresh() {
  const Workspace& ws = session_.workspace;
  // The name comes from the working bank's record at current_multi.
  name_->setText(Latin1(MultiName(ws.multi_bank[ws.current_multi])));
  // Locations are numbered from 1 here: current_multi 0 gives "Write Multi 1 to MicroWave.".
  setWindowTitle(QString("Write Multi %1 to MicroWave.").arg(ws.current_multi + 1));
  FillLocationList(combo1_, [&ws](int row) { return NumberTexts()[row] + "  " + MultiName(ws.multi_bank[row]); });
  // Set after filling, because FillLocationList keeps the previous selection; this moves it to the
  // current multi.
  combo1_->setCurrentIndex(ws.current_multi);
  name_->setFocus();
  name_->selectAll();
}

void WriteMultiDialog::Write() {
  WriteMultiUnderEdit(session_.workspace, session_.ports.Output(), session_.observers, name_->text().toStdString(),
                      combo1_->currentIndex());
  accept();
}

}  // namespace vexlo
