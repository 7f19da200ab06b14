#pragma once

#include "windows/sound/section_editor.h"

namespace vexlo {

// An LFO window: with MIDI sync the rate panel names the clock division; the
// second LFO's rate follows the first while its phase is not 0.
class LfoEditor : public SectionEditor {
  Q_OBJECT

 public:
  // phase is 0 for the LFO without a phase parameter.
  LfoEditor(const SectionTable& table, Session& session, int rate, int sync, int phase, QWidget* parent = nullptr);

 protected:
  void AfterShowing() override;
  void AfterChange(int p) override;

 private:
  int rate_;
  int sync_;
  int phase_;
};

}  // namespace vexlo
