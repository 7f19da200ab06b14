/*
 * Each showing picks the name and location to offer: in multi mode from the sound the current
 * instrument plays, otherwise from that instrument's sound under edit. It then fills the bank and
 * location lists, and changing the bank refills the locations. OK passes the name, bank and row to
 * WriteSoundUnderEdit and accepts the dialog.
 */
#include "windows/midi/write_sound_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/edit_mode.h"
#include "core/texts.h"
#include "midi/write_ops.h"
#include "multi/multi_record.h"
#include "windows/midi/write_dialog_parts.h"

namespace vexlo {

WriteSoundDialog::WriteSoundDialog(Session& session, QWidget* parent) : QDialog(parent), SessionWindow(*this, session) {
  setObjectName("writesnd");
  setWindowModality(Qt::ApplicationModal);
  sper_ = NameBox(this, "sper");
  combo2_ = new QComboBox(this);
  combo2_->setObjectName("Combo2");
  combo2_->addItems({"Bank A", "Bank B"});
  combo1_ = LocationList(this, "Combo1");

  auto* form = new QFormLayout;
  form->addRow("Name:", sper_);
  form->addRow("Bank:", combo2_);
  form->addRow("Location:", combo1_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(OkCancelRow(this, [this] { Write(); }));

  connect(combo2_, &QComboBox::currentIndexChanged, this, &WriteSoundDialog::FillLocations);
}

void WriteSoundDialog::showEvent(QShowEvent* event) {
  Refresh();
  QDialog::showEvent(event);
}

void WriteSoundDialog::Refresh() {
  Workspace& ws = session_.workspace;
  // In multi mode the workspace's current bank and sound move to the instrument's stored bank and
  // sound, but only when both are in range; otherwise they stay as they were.
  if (InMultiMode(ws)) {
    // The instrument's own location, whose record is the sound it plays.
    const int instrument = ws.current_instrument;
    const int bank = ws.edit_multi[MultiInstrumentByte(instrument, kInstBank)];
    const int sound = ws.edit_multi[MultiInstrumentByte(instrument, kInstSound)];
    if (bank >= 0 && bank < kBankCount && sound >= 0 && sound < kSoundsPerBank) {
      ws.current_bank = bank;
      ws.current_sound = sound;
    }
    const Bytes& record = ws.sound_banks[ws.current_bank][ws.current_sound];
    // A record that is not whole shows its name with a leading space.
    sper_->setText(Latin1(IsWholeRecord(record) ? SoundName(record) : " " + SoundName(record)));
  } else {
    // Outside multi mode the name is read from the current instrument's sound under edit, packed
    // into a record.
    sper_->setText(Latin1(SoundName(PackEditSound(ws.edit_sounds, ws.current_instrument))));
  }
  setWindowTitle(QString("Write Sound %1 to MicroWave.").arg(ws.current_instrument + 1));
  {
    // Blocked so that setting the bank does not call FillLocations through the connection; it is
    // called once just below.
    const QSignalBlocker blocker(combo2_);
    combo2_->setCurrentIndex(ws.current_bank);
  }
  FillLocations(ws.current_bank);
  // Selected after filling, because FillLocationList keeps the previous row; this moves the
  // selection to the current sound.
  combo1_->setCurrentIndex(ws.current_sound);
  sper_->setFocus();
  sper_->selectAll();
}

void WriteSoundDialog::FillLocations(int bank) {
  const SoundBank& sounds = session_.workspace.sound_banks[bank];
  // Each row is the bank's row text, two spaces, then the name of the working bank's sound in that
  // row.
  FillLocationList(combo1_, [&](int row) { return BankRowText(bank, row) + "  " + SoundName(sounds[row]); });
}

void WriteSoundDialog::Write() {
  WriteSoundUnderEdit(session_.workspace, session_.ports.Output(), session_.observers, sper_->text().toStdString(),
                      combo2_->currentIndex(), combo1_->currentIndex());
  accept();
}

}  // namespace vexlo
