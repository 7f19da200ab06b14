/*
 * Builds a window with one list per sound bank, each holding kSoundsPerBank rows of the bank's row
 * text and sound name, and turns a click on a row into a new bank and sound for the current
 * instrument of the multi under edit. Refresh only moves the selection to the row that EditMulti
 * gives the current instrument, sending nothing. SoundStored rewrites a single entry and
 * BanksInstalled rewrites all of them. Signal blockers keep the list changes made here from
 * emitting the lists' signals.
 */
#include "windows/multi/sound_select_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/texts.h"
#include "multi/multi_record.h"

namespace vexlo {

SoundSelectWindow::SoundSelectWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session), ws_(session.workspace) {
  setObjectName("sound-select");
  setWindowTitle("Sound Select");
  auto* layout = new QVBoxLayout(this);
  instrument_ = new QLabel(this);
  instrument_->setObjectName("Instrument");
  layout->addWidget(instrument_);
  auto* lists = new QHBoxLayout;
  for (int bank = 0; bank < kBankCount; ++bank) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(bank == 0 ? "Sound Bank A" : "Sound Bank B", this));
    auto* list = new QListWidget(this);
    list->setObjectName(bank == 0 ? "List1" : "List2");
    list->setToolTip(bank == 0 ? "Sound Bank A" : "Sound Bank B");
    // Three quarters of the width of a sample row, plus 30 pixels, and 20 text lines high.
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance("A128  WWWWWWWWWWWWWWWW") * 3 / 4 + 30);
    list->setMinimumHeight(list->fontMetrics().height() * 20);
    // The bank is captured by value so that each list reports its own bank, and the row index is
    // the sound number.
    connect(list, &QListWidget::itemClicked, this, [this, bank, list](QListWidgetItem* item) {
      Chosen(bank, list->row(item));
    });
    lists_[bank] = list;
    column->addWidget(list, 1);
    lists->addLayout(column);
  }
  layout->addLayout(lists, 1);
  auto* buttons = new QHBoxLayout;
  auto* done = new QPushButton("Done", this);
  done->setObjectName("SSCommand1");
  // Done only hides the window, so its lists and their contents stay for the next opening.
  connect(done, &QPushButton::clicked, this, &QWidget::hide);
  SetCloseButton(*done);
  buttons->addStretch(1);
  buttons->addWidget(done);
  layout->addLayout(buttons);
  // Filling here gives every list all its items before ShowEntry or a selection touches them.
  Fill();
}

void SoundSelectWindow::Fill() {
  for (int bank = 0; bank < kBankCount; ++bank) {
    QListWidget* list = lists_[bank];
    const QSignalBlocker quiet(list);
    while (list->count() < kSoundsPerBank) list->addItem(QString());
    for (int sound = 0; sound < kSoundsPerBank; ++sound) ShowEntry(bank, sound);
  }
}

void SoundSelectWindow::ShowEntry(int bank, int sound) {
  const std::string text = BankRowText(bank, sound) + "  " + SoundName(ws_.sound_banks[bank][sound]);
  // Latin-1 turns each byte of the name into one character, whatever the bytes are.
  lists_[bank]->item(sound)->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void SoundSelectWindow::SelectInstrumentSound() {
  const int i = ws_.current_instrument;
  instrument_->setText(QString("The sound of instrument %1").arg(i + 1));
  const int bank = ws_.edit_multi[MultiInstrumentByte(i, kInstBank)];
  const int sound = ws_.edit_multi[MultiInstrumentByte(i, kInstSound)];
  for (QListWidget* list : lists_) {
    const QSignalBlocker quiet(list);
    list->clearSelection();
    list->setCurrentRow(-1);
  }
  // A bank or sound byte outside the lists' range leaves both lists with nothing selected.
  if (bank < 0 || bank >= kBankCount || sound < 0 || sound >= kSoundsPerBank) return;
  const QSignalBlocker quiet(lists_[bank]);
  lists_[bank]->setCurrentRow(sound);
  lists_[bank]->scrollToItem(lists_[bank]->item(sound));
}

void SoundSelectWindow::Chosen(int bank, int sound) {
  // The row of an item that is not in the list comes back as -1 and is dropped here.
  if (sound < 0 || sound >= kSoundsPerBank) return;
  {
    // The other of the two lists loses its selection, so that only the row just chosen looks
    // selected.
    const QSignalBlocker quiet(lists_[1 - bank]);
    lists_[1 - bank]->clearSelection();
  }
  const int i = ws_.current_instrument;
  // The bank first, then the sound: the instrument's panels and menu entry follow the notices.
  const EditPath::Group step =
      session_.edit_path.BeginMultiGroup("Inst " + std::to_string(i + 1) + " Sound " + BankRowText(bank, sound));
  session_.edit_path.SendMultiValue(i, kInstBank, bank);
  session_.edit_path.SendMultiValue(i, kInstSound, sound);
}

void SoundSelectWindow::SoundStored(const StoredSound& stored) {
  // Stored sounds outside the banks and rows shown here are ignored.
  if (stored.bank >= 0 && stored.bank < kBankCount && stored.sound >= 0 && stored.sound < kSoundsPerBank) {
    ShowEntry(stored.bank, stored.sound);
  }
}

void SoundSelectWindow::BanksInstalled() { Fill(); }

void SoundSelectWindow::Refresh() { SelectInstrumentSound(); }

}  // namespace vexlo
