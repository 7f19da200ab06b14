#pragma once

#include <string>
#include <vector>

#include "sound/section_table.h"
#include "windows/sound/section_editor.h"

namespace vexlo {

class EnvelopeDrawing;

enum class EnvelopeKind {
  kAdsr,  // attack, decay, sustain, release, trigger
  kFree,  // time and level of three stages and the release, trigger
};

// An envelope editor: its controls as a section table (the bars and the
// trigger list), the kind of envelope they make and the drawing's manners.
struct EnvelopeTable {
  SectionTable section;
  EnvelopeKind kind = EnvelopeKind::kAdsr;
  int first = 0;  // the attack time or the first stage's time
  std::string drawing_tip;
  bool menu_on_drawing = false;  // the right button on the drawing as on the background
};

// The amplitude, filter and free envelope editors.
const std::vector<EnvelopeTable>& EnvelopeTables();
// Null when the window is no envelope editor.
const EnvelopeTable* FindEnvelope(WindowId id);

// A section editor with the envelope drawn beside its bars: dragging a handle
// moves the bars it stands for, and each bar that moves stores and sends.
class EnvelopeEditor : public SectionEditor {
  Q_OBJECT

 public:
  EnvelopeEditor(const EnvelopeTable& table, Session& session, QWidget* parent = nullptr);

  EnvelopeDrawing* Drawing() const { return drawing_; }

 protected:
  void AfterShowing() override;

 private:
  void PlaceAdsr();
  void PlaceFree();
  void Dragged(int handle, QPointF point);
  // The window's instrument's values of the envelope, in parameter order.
  std::vector<int> Values() const;

  const EnvelopeTable& envelope_;
  EnvelopeDrawing* drawing_ = nullptr;
};

}  // namespace vexlo
