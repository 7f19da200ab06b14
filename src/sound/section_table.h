#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/parameter_table.h"
#include "core/window_id.h"

// What a section editor window shows and edits, as data: one table per
// window, built once. Plain C++, so the mappings are tested without a window.
namespace vexlo {

enum class RowKind {
  kSlider,  // vertical slider with its value panel below
  kList,    // list box; the stored value is the item's index
  kCheck,   // check box; the stored value is 0 or 1
};

// What a slider's value panel shows for the stored value v.
using PanelText = std::function<std::string(const ParameterTable& tables, int v)>;

struct SectionRow {
  int p = 0;
  RowKind kind = RowKind::kSlider;
  std::string caption;   // check-box caption, list heading or the label above a slider
  std::string tool_tip;
  // Slider positions s = min..max; the stored value is offset + scale * s.
  int min = 0;
  int max = 127;
  int offset = 0;
  int scale = 1;
  PanelText panel;
  // What the panel shows after the user moves the slider, where that differs.
  PanelText moved_panel;
  // The position a right-button press sets; none where the window has none.
  std::optional<int> neutral;
  std::vector<std::string> items;  // list entries
  int items_from = -1;             // or the value texts of this parameter, up to its highest value
  bool restored = true;            // "Restore" brings it back
  bool horizontal = false;         // a slider lying left to right
  bool neutral_on_panel = false;   // the right button on the value panel, not the slider, sets `neutral`
  bool controller_slider = true;   // with the focus, the slider is the one a controller moves
  int frame = -1;                  // the table's frame it sits in; -1 for the window itself
  // While Refreshing is raised sliders and lists take no change; a check box
  // takes it unless this is set.
  bool check_quiet_while_refreshing = false;

  int ValueOf(int s) const { return offset + scale * s; }
  // The position that shows stored value v, kept within the slider's range.
  int PositionOf(int v) const;
};

// A titled frame grouping some rows, with its own caption row.
struct SectionFrame {
  std::string title;
  std::string caption_row;
};

struct SectionTable {
  WindowId id;
  std::string multi_caption;  // in Multi mode, "{n}" standing for the instrument 1..8
  int tag = 0;
  std::string caption_row;
  std::vector<SectionRow> rows;
  bool instrument_menu = true;  // the right button on the background in Multi mode
  // The caption row's words stand over their sliders when there is one for
  // each; a window that rewrites the row keeps it whole.
  bool caption_row_fixed = true;
  std::vector<SectionFrame> frames = {};

  // The caption for instrument 0..7 in the given mode.
  std::string CaptionFor(bool multi_mode, int instrument) const;
  const SectionRow* Row(int p) const;
};

// The fifteen section editors, in the order of the members table.
const std::vector<SectionTable>& SectionTables();
// Null when the window is no section editor.
const SectionTable* FindSection(WindowId id);

}  // namespace vexlo
