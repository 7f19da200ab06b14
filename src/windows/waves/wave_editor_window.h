#pragma once

#include <QMainWindow>
#include <QTimer>

#include "core/window_id.h"
#include "session/session.h"
#include "waves/wave_editor_model.h"
#include "library/wave_editor_files.h"
#include "waves/wave_library.h"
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
// wavetable template lists. The controls show a WaveEditorModel and hand it the
// user's choices; WaveEditorFiles does the file commands.
class WaveEditorWindow : public QMainWindow, public SessionWindow, public WaveLibraryListener {
  Q_OBJECT

 public:
  static constexpr int kAutoSendMs = 800;

  explicit WaveEditorWindow(Session& session, QWidget* parent = nullptr);
  ~WaveEditorWindow() override;

  // The activation steps: WTlist shows the current sound's wavetable.
  void Refresh() override;

  const WaveSamples& EditorWave() const { return editor_.Wave(); }
  const TableSteps& EditorTable() const { return editor_.Table(); }
  int CurrentStep() const { return editor_.CurrentStep(); }
  bool Busy() const { return editor_.Busy(); }
  QTimer& AutoTimer() { return auto_timer_; }
  // The step grid's columns: step number, (zero width), wave number, picture.
  enum Column { kStepColumn = 0, kWaveColumn = 2, kPictureColumn = 3 };

  // WorkspaceObserver
  void ParameterChanged(int p, int instrument) override;
  // WaveLibraryListener
  void WaveStored(int wave) override;
  void TableStored(int table, bool show) override;

 private:
  void BuildMenus();
  QWidget* BuildTablePart();
  QWidget* BuildWaveLists();
  QWidget* BuildWavePart();
  QWidget* BuildTemplates();

  // Choosing a wavetable in WTlist.
  void ChooseWavetable(int table);
  void ShowSteps();
  void ShowStep(int step);
  void StepClicked(int row, int column);
  // The lists, labels and step of the wave chosen last.
  void ShowChoice();
  void ShowWave();
  void ShowAutoSends();
  void Drawn(int index, int value);
  // After a change of EditorWave: shown, and sent when the automatic send is on.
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
  void LoadFile(WaveFileKind kind);

  void AddTableTemplate();
  void AddWaveTemplate();
  void ApplyTableTemplate(int row);
  void ApplyWaveTemplate(int row);
  void ShowTemplates(bool tables);
  // The pop-up menu of a template list's file button.
  QMenu* TemplateFileMenu(bool tables);

  WaveLibrary& waves_;
  WaveEditorModel editor_;
  WaveEditorFiles files_;
  QTimer auto_timer_;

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
