#pragma once

#include "windows/sound/section_editor.h"

class QLabel;

namespace vexlo {

// The effect window: its column label and the range of parameter 3 follow the
// effect type; in Multi mode instruments 4 to 8 have no effect, so the window
// says so and its sliders rest. The right button released over the background
// turns the effect off.
class FxEditor : public SectionEditor {
  Q_OBJECT

 public:
  FxEditor(const SectionTable& table, Session& session, QWidget* parent = nullptr);

 protected:
  void AfterShowing() override;
  void BeforeChange(int p, int v) override;
  void AfterChange(int p) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* label_ = nullptr;
  QLabel* warning_ = nullptr;
};

}  // namespace vexlo
