/*
 * Builds and shows the main window's four pop-up menus: Sound, Multi, Channels and Instrum. Each
 * menu entry either re-emits as a PopupMenus signal or acts on the session directly, as the
 * instrument copy and paste do. The PopUp methods set enabling, captions and check marks from the
 * workspace just before calling popup. PopUpChannels must run before a Channels entry fires,
 * because those entries act on the instrument it stores.
 */
#include "windows/main/popup_menus.h"

#include <QMenu>

#include "core/sound_record.h"
#include "multi/edit_multi.h"
#include "multi/multi_record.h"

namespace vexlo {

// The menus are parented to the given widget, not to this QObject. Most entries are connected
// straight to a signal of the same name, so choosing one just emits it.
PopupMenus::PopupMenus(Session& session, QWidget* parent) : QObject(parent), session_(session) {
  sound_ = new QMenu("Sound", parent);
  sound_->setObjectName("Sound");
  copy_sound_ = sound_->addAction("&Copy Sound", this, &PopupMenus::CopySoundChosen);
  paste_sound_ = sound_->addAction("&Paste Sound", this, &PopupMenus::PasteSoundChosen);
  sound_->addSeparator();
  save_sound_ = sound_->addAction("Save Sound to Disk", this, &PopupMenus::SaveSoundChosen);
  load_sound_ = sound_->addAction("Load Sound from Disk", this, &PopupMenus::LoadSoundChosen);
  sound_->addSeparator();
  init_sound_ = sound_->addAction("Initialize", this, &PopupMenus::InitializeSoundChosen);

  multi_ = new QMenu("Multi", parent);
  multi_->setObjectName("Multi");
  copy_multi_ = multi_->addAction("&Copy Multi", this, &PopupMenus::CopyMultiChosen);
  paste_multi_ = multi_->addAction("&Paste Multi", this, &PopupMenus::PasteMultiChosen);
  multi_->addSeparator();
  save_multi_ = multi_->addAction("Save Multi to Disk", this, &PopupMenus::SaveMultiChosen);
  load_multi_ = multi_->addAction("Load Multi from Disk", this, &PopupMenus::LoadMultiChosen);
  multi_->addSeparator();
  init_multi_ = multi_->addAction("Initialize", this, &PopupMenus::InitializeMultiChosen);

  channels_ = new QMenu("Channels", parent);
  channels_->setObjectName("Channels");
  // This caption is a placeholder: PopUpChannels replaces it with "&Edit " and the panel text each
  // time.
  edit_instrument_ = channels_->addAction("&Edit Sound             .",
                                          this, [this] { emit EditInstrumentSoundChosen(channels_instrument_); });
  channels_->addSeparator();
  channels_->addAction("&Copy Instrument", this, [this] {
    // The copy stays in this object. Paste is enabled from the first copy on and is never disabled
    // again here.
    copied_instrument_ = CopyInstrument(session_.workspace, channels_instrument_);
    paste_instrument_->setEnabled(true);
  });
  paste_instrument_ = channels_->addAction("&Paste Instrument", this, [this] {
    // Pastes onto the instrument from the last PopUpChannels, which may differ from the one that
    // was copied.
    PasteInstrument(session_.workspace, session_.ports.Output(), channels_instrument_, copied_instrument_);
    emit InstrumentPasted(channels_instrument_);
  });
  paste_instrument_->setEnabled(false);

  instrum_ = new QMenu("Instrum", parent);
  instrum_->setObjectName("Instrum");
  // The first kInstrumentCount actions are always the instrument entries, in order.
  // PopUpInstrumentSwitch relies on this when it indexes entries[i] and trims everything after
  // them.
  for (int i = 0; i < kInstrumentCount; ++i) {
    instrum_->addAction(QString::fromStdString(InstrumentMenuText(i, "")), this,
                        [this, i] { emit InstrumentSwitchChosen(i); });
  }
  // The separator belongs to instrum_ but is added only when a section entry is shown.
  instrum_separator_ = new QAction(instrum_);
  instrum_separator_->setSeparator(true);
}

void PopupMenus::PopUpInstrumentSwitch(const QPoint& global, QAction* section_entry) {
  const Workspace& ws = session_.workspace;
  // The entries of the window that asked last go; the instruments' stay.
  for (QAction* added : instrum_->actions().mid(kInstrumentCount)) instrum_->removeAction(added);
  if (section_entry != nullptr) instrum_->addActions({instrum_separator_, section_entry});
  const QList<QAction*> entries = instrum_->actions();
  for (int i = 0; i < kInstrumentCount; ++i) {
    // A bank or sound number out of range leaves the panel text empty, and the entry then names
    // only the instrument.
    const int bank = ws.edit_multi[MultiInstrumentByte(i, kInstBank)];
    const int sound = ws.edit_multi[MultiInstrumentByte(i, kInstSound)];
    std::string panel;
    if (bank >= 0 && bank < kBankCount && sound >= 0 && sound < kSoundsPerBank) {
      panel = InstrumentPanelText(bank, sound, SoundName(ws.sound_banks[bank][sound]));
    }
    // Record names are Latin-1.
    entries[i]->setText(QString::fromLatin1(InstrumentMenuText(i, panel)));
    entries[i]->setCheckable(true);
    entries[i]->setChecked(i == ws.current_instrument);
  }
  instrum_->popup(global);
}

void PopupMenus::PopUpSound(const QPoint& global, bool row_selected) {
  const Workspace& ws = session_.workspace;
  // Copy depends on the current bank and sound, not on row_selected. Only the file and Initialize
  // entries follow the selection.
  copy_sound_->setEnabled(IsWholeRecord(ws.sound_banks[ws.current_bank][ws.current_sound]));
  paste_sound_->setEnabled(IsWholeRecord(ws.copied_sound));
  for (QAction* entry : {save_sound_, load_sound_, init_sound_}) entry->setEnabled(row_selected);
  sound_->popup(global);
}

void PopupMenus::PopUpMulti(const QPoint& global, int selected_row) {
  const Workspace& ws = session_.workspace;
  const bool row_selected = selected_row >= 0;
  // Because of the short-circuit, -1 is never used as an index into multi_bank.
  copy_multi_->setEnabled(row_selected && IsWholeRecord(ws.multi_bank[selected_row]));
  paste_multi_->setEnabled(row_selected && IsWholeRecord(ws.copied_multi));
  for (QAction* entry : {save_multi_, load_multi_, init_multi_}) entry->setEnabled(row_selected);
  multi_->popup(global);
}

void PopupMenus::PopUpChannels(const QPoint& global, int instrument, const QString& panel_text) {
  channels_instrument_ = instrument;
  edit_instrument_->setText("&Edit " + panel_text);
  channels_->popup(global);
}

void PopupMenus::SetPasteSoundCaption(const QString& caption) { paste_sound_->setText(caption); }

void PopupMenus::SetPasteMultiCaption(const QString& caption) { paste_multi_->setText(caption); }

}  // namespace vexlo
