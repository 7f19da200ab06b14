#pragma once

#include "windows/sound/section_editor.h"

namespace vexlo {

// The filter window: the special parameter's slider (70) takes its caption,
// range, ticks and panel from the filter 1 type (64); a type change sends the
// special parameter first, then the type.
class FilterEditor : public SectionEditor {
  Q_OBJECT

 public:
  FilterEditor(const SectionTable& table, Session& session, QWidget* parent = nullptr);

 protected:
  void AfterShowing() override;
  void BeforeChange(int p, int v) override;

 private:
  // The special parameter's slider set to the range of filter type t.
  void FitSpecialSlider(int type);
};

}  // namespace vexlo
