#pragma once

#include <array>
#include <map>
#include <vector>

#include <QWidget>

#include "core/bytes.h"
#include "session/session.h"
#include "sound/section_table.h"
#include "windows/session_window.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vexlo {

class ParameterControl;

// The arpeggiator of the sound under edit: mode, tempo, clock, range,
// pattern with its sixteen step boxes, direction, note order, velocity and
// reset; beside it the list of pattern templates (collected from the sound
// or a bank, applied with a double click, renamed, deleted, saved to and
// loaded from .zpt files). Every change goes through the edit path.
class ArpeggiatorWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  static constexpr int kTag = 1;
  static constexpr int kActive = 92;
  static constexpr int kTempo = 93;
  static constexpr int kClock = 94;
  static constexpr int kRange = 95;
  static constexpr int kPattern = 96;
  static constexpr int kVelocity = 99;
  static constexpr int kLength = 101;
  static constexpr int kSteps = 102;  // four groups of four steps

  explicit ArpeggiatorWindow(Session& session, QWidget* parent = nullptr);

  QPushButton* Active() const { return active_; }
  QPushButton* Velocity() const { return velocity_; }
  ParameterControl* Control(int p) const;
  QCheckBox* Step(int s) const { return steps_[s]; }
  QLabel* PatternLabel() const { return pattern_label_; }
  QTableWidget* Templates() const { return grid_; }
  const std::vector<Bytes>& TemplateRecords() const { return templates_; }

  void Refresh() override;
  // The template commands of the buttons and menus.
  void AddCurrent();
  void CollectBank(int bank);
  void Apply(int row);
  void Save();
  void Load();
  void Clear();
  void Delete(int row);
  // A new name for a template; false (and a message) for one that is not Latin-1.
  bool Rename(int row, const QString& name);

  // WorkspaceObserver
  void ParameterChanged(int p, int instrument) override;
  void SoundUnderEditChanged(const StoredSound& shown) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QWidget* BuildTemplates();
  int Value(int p) const;
  void ShowAll();
  // The control of p shows the stored value, or 1 for a tempo or range of 0.
  void ShowControl(ParameterControl& control);
  void ShowPattern(int pattern);
  void DrawSteps();
  void StepClicked(int s);
  void ShowTemplates();

  std::map<int, ParameterControl*> controls_;
  QPushButton* active_ = nullptr;
  QPushButton* velocity_ = nullptr;
  QLabel* pattern_label_ = nullptr;
  QLabel* length_label_ = nullptr;
  std::array<QCheckBox*, 16> steps_{};
  std::array<QPushButton*, 4> banks_{};
  QTableWidget* grid_ = nullptr;
  std::vector<Bytes> templates_;
  int instrument_ = 0;
};

}  // namespace vexlo
