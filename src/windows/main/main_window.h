#pragma once

#include <array>
#include <filesystem>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "core/window_id.h"
#include "library/file_commands.h"
#include "midi/controller_to_slider.h"
#include "session/session.h"
#include "windows/session_window.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QToolBar;

namespace vexlo {

class BankGrid;
class MultiPanel;
class PopupMenus;
class SoundPanel;

// The librarian's home (RCmain): the two working sound banks and the working
// multi bank as grids, the sound panel (Sound mode) or the multi panel (Multi
// mode), the menus and the toolbar through which everything else is reached.
class MainWindow : public QMainWindow, public SessionWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Session& session, QWidget* parent = nullptr);

  // Shows the working banks the application has read, restores the instrument
  // settings switch, switches to the saved mode and asks the instrument for its mode.
  void Load();

  SoundPanel* Sound() const { return sound_panel_; }
  MultiPanel* Multi() const { return multi_panel_; }

  // The slider the remote slider vs(1) drives; until one is given vs(1) is disabled.
  void SetControllerToSlider(ControllerToSlider* slider);

  // Closes without asking about sounds and the multi under edit that are not
  // stored: a signal or a script closes the program, and the shutdown rescues them.
  void CloseWithoutQuestion();
  // Whether the user answered for what is under edit and not stored (stored or discarded it).
  bool UnstoredSettled() const { return unstored_settled_; }

  // Files dropped on the window outside the grids, or named on the command
  // line: bank and single files load as the File menu's entries load them;
  // libraries and files of many dumps go into a Phantom bank; a file of
  // another kind is told in a message.
  void OpenFiles(const std::vector<std::filesystem::path>& files);

  // Shows, hides and enables what the mode asks for; CurrentInstrument := 0 in
  // Sound mode. Sends nothing.
  void SwitchMode(int mode);

  // The "Channels" pop-up menu for instrument i, asked for by the multi panel or the Multi window.
  void InstrumentMenuRequested(int instrument, const QPoint& global);

  void SoundStored(const StoredSound& stored) override;
  void SoundUnderEditChanged(const StoredSound& stored) override;
  void ParameterChanged(int p, int instrument) override;
  void BanksInstalled() override;
  void MultiStored(const StoredMulti& stored) override;
  void MultiBankInstalled() override;
  void PhantomBankChanged(bool multis, int bank) override;
  void ModeChangeReceived(int mode) override;
  void StatusText(const std::string& text) override;
  void StatusTextB(const std::string& text) override;
  void KeyboardLevel(int value) override;

 signals:
  void MidiSetupRequested();
  void HelpRequested(int topic);  // 0 contents, 1 "Getting Started", 3 "Keyboard Assignment"
  void SupportRequested();
  // Sound mode is shown: the Multi window closes.
  void SoundModeEntered();
  void Closing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // An editor window asks, in Multi mode, which instrument it is to show: the
  // chosen one becomes the current instrument and the asking window shows it.
  void InstrumentSwitchRequested(QObject* window, int tag, QPoint global);
  void SwitchInstrument(int instrument);
  // What a menu entry or a button that opens the window `id` runs.
  auto Opener(WindowId id) {
    return [this, id] { session_.windows.Open(id); };
  }
  // Entries whose enabling or visibility changes while the window runs.
  struct Actions {
    QAction* init_bank_a = nullptr;
    QAction* init_bank_b = nullptr;
    QAction* init_banks_ab = nullptr;
    QAction* init_multi_bank = nullptr;
    std::array<QAction*, 5> multi_file_entries{};  // four entries and their separator
    QMenu* sound_edit = nullptr;
    QMenu* multi_edit = nullptr;
    QAction* undo = nullptr;  // in both Edit menus; their keys work in every window
    QAction* redo = nullptr;
    QAction* revert = nullptr;
    QAction* compare = nullptr;  // in the sound Edit menu and on the toolbar
    QAction* copy_sound = nullptr;
    QAction* paste_sound = nullptr;
    QAction* copy_multi = nullptr;
    QAction* paste_multi = nullptr;
    QAction* program_mode = nullptr;
    QAction* multi_mode = nullptr;
    QAction* edit_sound_in_multi = nullptr;
    QMenu* get_data = nullptr;
    QAction* get_current_multi = nullptr;
    QAction* get_all_multis = nullptr;
    QAction* send_current_multi = nullptr;
    QAction* send_all_multis = nullptr;
    QAction* off_line = nullptr;
    QAction* instrument_settings = nullptr;
    QAction* instrument_settings_separator = nullptr;
    QAction* version = nullptr;
    // Toolbar buttons.
    QAction* to_multi = nullptr;
    QAction* to_sound = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* get = nullptr;
    QAction* dump = nullptr;
    QAction* write_sound = nullptr;
    QAction* write_multi = nullptr;
  };

  void BuildMenus();
  void BuildFileMenu();
  void BuildEditMenus();
  void BuildModeAndMidiMenus();
  void BuildLaterMenus();
  void BuildOptionsAndHelpMenus();
  void BuildToolbar();
  void BuildCentralArea();
  void BuildStatusBar();

  // The saved place and size (configuration lines 6..9, twips) where they
  // keep the window on the screen; the designed ones elsewhere.
  void PlaceWindow();
  // Place and size into the settings, for the configuration written at exit.
  void RecordWindowPosition();

  // Mode entries and mode buttons.
  void ModeEntry(int mode);
  // "&Edit Sound In Multi" and "&Edit Sound" of "Channels".
  void EditSoundInMulti();
  // In Multi mode: the sound panel with the editor buttons, writeS and the
  // way back (MmodePL) over the multi panel, or the plain multi view.
  void ShowSoundOfMulti(bool shown);
  bool SoundOfMultiShown() const;
  void ShowToolbarForMode(bool multi_mode);
  // The current location highlighted and bold in its bank grid, and nowhere else.
  void ShowCurrentLocation();
  // Every entry whose enabling follows the state: mode, OffLine, copies, selection.
  void RefreshEnabling();

  // Files dropped from a file manager on the grids and the window.
  void AcceptFileDrops();
  // On sound slot `slot` (bank × 128 + row): each file's records from where the last one's ended.
  void FilesDroppedOnSounds(const std::vector<std::filesystem::path>& files, int slot);
  void FilesDroppedOnMultis(const std::vector<std::filesystem::path>& files, int row);
  void OpenFile(const std::filesystem::path& file);
  // A row of the current bank (multi bank) is selected, row 0 when none is: the location a single file loads into.
  void SelectLoadedSoundRow();
  void SelectLoadedMultiRow();

  void BankCellEntered(int bank, int row, int column);
  void MultiCellEntered(int row, int column);
  void InstrumentSelected(int instrument);

  // The Get Data requests; none while OffLine.
  void Request(const Bytes& request);
  void SendCurrentSound();
  void SendCurrentMultiEntry();
  // The bulk transfer window `id` when the bank it sends is whole; the message box `not_complete` otherwise.
  void OpenBulkTransfer(bool whole, WindowId id, const char* not_complete);
  void CopySoundEntry();
  void PasteSoundEntry();
  void CopyMultiEntry();
  void PasteMultiEntry();
  void LoadSoundFromPopup();
  void InitializeSoundFromPopup();
  // From the File menu: the grid's row 0 is selected first when none is.
  void LoadSingleSoundEntry();
  void LoadSingleMultiEntry();
  void LoadSingleMultiAndSend();
  void UndoEntry();
  void RedoEntry();
  void CompareEntry();
  // "Undo " / "Redo " and the step's name, enabled, plain and disabled when
  // there is none; Revert and Compare as the sound under edit stands.
  void RefreshEditEntries();
  void ToggleInstrumentSettings();
  // The exit's question about sounds and the multi under edit that are not stored; false when the user cancels.
  bool SettleUnstoredEdits();


  FileCommands files_;
  // The mode the window shows; -1 before the first SwitchMode.
  int shown_mode_ = -1;
  bool ask_before_closing_ = true;
  bool unstored_settled_ = false;
  ControllerToSlider* remote_target_ = nullptr;
  Actions actions_;
  PopupMenus* popups_ = nullptr;
  // The editor window whose instrument-switch menu is up.
  QPointer<QWidget> switching_window_;
  QToolBar* toolbar_ = nullptr;
  SoundPanel* sound_panel_ = nullptr;
  MultiPanel* multi_panel_ = nullptr;
  QFrame* menu_panel_ = nullptr;
  QSlider* remote_slider_ = nullptr;
  std::array<BankGrid*, 2> bank_grids_{};
  BankGrid* multi_grid_ = nullptr;
  QPushButton* edit_multi_button_ = nullptr;
  QPushButton* phantom_multi_button_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_a_ = nullptr;
  QLabel* status_b_ = nullptr;
};

}  // namespace vexlo
