#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "core/window_id.h"
#include "session/session.h"
#include "sound/section_table.h"
#include "windows/session_window.h"

class QGridLayout;
class QTimer;

namespace vexlo {

class PanelLabel;
class ParameterControl;
class PopupList;
class SectionRestore;

// A window of routing rows over a block of sound parameters: text panels
// whose values are chosen from a pop-up list (left click) or set to their
// neutral entry (right button), and slider rows from a section table.
// Restore and the background's "Revert Section" are SectionRestore's. It
// refreshes 10 ms after each activation and sends every change through the
// edit path. The modulation matrix and the modifiers are such windows.
class RoutingWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  struct Setup {
    WindowId id;
    std::string multi_caption;  // followed by the instrument 1..8 and ")"
    int tag = 0;
    int first = 0;  // the block of parameters
    int last = 0;
  };

  RoutingWindow(Setup setup, Session& session, QWidget* parent = nullptr);

  PanelLabel* Panel(int p) const;
  ParameterControl* Control(int p) const;
  // The pop-up list of chooser 0, 1, ... in the order they were added.
  PopupList* Chooser(int chooser) const { return choosers_.at(chooser).list; }

  // Instrument, caption, restore memory, all controls; the refresh 10 ms
  // later shows the sound again.
  void Refresh() override;
  void ShowValues();

  // WorkspaceObserver
  void ParameterChanged(int p, int instrument) override;
  void SoundUnderEditChanged(const StoredSound& shown) override;

 protected:
  // A pop-up list of entries; returns its number.
  int AddChooser(const std::vector<std::string>& entries, int max_value);
  // A panel for parameter p, chosen from `chooser`; the right button sets `neutral` where there is one.
  PanelLabel* AddPanel(int p, int chooser, std::optional<int> neutral);
  ParameterControl* AddControl(const SectionRow& row);
  // Reset All, Restore and Done in a row; Reset All gives every parameter reset_value(p).
  QLayout* Buttons();
  virtual int ResetValue(int p) const = 0;
  // After parameter p was shown (a window's visibility rules).
  virtual void AfterShowing(int /*p*/) {}
  // Marks the panel last chosen from a list; the other panels go back to black.
  bool mark_chosen_ = false;

  void mousePressEvent(QMouseEvent* event) override;

  int Value(int p) const;

 private:
  struct ChooserList {
    PopupList* list = nullptr;
    std::vector<std::string> entries;
    int target = -1;  // the parameter whose panel opened it
  };
  void ShowValue(int p);
  void OpenChooser(int p);
  void Choose(int chooser, int index);
  void SetPanelColour(int p, bool chosen);
  void ResetAll();

  Setup setup_;
  std::vector<ChooserList> choosers_;
  std::map<int, PanelLabel*> panels_;
  std::map<int, int> panel_chooser_;
  std::map<int, ParameterControl*> controls_;
  SectionRestore* restore_ = nullptr;
  int instrument_ = 0;
  QTimer* refresh_ = nullptr;
};

}  // namespace vexlo
