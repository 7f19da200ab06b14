#pragma once

#include <filesystem>

#include <QMainWindow>
#include <QTimer>

#include "core/window_id.h"
#include "library/file_dialogs.h"
#include "session/session.h"
#include "waves/wave_codec.h"
#include "waves/wave_library.h"
#include "waves/wave_templates.h"
#include "windows/session_window.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace vexlo {

class WaveDrawing;

// The Wave/Wavetable Editor: browse every wave and wavetable, build a
// wavetable step by step (EditorTable), draw a wave (EditorWave), store them
// in the user waves and user wavetables, keep them in files, and the wave and
// wavetable template lists.
class WaveEditorWindow : public QMainWindow, public SessionWindow, public WaveLibraryListener {
  Q_OBJECT

 public:
  static constexpr int kAutoSendMs = 800;

  explicit WaveEditorWindow(Session& session, QWidget* parent = nullptr);
  ~WaveEditorWindow() override;

  // The activation steps: WTlist shows the current sound's wavetable.
  void Refresh() override;

  const WaveSamples& EditorWave() const { return wave_; }
  const TableSteps& EditorTable() const { return table_; }
  int CurrentStep() const { return current_step_; }
  bool Busy() const { return busy_; }
  QTimer& AutoTimer() { return auto_timer_; }
  // The step grid's columns: step number, (zero width), wave number, picture.
  enum Column { kStepColumn = 0, kWaveColumn = 2, kPictureColumn = 3 };

  // WorkspaceObserver
  void ParameterChanged(int p, int instrument) override;
  // WaveLibraryListener
  void WaveStored(int wave) override;
  void TableStored(int table, bool show) override;

 protected:

 private:
  void BuildMenus();
  QWidget* BuildTablePart();
  QWidget* BuildWaveLists();
  QWidget* BuildWavePart();
  QWidget* BuildTemplates();

  int CurrentWavetable() const;
  // Choosing a wavetable in WTlist.
  void ChooseWavetable(int table);
  // ReadTableDump: a whole dump fills EditorTable and the step grid.
  void ShowTable(const Bytes& message);
  void ShowStep(int step);
  void StepClicked(int row, int column);
  // Selects the wave in WVList and runs Choosing a wave.
  void SelectWave(int wave);
  void ChooseWave(int wave);
  void ChooseUserWave(int index);
  void ShowWave();
  void Drawn(int index, int value);
  void WaveChanged();
  void AutoWave();
  void AutoWaveEnded();
  void SendToUserWave();
  void SendToUserTable();
  void ApplyWaveOperation(void (*operation)(WaveSamples&));

  void CopyWave();
  void PasteWave();
  void CopyTable();
  void PasteTable();
  void InitialTable();
  void RunSequence(WaveSequence mode, WindowId window);

  // The editor's own file dialogs: they start where they were used last and leave WorkDir alone.
  std::optional<std::filesystem::path> AskFile(FileDialogRequest request);
  // Reads a chosen file of exactly `length` bytes; tells the user otherwise.
  std::optional<Bytes> ReadChosen(const FileDialogRequest& request, std::size_t length, const char* what);
  void WriteChosen(const std::optional<std::filesystem::path>& path, const Bytes& contents);
  void LoadTableFile();
  void SaveTableFile();
  void LoadUserTables();
  void SaveUserTables();
  void LoadUserWaves();
  void SaveUserWaves();

  void AddTableTemplate();
  void AddWaveTemplate();
  void ApplyTableTemplate(int row);
  void ApplyWaveTemplate(int row);
  void ShowTemplates(QTableWidget* grid, const TemplateList& list);
  // The pop-up menu of a template list's file button.
  QMenu* TemplateFileMenu(bool tables);
  void SaveTemplates(bool tables);
  void LoadTemplates(bool tables);

  WaveLibrary& waves_;

  WaveSamples wave_{};
  TableSteps table_{};
  int current_step_ = 0;
  Bytes wave_clip_;
  Bytes table_clip_;
  bool busy_ = false;
  int auto_index_ = -1;
  QTimer auto_timer_;
  std::filesystem::path dialog_dir_;
  TemplateList table_templates_;
  TemplateList wave_templates_;

  QComboBox* wt_list_ = nullptr;      // WTlist
  QTableWidget* steps_ = nullptr;     // PFGrid
  QLabel* arithmetic_ = nullptr;      // ARLab
  QComboBox* ut_list_ = nullptr;      // UTList
  QCheckBox* auto_table_ = nullptr;   // SwTCheck
  QListWidget* wv_list_ = nullptr;    // WVList
  QListWidget* uw_list_ = nullptr;    // UWList
  WaveDrawing* drawing_ = nullptr;    // PicStartWave
  QScrollBar* hss_ = nullptr;         // HSS
  QLabel* step_no_ = nullptr;
  QLabel* wave_no_ = nullptr;
  QLabel* sample_no_ = nullptr;
  QLabel* samp_val_ = nullptr;
  QComboBox* suw_list_ = nullptr;     // SUWList
  QCheckBox* auto_wave_ = nullptr;    // SWvCheck
  QTableWidget* table_grid_ = nullptr;  // TBGrid
  QTableWidget* wave_grid_ = nullptr;   // WBGrid
  QAction* paste_wave_ = nullptr;
  QAction* paste_table_ = nullptr;
};

}  // namespace vexlo
