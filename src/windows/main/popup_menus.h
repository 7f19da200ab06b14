#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include "library/librarian_ops.h"
#include "session/session.h"

class QAction;
class QMenu;
class QWidget;

namespace vexlo {

// The shared pop-up menus of the main window: "Sound" on the bank grids,
// "Multi" on the multi grid, "Channels" on the instrument names. The menus
// know their enabling rules; what an entry does to the grids and the windows
// is the main window's, told by the signals.
class PopupMenus : public QObject {
  Q_OBJECT

 public:
  PopupMenus(Session& session, QWidget* parent);

  QMenu* SoundMenu() const { return sound_; }
  QMenu* MultiMenu() const { return multi_; }
  QMenu* ChannelsMenu() const { return channels_; }
  QMenu* InstrumentMenu() const { return instrum_; }

  // "&Copy Sound" when the current location holds a whole record, "&Paste
  // Sound" after a copy, the file entries and "Initialize" when the grid has
  // a selected row.
  void PopUpSound(const QPoint& global, bool row_selected);
  // The same rules for the multi at `selected_row` (-1: none).
  void PopUpMulti(const QPoint& global, int selected_row);
  // "&Edit " and the instrument's panel text head the menu.
  void PopUpChannels(const QPoint& global, int instrument, const QString& panel_text);
  // "Instrum": one entry an instrument, each naming the sound it plays;
  // below them, after a separator, the asking window's `section_entry`
  // ("Revert Section") where it has one.
  void PopUpInstrumentSwitch(const QPoint& global, QAction* section_entry = nullptr);

  // "&Paste: " and the copied record's name, on this menu's paste entry.
  void SetPasteSoundCaption(const QString& caption);
  void SetPasteMultiCaption(const QString& caption);

 signals:
  void CopySoundChosen();
  void PasteSoundChosen();
  void SaveSoundChosen();
  void LoadSoundChosen();
  void InitializeSoundChosen();
  void CopyMultiChosen();
  void PasteMultiChosen();
  void SaveMultiChosen();
  void LoadMultiChosen();
  void InitializeMultiChosen();
  // "&Edit Sound" of "Channels" for this instrument.
  void EditInstrumentSoundChosen(int instrument);
  // "&Paste Instrument" stored and sent the kept values; the row is to be shown.
  void InstrumentPasted(int instrument);
  // An entry of "Instrum".
  void InstrumentSwitchChosen(int instrument);

 private:
  Session& session_;
  QMenu* sound_;
  QMenu* multi_;
  QMenu* channels_;
  QMenu* instrum_;
  QAction* instrum_separator_;
  QAction* copy_sound_;
  QAction* paste_sound_;
  QAction* save_sound_;
  QAction* load_sound_;
  QAction* init_sound_;
  QAction* copy_multi_;
  QAction* paste_multi_;
  QAction* save_multi_;
  QAction* load_multi_;
  QAction* init_multi_;
  QAction* edit_instrument_;
  QAction* paste_instrument_;
  int channels_instrument_ = 0;
  InstrumentValues copied_instrument_{};
};

}  // namespace vexlo
